#include "convert/text_to_pinyin.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quorrel {
namespace {

using testing_support::bytes;
using testing_support::gbk;
using testing_support::raw;

TEST(TextToPinyin, WritesEachUnitsReadingAndASpace) {
    const struct {
        GbkText input;
        const char* pinyin;
    } cases[] = {
        {GbkText{}, ""},
        {raw("a"), ""},
        {gbk("中国"), "zhong guo "},
        {gbk("中国人民"), "zhong guo ren min "},
        {gbk("女"), "nu "},
        {gbk("行长"), "xing chang "},
        {gbk("长大"), "chang da "},
        {gbk("重要"), "zhong yao "},
        {gbk("中国人\r\n你好"), "zhong guo ren  ni hao "},
        {gbk("，"), " "},
        {gbk("氵"), " "},
        {gbk("國"), " "},
        {gbk("中國"), "zhong  "},
        {raw("abc"), " "},
        {raw("Hello"), "  "},
        {gbk("ab中国"), " zhong guo "},
        {gbk("a中b国"), "  guo "},
        {gbk("a中国"), " xie "},  // units 61 D6, D0 B9 (泄); FA is never looked at
        {bytes({0xD6, 0xD0, 0x61, 0x0D, 0x0A, 0xB9, 0xFA}), "zhong   "},
        {gbk("𠀀"), "  "},  // four-byte sequences read no hanzi
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_EQ(textToPinyin(c.input), raw(c.pinyin));
    }
}

TEST(TextToPinyin, CallsTheHookAfterEveryUnitAndSurvivesNesting) {
    const GbkText outer = gbk("中国人民");
    int calls = 0;
    GbkText nested;
    const GbkText result = textToPinyin(outer, [&] {
        if (++calls == 2) {
            // A handler run from the hook may start another conversion; it runs to its end.
            nested = textToPinyin(gbk("行长"), [] {});
        }
    });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(nested, raw("xing chang "));
    EXPECT_EQ(result, raw("zhong guo ren min "));
}

}  // namespace
}  // namespace quorrel
