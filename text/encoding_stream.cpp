#include "text/encoding_stream.h"

#include <cstring>

#include "text/gbk_code_tables.h"
#include "text/gbk_units.h"
#include "text/utf8_blocks.h"
#include "text/utf8_scan.h"

namespace quorrel {
namespace {

using detail::EncodedChar;
using detail::GbkCodeTables;
using namespace detail::utf8;

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kSupplementaryCount = 0x100000;

char* putEncoded(char* out, const EncodedChar& encoded) {
    std::memcpy(out, encoded.bytes.data(), encoded.bytes.size());
    return out + encoded.length();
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

// Where the sequence that holds the byte before end begins, if it goes on past end; else end.
std::size_t sequenceStart(const unsigned char* in, std::size_t end) {
    for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
        const unsigned char byte = in[end - back];
        if (!isContinuation(byte)) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? end - back : end;
        }
    }
    return end;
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
    // Valid text, the common case, passes sixteen bytes at a time; the plain scan takes the rest,
    // from the start of the sequence that the blocks cut, or everything when they hold an error,
    // to find where it is.
    std::size_t i = 0;
    bool answered = false;
    if (n >= 16 && detail::blocksAreUtf8WithoutNul(in, n / 16, &answered)) {
        i = sequenceStart(in, n / 16 * 16);
    }
    while (i < n) {
        if (n - i >= 8 && isAsciiWithoutNul(loadWord(in + i))) {
            i += 8;
        } else if (n - i >= 4 && threeByteScalar(in + i) != 0) {
            i += 3;
        } else {
            i += checkedScalar(in, i, n, firstOffset).length;
        }
    }
}

char* writeGbkBytes(std::string_view utf8, char* out, std::uint64_t firstOffset) {
    const EncodedChar* bmp = detail::gbkCodeTables().bmpToBytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        if (in[i] < 0x80) {
            // ASCII is its own code page 936, written byte for byte: the four bytes that
            // putEncoded stores could run past the room of the last byte.
            if (n - i >= 8 && isAsciiWithoutNul(loadWord(in + i))) {
                std::memcpy(out, in + i, 8);
                i += 8;
                out += 8;
            } else if (in[i] != 0) {
                *out++ = static_cast<char>(in[i++]);
            } else {
                throw EncodingError(EncodingError::Kind::NulCharacter, firstOffset + i);
            }
            continue;
        }
        // A run of three-byte characters, which Chinese text is made of, in a loop of its own.
        const std::size_t runStart = i;
        for (char32_t cp; n - i >= 4 && (cp = threeByteScalar(in + i)) != 0; i += 3) {
            out = putEncoded(out, bmp[cp]);
        }
        if (i != runStart) {
            continue;
        }
        const Scalar scalar = checkedScalar(in, i, n, firstOffset);
        i += scalar.length;
        out = putEncoded(out, scalar.cp <= 0xFFFF
                                  ? bmp[scalar.cp]
                                  : detail::fourByteSequence(detail::kFirstSupplementaryIndex +
                                                             (scalar.cp - 0x10000)));
    }
    return out;
}

char* writeUtf8(std::string_view gbk, char* out) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* doubleByteUtf8 = tables.doubleByteUtf8.data();
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            if (n - i >= 8 && (loadWord(in + i) & kHighBits) == 0) {
                std::memcpy(out, in + i, 8);
                i += 8;
                out += 8;
            } else {
                *out++ = static_cast<char>(lead);
                ++i;
            }
            continue;
        }
        if (n - i > 1 && gbk::beginsTwoByteUnit(lead)) {
            // The common case, a two-byte character: its UTF-8 bytes come from a table.
            const auto& bytes = doubleByteUtf8[gbk::twoByteUnitIndex(lead, in[i + 1])];
            if (bytes[3] != 0) {
                std::memcpy(out, bytes.data(), 4);
                i += 2;
                out += bytes[3];
                continue;
            }
        }
        const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
        i += decoded.length;
        out = putUtf8(out, decoded.cp);
    }
    return out;
}

}  // namespace quorrel
