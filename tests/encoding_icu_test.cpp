// The cross-checks against the build host's ICU, which the program itself no longer links: the
// encoding boundary against ICU's converters, from whose data the build generates its tables, and
// the UTF-8 and UTF-16 helpers against ICU's macros, which the boundary used before them.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>

#include "test_support.h"
#include "text/encoding.h"
#include "text/utf.h"

namespace quorrel {
namespace {

using testing_support::utf16Of;
using testing_support::utf8Of;

// Walks every BMP code point, then every 97th one above it (0x10000, 0x10061, 0x100C2 and on),
// skipping surrogates, which are not scalar values. Where ICU's windows-936-2000 converter
// succeeds, our bytes must equal its bytes exactly. Where it fails, ours must be a four-byte
// sequence, compared byte for byte with ICU's gb18030 output whenever that output is also four
// bytes.
TEST(Encoding, AgreesWithIcuOnWindows936AndGb18030) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> gb18030(ucnv_open("gb18030", &status),
                                                               ucnv_close);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> cp936(ucnv_open("windows-936-2000", &status),
                                                             ucnv_close);
    ASSERT_TRUE(U_SUCCESS(status));
    // With the stop callback, a character the code page lacks makes the conversion fail instead of
    // getting a substitution byte, so failure is what sends a code point to the GB18030 branch.
    ucnv_setFromUCallBack(cp936.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    int checkedCp936 = 0;
    for (char32_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x10000 ? 1 : 97)) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const GbkText ours = toGbkText(utf8Of(cp));
        const std::u16string utf16 = utf16Of(cp);
        // Eight bytes hold the output for one character from either converter, which is at most
        // four bytes.
        char expected[8];
        // The status is reset before each call because an ICU function returns at once, doing
        // nothing, when handed a status that already records a failure.
        status = U_ZERO_ERROR;
        const int32_t length = ucnv_fromUChars(cp936.get(), expected, sizeof expected,
                                               reinterpret_cast<const UChar*>(utf16.data()),
                                               static_cast<int32_t>(utf16.size()), &status);
        if (U_SUCCESS(status) && length > 0) {  // ICU skips unmappable default-ignorables
            ++checkedCp936;
            ASSERT_EQ(ours.bytes(), std::string_view(expected, static_cast<std::size_t>(length)))
                << "U+" << std::hex << static_cast<unsigned>(cp);
            continue;
        }
        status = U_ZERO_ERROR;
        const int32_t gbLength = ucnv_fromUChars(gb18030.get(), expected, sizeof expected,
                                                 reinterpret_cast<const UChar*>(utf16.data()),
                                                 static_cast<int32_t>(utf16.size()), &status);
        // The length check comes before the byte comparison, so a code point is caught even where
        // ICU's gb18030 gives some other length.
        ASSERT_EQ(ours.size(), 4u) << "U+" << std::hex << static_cast<unsigned>(cp);
        if (gbLength == 4) {
            ASSERT_EQ(ours.bytes(), std::string_view(expected, 4))
                << "U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
    // Requires the exact-match branch to have run on many characters, so the test cannot pass on
    // length checks alone.
    EXPECT_GT(checkedCp936, 24000);
}

// Every sequence of up to four bytes with any first and second byte and, after them, bytes on
// either side of the continuation range: the decoder finds the same character, or none, as
// U8_NEXT, and takes as many bytes, for every place the input may end.
TEST(Utf, DecodesUtf8AsIcuDoes) {
    // These later bytes sit at both edges of ASCII (0x00, 0x7F), of the continuation range (0x80,
    // 0xBF) and beyond it (0xC0, 0xFF).
    const unsigned char later[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xFF};
    for (unsigned first = 0; first <= 0xFF; ++first) {
        for (unsigned second = 0; second <= 0xFF; ++second) {
            for (unsigned char third : later) {
                for (unsigned char fourth : later) {
                    const std::uint8_t in[] = {static_cast<std::uint8_t>(first),
                                               static_cast<std::uint8_t>(second), third, fourth};
                    // Each value of left ends the input one byte later, from one to four, so
                    // sequences cut short by the end are compared too. U8_NEXT moves icuLength
                    // from zero past the bytes it consumed.
                    for (std::int32_t left = 1; left <= 4; ++left) {
                        std::int32_t icuLength = 0;
                        UChar32 icu = 0;
                        U8_NEXT(in, icuLength, left, icu);
                        const utf::Utf8Sequence ours =
                            utf::decodeUtf8(in, static_cast<std::size_t>(left));
                        // U8_NEXT signals an ill-formed sequence with a negative code point, which
                        // corresponds to our kInvalidSequence.
                        const char32_t expected =
                            icu < 0 ? utf::kInvalidSequence : static_cast<char32_t>(icu);
                        if (ours.cp != expected ||
                            ours.length != static_cast<std::size_t>(icuLength)) {
                            FAIL() << std::hex << first << " " << second << " " << unsigned{third}
                                   << " " << unsigned{fourth} << ", the first " << left << ": ours "
                                   << std::uint32_t{ours.cp} << " in " << ours.length
                                   << " bytes, ICU's " << icu << " in " << icuLength;
                        }
                    }
                }
            }
        }
    }
}

TEST(Utf, WritesEveryScalarValueAsIcuDoes) {
    // The unsafe append macros do no bounds checks, so the buffers are sized for the longest form
    // of one code point: four UTF-8 bytes, two UTF-16 units.
    for (char32_t cp = 0; cp <= utf::kLastCodePoint; ++cp) {
        if (utf::isSurrogate(cp)) {
            continue;
        }
        std::uint8_t utf8[4];
        std::int32_t utf8Length = 0;
        U8_APPEND_UNSAFE(utf8, utf8Length, cp);
        char16_t utf16[2];
        std::int32_t utf16Length = 0;
        U16_APPEND_UNSAFE(utf16, utf16Length, cp);
        ASSERT_EQ(utf8Of(cp), std::string(reinterpret_cast<const char*>(utf8),
                                          static_cast<std::size_t>(utf8Length)))
            << std::hex << static_cast<std::uint32_t>(cp);
        ASSERT_EQ(utf16Of(cp), std::u16string(utf16, static_cast<std::size_t>(utf16Length)))
            << std::hex << static_cast<std::uint32_t>(cp);
    }
}

TEST(Utf, ReadsSurrogatePairsAsIcuDoes) {
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        // Covers every 16-bit unit, including both surrogate ranges and the units just outside
        // them.
        ASSERT_EQ(utf::isLeadSurrogate(unit), U16_IS_LEAD(unit)) << std::hex << std::uint32_t{unit};
        ASSERT_EQ(utf::isTrailSurrogate(unit), U16_IS_TRAIL(unit))
            << std::hex << std::uint32_t{unit};
    }
    // Covers all 1024 × 1024 lead and trail pairs. For example, D800 DC00 must combine to U+10000
    // and DBFF DFFF to U+10FFFF.
    for (char32_t lead = 0xD800; lead <= 0xDBFF; ++lead) {
        for (char32_t trail = 0xDC00; trail <= 0xDFFF; ++trail) {
            ASSERT_EQ(utf::combineSurrogates(lead, trail),
                      static_cast<char32_t>(U16_GET_SUPPLEMENTARY(lead, trail)))
                << std::hex << std::uint32_t{lead} << " " << std::uint32_t{trail};
        }
    }
}

}  // namespace
}  // namespace quorrel
