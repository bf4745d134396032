// UTF-8 and UTF-16 one character at a time, for the encoding boundary's loops: which byte
// sequences are characters, and how a character is written.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorrel::utf {

inline constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Stands for the code point of bytes that are no character.
inline constexpr char32_t kInvalidSequence = 0xFFFFFFFF;

// Bytes that are no character stand for U+FFFD in loops over text that was checked before and
// holds none: a character anyway, never a wrong one.
constexpr char32_t scalarOrReplacement(char32_t cp) { return cp == kInvalidSequence ? 0xFFFD : cp; }

// What decodeUtf8 read: a character and its bytes, or kInvalidSequence and the bytes a decoder
// skips to resume: the longest start of a character they made before going wrong, at least one.
struct Utf8Sequence {
    char32_t cp;
    std::size_t length;
};

// Decodes the sequence that starts at in[0], reading no further than in[left - 1] (left >= 1).
// Takes exactly the sequences the Unicode Standard calls well-formed (its table 3-7): no overlong
// form, no surrogate, nothing above U+10FFFF, no sequence cut short. The lead byte fixes the
// length and the range of the byte after it, which is where those three are told apart; every
// later byte is a plain continuation byte, 0x80-0xBF.
inline Utf8Sequence decodeUtf8(const unsigned char* in, std::size_t left) {
    const unsigned lead = in[0];
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : low;    // below is an overlong form
        high = lead == 0xED ? 0x9F : high;  // above are the surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : low;    // below is an overlong form
        high = lead == 0xF4 ? 0x8F : high;  // above is beyond U+10FFFF
    } else {
        // A continuation byte with no lead, the lead of an overlong two-byte form (0xC0, 0xC1),
        // or a byte that UTF-8 never uses (0xF5-0xFF).
        return {kInvalidSequence, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == left || in[i] < low || in[i] > high) {
            return {kInvalidSequence, i};
        }
        cp = cp << 6 | (in[i] & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {cp, length};
}

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The common case, a well-formed three-byte sequence (every hanzi is one) in the four bytes at p:
// its scalar value, or 0 when the bytes are something else. Reads four bytes, so at least four
// must be left; decodeUtf8 takes a sequence that ends the text.
inline char32_t threeByteScalar(const unsigned char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap32(word);
    }
    if ((word & 0xC0C0F0u) != 0x8080E0u) {
        return 0;
    }
    const char32_t cp = (word & 0x0Fu) << 12 | (word >> 2 & 0xFC0u) | (word >> 16 & 0x3Fu);
    // Overlong forms and surrogates go the long way, which rejects them.
    return cp >= 0x800 && !isSurrogate(cp) ? cp : 0;
}

// Eight bytes at a time through the all-ASCII stretches that dominate most texts.
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

inline std::uint64_t loadWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline bool isAsciiWord(std::uint64_t word) { return (word & kHighBits) == 0; }

inline bool isAsciiWithoutNul(std::uint64_t word) {
    constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
    const bool hasZeroByte = ((word - kLowBits) & ~word & kHighBits) != 0;
    return isAsciiWord(word) && !hasZeroByte;
}

// Writes the scalar value cp as UTF-8 at out, which has room for four bytes; returns the end.
template <typename Byte>
Byte* putUtf8(Byte* out, char32_t cp) {
    static_assert(sizeof(Byte) == 1);
    if (cp < 0x80) {
        *out++ = static_cast<Byte>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<Byte>(0xC0 | cp >> 6);
        *out++ = static_cast<Byte>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<Byte>(0xE0 | cp >> 12);
        *out++ = static_cast<Byte>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<Byte>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<Byte>(0xF0 | cp >> 18);
        *out++ = static_cast<Byte>(0x80 | (cp >> 12 & 0x3F));
        *out++ = static_cast<Byte>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<Byte>(0x80 | (cp & 0x3F));
    }
    return out;
}

// UTF-16 writes a character above U+FFFF as a lead surrogate (0xD800-0xDBFF) carrying its high
// ten bits after subtracting 0x10000, then a trail surrogate (0xDC00-0xDFFF) carrying the low ten.
constexpr bool isLeadSurrogate(char32_t unit) { return (unit & 0xFFFFFC00) == 0xD800; }
constexpr bool isTrailSurrogate(char32_t unit) { return (unit & 0xFFFFFC00) == 0xDC00; }

constexpr char32_t combineSurrogates(char32_t lead, char32_t trail) {
    return 0x10000 + ((lead - 0xD800) << 10) + (trail - 0xDC00);
}

// Writes the scalar value cp as UTF-16 at out, which has room for two units; returns the end.
inline char16_t* putUtf16(char16_t* out, char32_t cp) {
    if (cp > 0xFFFF) {
        *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    } else {
        *out++ = static_cast<char16_t>(cp);
    }
    return out;
}

}  // namespace quorrel::utf
