#include "text/line_breaks.h"

#include <gtest/gtest.h>

#include <random>

#include "reference/line_breaks.h"
#include "test_support.h"

namespace quorrel {
namespace {

using namespace reference;
using testing_support::raw;

TEST(LineBreaks, BareLineFeedsBecomeCrLfAndComeBack) {
    const struct {
        const char* input;
        const char* crlf;
    } cases[] = {
        {"", ""},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"\n\r\n\n", "\r\n\r\n\r\n"},  // mixed forms
        {"a\rb\n", "a\rb\r\n"},        // a lone CR is not a line break
        {"\nab", "\r\nab"},
        {"\n\n", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        LineBreakForms forms;
        const GbkText crlf = toCrLfLineBreaks(raw(c.input), &forms);
        EXPECT_EQ(crlf, raw(c.crlf));
        EXPECT_EQ(restoreLineBreaks(crlf, forms), raw(c.input));
    }
}

TEST(LineBreaks, RestoresFormsInOrderAfterAConversionMovesThem) {
    LineBreakForms forms;
    toCrLfLineBreaks(raw("1\n2\r\n3\n"), &forms);
    // As if every digit had become a two-byte numeral.
    EXPECT_EQ(restoreLineBreaks(raw("xx\r\nyy\r\nzz\r\n"), forms), raw("xx\nyy\r\nzz\n"));
    // Pairs beyond the record stay as they are.
    EXPECT_EQ(restoreLineBreaks(raw("a\r\nb\r\nc\r\nd\r\n"), forms), raw("a\nb\r\nc\nd\r\n"));
}

TEST(LineBreaks, ToLfDropsTheCrOfEveryPair) {
    EXPECT_EQ(toLfLineBreaks(raw("a\r\nb\r\r\n\n")), raw("a\nb\r\n\n"));
}

TEST(CrLfLineBreaks, GivesTheWholeTextsBreaksAtAnyCut) {
    // CRs and LFs at every cut: a piece that ends with a CR decides for the next piece's LF.
    constexpr unsigned char kBytes[] = {'\r', '\n', '\n', 'a', 0xD6, 0xD0};
    std::mt19937 random(13);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = testing_support::randomBytes(random, kBytes, 12);
        CrLfLineBreaks lineBreaks;
        std::string inPieces;
        std::string oneByOne;
        CrLfLineBreaks eachByte;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = 1 + random() % 4;
            lineBreaks.append(std::string_view(text).substr(at, length), inPieces);
            at += length;
        }
        for (const char byte : text) {
            if (eachByte.needsCrBefore(static_cast<unsigned char>(byte))) {
                oneByOne += '\r';
            }
            oneByOne += byte;
        }
        const GbkText whole = toCrLfLineBreaks(GbkText::fromBytes(text));
        ASSERT_EQ(inPieces, whole.bytes()) << testing::PrintToString(text);
        ASSERT_EQ(oneByOne, whole.bytes()) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quorrel
