#include "text/gbk_code_tables.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace quorrel::detail {
namespace {

constexpr std::uint32_t kBmpFourByteCount = 39420;  // 81 30 81 30 .. 84 31 A4 39
constexpr char32_t kReplacementCharacter = 0xFFFD;

// A character's bytes packed into an integer, most significant first: below 0x100 one byte,
// below 0x10000 two, otherwise four.
using PackedBytes = std::uint32_t;

int packedLength(PackedBytes bytes) { return bytes < 0x100 ? 1 : bytes < 0x10000 ? 2 : 4; }

EncodedChar unpack(PackedBytes bytes) {
    EncodedChar encoded;
    const int length = packedLength(bytes);
    for (int i = 0; i < length; ++i) {
        encoded.bytes[static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(bytes >> (8 * (length - 1 - i)));
    }
    return encoded;
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU: ") + what + ": " + u_errorName(status));
    }
}

Converter openConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    check(status, name);
    // Stop at anything the converter cannot map instead of writing a substitute, and never use
    // one-way fallbacks: every mapping taken must come back to the same character.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ucnv_setFallback(converter.get(), false);
    check(status, "set callback");
    return converter;
}

bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Encodes each of the BMP code points in one call and returns their packed bytes, in order.
std::vector<PackedBytes> encodeEach(UConverter* converter, const std::u16string& codePoints) {
    std::string bytes(codePoints.size() * 4, '\0');
    std::vector<std::int32_t> offsets(bytes.size());
    char* target = bytes.data();
    const UChar* source = codePoints.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter, &target, bytes.data() + bytes.size(), &source,
                     source + codePoints.size(), offsets.data(), true, &status);
    check(status, "encode code point list");
    std::vector<PackedBytes> packed(codePoints.size(), 0);
    const auto written = static_cast<std::size_t>(target - bytes.data());
    for (std::size_t i = 0; i < written; ++i) {
        PackedBytes& entry = packed[static_cast<std::size_t>(offsets[i])];
        entry = entry << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return packed;
}

GbkCodeTables buildTables() {
    const Converter cp936 = openConverter("windows-936-2000");
    const Converter gb18030 = openConverter("gb18030");

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, decltype(&uset_close)> roundTrip(uset_openEmpty(), uset_close);
    ucnv_getUnicodeSet(cp936.get(), roundTrip.get(), UCNV_ROUNDTRIP_SET, &status);
    check(status, "round-trip set of windows-936-2000");

    std::u16string all;
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        if (!isSurrogate(cp)) {
            all.push_back(static_cast<char16_t>(cp));
        }
    }
    const std::vector<PackedBytes> asGb18030 = encodeEach(gb18030.get(), all);

    GbkCodeTables tables;
    tables.bmpToBytes.assign(0x10000, EncodedChar{});
    tables.singleByte.fill(-1);
    tables.doubleByte.assign(126 * 256, 0);
    tables.fourByteBmp.assign(kBmpFourByteCount, 0);

    std::u16string cp936Chars;
    for (char16_t cp : all) {
        if (uset_contains(roundTrip.get(), cp)) {
            cp936Chars.push_back(cp);
        }
    }
    const std::vector<PackedBytes> asCp936 = encodeEach(cp936.get(), cp936Chars);
    for (std::size_t i = 0; i < cp936Chars.size(); ++i) {
        const char16_t cp = cp936Chars[i];
        const PackedBytes bytes = asCp936[i];
        tables.bmpToBytes[cp] = unpack(bytes);
        if (packedLength(bytes) == 1) {
            tables.singleByte[bytes] = cp;
        } else {
            tables.doubleByte[((bytes >> 8) - 0x81) * 256 + (bytes & 0xFF)] = cp;
        }
    }

    for (std::size_t i = 0; i < all.size(); ++i) {
        const char16_t cp = all[i];
        if (cp == 0 || uset_contains(roundTrip.get(), cp)) {
            continue;
        }
        PackedBytes bytes = asGb18030[i];
        if (packedLength(bytes) != 4) {
            // GB18030 gives this character two bytes that code page 936 spends on a private-use
            // character. Take the four bytes GB18030 gives that private-use character instead:
            // code page 936 never needs them, so both characters keep distinct codes.
            const char16_t privateUse =
                tables.doubleByte[((bytes >> 8) - 0x81) * 256 + (bytes & 0xFF)];
            if (privateUse < 0xE000) {
                throw std::runtime_error("ICU: unexpected GB18030 two-byte mapping");
            }
            bytes = asGb18030[privateUse - 0x800];  // the list skips the 0x800 surrogates
        }
        const EncodedChar sequence = unpack(bytes);
        const std::uint32_t index = fourByteIndex(sequence.bytes.data());
        if (sequence.length() != 4 || index >= kBmpFourByteCount ||
            tables.fourByteBmp[index] != 0) {
            throw std::runtime_error("ICU: unexpected GB18030 mapping for a BMP character");
        }
        tables.bmpToBytes[cp] = sequence;
        tables.fourByteBmp[index] = cp;
    }
    tables.doubleByteUtf8.assign(tables.doubleByte.size(), {});
    for (std::size_t i = 0; i < tables.doubleByte.size(); ++i) {
        const char32_t cp = tables.doubleByte[i];
        auto& utf8 = tables.doubleByteUtf8[i];
        if (cp == 0) {
            continue;
        }
        if (cp < 0x80) {
            utf8 = {static_cast<unsigned char>(cp), 0, 0, 1};
        } else if (cp < 0x800) {
            utf8 = {static_cast<unsigned char>(0xC0 | cp >> 6),
                    static_cast<unsigned char>(0x80 | (cp & 0x3F)), 0, 2};
        } else {
            utf8 = {static_cast<unsigned char>(0xE0 | cp >> 12),
                    static_cast<unsigned char>(0x80 | (cp >> 6 & 0x3F)),
                    static_cast<unsigned char>(0x80 | (cp & 0x3F)), 3};
        }
    }
    const EncodedChar replacement = tables.bmpToBytes[kReplacementCharacter];
    for (char32_t cp = 0xD800; cp <= 0xDFFF; ++cp) {
        tables.bmpToBytes[cp] = replacement;
    }
    return tables;
}

}  // namespace

const GbkCodeTables& gbkCodeTables() {
    static const GbkCodeTables tables = buildTables();
    return tables;
}

}  // namespace quorrel::detail
