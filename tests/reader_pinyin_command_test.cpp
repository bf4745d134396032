// pinyin --phrases on the command line: its options, and reader pinyin through the streaming
// pipeline in both encodings, a word straddling the pieces.

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/streaming_conversion.h"
#include "text/encoding.h"

namespace quorrel::cli {
namespace {

// Copies the brace list into the vector that parseCommandLine takes, so each case reads as the
// words of a command line, command name first.
Request parse(std::initializer_list<std::string> arguments) {
    return parseCommandLine(std::vector<std::string>(arguments));
}

// --style and --heteronyms are accepted on pinyin only together with --phrases; the loop checks
// that each is a usage error elsewhere, that "pinyin" is refused as a style, and that --style
// needs a value.
TEST(PinyinPhrases, TakesAStyleAndHeteronymsOnlyWithPhrases) {
    const Request request = parse({"pinyin", "--phrases", "--style", "bopomofo", "--heteronyms"});
    ASSERT_TRUE(std::holds_alternative<ConvertRequest>(request));
    const ConvertSettings& settings = std::get<ConvertRequest>(request).settings;
    EXPECT_TRUE(settings.phrases);
    EXPECT_EQ(settings.pinyinStyle, PinyinStyle::Bopomofo);
    EXPECT_TRUE(settings.heteronyms);
    for (const auto& wrong : std::vector<std::vector<std::string>>{
             {"pinyin", "--style", "tone"},
             {"pinyin", "--heteronyms"},
             {"pinyin", "--phrases", "--style", "pinyin"},
             {"pinyin", "--phrases", "--style"},
             {"t2s", "--phrases", "--style", "tone"},
             {"digits-to-ordinary", "--heteronyms"}}) {
        // Only the second word is printed on failure, and several cases share it ("--phrases"
        // three times), so the message narrows the failing case rather than naming it.
        EXPECT_TRUE(std::holds_alternative<UsageError>(parseCommandLine(wrong))) << wrong[1];
    }
}

// The text holds 银行 and 行长 back to back, so small pieces cut words between calls; the GBK run
// converts GBK bytes and maps the result back to UTF-8, so both encodings must give the one
// expected string.
TEST(PinyinPhrases, ReadsTheSameInPiecesAndInEitherEncoding) {
    const Command& pinyin = *findCommand("pinyin");
    ConvertSettings settings;
    settings.phrases = true;
    const std::string text = "银行行长说：一个不字都不对。\r\n头发";
    const std::string expected = "yín háng háng zhǎng shuō ： yí gè bú zì dōu bú duì 。\r\ntóu fà";
    // The text is 50 bytes in UTF-8, so size 100 stands for the whole text in one piece.
    for (const std::size_t size : {1u, 2u, 5u, 100u}) {
        settings.encoding = Encoding::Utf8;
        EXPECT_EQ(convertInPieces(text, pinyin, settings, size), expected) << size;
        settings.encoding = Encoding::Gbk;
        EXPECT_EQ(toUtf8(GbkText::fromBytes(convertInPieces(toGbkText(text).bytes(), pinyin,
                                                             settings, size))),
                  expected)
            << size;
    }
    // Without --phrases, mode 3 as the window has it.
    EXPECT_EQ(convertInPieces("中国", pinyin, {}, 1), "zhong guo ");
}

}  // namespace
}  // namespace quorrel::cli
