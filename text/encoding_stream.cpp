#include "text/encoding_stream.h"

#include <cstring>

#include "text/chunked_writer.h"
#include "text/gbk_code_tables.h"
#include "text/gbk_units.h"

namespace quorrel {
namespace {

using detail::ChunkedWriter;
using detail::EncodedChar;
using detail::GbkCodeTables;

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kSupplementaryCount = 0x100000;

// Eight bytes at a time through the all-ASCII stretches that dominate most texts.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

std::uint64_t loadWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

bool isAsciiWithoutNul(std::uint64_t word) {
    const bool hasZeroByte = ((word - kLowBits) & ~word & kHighBits) != 0;
    return (word & kHighBits) == 0 && !hasZeroByte;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A well-formed UTF-8 sequence's scalar value and length; length 0 for an ill-formed one
// (overlong forms, surrogates, values past U+10FFFF, stray or missing continuation bytes).
struct Scalar {
    char32_t cp;
    std::size_t length;
};

Scalar nextScalar(const unsigned char* in, std::size_t left) {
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

// The scalar at in[i], or the EncodingError that toGbkText raises there.
Scalar checkedScalar(const unsigned char* in, std::size_t i, std::size_t n,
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

char* putEncoded(char* out, const EncodedChar& encoded) {
    std::memcpy(out, encoded.bytes.data(), encoded.bytes.size());
    return out + encoded.length();
}

char* putUtf8(char* out, char32_t cp) {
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

// The character at p[0] (0x80 or above) and the bytes it takes, read as toUtf8 reads it.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

Decoded decodeNonAscii(const GbkCodeTables& tables, const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    if (left >= 2 && gbk::beginsTwoByteUnit(lead) && p[1] >= gbk::kFirstTrailByte) {
        const char16_t cp = tables.doubleByte[gbk::twoByteUnitIndex(lead, p[1])];
        if (cp != 0) {
            return {cp, 2};
        }
        if (p[1] >= 0x80) {
            return {kReplacementCharacter, 2};
        }
    } else if (left >= 4 && detail::isFourByteSequence(p)) {
        const std::uint32_t index = detail::fourByteIndex(p);
        char32_t cp = kReplacementCharacter;
        if (index < tables.fourByteBmp.size() && tables.fourByteBmp[index] != 0) {
            cp = tables.fourByteBmp[index];
        } else if (index >= detail::kFirstSupplementaryIndex &&
                   index - detail::kFirstSupplementaryIndex < kSupplementaryCount) {
            cp = 0x10000 + (index - detail::kFirstSupplementaryIndex);
        }
        return {cp, 4};
    }
    const std::int32_t single = tables.singleByte[lead];
    return {single >= 0 ? static_cast<char32_t>(single) : kReplacementCharacter, 1};
}

}  // namespace

std::size_t wholeUtf8Length(std::string_view utf8) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // The last byte that is not a continuation byte, within a sequence's length of the end.
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const unsigned char byte = in[n - back];
        if (!isContinuation(byte)) {
            // Bytes that lead no well-formed sequence (C0, C1, F5-FF) fail where they are.
            const std::size_t needed = byte >= 0xF5   ? 1
                                       : byte >= 0xF0 ? 4
                                       : byte >= 0xE0 ? 3
                                       : byte >= 0xC2 ? 2
                                                      : 1;
            return needed > back ? n - back : n;
        }
    }
    return n;
}

void checkUtf8(std::string_view utf8, std::uint64_t firstOffset) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 8 && isAsciiWithoutNul(loadWord(in + i))) {
            i += 8;
            continue;
        }
        i += checkedScalar(in, i, n, firstOffset).length;
    }
}

void appendGbkBytes(std::string_view utf8, std::string& gbk, std::uint64_t firstOffset) {
    const EncodedChar* bmp = detail::gbkCodeTables().bmpToBytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    ChunkedWriter<std::string> writer(std::move(gbk));
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char* out) {
                     if (n - i >= 8 && isAsciiWithoutNul(loadWord(in + i))) {
                         std::memcpy(out, in + i, 8);
                         i += 8;
                         return out + 8;
                     }
                     const Scalar scalar = checkedScalar(in, i, n, firstOffset);
                     i += scalar.length;
                     if (scalar.cp <= 0xFFFF) {
                         return putEncoded(out, bmp[scalar.cp]);
                     }
                     return putEncoded(out,
                                       detail::fourByteSequence(detail::kFirstSupplementaryIndex +
                                                                (scalar.cp - 0x10000)));
                 });
    gbk = std::move(writer).finish();
}

void appendUtf8(std::string_view gbk, std::string& utf8) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* doubleByteUtf8 = tables.doubleByteUtf8.data();
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    ChunkedWriter<std::string> writer(std::move(utf8));
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char* out) {
                     if (n - i >= 8 && (loadWord(in + i) & kHighBits) == 0) {
                         std::memcpy(out, in + i, 8);
                         i += 8;
                         return out + 8;
                     }
                     if (in[i] < 0x80) {
                         *out = static_cast<char>(in[i++]);
                         return out + 1;
                     }
                     if (n - i > 1 && gbk::beginsTwoByteUnit(in[i])) {
                         const auto& bytes =
                             doubleByteUtf8[gbk::twoByteUnitIndex(in[i], in[i + 1])];
                         if (bytes[3] != 0) {
                             std::memcpy(out, bytes.data(), 4);
                             i += 2;
                             return out + bytes[3];
                         }
                     }
                     const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
                     i += decoded.length;
                     return putUtf8(out, decoded.cp);
                 });
    utf8 = std::move(writer).finish();
}

}  // namespace quorrel
