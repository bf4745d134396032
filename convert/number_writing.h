// Writing numbers as people write them in Chinese: place-value numerals (一百零一), the same in the
// financial forms (壹佰零壹), digit by digit (二〇二一), and money amounts in 大写 as the payment
// rules write them (壹仟元零伍分). Numbers come as strings of ASCII digits, so every size is exact.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

enum class NumeralStyle { Ordinary, Financial };

// The most integer digits a number may have: the numerals go up to 亿亿 (10^16) with a
// coefficient below 万, so every integer below 10^20. Past that the units are 兆, 京 and the like,
// which mean different powers to different readers.
inline constexpr std::size_t kMaxIntegerDigits = 20;

// Appends the integer digits (ASCII, no leading zero but in "0", at most kMaxIntegerDigits) in
// place-value numerals: 0 零, 10 十, 110 一百一十, 10001 一万零一, 10^16 一亿亿. Ordinary numerals
// drop the 一 of a leading 十 (十五, 十万); financial ones never do (壹拾伍), as cheques write
// them.
void appendPlaceValue(std::string_view digits, NumeralStyle style, std::string& out);

// Appends the digits one numeral each: 2021 二〇二一 (ordinary, zero 〇), 贰零贰壹 (financial).
void appendDigitByDigit(std::string_view digits, NumeralStyle style, std::string& out);

// Appends a number: [负] place value or, for an integer part with a leading zero (a code such as
// 007), digit by digit; then 点 and the decimals digit by digit. integer is not empty.
void appendNumber(bool negative, std::string_view integer, std::string_view decimals,
                  NumeralStyle style, std::string& out);

// Appends an amount in 大写: integer as appendPlaceValue writes it (without leading zeros) and
// at most two decimals, 角 and 分. 100 壹佰元整, 1000.05 壹仟元零伍分, 1680.32
// 壹仟陆佰捌拾元零叁角贰分, 0.5 伍角, 0 零元整; negative puts 负 in front.
void appendAmount(bool negative, std::string_view integer, std::string_view decimals,
                  std::string& out);

}  // namespace quorrel
