// Numbers written in Chinese, inside any text, to Arabic digits: 一百二十三 123, 两千 2000,
// 负三点五 -3.5, 二〇二一 2021, 壹仟贰佰叁拾肆元伍角陆分 1234.56. Everything that is no number stays
// as it is, words that merely hold numeral characters included (统一, 一些, 万一, 星期一).
#pragma once

#include <string>
#include <string_view>

#include "convert/word_dictionary.h"
#include "text/streaming_converter.h"

namespace quorrel {

// The words that hold numeral characters but are read as words (统一, 三心二意), generated from
// convert/data/number-words by tools/generate_number_words.
const WordDictionary& numberWords();

// The text is cut into words (segmentWords over numberWords()); the characters of numbers
// (convert/numeral_characters.h) that no word takes form runs, and readChineseNumber reads the
// numbers of each run. A run that makes no number (三四个, 十几, 万一 alone) stays as it is.
class ChineseNumbers final : public StreamingConverter {
  public:
    void convert(std::string_view piece, bool last, std::string& out) override;

    // A run of numeral characters longer than this is read in parts of this length at most, so
    // that the converter holds back no more: no number is that long.
    static constexpr std::size_t kMaxRunBytes = 384;

  private:
    HeldTail tail_;
};

}  // namespace quorrel
