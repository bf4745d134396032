// Numbers written in Arabic digits, inside any text, to Chinese: place-value numerals, financial
// numerals or 大写 money amounts. Everything that is no number stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/number_writing.h"
#include "text/streaming_converter.h"

namespace quorrel {

// What ArabicNumbers writes a number as.
enum class ArabicNumberTarget {
    Numerals,  // 第2天 第二天, 3.14 三点一四, -5 负五, 1,234 一千二百三十四
    FinancialNumerals,  // 123 壹佰贰拾叁
    Amounts,            // 1234.56 壹仟贰佰叁拾肆元伍角陆分; 100元 壹佰元整
};

// A number is digits, ASCII or full width (１２３), with an optional minus sign (-, −, －) where
// no letter or digit comes before it, thousands separators (1,234,567: groups of three) and a
// decimal point (. or ．). Its integer part is written in place value, or digit by digit where it
// begins with a zero (007 〇〇七) or is a year (2021年 二〇二一年); the decimals digit by digit.
//
// Stays as it is: digits that touch a letter (MP3, 5G, v1.2), a number of more than
// kMaxIntegerDigits integer digits (the numerals write no more), and a run longer than
// kMaxNumberBytes. Digits whose separators make no one number (1,23 or 192.168.1.1) are numbers
// each, the separators kept.
//
// As amounts, a 元 (and 整) right after the number is part of it, and a number that no amount
// can say (more than two decimals, too many digits) is refused with ConversionRefused, naming
// its line and the number.
class ArabicNumbers final : public StreamingConverter {
  public:
    explicit ArabicNumbers(ArabicNumberTarget target) : target_(target) {}
    void convert(std::string_view piece, bool last, std::string& out) override;
    bool mayRefuse() const override { return target_ == ArabicNumberTarget::Amounts; }

    // A run of digits and separators longer than this is no number: it stays as it is, and the
    // converter holds no more than this back.
    static constexpr std::size_t kMaxNumberBytes = 256;

    // What comes before a piece's first character, as far as a number at its start cares.
    struct Before {
        bool digitOrLetter = false;  // the character before it is a letter or digit
        bool touches = false;        // that, or a separator after one: MP3, v1.2
    };

  private:
    ArabicNumberTarget target_;
    HeldTail tail_;
    Before before_;
    std::uint64_t lines_ = 0;  // line breaks before the held tail, counted for amounts
};

}  // namespace quorrel
