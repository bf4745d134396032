#include "text/gbk_code_tables.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "text/gbk_units.h"
#include "text/utf.h"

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

// The BMP without the surrogates, in code point order: what the tables cover.
std::u16string bmpScalarValues() {
    std::u16string all;
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        if (!isSurrogate(cp)) {
            all.push_back(static_cast<char16_t>(cp));
        }
    }
    return all;
}

// Marks the BMP code points that the converter maps both ways.
std::vector<bool> roundTripSet(UConverter* converter) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), uset_close);
    ucnv_getUnicodeSet(converter, set.get(), UCNV_ROUNDTRIP_SET, &status);
    check(status, "round-trip set");
    std::vector<bool> members(0x10000, false);
    for (std::int32_t item = 0; item < uset_getItemCount(set.get()); ++item) {
        UChar32 first = 0;
        UChar32 last = 0;
        uset_getItem(set.get(), item, &first, &last, nullptr, 0, &status);
        for (UChar32 cp = first; cp <= last && cp <= 0xFFFF; ++cp) {
            members[static_cast<std::size_t>(cp)] = true;
        }
    }
    return members;
}

std::size_t doubleByteIndex(PackedBytes bytes) {
    return gbk::twoByteUnitIndex(static_cast<unsigned char>(bytes >> 8),
                                 static_cast<unsigned char>(bytes));
}

void addCodePage936(GbkCodeTables& tables, UConverter* cp936, const std::vector<bool>& roundTrip) {
    std::u16string chars;
    for (char16_t cp : bmpScalarValues()) {
        if (roundTrip[cp]) {
            chars.push_back(cp);
        }
    }
    const std::vector<PackedBytes> encoded = encodeEach(cp936, chars);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char16_t cp = chars[i];
        tables.bmpToBytes[cp] = unpack(encoded[i]);
        if (packedLength(encoded[i]) == 1) {
            tables.singleByte[encoded[i]] = cp;
        } else {
            tables.doubleByte[doubleByteIndex(encoded[i])] = cp;
        }
    }
}

// Every BMP character that code page 936 lacks gets a GB18030 four-byte sequence.
void addFourByteSequences(GbkCodeTables& tables, UConverter* gb18030,
                          const std::vector<bool>& roundTrip) {
    const std::u16string all = bmpScalarValues();
    const std::vector<PackedBytes> encoded = encodeEach(gb18030, all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char16_t cp = all[i];
        if (cp == 0 || roundTrip[cp]) {
            continue;
        }
        PackedBytes bytes = encoded[i];
        if (packedLength(bytes) != 4) {
            // GB18030 gives this character two bytes that code page 936 spends on a private-use
            // character. Take the four bytes GB18030 gives that private-use character instead:
            // code page 936 never needs them, so both characters keep distinct codes.
            const char16_t privateUse = tables.doubleByte[doubleByteIndex(bytes)];
            if (privateUse < 0xE000) {
                throw std::runtime_error("ICU: unexpected GB18030 two-byte mapping");
            }
            bytes = encoded[privateUse - 0x800];  // the list skips the 0x800 surrogates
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
}

void addUtf8OfTwoByteCodes(GbkCodeTables& tables) {
    tables.doubleByteUtf8.assign(tables.doubleByte.size(), {});
    for (std::size_t i = 0; i < tables.doubleByte.size(); ++i) {
        if (const char32_t cp = tables.doubleByte[i]; cp != 0) {
            auto& utf8 = tables.doubleByteUtf8[i];
            utf8[3] = static_cast<unsigned char>(utf::putUtf8(utf8.data(), cp) - utf8.data());
        }
    }
}

GbkCodeTables buildTables() {
    const Converter cp936 = openConverter("windows-936-2000");
    const Converter gb18030 = openConverter("gb18030");
    const std::vector<bool> roundTrip = roundTripSet(cp936.get());

    GbkCodeTables tables;
    tables.bmpToBytes.assign(0x10000, EncodedChar{});
    tables.singleByte.fill(-1);
    tables.doubleByte.assign(gbk::kTwoByteUnitCount, 0);
    tables.fourByteBmp.assign(kBmpFourByteCount, 0);
    addCodePage936(tables, cp936.get(), roundTrip);
    addFourByteSequences(tables, gb18030.get(), roundTrip);
    addUtf8OfTwoByteCodes(tables);
    // An unpaired surrogate is no character; it is written as U+FFFD.
    for (char32_t cp = 0xD800; cp <= 0xDFFF; ++cp) {
        tables.bmpToBytes[cp] = tables.bmpToBytes[kReplacementCharacter];
    }
    return tables;
}

}  // namespace

const GbkCodeTables& gbkCodeTables() {
    static const GbkCodeTables tables = buildTables();
    return tables;
}

}  // namespace quorrel::detail
