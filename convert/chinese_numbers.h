// Numbers written in Chinese, inside any text, to Arabic digits: 一百二十三 123, 两千 2000,
// 负三点五 -3.5, 二〇二一 2021, 壹仟贰佰叁拾肆元伍角陆分 1234.56. Everything that is no number
// stays as it is, words that merely hold numeral characters included (统一, 一些, 万一, 星期一).
#pragma once

#include <string>
#include <string_view>

#include "convert/number_reading.h"
#include "convert/word_dictionary.h"
#include "text/streaming_converter.h"

namespace quorrel {

// The words that hold numeral characters but are read as words (统一, 三心二意), generated from
// convert/data/number-words by tools/generate_number_words.
const WordDictionary& numberWords();

// Where a number may begin (a digit, a unit or 负), the text around it is cut into words
// (segmentWords over numberWords(), from far enough before it that no word of the list can reach
// back further). A number is read (readChineseNumber) where a character that no word takes
// begins one, and where a word ends in numerals that begin a number reaching past the word
// (第一百 第100, 三点一四 3.14); a word that holds the whole number stays (统一, 星期一, 一些).
// Digits and units that make no number stay as they are (三四个, 十几, 万一).
class ChineseNumbers final : public StreamingConverter {
  public:
    void convert(std::string_view piece, bool last, std::string& out) override;

    // A run of digits and units longer than this is no number (the longest takes 141 bytes):
    // it stays as it is, and the converter holds no more of it back.
    static constexpr std::size_t kMaxRunBytes = kMaxNumeralBytes;

  private:
    HeldTail tail_;
    bool inLongRun_ = false;  // in a run of digits and units past kMaxRunBytes
};

}  // namespace quorrel
