// Helpers shared by the tests: readable ways to write GbkText values and to print them.
#pragma once

#include <initializer_list>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/gbk_text.h"
#include "text/utf.h"

namespace quorrel {

// Prints a text as its bytes in hex, which is what tells two texts apart.
inline void PrintTo(const GbkText& text, std::ostream* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    *out << "GbkText{";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text.bytes()[i]);
        *out << (i == 0 ? "" : " ") << kHex[byte >> 4] << kHex[byte & 0xF];
    }
    *out << "}";
}

namespace testing_support {

// A text written as UTF-8 in the test source, through the encoding boundary.
inline GbkText gbk(std::string_view utf8) { return toGbkText(utf8); }

// A text given byte by byte, for what UTF-8 cannot express (lone lead bytes, 0x80 pairs).
inline GbkText bytes(std::initializer_list<int> values) {
    std::string raw;
    for (int value : values) {
        raw.push_back(static_cast<char>(value));
    }
    return GbkText::fromBytes(raw);
}

inline GbkText raw(std::string_view ascii) { return GbkText::fromBytes(std::string(ascii)); }

// One Unicode scalar value as UTF-8 or UTF-16, for tests that go through every character.
inline std::string utf8Of(char32_t cp) {
    std::string out(4, '\0');
    out.resize(static_cast<std::size_t>(utf::putUtf8(out.data(), cp) - out.data()));
    return out;
}
inline std::u16string utf16Of(char32_t cp) {
    std::u16string out(2, u'\0');
    out.resize(static_cast<std::size_t>(utf::putUtf16(out.data(), cp) - out.data()));
    return out;
}

// Up to maxLength bytes drawn from alphabet, for differential tests: an alphabet of the bytes
// that matter makes lone lead bytes and straddling pairs common.
inline std::string randomBytes(std::mt19937& random, std::span<const unsigned char> alphabet,
                               std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& byte : text) {
        byte = static_cast<char>(alphabet[pick(random)]);
    }
    return text;
}

// The same as a text; alphabet holds no NUL.
inline GbkText randomText(std::mt19937& random, std::span<const unsigned char> alphabet,
                          std::size_t maxLength) {
    return GbkText::fromBytes(randomBytes(random, alphabet, maxLength));
}

// Up to maxCount pieces drawn from pieces, one after another.
inline std::string randomPieces(std::mt19937& random, std::span<const std::string_view> pieces,
                                std::size_t maxCount) {
    std::uniform_int_distribution<std::size_t> count(0, maxCount);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    for (std::size_t i = count(random); i > 0; --i) {
        text += pieces[pick(random)];
    }
    return text;
}

}  // namespace testing_support
}  // namespace quorrel
