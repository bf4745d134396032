// quorrel-convert as a user runs it: real processes, real pipes and files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "quorrel_convert_process.h"

namespace {

namespace fs = std::filesystem;
using quorrel::testing_support::Child;
using quorrel::testing_support::Outcome;
using quorrel::testing_support::program;
using quorrel::testing_support::QuorrelConvert;
using quorrel::testing_support::readWholeFile;

// Every mode with a number is run once by its number and once by its name, and both spellings must
// give the same bytes. The mode text also carries any options, so cases such as number-to-chinese
// --financial fit the same table. Pinyin ends each syllable with a space, as in "zhong guo ren min
// ". Modes 5 and 7 replace only the numerals: 一百二十三 becomes 1百2十3, keeping 百 and 十. Each input
// line of number-to-amount gives one amount, and 100 gives 壹佰元整.
TEST_F(QuorrelConvert, RunsEveryModeByNumberAndName) {
    const struct {
        const char* mode;
        const char* input;
        const char* output;
    } cases[] = {
        {"1", "漢字", "汉字"},
        {"t2s", "漢字", "汉字"},
        {"2", "汉字", "漢字"},
        {"s2t", "汉字", "漢字"},
        {"3", "中国人民", "zhong guo ren min "},
        {"pinyin", "中国人民", "zhong guo ren min "},
        {"4", "2021", "二零二一"},
        {"digits-to-ordinary", "2021", "二零二一"},
        {"5", "一百二十三", "1百2十3"},
        {"ordinary-to-digits", "一百二十三", "1百2十3"},
        {"6", "2021", "贰零贰壹"},
        {"digits-to-financial", "2021", "贰零贰壹"},
        {"7", "壹佰贰拾叁", "1佰2拾3"},
        {"financial-to-digits", "壹佰贰拾叁", "1佰2拾3"},
        {"delete-spaces", "zhong guo \u3000.", "zhongguo\u3000."},
        {"number-to-chinese", "第2天吃了15个\n", "第二天吃了十五个\n"},
        {"number-to-chinese --financial", "123", "壹佰贰拾叁"},
        {"number-to-amount", "1234.56\n100\n", "壹仟贰佰叁拾肆元伍角陆分\n壹佰元整\n"},
        {"chinese-to-number", "统一了一百二十三个", "统一了123个"},
        {"chinese-to-number --encoding gbk", "\xD2\xBB\xB0\xD9", "100"},  // 一百
    };
    // Each case must exit with 0, print exactly the expected bytes, and leave standard error
    // empty. SCOPED_TRACE names the failing mode.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const Outcome outcome = run(c.mode, c.input);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.output);
        EXPECT_EQ(outcome.err, "");
    }
}

// Each string must come out byte for byte as it went in under each of the seven modes listed;
// pinyin and the modes that write numbers in words are not among them.
TEST_F(QuorrelConvert, KeepsCharactersOutsideCodePage936) {
    for (const std::string foreign : {"😀𠀀\u00A0é€", "€😀\uF8F5😀"}) {
        for (const char* mode : {"4", "5", "6", "7", "1", "2", "delete-spaces"}) {
            EXPECT_EQ(run(mode, foreign).out, foreign) << mode;
        }
    }
}

// Mode 4 gives back LF and CR LF each as it came. Pinyin drops the break either way: both inputs
// give the same output, with two spaces between "ren" and "ni" and no break character.
TEST_F(QuorrelConvert, ConvertsLineBreaksAsCrLfAndKeepsTheirForm) {
    EXPECT_EQ(run("4", "1\n2\r\n3\n").out, "一\n二\r\n三\n");
    EXPECT_EQ(run("pinyin", "中国人\n你好").out, "zhong guo ren  ni hao ");
    EXPECT_EQ(run("pinyin", "中国人\r\n你好").out, "zhong guo ren  ni hao ");
}

// A path, a lone "-" and a "-" after "--" must all give the same result, so "-" names standard
// input even after "--". Mode 6 leaves the dot of 3.14 in place.
TEST_F(QuorrelConvert, ReadsAFileOrStandardInputAndGbkBytes) {
    const fs::path input = file("input.txt", "3.14");
    EXPECT_EQ(run("6 '" + input.string() + "'").out, "叁.壹肆");
    EXPECT_EQ(run("6 -", "3.14").out, "叁.壹肆");
    EXPECT_EQ(run("6 -- -", "3.14").out, "叁.壹肆");
    // 漢 in code page 936 is 9D 68; the output is 汉, BA BA.
    EXPECT_EQ(run("1 --encoding gbk", "\x9D\x68").out, "\xBA\xBA");
    // The encoding option is also accepted in its joined form and before the mode.
    EXPECT_EQ(run("--encoding=gbk 4", "1").out, "\xD2\xBB");
}

// Each case is run twice, once through a pipe and once from a file, and both must give the same
// output. delete-spaces removes the spaces around 0x1A and keeps the byte and what follows it, and
// it leaves every CR and LF where it was. The literal "a\x1A" "b\n" is split because a hex escape
// would otherwise swallow the b.
TEST_F(QuorrelConvert, ReadsAndWritesBytesAsTheyAre) {
    // A C runtime's text mode, as on Windows, would end the input at Ctrl+Z (0x1A), drop the CR
    // of CR LF on reading and put one before every LF on writing.
    const struct {
        const char* arguments;
        std::string input;
        std::string output;
    } cases[] = {
        {"delete-spaces", "a \x1A b\n",
         "a\x1A"
         "b\n"},
        {"delete-spaces", "\r\n \n\r \r\r\n", "\r\n\n\r\r\r\n"},
        {"4 --encoding gbk", "1\x1A\r\n2\n3\r", "\xD2\xBB\x1A\r\n\xB6\xFE\n\xC8\xFD\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome piped = run(c.arguments, c.input);
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.out, c.output);
        // The same file name is written again for each case.
        const fs::path input = file("input.txt", c.input);
        EXPECT_EQ(run(std::string(c.arguments) + " '" + input.string() + "'").out, c.output);
    }
}

// For each name the test reads the file by path and writes through -o to a new name beginning with
// 结果. It then converts that output in place, and 贰零贰壹 holds no ASCII digits, so mode 6 leaves it
// unchanged. Last it asks for a missing file, whose name must appear in the message just as it was
// given.
TEST_F(QuorrelConvert, TakesFileNamesInAnyScript) {
    // Names that code page 936 cannot write (ő, an emoji) as well as Chinese ones: on Windows
    // they reach the program whole only through the wide command line.
    for (const std::string name : {"第一章 漢字.txt", "ő 😀 𠀀.txt", "日本語.txt"}) {
        SCOPED_TRACE(name);
        const fs::path input = file(name, "2021");
        const Outcome read = run("6 '" + input.string() + "'");
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, "贰零贰壹");
        const fs::path output = dir_ / ("结果 " + name);
        EXPECT_EQ(run("6 -o '" + output.string() + "' '" + input.string() + "'").status, 0);
        EXPECT_EQ(readWholeFile(output), "贰零贰壹");
        EXPECT_EQ(run("6 --in-place '" + output.string() + "'").status, 0);
        EXPECT_EQ(readWholeFile(output), "贰零贰壹");
        const Outcome missing = run("6 '" + dir_.string() + "/缺 " + name + "'");
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "quorrel-convert: cannot read '" + dir_.string() + "/缺 " + name +
                                   "': No such file or directory\n");
    }
}

// Every bad input must give status 1, nothing on standard output, and one message that is exactly
// one line long. In "ab\xE4\xB8" the cut-off sequence starts after a and b, at offset 2. The NUL
// literal is split so that \0 and 3 do not read as one octal escape. The length 4 is passed so
// that the string keeps the bytes after the NUL.
TEST_F(QuorrelConvert, RejectsBadInputWithAMessageAndNoOutput) {
    const struct {
        std::string arguments;
        std::string input;
        std::string message;
    } cases[] = {
        {"4", "ab\xE4\xB8", "standard input: invalid UTF-8 at byte offset 2"},
        {"4",
         std::string("12\0"
                     "3",
                     4),
         "standard input: NUL byte at byte offset 2"},
        {"4 --encoding gbk", std::string("\xD6\xD0\0", 3), "NUL byte at byte offset 2"},
        {"4 '" + dir_.string() + "/missing.txt'", "",
         "cannot read '" + dir_.string() + "/missing.txt': No such file or directory"},
        {"4 '" + dir_.string() + "'", "", "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        // Exactly one newline in standard error means the message is a single line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

// Every write to /dev/full fails with ENOSPC, so the error must be reported with status 1.
TEST_F(QuorrelConvert, ReportsFailedWrites) {
    const Outcome full = run("4", "123", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << full.err;

    // Far more than a pipe holds, so the writer meets the reader's closed end.
    const fs::path big = file("big.txt", std::string(4 << 20, '7'));
    const std::string command = "{ '" + program() + "' 4 '" + big.string() + "' 2>'" +
                                (dir_ / "stderr").string() + "'; echo $? >'" +
                                (dir_ / "status").string() + "'; } | true";
    // The pipeline's own status belongs to true, so the test ignores it and reads the recorded
    // status instead.
    std::system(command.c_str());
    EXPECT_EQ(readWholeFile(dir_ / "status"), "1\n");
    EXPECT_NE(readWholeFile(dir_ / "stderr").find("Broken pipe"), std::string::npos);
}

#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer needs more address space than it leaves
// 100 << 20 spaces plus "x" make 104,857,601 bytes. ulimit -v counts in kibibytes, so 100000
// allows 102,400,000 bytes of address space, less than the file. delete-spaces must still succeed
// and print just "x".
TEST_F(QuorrelConvert, ConvertsInputLargerThanItsAddressSpace) {
    // 100 MB of spaces in 100 MB of address space: only a conversion in pieces gets through.
    const fs::path big = file("huge.txt", std::string(100 << 20, ' ') + "x");
    const std::string command = "ulimit -v 100000; '" + program() + "' delete-spaces '" +
                                big.string() + "' >'" + (dir_ / "stdout").string() + "' 2>'" +
                                (dir_ / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readWholeFile(dir_ / "stderr"), "");
    EXPECT_EQ(readWholeFile(dir_ / "stdout"), "x");
}
#endif

// Each of these must give status 2, print nothing on standard output, and show the usage text on
// standard error. The cases are: no mode, an unknown number or name, an unknown option, an unknown
// encoding, an option with no value, --in-place with no file or with "-", --in-place together with
// -o, -o with two inputs or an empty name, and --financial with number-to-amount.
TEST_F(QuorrelConvert, ExplainsWrongUsage) {
    for (const char* arguments :
         {"", "8", "nonsense", "4 --bogus", "4 --encoding latin1", "4 --encoding", "4 --in-place",
          "4 --in-place -", "4 --in-place -o out a", "4 -o out a b", "4 -o", "4 -o ''",
          "number-to-amount --financial"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("Usage: quorrel-convert MODE"), std::string::npos);
    }
}

// The help shows each mode as a command to paste into a POSIX shell (on Windows as what goes in
// and what comes out, for cmd.exe and PowerShell have no printf).
TEST_F(QuorrelConvert, ShowsAPipeExampleForEachMode) {
    // Only mode names are looked for, each just after "| quorrel-convert ", not the mode numbers.
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* name : {"t2s", "s2t", "pinyin", "digits-to-ordinary", "ordinary-to-digits",
                             "digits-to-financial", "financial-to-digits", "delete-spaces",
                             "number-to-chinese", "number-to-amount", "chinese-to-number"}) {
        EXPECT_NE(help.out.find(std::string("| quorrel-convert ") + name), std::string::npos)
            << name;
    }
}

// With --phrases, pinyin reads by words: 行 comes out as háng in both 银行 and 行长, and the CR LF
// stays in place, unlike plain pinyin above. The tone-number style writes ü as v and the neutral
// tone as 5, as 绿色的 shows.
TEST_F(QuorrelConvert, ReadsPinyinByWordsInEveryStyleAndEncoding) {
    const struct {
        const char* arguments;
        const char* input;
        const char* output;
    } cases[] = {
        {"pinyin --phrases", "银行行长说：一个不字\r\n頭髮𠀀",
         "yín háng háng zhǎng shuō ： yí gè bú zì\r\ntóu fà hē"},
        {"pinyin --phrases --style=tone-number", "绿色的", "lv4 se4 de5"},
        {"pinyin --phrases --style plain", "绿色", "lv se"},
        {"pinyin --phrases --style initials", "中国", "zh g"},
        {"pinyin --phrases --style first-letter", "中国", "z g"},
        {"pinyin --phrases --style bopomofo", "中国", "ㄓㄨㄥ ㄍㄨㄛˊ"},
        {"pinyin --phrases --heteronyms", "行", "xíng/háng/héng/xìng/hàng"},
        // 中国 in code page 936.
        {"pinyin --phrases --style tone-number --encoding gbk", "\xD6\xD0\xB9\xFA", "zhong1 guo2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.output);
    }
    // Each of these is refused with status 2 and no output: --style or --heteronyms given without
    // --phrases, an unknown style, and --phrases on mode 4.
    for (const char* wrong : {"pinyin --style tone", "pinyin --heteronyms",
                              "pinyin --phrases --style bold", "4 --phrases"}) {
        SCOPED_TRACE(wrong);
        const Outcome outcome = run(wrong, "中");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
    }
}

// The inputs are taken in order: one, bad, missing, standard input, two. Only one, standard input
// and two give output, 一, 三 and 二, so the result is 一三二. A failure does not stop the later inputs,
// but it turns the final status into 1. The two messages appear in input order.
TEST_F(QuorrelConvert, ConvertsSeveralFilesInTurnAndNamesTheBadOnes) {
    const fs::path one = file("one.txt", "1");
    const fs::path bad = file("bad.txt", "2\xFF");
    const fs::path two = file("two.txt", "2");
    const Outcome outcome = run("4 '" + one.string() + "' '" + bad.string() + "' '" +
                                    dir_.string() + "/missing.txt' - '" + two.string() + "'",
                                "3");
    EXPECT_EQ(outcome.status, 1);
    // Nothing of the bad file, which is checked before it is written.
    EXPECT_EQ(outcome.out, "一三二");
    EXPECT_EQ(outcome.err, "quorrel-convert: '" + bad.string() +
                               "': invalid UTF-8 at byte offset 1\n"
                               "quorrel-convert: cannot read '" +
                               dir_.string() + "/missing.txt': No such file or directory\n");
}

// The input comes through cat, so the program reads a pipe, not a regular file.
TEST_F(QuorrelConvert, KeepsWhatAPipeGaveBeforeItsBadByte) {
    // As iconv does: everything before the bad byte is converted and stays written, and the
    // message says where the input went bad; whether the bad byte comes in the first piece, or
    // after more than one piece of good input.
    const std::string megabyte(1 << 20, '1');
    std::string threeMegabytes;
    // (3 << 20) / 6 repeats of the 6-byte 漢字 make exactly 3 MiB.
    for (int i = 0; i < (3 << 20) / 6; ++i) {
        threeMegabytes += "漢字";
    }
    const struct {
        const char* mode;
        std::string input;
        std::string output;
        // offset is where the bad byte sits: 6 after 漢字, 1 MiB after the digits, and 3 MiB plus 6
        // in the last case.
        std::size_t offset;
    } cases[] = {
        {"1", "漢字\xFF漢", "汉字", 6},
        {"4", megabyte + "\xFF" + "1", "", megabyte.size()},
        {"1", threeMegabytes + "漢字\xFF", "", threeMegabytes.size() + 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 16));
        const fs::path input = file("input.txt", c.input);
        const std::string command = "cat '" + input.string() + "' | '" + program() + "' " + c.mode +
                                    " >'" + (dir_ / "stdout").string() + "' 2>'" +
                                    (dir_ / "stderr").string() + "'";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
        EXPECT_EQ(readWholeFile(dir_ / "stderr"),
                  "quorrel-convert: standard input: invalid UTF-8 at byte offset " +
                      std::to_string(c.offset) + "\n");
        const std::string out = readWholeFile(dir_ / "stdout");
        EXPECT_GT(out.size(), 0u);
        // Only the short case has its whole output spelled out; the two long ones are checked by
        // size and content below.
        if (!c.output.empty()) {
            EXPECT_EQ(out, c.output);
        }
        // c.mode is a const char*, so it is compared as a std::string, not by pointer.
        if (c.mode == std::string("4")) {
            // 1 MiB of digits, each becoming the 3-byte 一, gives 3u << 20 bytes.
            EXPECT_EQ(out.size(), 3u << 20);  // every one of the good digits, as 一
            // find_first_not_of takes "一" as a set of its three bytes, so this proves only that no
            // other byte appears.
            EXPECT_EQ(out.find_first_not_of("一"), std::string::npos);
        } else if (c.output.empty()) {
            // 汉字 takes as many UTF-8 bytes as 漢字, so the output is as long as the good input: 3
            // MiB plus 6.
            EXPECT_EQ(out.size(), threeMegabytes.size() + 6);
            EXPECT_TRUE(out.ends_with("汉字")) << out.substr(out.size() - 12);
        }
    }
}

TEST_F(QuorrelConvert, QuotesFileNamesSoThatEveryMessageIsOneLine) {
    // The shell's printf builds a name with a real newline and an ESC [2J sequence. The message
    // must quote it in $'...' form, with \n and \033 spelled out, so the message stays on one line
    // and no control sequence reaches the terminal.
    const Outcome outcome = run("4 \"$(printf '" + dir_.string() + "/two\\nlines\\033[2J.txt')\"");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "quorrel-convert: cannot read $'" + dir_.string() +
                               "/two\\nlines\\033[2J.txt': No such file or directory\n");
}

// Help and version output go through the same write check as conversions: status 1 and the one
// message.
TEST_F(QuorrelConvert, ReportsFailedWritesOfHelpAndVersion) {
    for (const char* arguments : {"--help", "--version"}) {
        const Outcome outcome = run(arguments, "", "/dev/full");
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_EQ(outcome.err,
                  "quorrel-convert: cannot write to standard output: No space left on device\n");
    }
}

// 64 KiB of digits is written per round, reading the terminal between writes, until " MiB" shows
// or ten seconds pass.
TEST_F(QuorrelConvert, ShowsProgressOnATerminalAfterASecond) {
    // Input keeps coming until the line shows (it waits for a second) or ten seconds pass.
    Child child({"4"}, {});
    std::string terminal;
    const auto started = std::chrono::steady_clock::now();
    while (terminal.find(" MiB") == std::string::npos &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        child.write(std::string(1 << 16, '1'));
        child.readTerminal(terminal, 20);
    }
    EXPECT_NE(terminal.find("\rquorrel-convert: "), std::string::npos) << terminal;
    // The progress line redraws itself with a leading CR and never ends a line.
    EXPECT_EQ(terminal.find('\n'), std::string::npos) << terminal;
    child.closeInput();
    // After input closes, everything the child still writes to the terminal is read until
    // readTerminal returns false.
    while (child.readTerminal(terminal, 10000)) {
    }
    EXPECT_EQ(child.wait(), 0);
    // At the end the last line is blanked out and the cursor is back at its start.
    ASSERT_GE(terminal.size(), 2u);
    EXPECT_EQ(terminal.back(), '\r');
    // The search starts just before the final CR, so blanking lands on the CR that opens the run
    // of spaces.
    const std::size_t blanking = terminal.find_last_not_of(' ', terminal.size() - 2);
    ASSERT_EQ(terminal[blanking], '\r') << testing::PrintToString(terminal);
    const std::size_t lastLine = terminal.rfind('\r', blanking - 1);
    ASSERT_NE(lastLine, std::string::npos);
    EXPECT_EQ(terminal.compare(lastLine, 18, "\rquorrel-convert: "), 0);
    // The spaces must cover the last progress text: a 30-character line needs at least 30 spaces.
    EXPECT_GE(terminal.size() - 2 - blanking, blanking - lastLine - 1);
}

// 1.5 seconds is longer than the one second after which progress would show, yet --quiet must
// leave the terminal empty.
TEST_F(QuorrelConvert, ShowsNoProgressWhenQuiet) {
    Child child({"4", "--quiet"}, {});
    std::string terminal;
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(1500)) {
        child.write(std::string(1 << 16, '1'));
        child.readTerminal(terminal, 20);
    }
    child.closeInput();
    while (child.readTerminal(terminal, 10000)) {
    }
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(terminal, "");
}

// The third line, 3.125, has three decimals. Because a regular file is checked whole first,
// standard output stays empty, the -o target keeps "old", and --in-place leaves the input as it
// was. From a pipe, only the message is checked here.
TEST_F(QuorrelConvert, RefusesAnAmountItCannotWriteBeforeWritingAnyOfIt) {
    // A regular file is refused before anything of it is written, and -o leaves its target.
    const std::string amounts = "1.00\n2.50\n3.125\n";
    const fs::path input = file("amounts.txt", amounts);
    const std::string message = "quorrel-convert: '" + input.string() +
                                "': line 3: 3.125 has more than two decimals: an amount goes "
                                "down to 分, the hundredth\n";
    const Outcome refused = run("number-to-amount '" + input.string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, message);
    const fs::path target = file("target.txt", "old");
    const Outcome output =
        run("number-to-amount -o '" + target.string() + "' '" + input.string() + "'");
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.err, message);
    EXPECT_EQ(readWholeFile(target), "old");
    EXPECT_EQ(run("number-to-amount --in-place '" + input.string() + "'").status, 1);
    EXPECT_EQ(readWholeFile(input), amounts);
    // From a pipe, what came before the refused line stays written.
    const Outcome piped = run("number-to-amount", amounts);
    EXPECT_EQ(piped.status, 1);
    EXPECT_NE(piped.err.find("standard input: line 3: 3.125"), std::string::npos) << piped.err;
}

}  // namespace
