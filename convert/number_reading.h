// Reading numbers written in Chinese: place-value numerals in any of their forms (一百二十三,
// 两千, 壹佰贰拾叁, 一万二), digit-by-digit readings (二〇二一), decimals and signs (负三点五) and
// money amounts in 大写 (壹仟贰佰叁拾肆元伍角陆分), into ASCII digits, exactly at every size the
// numerals write (below 10^20).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel {

// A number read from the start of a text: how many bytes it took and its ASCII form (-3.5,
// 2021, 1234.56). length 0: no number begins there.
struct NumberReading {
    std::size_t length = 0;
    std::string digits;
    // How far the characters of numbers went that the reading looked at (at most
    // kMaxNumeralBytes): where they reach the end of the text, more text may change the reading.
    std::size_t looked = 0;
};

// No reading looks at more of a run of numeral characters than this; no number is that long.
inline constexpr std::size_t kMaxNumeralBytes = 384;

// Reads the number that text (UTF-8) begins with. No number begins where the numerals do not
// make one well-formed number, or where more digits or units follow it directly: 三四 and 十五六
// are guesses (three or four), 一百零 is cut short; such text is no number.
//
// Rules: 两 counts 2 before 百千万亿 or alone; 十 needs no 一; a digit right after a unit
// counts one place below it (一万二 12000, 三百五 350); 零 marks a gap and may be left out;
// three or more digits without units are read one by one (一九八四 1984, 〇〇七 007); two are a
// guess. A 大写 amount (any financial numeral before 元, 角 or 分) or any number before 元整 reads
// as the amount: with 角 or 分 two decimals (壹元伍角 1.50), else none (壹佰元整 100).
NumberReading readChineseNumber(std::string_view text);

// The length of the digits and units that text begins with (0 if none): what is left as text
// together when no number can be read there.
std::size_t numeralRunLength(std::string_view text);

}  // namespace quorrel
