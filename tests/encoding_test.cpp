#include "text/encoding.h"

#include <gtest/gtest.h>

#include "convert/conversion_mode.h"
#include "convert/delete_spaces.h"
#include "test_support.h"
#include "text/replace_subtext.h"

namespace quorrel {
namespace {

using testing_support::bytes;
using testing_support::utf16Of;
using testing_support::utf8Of;

template <ConversionMode mode>
GbkText convertWith(const GbkText& t) {
    return convertText(mode, t);
}

struct KnownBytes {
    const char* what;
    char32_t cp;
    GbkText expected;
};

TEST(Encoding, GivesWindowsBytesOrGb18030FourByteSequences) {
    const KnownBytes cases[] = {
        {"ASCII", U'A', bytes({0x41})},
        {"a hanzi", U'中', bytes({0xD6, 0xD0})},
        {"a traditional hanzi of GBK", U'國', bytes({0x87, 0xF8})},
        {"the euro sign is 0x80", U'€', bytes({0x80})},
        {"U+F8F5 is 0xFF", U'\uF8F5', bytes({0xFF})},
        {"a full-width space", U'\u3000', bytes({0xA1, 0xA1})},
        {"user-defined area", U'\uE000', bytes({0xAA, 0xA1})},
        {"outside code page 936", U'\u00A0', bytes({0x81, 0x30, 0x84, 0x32})},
        {"first supplementary character", U'\U00010000', bytes({0x90, 0x30, 0x81, 0x30})},
        {"a CJK extension B hanzi", U'𠀀', bytes({0x95, 0x32, 0x82, 0x36})},
        {"an emoji", U'😀', bytes({0x94, 0x39, 0xFC, 0x36})},
        {"last code point", U'\U0010FFFF', bytes({0xE3, 0x32, 0x9A, 0x35})},
        // GB18030 gives ḿ the two bytes A8 BC, which code page 936 spends on U+E7C7; it takes
        // the four bytes GB18030 gives U+E7C7 instead.
        {"a character GB18030 moved into the PUA codes", U'\u1E3F',
         bytes({0x81, 0x35, 0xF4, 0x37})},
        {"the private-use character it displaced", U'\uE7C7', bytes({0xA8, 0xBC})},
    };
    for (const KnownBytes& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toGbkText(utf8Of(c.cp)), c.expected);
        EXPECT_EQ(toUtf8(c.expected), utf8Of(c.cp));
    }
}

TEST(Encoding, RoundTripsEveryScalarValueButNul) {
    std::string utf8;
    std::u16string utf16;
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        utf8 += utf8Of(cp);
        utf16 += utf16Of(cp);
    }
    const GbkText text = toGbkText(utf8);
    EXPECT_EQ(toGbkText(utf16), text);
    EXPECT_TRUE(toUtf8(text) == utf8) << "UTF-8 round trip differs";
    EXPECT_TRUE(toUtf16(text) == utf16) << "UTF-16 round trip differs";
}

TEST(Encoding, ReportsInvalidUtf8AndNulWithTheirOffsets) {
    struct Bad {
        std::string input;
        EncodingError::Kind kind;
        std::size_t offset;
    };
    const Bad cases[] = {
        {"ab\xFF", EncodingError::Kind::InvalidUtf8, 2},
        {"\xE4\xB8", EncodingError::Kind::InvalidUtf8, 0},          // cut short
        {"a\xED\xA0\x80", EncodingError::Kind::InvalidUtf8, 1},     // a surrogate
        {"abcdefgh\xC0\x80", EncodingError::Kind::InvalidUtf8, 8},  // overlong NUL

        // Overlong forms, surrogates and code points beyond U+10FFFF, next to their valid
        // neighbours where they have one.
        {"\xC1\xBF", EncodingError::Kind::InvalidUtf8, 0},
        {"\xC2\x80\xE0\x9F\xBF", EncodingError::Kind::InvalidUtf8, 2},          // U+0080, U+07FF
        {"\xE0\xA0\x80\xF0\x8F\xBF\xBF", EncodingError::Kind::InvalidUtf8, 3},  // U+0800, U+FFFF
        {"\xED\x9F\xBF\xED\xBF\xBF", EncodingError::Kind::InvalidUtf8, 3},      // U+D7FF, U+DFFF
        {"\xF4\x8F\xBF\xBF\xF4\x90\x80\x80", EncodingError::Kind::InvalidUtf8, 4},
        {"\xF5\x80\x80\x80", EncodingError::Kind::InvalidUtf8, 0},
        {"\xF8\x88\x80\x80\x80", EncodingError::Kind::InvalidUtf8, 0},  // five bytes
        {"a\xFE", EncodingError::Kind::InvalidUtf8, 1},
        // Sequences cut short: at the end, by ASCII, by the next lead byte.
        {"ab\xF0\x9F\x98", EncodingError::Kind::InvalidUtf8, 2},
        {"\xC3", EncodingError::Kind::InvalidUtf8, 0},
        {"\xE4\xB8z", EncodingError::Kind::InvalidUtf8, 0},
        {"\xE4\xB8\xC0", EncodingError::Kind::InvalidUtf8, 0},
        {"\xF0\x9F\x98\xE4\xB8\xAD", EncodingError::Kind::InvalidUtf8, 0},
        // Continuation bytes with no lead byte: alone, after a whole character, after ASCII.
        {"z\x80z", EncodingError::Kind::InvalidUtf8, 1},
        {"中\xBF", EncodingError::Kind::InvalidUtf8, 3},
        {"\xC3\xA9\xA9", EncodingError::Kind::InvalidUtf8, 2},
        {"\xF0\x9F\x98\x80\x80", EncodingError::Kind::InvalidUtf8, 4},
        {"abcdefg\x80", EncodingError::Kind::InvalidUtf8, 7},

        {std::string("中\0", 4), EncodingError::Kind::NulCharacter, 3},
        {std::string("abcdefghij\0", 11), EncodingError::Kind::NulCharacter, 10},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        try {
            toGbkText(c.input);
            ADD_FAILURE() << "accepted";
        } catch (const EncodingError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.offset(), c.offset);
        }
    }
    EXPECT_THROW(toGbkText(std::u16string(u"a\0b", 3)), EncodingError);
}

// Each BMP character but U+0000 has one code, and no other code decodes to a character: every
// single byte, two-byte code and BMP four-byte sequence that decodes to something but U+FFFD is
// that character's code, and there are as many of them as characters.
TEST(Encoding, BmpCharactersAndTheirCodesPairUpExactly) {
    std::vector<GbkText> codes;
    for (int byte = 1; byte <= 0xFF; ++byte) {
        codes.push_back(bytes({byte}));
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) {
                codes.push_back(bytes({lead, trail}));
            }
        }
    }
    for (std::uint32_t index = 0; index < 39420; ++index) {
        const int digits[] = {static_cast<int>(index / 12600), static_cast<int>(index / 1260 % 10),
                              static_cast<int>(index / 10 % 126), static_cast<int>(index % 10)};
        codes.push_back(
            bytes({0x81 + digits[0], 0x30 + digits[1], 0x81 + digits[2], 0x30 + digits[3]}));
    }
    const GbkText replacementCode = toGbkText("\uFFFD");
    std::size_t characters = 0;
    for (const GbkText& code : codes) {
        const std::string utf8 = toUtf8(code);
        if (utf8 == "\uFFFD" && code != replacementCode) {
            continue;
        }
        ++characters;
        ASSERT_EQ(toGbkText(utf8), code) << utf8;
    }
    EXPECT_EQ(characters, 0xFFFFu - 0x800u);  // the BMP but U+0000 and the surrogates
}

TEST(Encoding, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string input = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(toUtf16(toGbkText(input)), (std::u16string{u'a', 0xFFFD, u'b', 0xFFFD}));
}

TEST(Encoding, MalformedBytesDecodeToReplacementCharacters) {
    const struct {
        GbkText input;
        const char* expected;
    } cases[] = {
        {bytes({0xD6}), "\uFFFD"},                // lone lead byte
        {bytes({0xD6, 0x20, 0x41}), "\uFFFD A"},  // ASCII after a lead byte survives
        {bytes({0x81, 0x30}),
         "\uFFFD"
         "0"},                                        // half a four-byte sequence
        {bytes({0xD6, 0xFF}), "\uFFFD"},              // 0xFF is no trail byte
        {bytes({0xD6, 0x7F}), "\uFFFD\x7F"},          // nor is DEL, which survives
        {bytes({0x84, 0x32, 0x81, 0x30}), "\uFFFD"},  // beyond the BMP four-byte range
        {bytes({0xFE, 0x39, 0xFE, 0x39}), "\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_EQ(toUtf8(c.input), c.expected);
    }
}

TEST(Encoding, FourByteSequencesSurviveEveryConversion) {
    const std::string foreign = "𠀀😀\u00A0\u1E3F";
    const GbkText text = toGbkText("1 " + foreign + " 一壹");
    const GbkText converted[] = {
        convertText(ConversionMode::DigitsToOrdinaryNumerals, text),
        convertText(ConversionMode::OrdinaryNumeralsToDigits, text),
        convertText(ConversionMode::DigitsToFinancialNumerals, text),
        convertText(ConversionMode::FinancialNumeralsToDigits, text),
        convertText(ConversionMode::TraditionalToSimplified, text),
        convertText(ConversionMode::SimplifiedToTraditional, text),
        replaceSubtext(text, toGbkText(" "), GbkText{}, true),
    };
    for (const GbkText& result : converted) {
        EXPECT_NE(toUtf8(result).find(foreign), std::string::npos) << toUtf8(result);
    }
}

// Whatever stands before it, a character that code page 936 lacks passes every conversion but
// pinyin unchanged: its four-byte sequence must stay whole and in step with the units before it.
TEST(Encoding, EveryCharacterOutsideCodePage936SurvivesAfterAnyCharacter) {
    std::vector<char32_t> foreign;
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if ((cp < 0xD800 || cp > 0xDFFF) && toGbkText(utf8Of(cp)).size() == 4) {
            foreign.push_back(cp);
        }
    }
    ASSERT_EQ(foreign.size(), 1087994u);
    const std::pair<const char*, GbkText (*)(const GbkText&)> converters[] = {
        {"digits to ordinary", convertWith<ConversionMode::DigitsToOrdinaryNumerals>},
        {"ordinary to digits", convertWith<ConversionMode::OrdinaryNumeralsToDigits>},
        {"digits to financial", convertWith<ConversionMode::DigitsToFinancialNumerals>},
        {"financial to digits", convertWith<ConversionMode::FinancialNumeralsToDigits>},
        {"traditional to simplified", convertWith<ConversionMode::TraditionalToSimplified>},
        {"simplified to traditional", convertWith<ConversionMode::SimplifiedToTraditional>},
        {"delete spaces", deleteSpaces}};
    for (const char* before : {"€", "\uF8F5", "a", "中"}) {
        std::string utf8;
        for (char32_t cp : foreign) {
            utf8 += before + utf8Of(cp);
        }
        const GbkText text = toGbkText(utf8);
        for (const auto& [name, convert] : converters) {
            if (convert(text) == text) {
                continue;
            }
            // Find the first character that did not survive, for the message.
            for (char32_t cp : foreign) {
                const GbkText one = toGbkText(before + utf8Of(cp));
                ASSERT_EQ(convert(one), one) << name << " after " << before << ": U+" << std::hex
                                             << static_cast<std::uint32_t>(cp);
            }
            FAIL() << name << " after " << before << " changed the text";
        }
    }
}

}  // namespace
}  // namespace quorrel
