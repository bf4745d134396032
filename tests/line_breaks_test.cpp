#include "text/line_breaks.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quorrel {
namespace {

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

}  // namespace
}  // namespace quorrel
