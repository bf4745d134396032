#include "text/replace_subtext.h"

#include <gtest/gtest.h>

#include "reference/replace_subtext.h"
#include "test_support.h"

namespace quorrel {
namespace {

using testing_support::bytes;
using testing_support::gbk;
using testing_support::raw;

struct ReplaceCase {
    const char* name;
    GbkText source;
    GbkText target;
    GbkText replacement;
    bool caseSensitive;
    reference::ScanRange range;
    GbkText expected;
};

TEST(ReplaceSubtext, FollowsTheUnitRules) {
    // Texts that UTF-8 cannot write, named so that each case stays one line.
    const GbkText lone = bytes({0x61, 0xD6});                // a, then a lone lead byte
    const GbkText euroFive = bytes({0x80, 0x35});            // 0x80 and 5
    const GbkText ffFive = bytes({0xFF, 0x35});              // 0xFF and 5
    const GbkText euroWu = bytes({0x80, 0xCE, 0xE5});        // 0x80 and 五
    const GbkText ffWu = bytes({0xFF, 0xCE, 0xE5});          // 0xFF and 五
    const GbkText aThenFf = bytes({0x61, 0xFF});             // a and a final 0xFF
    const GbkText upperTrail = bytes({0x81, 0x41});          // a two-byte unit ending in A
    const GbkText lowerTrail = bytes({0x81, 0x61});          // the same unit ending in a
    const GbkText ling = bytes({0xC1, 0xE3});                // 零
    const GbkText lingFolded = bytes({0xC1, 0xC3});          // 零 with its trail byte "folded"
    const GbkText yiSecondHalf = bytes({0xBB, 0xD2});        // the bytes across 一一
    const GbkText yiCut = bytes({0xD2, 'x', 0xBB});          // 一一 with those bytes replaced
    const GbkText leadFiveFive = bytes({0xD6, 0x35, 0x35});  // a lead byte, then 5 5
    const GbkText leadXx = bytes({0xD6, 'x', 'x'});
    const ReplaceCase cases[] = {
        {"removes every space", raw("a b c"), raw(" "), {}, true, {}, raw("abc")},
        {"one byte to two", raw("1000"), raw("0"), gbk("零"), true, {}, gbk("1零零零")},
        {"left to right, no overlap", raw("aaa"), raw("aa"), raw("b"), true, {}, raw("ba")},
        {"replacement not rescanned", raw("a"), raw("a"), raw("aa"), true, {}, raw("aa")},
        {"no match across characters", gbk("我家"), gbk("壹"), raw("1"), true, {}, gbk("我家")},
        {"0x80 is a unit of its own", euroFive, raw("5"), gbk("五"), true, {}, euroWu},
        {"so is 0xFF", ffFive, raw("5"), gbk("五"), true, {}, ffWu},
        {"lone lead byte dropped by a one-byte target", lone, raw("x"), {}, true, {}, raw("a")},
        {"lone lead byte kept by a two-byte target", lone, gbk("一"), {}, true, {}, lone},
        {"a final euro sign is a whole character", gbk("a€"), raw("x"), {}, true, {}, gbk("a€")},
        {"so is a final 0xFF", aThenFf, raw("x"), {}, true, {}, aThenFf},
        {"the space after a euro sign goes too", gbk("€ 1 "), raw(" "), {}, true, {}, gbk("€1")},
        {"a euro sign keeps the units after it",
         gbk("€岸"),
         gbk("岸"),
         raw("x"),
         true,
         {},
         gbk("€x")},
        {"matches after a two-byte unit", gbk("中 文 "), raw(" "), {}, true, {}, gbk("中文")},
        {"empty target", raw("abc"), {}, raw("x"), true, {}, raw("abc")},
        {"empty source", {}, raw("a"), raw("x"), true, {}, {}},
        {"start beyond the end", raw("abc"), raw("c"), raw("x"), true, {4, {}}, raw("abc")},
        {"count 0", raw("abc"), raw("a"), raw("x"), true, {1, 0}, raw("abc")},
        {"case sensitive", raw("ABC"), raw("b"), raw("x"), true, {}, raw("ABC")},
        {"case folded", raw("ABC"), raw("b"), raw("x"), false, {}, raw("AxC")},
        {"folding reaches trail bytes", upperTrail, lowerTrail, raw("x"), false, {}, raw("x")},
        {"only ASCII letters fold", ling, lingFolded, raw("x"), false, {}, ling},
        {"count 1", raw("1,2,1"), raw("1"), raw("9"), true, {1, 1}, raw("9,2,1")},
        {"start position 2", raw("1,2,1"), raw("1"), raw("9"), true, {2, {}}, raw("1,2,9")},
        {"negative count", raw("1,2,1"), raw("1"), raw("9"), true, {1, -1}, raw("9,2,9")},
        {"start below 1 acts like 1", raw("1,1"), raw("1"), raw("9"), true, {-7, {}}, raw("9,9")},
        {"start inside a character", gbk("一一"), yiSecondHalf, raw("x"), true, {2, {}}, yiCut},
        {"skipped prefix untouched", leadFiveFive, raw("5"), raw("x"), true, {2, {}}, leadXx},
    };
    // The program scans whole texts; a start and a count are the reference's alone.
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            reference::replaceSubtext(c.source, c.target, c.replacement, c.caseSensitive, c.range),
            c.expected);
        if (c.range.startPosition == 1 && !c.range.count) {
            EXPECT_EQ(replaceSubtext(c.source, c.target, c.replacement, c.caseSensitive),
                      c.expected);
        }
    }
}

TEST(ReplaceSubtext, LeavesItsArgumentsAlone) {
    const GbkText source = raw("a b");
    const GbkText result = replaceSubtext(source, raw(" "), {}, true);
    EXPECT_EQ(source, raw("a b"));
    EXPECT_EQ(result, raw("ab"));
}

TEST(ReplaceSubtext, KeepsFourByteSequencesWhole) {
    // 𠀀 is 95 32 82 36: its digit bytes sit inside units and never match.
    const GbkText text = gbk("𠀀2😀");
    EXPECT_EQ(replaceSubtext(text, raw("2"), raw("x"), true), gbk("𠀀x😀"));
    EXPECT_EQ(replaceSubtext(text, raw("6"), raw("x"), true), text);
}

}  // namespace
}  // namespace quorrel
