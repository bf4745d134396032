// The encoding boundary one character at a time: the steps that the whole-text conversions of
// encoding.cpp, the piece-by-piece ones of encoding_stream.cpp and the command line's one-pass
// converters share, so that every one of them reads and writes each character alike.
#pragma once

#include <cstdint>
#include <cstring>

#include "text/encoding.h"
#include "text/gbk_units.h"
#include "text/internal/gbk_code_tables.h"
#include "text/utf.h"

namespace quorrel::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Stores all four bytes and moves on by the character's length, without branching on it: out
// needs room for four bytes.
inline char* putEncoded(char* out, const EncodedChar& encoded) {
    std::memcpy(out, encoded.bytes.data(), encoded.bytes.size());
    return out + encoded.length();
}

// A scalar value's code page 936 bytes, or its GB18030 four-byte sequence.
inline EncodedChar encodedScalar(const EncodedChar* bmp, char32_t cp) {
    return cp <= 0xFFFF ? bmp[cp] : fourByteSequence(kFirstSupplementaryIndex + (cp - 0x10000));
}

// The well-formed UTF-8 character at in[i], or the EncodingError that toGbkText raises there.
// Offsets in errors count from firstOffset, the place of in in a longer text.
inline utf::Utf8Sequence checkedScalar(const unsigned char* in, std::size_t i, std::size_t n,
                                       std::uint64_t firstOffset) {
    const utf::Utf8Sequence sequence = utf::decodeUtf8(in + i, n - i);
    if (sequence.cp == utf::kInvalidSequence) {
        throw EncodingError(EncodingError::Kind::InvalidUtf8, firstOffset + i);
    }
    if (sequence.cp == 0) {
        throw EncodingError(EncodingError::Kind::NulCharacter, firstOffset + i);
    }
    return sequence;
}

// Encodes a character of two or four UTF-8 bytes, or throws at invalid UTF-8 or NUL: the rare
// rest of encodeCharacter, out of line so that the loops that call it stay small.
[[gnu::noinline]] inline char* encodeOtherCharacter(const EncodedChar* bmp, const unsigned char* in,
                                                    std::size_t n, std::size_t& i, char* out,
                                                    std::uint64_t firstOffset) {
    const utf::Utf8Sequence sequence = checkedScalar(in, i, n, firstOffset);
    i += sequence.length;
    return putEncoded(out, encodedScalar(bmp, sequence.cp));
}

// Encodes the UTF-8 at in[i]: eight ASCII characters at once where it can, else one character.
// Moves i past what it took and returns the end of what it wrote, which is never more than
// twice the bytes taken; a buffer with room for twice the input therefore suffices.
inline char* encodeCharacter(const EncodedChar* bmp, const unsigned char* in, std::size_t n,
                             std::size_t& i, char* out, std::uint64_t firstOffset) {
    const unsigned char lead = in[i];
    if (lead < 0x80) {
        if (n - i >= 8 && utf::isAsciiWithoutNul(utf::loadWord(in + i))) {
            std::memcpy(out, in + i, 8);
            i += 8;
            return out + 8;
        }
        if (lead == 0) {
            throw EncodingError(EncodingError::Kind::NulCharacter, firstOffset + i);
        }
        // One byte written as one: the four that putEncoded stores could pass the room.
        *out = static_cast<char>(lead);
        ++i;
        return out + 1;
    }
    if (n - i >= 4) {
        // Three bytes, as every hanzi has.
        if (const char32_t cp = utf::threeByteScalar(in + i)) {
            i += 3;
            return putEncoded(out, bmp[cp]);
        }
    }
    return encodeOtherCharacter(bmp, in, n, i, out, firstOffset);
}

// The code point of a character starting at p[0] (0x80 or above), and the bytes it took.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

inline Decoded decodeNonAscii(const GbkCodeTables& tables, const unsigned char* p,
                              std::size_t left) {
    const unsigned char lead = p[0];
    if (left >= 2 && gbk::beginsTwoByteUnit(lead) && p[1] >= gbk::kFirstTrailByte) {
        const char16_t cp = tables.doubleByte[gbk::twoByteUnitIndex(lead, p[1])];
        if (cp != 0) {
            return {cp, 2};
        }
        if (p[1] >= 0x80) {
            return {kReplacementCharacter, 2};
        }
    } else if (left >= 4 && isFourByteSequence(p)) {
        constexpr std::uint32_t kSupplementaryCount = 0x100000;
        const std::uint32_t index = fourByteIndex(p);
        char32_t cp = kReplacementCharacter;
        if (index < tables.fourByteBmp.size() && tables.fourByteBmp[index] != 0) {
            cp = tables.fourByteBmp[index];
        } else if (index >= kFirstSupplementaryIndex &&
                   index - kFirstSupplementaryIndex < kSupplementaryCount) {
            cp = 0x10000 + (index - kFirstSupplementaryIndex);
        }
        return {cp, 4};
    }
    const std::int32_t single = tables.singleByte[lead];
    // A lead byte whose partner is missing or plain ASCII spoils only itself.
    return {single >= 0 ? static_cast<char32_t>(single) : kReplacementCharacter, 1};
}

// Decodes the code page 936 bytes at in[i] to UTF-8: eight ASCII bytes at once where it can,
// else one character. Moves i past what it took and returns the end of what it wrote, which is
// never more than three times the bytes taken.
inline char* decodeCharacter(const GbkCodeTables& tables, const unsigned char* in, std::size_t n,
                             std::size_t& i, char* out) {
    if (n - i >= 8 && utf::isAsciiWord(utf::loadWord(in + i))) {
        std::memcpy(out, in + i, 8);
        i += 8;
        return out + 8;
    }
    if (in[i] < 0x80) {
        *out = static_cast<char>(in[i++]);
        return out + 1;
    }
    if (n - i > 1 && gbk::beginsTwoByteUnit(in[i])) {
        // The common case, a two-byte character: its UTF-8 bytes come from a table.
        const ShortBytes<4>& utf8 = tables.doubleByteUtf8[gbk::twoByteUnitIndex(in[i], in[i + 1])];
        if (utf8.size() != 0) {
            i += 2;
            return utf8.putTo(out);
        }
    }
    const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
    i += decoded.length;
    return utf::putUtf8(out, decoded.cp);
}

}  // namespace quorrel::detail
