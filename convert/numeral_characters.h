// The characters that Chinese numbers and money amounts are written with, in both scripts and in
// both the ordinary and the financial (大写) forms: what each one means to a reader of numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorrel {

enum class NumeralKind : std::uint8_t {
    None,         // no part of a number
    Digit,        // 零〇一…九, 壹…玖, 两兩; value 0-9
    Unit,         // 十百千, 拾佰仟; value the power of ten, 1-3
    Myriad,       // 万萬 (value 4), 亿億 (value 8)
    Approximate,  // 几幾: a number with it is a guess, never one number
    Point,        // 点點
    Minus,        // 负負
    Yuan,         // 元圆圓
    Jiao,         // 角
    Fen,          // 分
    Whole,        // 整正, after 元
};

struct Numeral {
    NumeralKind kind = NumeralKind::None;
    std::uint8_t value = 0;
    bool financial = false;  // a 大写 form: 壹…玖, 拾佰仟
    bool two = false;        // 两兩, which counts but is never read digit by digit
};

struct NumeralCharacter {
    char32_t character;
    Numeral numeral;
};

// Each numeral once, with what it means.
inline constexpr NumeralCharacter kNumeralCharacters[] = {
    {U'零', {NumeralKind::Digit, 0}},
    {U'〇', {NumeralKind::Digit, 0}},
    {U'一', {NumeralKind::Digit, 1}},
    {U'二', {NumeralKind::Digit, 2}},
    {U'三', {NumeralKind::Digit, 3}},
    {U'四', {NumeralKind::Digit, 4}},
    {U'五', {NumeralKind::Digit, 5}},
    {U'六', {NumeralKind::Digit, 6}},
    {U'七', {NumeralKind::Digit, 7}},
    {U'八', {NumeralKind::Digit, 8}},
    {U'九', {NumeralKind::Digit, 9}},
    {U'两', {NumeralKind::Digit, 2, false, true}},
    {U'兩', {NumeralKind::Digit, 2, false, true}},
    {U'壹', {NumeralKind::Digit, 1, true}},
    {U'贰', {NumeralKind::Digit, 2, true}},
    {U'貳', {NumeralKind::Digit, 2, true}},
    {U'叁', {NumeralKind::Digit, 3, true}},
    {U'參', {NumeralKind::Digit, 3, true}},
    {U'叄', {NumeralKind::Digit, 3, true}},
    {U'肆', {NumeralKind::Digit, 4, true}},
    {U'伍', {NumeralKind::Digit, 5, true}},
    {U'陆', {NumeralKind::Digit, 6, true}},
    {U'陸', {NumeralKind::Digit, 6, true}},
    {U'柒', {NumeralKind::Digit, 7, true}},
    {U'捌', {NumeralKind::Digit, 8, true}},
    {U'玖', {NumeralKind::Digit, 9, true}},
    {U'十', {NumeralKind::Unit, 1}},
    {U'百', {NumeralKind::Unit, 2}},
    {U'千', {NumeralKind::Unit, 3}},
    {U'拾', {NumeralKind::Unit, 1, true}},
    {U'佰', {NumeralKind::Unit, 2, true}},
    {U'仟', {NumeralKind::Unit, 3, true}},
    {U'万', {NumeralKind::Myriad, 4}},
    {U'萬', {NumeralKind::Myriad, 4}},
    {U'亿', {NumeralKind::Myriad, 8}},
    {U'億', {NumeralKind::Myriad, 8}},
    {U'几', {NumeralKind::Approximate}},
    {U'幾', {NumeralKind::Approximate}},
    {U'点', {NumeralKind::Point}},
    {U'點', {NumeralKind::Point}},
    {U'负', {NumeralKind::Minus}},
    {U'負', {NumeralKind::Minus}},
    {U'元', {NumeralKind::Yuan}},
    {U'圆', {NumeralKind::Yuan}},
    {U'圓', {NumeralKind::Yuan}},
    {U'角', {NumeralKind::Jiao}},
    {U'分', {NumeralKind::Fen}},
    {U'整', {NumeralKind::Whole}},
    {U'正', {NumeralKind::Whole}},
};

constexpr Numeral numeralOf(char32_t character) {
    for (const NumeralCharacter& entry : kNumeralCharacters) {
        if (entry.character == character) {
            return entry.numeral;
        }
    }
    return {};
}

// Whether the character belongs to the digits and units themselves, the part of a number that
// two numbers written side by side would run together in (三四个, 十五六): a number that such a
// character follows is a guess or a typo, not a number.
constexpr bool isNumeralCore(NumeralKind kind) {
    return kind == NumeralKind::Digit || kind == NumeralKind::Unit || kind == NumeralKind::Myriad ||
           kind == NumeralKind::Approximate;
}

// The set bits of bits: std::popcount without the processor's instruction is a call.
constexpr unsigned bitCount(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((bits * 0x0101010101010101u) >> 56);
}

// numeralOf as tables, for the loops over text: a bit for each code point of the Basic
// Multilingual Plane that is a numeral (text is mostly other characters, which it turns away),
// and the numerals in code point order, found by counting the bits before one's own.
struct NumeralTables {
    std::array<std::uint64_t, 0x10000 / 64> bits{};
    std::array<std::uint16_t, 0x10000 / 64> bitsBefore{};  // set bits in the words before
    std::array<Numeral, 64> numerals{};
};

inline constexpr NumeralTables kNumeralTables = [] {
    NumeralTables tables;
    for (const NumeralCharacter& entry : kNumeralCharacters) {
        tables.bits[entry.character / 64] |= std::uint64_t{1} << (entry.character % 64);
    }
    std::uint16_t count = 0;
    for (std::size_t word = 0; word < tables.bits.size(); ++word) {
        tables.bitsBefore[word] = count;
        count = static_cast<std::uint16_t>(count + bitCount(tables.bits[word]));
    }
    for (const NumeralCharacter& entry : kNumeralCharacters) {
        const std::uint64_t below = (std::uint64_t{1} << (entry.character % 64)) - 1;
        tables.numerals[tables.bitsBefore[entry.character / 64] +
                        bitCount(tables.bits[entry.character / 64] & below)] = entry.numeral;
    }
    return tables;
}();

// The numeral that the UTF-8 text begins with, and its length in bytes: every numeral is a
// three-byte character. {None} when text begins with anything else.
struct NumeralAt {
    Numeral numeral;
    std::size_t length = 0;
};

constexpr NumeralAt numeralAt(std::string_view text) {
    if (text.size() < 3) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0xE0 || lead >= 0xF0) {
        return {};
    }
    const char32_t character = (char32_t{lead} & 0x0Fu) << 12 |
                               (char32_t{static_cast<unsigned char>(text[1])} & 0x3Fu) << 6 |
                               (char32_t{static_cast<unsigned char>(text[2])} & 0x3Fu);
    const std::uint64_t word = kNumeralTables.bits[character / 64];
    const std::uint64_t below = (std::uint64_t{1} << (character % 64)) - 1;
    if ((word >> (character % 64) & 1) == 0) {
        return {};
    }
    const auto rank = kNumeralTables.bitsBefore[character / 64] + bitCount(word & below);
    return {kNumeralTables.numerals[static_cast<std::size_t>(rank)], 3};
}

}  // namespace quorrel
