// The conversions by words on the command line: --phrases and the regional modes, in pieces and
// in code page 936.

#include <gtest/gtest.h>

#include <random>

#include "cli/command_line.h"
#include "cli/streaming_conversion.h"
#include "test_support.h"
#include "text/encoding.h"

namespace quorrel::cli {
namespace {

std::string run(std::vector<std::string> arguments, std::string_view input,
                std::size_t pieceSize = 1 << 16) {
    const Request request = parseCommandLine(arguments);
    const ConvertRequest& convert = std::get<ConvertRequest>(request);
    return convertInPieces(input, *convert.command, convert.settings, pieceSize);
}

std::string gbkBytes(std::string_view utf8) { return std::string(toGbkText(utf8).bytes()); }

TEST(PhraseCommands, ConvertByWordsWithPhrasesAndByCharactersWithout) {
    EXPECT_EQ(run({"s2t", "--phrases"}, "头发和钟表"), "頭髮和鐘錶");
    EXPECT_EQ(run({"2", "--phrases"}, "头发和钟表"), "頭髮和鐘錶");
    EXPECT_EQ(run({"s2t"}, "头发和钟表"), "頭發和鍾表");  // the window's mode 2
    EXPECT_EQ(run({"t2s", "--phrases"}, "乾隆的頭髮"), "乾隆的头发");
    EXPECT_EQ(run({"1", "--phrases"}, "乾隆的頭髮"), "乾隆的头发");
    EXPECT_EQ(run({"t2s"}, "乾隆的頭髮"), "干隆的头发");
    EXPECT_EQ(run({"s2twp"}, "鼠标和软件"), "滑鼠和軟體");
    // pinyin (3) takes --phrases too, for reader pinyin.
    for (const char* mode : {"4", "delete-spaces", "s2tw", "number-to-chinese"}) {
        EXPECT_TRUE(std::holds_alternative<UsageError>(
            parseCommandLine(std::vector<std::string>{mode, "--phrases"})))
            << mode;
    }
}

TEST(PhraseCommands, GiveTheExamplesTheHelpShows) {
    for (const Command& command : commands()) {
        if (command.window == nullptr) {
            EXPECT_EQ(run({std::string(command.name)}, command.exampleInput), command.exampleOutput)
                << command.name;
        }
    }
}

TEST(PhraseCommands, GiveTheWholeResultWithWordsAcrossPieces) {
    // Words of several characters, cut by pieces of every small size; line breaks of both forms.
    constexpr std::string_view kPieces[] = {"头发", "钟表", "被发明", "中文采访", "面条",
                                            "\r\n", "\n",   "干燥",   "鼠标",     "软件",
                                            "里面", "a",    "虚伪",   "叹息",     "😀"};
    std::mt19937 random(2);
    for (int round = 0; round < 200; ++round) {
        const std::string text = testing_support::randomPieces(random, kPieces, 12);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"s2t", "--phrases"}, {"s2twp"}, {"s2hk"}, {"tw2sp"}}) {
            const std::string whole = run(arguments, text);
            for (const std::size_t pieceSize :
                 {std::size_t{1}, std::size_t{2}, std::size_t{1 + random() % 9}}) {
                ASSERT_EQ(run(arguments, text, pieceSize), whole)
                    << arguments[0] << " in pieces of " << pieceSize << " of " << text;
            }
        }
    }
}

TEST(PhraseCommands, KeepTheSourceCharacterWhereCodePage936LacksTheResult) {
    // 俓 becomes 𠇹 by words, which code page 936 lacks: in gbk it stays.
    EXPECT_EQ(run({"t2s", "--phrases"}, "俓頭髮"), "𠇹头发");
    EXPECT_EQ(run({"t2s", "--phrases", "--encoding", "gbk"}, gbkBytes("俓頭髮"), 1),
              gbkBytes("俓头发"));
    EXPECT_EQ(run({"s2t", "--phrases", "--encoding", "gbk"}, gbkBytes("头发"), 1),
              gbkBytes("頭髮"));
}

}  // namespace
}  // namespace quorrel::cli
