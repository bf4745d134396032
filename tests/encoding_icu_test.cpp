// The cross-checks against ICU: the UTF-8 and UTF-16 helpers against ICU's macros, which the
// encoding boundary used before them.
#include <gtest/gtest.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "test_support.h"
#include "text/utf.h"

namespace quorrel {
namespace {

using testing_support::utf16Of;
using testing_support::utf8Of;

// Every sequence of up to four bytes with any first and second byte and, after them, bytes on
// either side of the continuation range: the decoder finds the same character, or none, as
// U8_NEXT, and takes as many bytes, for every place the input may end.
TEST(Utf, DecodesUtf8AsIcuDoes) {
    const unsigned char later[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xFF};
    for (unsigned first = 0; first <= 0xFF; ++first) {
        for (unsigned second = 0; second <= 0xFF; ++second) {
            for (unsigned char third : later) {
                for (unsigned char fourth : later) {
                    const std::uint8_t in[] = {static_cast<std::uint8_t>(first),
                                               static_cast<std::uint8_t>(second), third, fourth};
                    for (std::int32_t left = 1; left <= 4; ++left) {
                        std::int32_t icuLength = 0;
                        UChar32 icu = 0;
                        U8_NEXT(in, icuLength, left, icu);
                        const utf::Utf8Sequence ours =
                            utf::decodeUtf8(in, static_cast<std::size_t>(left));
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
        ASSERT_EQ(utf::isLeadSurrogate(unit), U16_IS_LEAD(unit)) << std::hex << std::uint32_t{unit};
        ASSERT_EQ(utf::isTrailSurrogate(unit), U16_IS_TRAIL(unit))
            << std::hex << std::uint32_t{unit};
    }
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
