/*
 * Checks that GbkText refuses embedded NUL bytes and reports their offset, and that the reference
 * text operations count, cut, pad and join in bytes. A cut can therefore split a two-byte GBK
 * character, and counts outside the text's range are clipped rather than refused.
 */
#include "text/gbk_text.h"

#include <gtest/gtest.h>

#include "reference/text_operations.h"
#include "test_support.h"

namespace quorrel {
namespace {

using testing_support::bytes;
using testing_support::gbk;
using testing_support::raw;
using namespace reference;

TEST(GbkText, RefusesNulBytesAndSaysWhere) {
    try {
        // The explicit length 4 keeps the NUL; built from the bare literal, the string would stop
        // at "ab". Offset 2 is the zero-based index of that NUL.
        GbkText::fromBytes(std::string("ab\0c", 4));
        FAIL() << "a NUL byte was accepted";
    } catch (const EmbeddedNulError& error) {
        EXPECT_EQ(error.offset(), 2u);
    }
    EXPECT_EQ(GbkText::fromBytes("abc").bytes(), "abc");
}

TEST(TextLength, CountsBytes) {
    EXPECT_EQ(textLength(GbkText{}), 0);
    // 中文 is two characters of two bytes each in GBK, hence 4.
    EXPECT_EQ(textLength(gbk("中文")), 4);
    EXPECT_EQ(textLength(raw("a b")), 3);
}

struct CutCase {
    const char* source;
    std::int64_t count;
    GbkText left;
    GbkText right;
};

TEST(TextLeftAndRight, CutBytesAndClipTheCount) {
    const GbkText zhongwen = gbk("中文");  // D6 D0 CE C4
    // With count 1, the left cut takes only D6 and the right cut only C4, half a character each.
    // Counts of 0 or below give empty text, and 9, past the 4 bytes, gives the whole text.
    const CutCase cases[] = {
        {"中文", 1, bytes({0xD6}), bytes({0xC4})},  // half a character each
        {"中文", 2, gbk("中"), gbk("文")},         {"中文", 0, GbkText{}, GbkText{}},
        {"中文", -3, GbkText{}, GbkText{}},        {"中文", 9, zhongwen, zhongwen},
        {"abc", 2, raw("ab"), raw("bc")},          {"", 2, GbkText{}, GbkText{}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " count " + std::to_string(c.count));
        EXPECT_EQ(textLeft(gbk(c.source), c.count), c.left);
        EXPECT_EQ(textRight(gbk(c.source), c.count), c.right);
    }
}

TEST(BlankText, IsThatManySpaces) {
    EXPECT_EQ(blankText(3), raw("   "));
    EXPECT_EQ(blankText(0), GbkText{});
    // A negative width gives empty text, as zero does.
    EXPECT_EQ(blankText(-2), GbkText{});
}

TEST(TextConcat, JoinsInOrderAndSkipsEmptyParts) {
    // Empty parts add nothing, so the result is the three non-empty parts in argument order.
    EXPECT_EQ(textConcat(gbk("中"), GbkText{}, raw("a"), gbk("国")), gbk("中a国"));
    EXPECT_EQ(textConcat(GbkText{}, GbkText{}), GbkText{});
    EXPECT_EQ(textConcat(raw("x")), raw("x"));
}

}  // namespace
}  // namespace quorrel
