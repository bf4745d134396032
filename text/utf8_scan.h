// UTF-8 read by hand, for the loops of the encoding boundary that take it piece by piece: the
// same well-formedness as toGbkText, the same errors at the same offsets.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/encoding.h"

namespace quorrel::detail::utf8 {

// Eight bytes at a time through the all-ASCII stretches that dominate most texts.
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
inline constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

inline std::uint64_t loadWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline bool isAsciiWithoutNul(std::uint64_t word) {
    const bool hasZeroByte = ((word - kLowBits) & ~word & kHighBits) != 0;
    return (word & kHighBits) == 0 && !hasZeroByte;
}

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A little-endian load's value, whatever the machine's byte order.
inline std::uint32_t le32(std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        return __builtin_bswap32(word);
    }
    return word;
}

// A well-formed UTF-8 sequence's scalar value and length; length 0 for an ill-formed one
// (overlong forms, surrogates, values past U+10FFFF, stray or missing continuation bytes).
struct Scalar {
    char32_t cp;
    std::size_t length;
};

inline Scalar nextScalar(const unsigned char* in, std::size_t left) {
    const unsigned lead = in[0];
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (lead < 0xC2) {
        return {0, 0};
    }
    if (lead < 0xE0) {
        if (left < 2 || !isContinuation(in[1])) {
            return {0, 0};
        }
        return {(lead & 0x1Fu) << 6 | (in[1] & 0x3Fu), 2};
    }
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    if (lead < 0xF0) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        if (left < 3 || in[1] < low || in[1] > high || !isContinuation(in[2])) {
            return {0, 0};
        }
        return {(lead & 0x0Fu) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu), 3};
    }
    if (lead < 0xF5) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        if (left < 4 || in[1] < low || in[1] > high || !isContinuation(in[2]) ||
            !isContinuation(in[3])) {
            return {0, 0};
        }
        return {
            (lead & 0x07u) << 18 | (in[1] & 0x3Fu) << 12 | (in[2] & 0x3Fu) << 6 | (in[3] & 0x3Fu),
            4};
    }
    return {0, 0};
}

// The common case, a well-formed three-byte sequence (every hanzi is one) in the four bytes at p:
// its scalar value, or 0 when the bytes are something else. Four bytes are read, so at least
// four must be left.
inline char32_t threeByteScalar(const unsigned char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    word = le32(word);
    if ((word & 0xC0C0F0u) != 0x8080E0u) {
        return 0;
    }
    const char32_t cp = (word & 0x0Fu) << 12 | (word >> 2 & 0xFC0u) | (word >> 16 & 0x3Fu);
    // Overlong forms and surrogates go the long way, which rejects them.
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0;
}

// The scalar at in[i], or the EncodingError that toGbkText raises there.
inline Scalar checkedScalar(const unsigned char* in, std::size_t i, std::size_t n,
                            std::uint64_t firstOffset) {
    const Scalar scalar = nextScalar(in + i, n - i);
    if (scalar.length == 0) {
        throw EncodingError(EncodingError::Kind::InvalidUtf8, firstOffset + i);
    }
    if (scalar.cp == 0) {
        throw EncodingError(EncodingError::Kind::NulCharacter, firstOffset + i);
    }
    return scalar;
}

// Writes the UTF-8 of a scalar value.
inline char* putUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | cp >> 6);
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | cp >> 12);
        *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | cp >> 18);
        *out++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace quorrel::detail::utf8
