#include "text/encoding.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

#include "text/gbk_code_tables.h"

namespace quorrel {
namespace {

using detail::GbkCodeTables;
using detail::PackedBytes;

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

PackedBytes bytesOf(const GbkCodeTables& tables, char32_t cp) {
    if (cp <= 0xFFFF) {
        return tables.bmpToBytes[cp];
    }
    return detail::fourByteSequence(detail::kFirstSupplementaryIndex + (cp - 0x10000));
}

char* putBytes(char* out, PackedBytes bytes) {
    switch (detail::packedLength(bytes)) {
        case 1:
            *out++ = static_cast<char>(bytes);
            break;
        case 2:
            *out++ = static_cast<char>(bytes >> 8);
            *out++ = static_cast<char>(bytes);
            break;
        default:
            *out++ = static_cast<char>(bytes >> 24);
            *out++ = static_cast<char>(bytes >> 16);
            *out++ = static_cast<char>(bytes >> 8);
            *out++ = static_cast<char>(bytes);
            break;
    }
    return out;
}

// Reads one character starting at p[0] (which is 0x80 or above) and says how many bytes it took.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

Decoded decodeNonAscii(const GbkCodeTables& tables, const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    if (left >= 4 && detail::isFourByteSequence(p)) {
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
    if (lead >= 0x81 && lead <= 0xFE && left >= 2 && p[1] >= 0x40) {
        const char16_t cp = tables.doubleByte[(lead - 0x81u) * 256 + p[1]];
        if (cp != 0) {
            return {cp, 2};
        }
        if (p[1] >= 0x80) {
            return {kReplacementCharacter, 2};
        }
    }
    const std::int32_t single = tables.singleByte[lead];
    // A lead byte whose partner is missing or plain ASCII spoils only itself.
    return {single >= 0 ? static_cast<char32_t>(single) : kReplacementCharacter, 1};
}

char* putUtf8(char* out, char32_t cp) {
    std::size_t i = 0;
    auto* bytes = reinterpret_cast<std::uint8_t*>(out);
    U8_APPEND_UNSAFE(bytes, i, cp);
    return out + i;
}

}  // namespace

EncodingError::EncodingError(Kind kind, std::size_t offset)
    : std::runtime_error(kind == Kind::InvalidUtf8 ? "invalid UTF-8" : "NUL character"),
      kind_(kind),
      offset_(offset) {}

GbkText toGbkText(std::string_view utf8) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // No character takes more than twice its UTF-8 length.
    std::string bytes(n * 2, '\0');
    char* out = bytes.data();
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 8 && isAsciiWithoutNul(loadWord(in + i))) {
            std::memcpy(out, in + i, 8);
            out += 8;
            i += 8;
            continue;
        }
        const std::size_t start = i;
        UChar32 cp;
        U8_NEXT(in, i, n, cp);
        if (cp < 0) {
            throw EncodingError(EncodingError::Kind::InvalidUtf8, start);
        }
        if (cp == 0) {
            throw EncodingError(EncodingError::Kind::NulCharacter, start);
        }
        out = putBytes(out, bytesOf(tables, static_cast<char32_t>(cp)));
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return GbkText::fromBytes(std::move(bytes));
}

GbkText toGbkText(std::u16string_view utf16) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const char16_t* in = utf16.data();
    const std::size_t n = utf16.size();
    std::string bytes(n * 4, '\0');
    char* out = bytes.data();
    std::size_t i = 0;
    while (i < n) {
        char32_t cp = in[i++];
        if (cp == 0) {
            throw EncodingError(EncodingError::Kind::NulCharacter, i - 1);
        }
        if (U16_IS_LEAD(cp) && i < n && U16_IS_TRAIL(in[i])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i++] - 0xDC00u);
        }
        // An unpaired surrogate stays a surrogate, whose bytes are those of U+FFFD.
        out = putBytes(out, bytesOf(tables, cp));
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return GbkText::fromBytes(std::move(bytes));
}

std::string toUtf8(const GbkText& text) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t n = text.size();
    // One byte can grow into three (a lone 0x80 is the euro sign); nothing grows more.
    std::string utf8(n * 3, '\0');
    char* out = utf8.data();
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 8 && (loadWord(in + i) & kHighBits) == 0) {
            std::memcpy(out, in + i, 8);
            out += 8;
            i += 8;
        } else if (in[i] < 0x80) {
            *out++ = static_cast<char>(in[i++]);
        } else {
            const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
            out = putUtf8(out, decoded.cp);
            i += decoded.length;
        }
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return utf8;
}

std::u16string toUtf16(const GbkText& text) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t n = text.size();
    std::u16string utf16(n, u'\0');
    char16_t* out = utf16.data();
    std::size_t i = 0;
    while (i < n) {
        if (in[i] < 0x80) {
            *out++ = in[i++];
            continue;
        }
        const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
        if (decoded.cp > 0xFFFF) {
            *out++ = static_cast<char16_t>(U16_LEAD(decoded.cp));
            *out++ = static_cast<char16_t>(U16_TRAIL(decoded.cp));
        } else {
            *out++ = static_cast<char16_t>(decoded.cp);
        }
        i += decoded.length;
    }
    utf16.resize(static_cast<std::size_t>(out - utf16.data()));
    return utf16;
}

}  // namespace quorrel
