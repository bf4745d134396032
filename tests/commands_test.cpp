// The command line's commands, in process: which of them may skip the conversion of line breaks.

#include "cli/commands.h"

#include <gtest/gtest.h>

#include <random>

#include "reference/line_breaks.h"
#include "test_support.h"

namespace quorrel::cli {
namespace {

// Converting with line breaks as CR LF and giving them their forms back.
GbkText convertAsInTheWindow(const WindowConversion& conversion, const GbkText& text) {
    reference::LineBreakForms forms;
    return reference::restoreLineBreaks(
        conversion.convert(reference::toCrLfLineBreaks(text, &forms)), forms);
}

// Line breaks, spaces, digits, numerals, 0x80, 0xFF and lead bytes that can swallow a CR or LF.
constexpr unsigned char kLineBreakBytes[] = {'\n', '\r', '\n', ' ',  '1',  '5',  'a',  0x80,
                                             0xFF, 0xD6, 0xD0, 0xD2, 0xBB, 0xBC, 0x9D, 0x68,
                                             0xBA, 0xC1, 0xE3, 0x81, 0x30, 0x40};

TEST(Commands, OnlyPinyinDependsOnTheFormOfLineBreaks) {
    std::mt19937 random(1013);
    for (int round = 0; round < 20000; ++round) {
        const GbkText text = testing_support::randomText(random, kLineBreakBytes, 30);
        for (const Command& command : commands()) {
            if (command.window != nullptr && !command.window->pairsBytes) {
                ASSERT_EQ(command.window->convert(text),
                          convertAsInTheWindow(*command.window, text))
                    << command.name << " on " << testing::PrintToString(text);
            }
        }
    }
    const WindowConversion& pinyin = *findCommand("pinyin")->window;
    EXPECT_TRUE(pinyin.pairsBytes);
    const GbkText text = testing_support::gbk("中国人\n你好");
    EXPECT_NE(pinyin.convert(text), convertAsInTheWindow(pinyin, text));
}

TEST(Commands, AreFoundByNumberAndName) {
    EXPECT_EQ(findCommand("6"), findCommand("digits-to-financial"));
    EXPECT_EQ(findCommand("3")->name, "pinyin");
    EXPECT_EQ(findCommand("delete-spaces")->number, 0);
    for (const char* unknown : {"0", "8", "", "Pinyin", "t2s "}) {
        EXPECT_EQ(findCommand(unknown), nullptr) << unknown;
    }
}

}  // namespace
}  // namespace quorrel::cli
