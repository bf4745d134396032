// Derives the encoding boundary's mappings from the build host's ICU, as a C++ source file: the
// characters of code page 936's single bytes and two-byte codes (the round-trip mappings of ICU's
// windows-936-2000, the table Windows uses), and the GB18030 four-byte sequences of every other
// BMP character. The program embeds them, so it needs no ICU at run time.
//
//   generate_encoding_tables <output .cpp>
//
// Fails if ICU lacks a converter, or maps a character in a way the tables cannot hold: a code
// given twice, a code page 936 code of other than one byte or two, a GB18030 code of other than
// four bytes (but for the private-use swap below) or outside the BMP's four-byte range.

#include <unicode/ucnv.h>
#include <unicode/uset.h>
#include <unicode/uvernum.h>

#include <memory>
#include <vector>

#include "text/gbk_units.h"
#include "text/internal/gbk_code_tables.h"
#include "text/utf.h"
#include "tools/tool_support.h"

namespace {

using quorrel::detail::FourByteRun;
using quorrel::detail::kBmpFourByteCount;
using quorrel::tools::hexLiteral;
using quorrel::tools::ToolError;

// A character's bytes packed into an integer, most significant first: below 0x100 one byte,
// below 0x10000 two, otherwise four.
using PackedBytes = std::uint32_t;

int packedLength(PackedBytes bytes) { return bytes < 0x100 ? 1 : bytes < 0x10000 ? 2 : 4; }

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw ToolError(std::string("ICU: ") + what + ": " + u_errorName(status));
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
        if (!quorrel::utf::isSurrogate(cp)) {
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
    return quorrel::gbk::twoByteUnitIndex(static_cast<unsigned char>(bytes >> 8),
                                          static_cast<unsigned char>(bytes));
}

std::uint32_t fourByteIndex(PackedBytes bytes) {
    const unsigned char sequence[] = {
        static_cast<unsigned char>(bytes >> 24), static_cast<unsigned char>(bytes >> 16),
        static_cast<unsigned char>(bytes >> 8), static_cast<unsigned char>(bytes)};
    if (!quorrel::detail::isFourByteSequence(sequence)) {
        throw ToolError("ICU: a GB18030 code of four bytes that is no four-byte sequence");
    }
    return quorrel::detail::fourByteIndex(sequence);
}

// The mappings, as GbkCodeTables holds them.
struct Tables {
    std::vector<std::int32_t> singleByte = std::vector<std::int32_t>(256, -1);
    std::vector<char16_t> doubleByte = std::vector<char16_t>(quorrel::gbk::kTwoByteUnitCount, 0);
    std::vector<char16_t> fourByteBmp = std::vector<char16_t>(kBmpFourByteCount, 0);
};

void addCodePage936(Tables& tables, UConverter* cp936, const std::vector<bool>& roundTrip) {
    std::u16string chars;
    for (char16_t cp : bmpScalarValues()) {
        if (roundTrip[cp]) {
            chars.push_back(cp);
        }
    }
    const std::vector<PackedBytes> encoded = encodeEach(cp936, chars);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const PackedBytes bytes = encoded[i];
        if (packedLength(bytes) == 1 && tables.singleByte[bytes] < 0) {
            tables.singleByte[bytes] = chars[i];
        } else if (packedLength(bytes) == 2 &&
                   quorrel::gbk::beginsTwoByteUnit(static_cast<unsigned char>(bytes >> 8)) &&
                   tables.doubleByte[doubleByteIndex(bytes)] == 0) {
            tables.doubleByte[doubleByteIndex(bytes)] = chars[i];
        } else {
            throw ToolError("ICU: unexpected code page 936 mapping for code point " +
                            hexLiteral(chars[i], 4));
        }
    }
}

// Every BMP character that code page 936 lacks gets a GB18030 four-byte sequence.
void addFourByteSequences(Tables& tables, UConverter* gb18030, const std::vector<bool>& roundTrip) {
    const std::u16string all = bmpScalarValues();
    const std::vector<PackedBytes> encoded = encodeEach(gb18030, all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char16_t cp = all[i];
        if (cp == 0 || roundTrip[cp]) {
            continue;
        }
        PackedBytes bytes = encoded[i];
        if (packedLength(bytes) == 2) {
            // GB18030 gives this character two bytes that code page 936 spends on a private-use
            // character. Take the four bytes GB18030 gives that private-use character instead:
            // code page 936 never needs them, so both characters keep distinct codes.
            const char16_t privateUse = tables.doubleByte[doubleByteIndex(bytes)];
            if (privateUse < 0xE000) {
                throw ToolError("ICU: unexpected GB18030 two-byte mapping for code point " +
                                hexLiteral(cp, 4));
            }
            bytes = encoded[privateUse - 0x800];  // the list skips the 0x800 surrogates
        }
        const std::uint32_t index = fourByteIndex(bytes);
        if (index >= kBmpFourByteCount || tables.fourByteBmp[index] != 0) {
            throw ToolError("ICU: unexpected GB18030 mapping for code point " + hexLiteral(cp, 4));
        }
        tables.fourByteBmp[index] = cp;
    }
}

Tables buildTables() {
    const Converter cp936 = openConverter("windows-936-2000");
    const Converter gb18030 = openConverter("gb18030");
    const std::vector<bool> roundTrip = roundTripSet(cp936.get());
    Tables tables;
    addCodePage936(tables, cp936.get(), roundTrip);
    addFourByteSequences(tables, gb18030.get(), roundTrip);
    return tables;
}

// Cuts the four-byte table into runs of consecutive characters, leaving out the sequences of
// no character.
std::vector<FourByteRun> fourByteRuns(const std::vector<char16_t>& fourByteBmp) {
    std::vector<FourByteRun> runs;
    for (std::size_t index = 0; index < fourByteBmp.size(); ++index) {
        const char16_t cp = fourByteBmp[index];
        if (cp == 0) {
            continue;
        }
        if (!runs.empty()) {
            FourByteRun& last = runs.back();
            if (std::size_t{last.firstIndex} + last.count == index &&
                last.firstChar + last.count == cp) {
                ++last.count;
                continue;
            }
        }
        runs.push_back({static_cast<std::uint16_t>(index), 1, cp});
    }
    return runs;
}

std::string source(const Tables& tables) {
    std::ostringstream out;
    out << "// Generated by tools/generate_encoding_tables from ICU " U_ICU_VERSION
           "'s windows-936-2000 and gb18030\n"
           "// converters. Do not edit: rebuild.\n\n"
           "#include \"text/internal/gbk_code_tables.h\"\n\n"
           "namespace quorrel::detail {\nnamespace {\n\n"
           "constexpr std::int32_t kSingleByte[256] = {\n";
    for (std::size_t byte = 0; byte < 256; ++byte) {
        const std::int32_t cp = tables.singleByte[byte];
        out << (byte % 8 == 0 ? "    " : " ")
            << (cp < 0 ? "-1" : hexLiteral(static_cast<unsigned>(cp), 4)) << ","
            << (byte % 8 == 7 ? "\n" : "");
    }
    out << "};\n\nconstexpr char16_t kDoubleByte[" << tables.doubleByte.size() << "] = {\n";
    for (std::size_t i = 0; i < tables.doubleByte.size(); ++i) {
        if (i % 256 == 0) {
            out << "    // lead byte "
                << hexLiteral(static_cast<unsigned>(quorrel::gbk::kFirstLeadByte + i / 256), 2)
                << "\n";
        }
        out << (i % 8 == 0 ? "    " : " ") << hexLiteral(tables.doubleByte[i], 4) << ","
            << (i % 8 == 7 ? "\n" : "");
    }
    const std::vector<FourByteRun> runs = fourByteRuns(tables.fourByteBmp);
    out << "};\n\n// first sequence, count, first character\n"
           "constexpr FourByteRun kFourByteBmp["
        << runs.size() << "] = {\n";
    for (const FourByteRun& run : runs) {
        out << "    {" << run.firstIndex << ", " << run.count << ", "
            << hexLiteral(run.firstChar, 4) << "},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "GeneratedEncodingTables generatedEncodingTables() {\n"
           "    return {kSingleByte, kDoubleByte, kFourByteBmp};\n}\n\n"
           "}  // namespace quorrel::detail\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    return quorrel::tools::runTool(
        argc, argv, 1, "generate_encoding_tables <output .cpp>",
        [](char** arguments) { quorrel::tools::writeFile(arguments[0], source(buildTables())); });
}
