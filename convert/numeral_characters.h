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

constexpr Numeral numeralOf(char32_t character) {
    using enum NumeralKind;
    switch (character) {
        case U'零': case U'〇': return {Digit, 0};
        case U'一': return {Digit, 1};
        case U'二': return {Digit, 2};
        case U'三': return {Digit, 3};
        case U'四': return {Digit, 4};
        case U'五': return {Digit, 5};
        case U'六': return {Digit, 6};
        case U'七': return {Digit, 7};
        case U'八': return {Digit, 8};
        case U'九': return {Digit, 9};
        case U'两': case U'兩': return {Digit, 2, false, true};
        case U'壹': return {Digit, 1, true};
        case U'贰': case U'貳': return {Digit, 2, true};
        case U'叁': case U'參': case U'叄': return {Digit, 3, true};
        case U'肆': return {Digit, 4, true};
        case U'伍': return {Digit, 5, true};
        case U'陆': case U'陸': return {Digit, 6, true};
        case U'柒': return {Digit, 7, true};
        case U'捌': return {Digit, 8, true};
        case U'玖': return {Digit, 9, true};
        case U'十': return {Unit, 1};
        case U'百': return {Unit, 2};
        case U'千': return {Unit, 3};
        case U'拾': return {Unit, 1, true};
        case U'佰': return {Unit, 2, true};
        case U'仟': return {Unit, 3, true};
        case U'万': case U'萬': return {Myriad, 4};
        case U'亿': case U'億': return {Myriad, 8};
        case U'几': case U'幾': return {Approximate};
        case U'点': case U'點': return {Point};
        case U'负': case U'負': return {Minus};
        case U'元': case U'圆': case U'圓': return {Yuan};
        case U'角': return {Jiao};
        case U'分': return {Fen};
        case U'整': case U'正': return {Whole};
        default: return {};
    }
}

// Whether the character belongs to the digits and units themselves, the part of a number that
// two numbers written side by side would run together in (三四个, 十五六): a number that such a
// character follows is a guess or a typo, not a number.
constexpr bool isNumeralCore(NumeralKind kind) {
    return kind == NumeralKind::Digit || kind == NumeralKind::Unit ||
           kind == NumeralKind::Myriad || kind == NumeralKind::Approximate;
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
    std::uint16_t count = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c % 64 == 0) {
            tables.bitsBefore[c / 64] = count;
        }
        if (numeralOf(c).kind != NumeralKind::None) {
            tables.bits[c / 64] |= std::uint64_t{1} << (c % 64);
            tables.numerals[count++] = numeralOf(c);
        }
    }
    return tables;
}();

// The set bits of bits: std::popcount without the processor's instruction is a call.
constexpr unsigned bitCount(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((bits * 0x0101010101010101u) >> 56);
}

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
