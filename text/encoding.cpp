#include "text/encoding.h"

#include <cstdint>
#include <cstring>

#include "text/chunked_writer.h"
#include "text/gbk_code_tables.h"
#include "text/gbk_units.h"
#include "text/utf.h"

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

char* putEncoded(char* out, const EncodedChar& encoded) {
    std::memcpy(out, encoded.bytes.data(), encoded.bytes.size());
    return out + encoded.length();
}

EncodedChar encodedSupplementary(char32_t cp) {
    return detail::fourByteSequence(detail::kFirstSupplementaryIndex + (cp - 0x10000));
}

// The code point of a character starting at p[0] (0x80 or above), and the bytes it took.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

Decoded decodeNonAscii(const GbkCodeTables& tables, const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    if (left >= 2 && lead >= gbk::kFirstLeadByte && lead <= gbk::kLastLeadByte &&
        p[1] >= gbk::kFirstTrailByte) {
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
    // A lead byte whose partner is missing or plain ASCII spoils only itself.
    return {single >= 0 ? static_cast<char32_t>(single) : kReplacementCharacter, 1};
}

// Encodes the character at in[i] and moves i past it, or throws at invalid UTF-8 or NUL. Takes
// what the loop below leaves: characters of two and four bytes, rare in Chinese text, and
// anything wrong; out of line, so that the loop stays small.
[[gnu::noinline]] char* putOtherCharacter(const EncodedChar* bmp, const unsigned char* in,
                                          std::size_t n, std::size_t& i, char* out) {
    const auto [cp, length] = utf::decodeUtf8(in + i, n - i);
    if (cp == utf::kInvalidSequence) {
        throw EncodingError(EncodingError::Kind::InvalidUtf8, i);
    }
    if (cp == 0) {
        throw EncodingError(EncodingError::Kind::NulCharacter, i);
    }
    i += length;
    return putEncoded(out, cp <= 0xFFFF ? bmp[cp] : encodedSupplementary(cp));
}

}  // namespace

EncodingError::EncodingError(Kind kind, std::size_t offset)
    : std::runtime_error(kind == Kind::InvalidUtf8 ? "invalid UTF-8" : "NUL character"),
      kind_(kind),
      offset_(offset) {}

GbkText toGbkText(std::string_view utf8) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const EncodedChar* bmp = tables.bmpToBytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // No character takes more than twice its UTF-8 length.
    ChunkedWriter<std::string> writer(n * 2);
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char* out) {
                     const unsigned char lead = in[i];
                     if (lead >= 0xE0 && lead <= 0xEF && n - i >= 3 && (in[i + 1] & 0xC0) == 0x80 &&
                         (in[i + 2] & 0xC0) == 0x80) {
                         // Three bytes, as every hanzi has. Overlong forms and surrogates go on to
                         // decodeUtf8 below, which rejects them.
                         const char32_t cp =
                             (lead & 0x0Fu) << 12 | (in[i + 1] & 0x3Fu) << 6 | (in[i + 2] & 0x3Fu);
                         if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
                             i += 3;
                             return putEncoded(out, bmp[cp]);
                         }
                     } else if (lead != 0 && lead < 0x80) {
                         if (n - i >= 8 && isAsciiWithoutNul(loadWord(in + i))) {
                             std::memcpy(out, in + i, 8);
                             i += 8;
                             return out + 8;
                         }
                         ++i;
                         *out = static_cast<char>(lead);
                         return out + 1;
                     }
                     return putOtherCharacter(bmp, in, n, i, out);
                 });
    return detail::assembledText(std::move(writer).finish());
}

GbkText toGbkText(std::u16string_view utf16) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const char16_t* in = utf16.data();
    const std::size_t n = utf16.size();
    ChunkedWriter<std::string> writer(n * 4);
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char* out) {
                     char32_t cp = in[i++];
                     if (cp == 0) {
                         throw EncodingError(EncodingError::Kind::NulCharacter, i - 1);
                     }
                     if (utf::isLeadSurrogate(cp) && i < n && utf::isTrailSurrogate(in[i])) {
                         return putEncoded(
                             out, encodedSupplementary(utf::combineSurrogates(cp, in[i++])));
                     }
                     // An unpaired surrogate keeps its place; its bytes are those of U+FFFD.
                     return putEncoded(out, tables.bmpToBytes[cp]);
                 });
    return detail::assembledText(std::move(writer).finish());
}

namespace {

// How many bytes from the start of text are ASCII.
std::size_t asciiPrefixLength(std::string_view text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (text.size() - i >= 8 && (loadWord(in + i) & kHighBits) == 0) {
        i += 8;
    }
    while (i < text.size() && in[i] < 0x80) {
        ++i;
    }
    return i;
}

// Decodes text whose first asciiPrefix bytes are known to be ASCII.
std::string toUtf8After(const GbkText& text, std::size_t asciiPrefix) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* doubleByteUtf8 = tables.doubleByteUtf8.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t n = text.size();
    // Chinese text grows by half; ASCII stays; the rare rest grows on demand.
    ChunkedWriter<std::string> writer(n + n / 2);
    writer.append(text.bytes().data(), asciiPrefix);
    std::size_t i = asciiPrefix;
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
                         // The common case, a two-byte character: its UTF-8 bytes come from a
                         // table.
                         const auto& utf8 = doubleByteUtf8[gbk::twoByteUnitIndex(in[i], in[i + 1])];
                         if (utf8[3] != 0) {
                             std::memcpy(out, utf8.data(), 4);
                             i += 2;
                             return out + utf8[3];
                         }
                     }
                     const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
                     i += decoded.length;
                     return utf::putUtf8(out, decoded.cp);
                 });
    return std::move(writer).finish();
}

}  // namespace

std::string toUtf8(const GbkText& text) {
    return toUtf8After(text, asciiPrefixLength(text.bytes()));
}

std::string toUtf8(GbkText&& text) {
    const std::size_t asciiPrefix = asciiPrefixLength(text.bytes());
    if (asciiPrefix == text.size()) {
        return std::move(text).takeBytes();  // ASCII is its own UTF-8
    }
    return toUtf8After(text, asciiPrefix);
}

std::u16string toUtf16(const GbkText& text) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t n = text.size();
    ChunkedWriter<std::u16string> writer(n);
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char16_t* out) {
                     if (in[i] < 0x80) {
                         *out = in[i++];
                         return out + 1;
                     }
                     const Decoded decoded = decodeNonAscii(tables, in + i, n - i);
                     i += decoded.length;
                     return utf::putUtf16(out, decoded.cp);
                 });
    return std::move(writer).finish();
}

}  // namespace quorrel
