// Digits 0-9 to Chinese numerals and back (modes 4 to 7).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text/gbk_text.h"

namespace quorrel {

// Code page 936 bytes of the numerals for the values 0 to 9.
using NumeralSet = std::array<std::string_view, 10>;

// 零一二三四五六七八九
inline constexpr NumeralSet kOrdinaryNumerals = {"\xC1\xE3", "\xD2\xBB", "\xB6\xFE", "\xC8\xFD",
                                                 "\xCB\xC4", "\xCE\xE5", "\xC1\xF9", "\xC6\xDF",
                                                 "\xB0\xCB", "\xBE\xC5"};

// 零壹贰叁肆伍陆柒捌玖 (the simplified 贰 and 陆)
inline constexpr NumeralSet kFinancialNumerals = {"\xC1\xE3", "\xD2\xBC", "\xB7\xA1", "\xC8\xFE",
                                                  "\xCB\xC1", "\xCE\xE9", "\xC2\xBD", "\xC6\xE2",
                                                  "\xB0\xC6", "\xBE\xC1"};

// Each converter gives what ten replaceSubtext passes give, one per value from 0 to 9: digits
// and numerals are matched only where a two-byte unit starts, digit by digit, with no place
// values. A lead byte that ends the text is dropped by the two converters from digits (their
// targets are one byte long) and kept by the two back to digits.
GbkText digitsToOrdinaryNumerals(const GbkText& text);
GbkText ordinaryNumeralsToDigits(const GbkText& text);
GbkText digitsToFinancialNumerals(const GbkText& text);
GbkText financialNumeralsToDigits(const GbkText& text);

// The same conversions of a text that comes in pieces, appending each piece's result to out.
// Every unit converts on its own, so pieces cut after whole units give the whole text's result;
// only the last piece can end in a lead byte without a partner.
void appendDigitsToOrdinaryNumerals(std::string_view units, std::string& out);
void appendOrdinaryNumeralsToDigits(std::string_view units, std::string& out);
void appendDigitsToFinancialNumerals(std::string_view units, std::string& out);
void appendFinancialNumeralsToDigits(std::string_view units, std::string& out);

}  // namespace quorrel
