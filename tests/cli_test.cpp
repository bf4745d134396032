// quorrel-convert as a user runs it: real processes, real pipes and files.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_contents.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using quorrel::testing_support::readWholeFile;

void writeWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class QuorrelConvert : public testing::Test {
  protected:
    fs::path file(const std::string& name, const std::string& bytes) {
        writeWhole(dir_ / name, bytes);
        return dir_ / name;
    }

    // Runs quorrel-convert with arguments (shell words) and input on standard input.
    Outcome run(const std::string& arguments, const std::string& input = "",
                const std::string& output = "") {
        const fs::path in = file("stdin", input);
        const std::string out = output.empty() ? (dir_ / "stdout").string() : output;
        const std::string command = "'" QUORREL_CONVERT_PATH "' " + arguments + " <'" +
                                    in.string() + "' >'" + out + "' 2>'" +
                                    (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                output.empty() ? readWholeFile(dir_ / "stdout") : "",
                readWholeFile(dir_ / "stderr")};
    }

    quorrel::testing_support::TemporaryFolder folder_{"quorrel-cli"};
    const fs::path& dir_ = folder_.path();
};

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const Outcome outcome = run(c.mode, c.input);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.output);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(QuorrelConvert, KeepsCharactersOutsideCodePage936) {
    for (const std::string foreign : {"😀𠀀\u00A0é€", "€😀\uF8F5😀"}) {
        for (const char* mode : {"4", "5", "6", "7", "1", "2", "delete-spaces"}) {
            EXPECT_EQ(run(mode, foreign).out, foreign) << mode;
        }
    }
}

TEST_F(QuorrelConvert, ConvertsLineBreaksAsCrLfAndKeepsTheirForm) {
    EXPECT_EQ(run("4", "1\n2\r\n3\n").out, "一\n二\r\n三\n");
    EXPECT_EQ(run("pinyin", "中国人\n你好").out, "zhong guo ren  ni hao ");
    EXPECT_EQ(run("pinyin", "中国人\r\n你好").out, "zhong guo ren  ni hao ");
}

TEST_F(QuorrelConvert, ReadsAFileOrStandardInputAndGbkBytes) {
    const fs::path input = file("input.txt", "3.14");
    EXPECT_EQ(run("6 '" + input.string() + "'").out, "叁.壹肆");
    EXPECT_EQ(run("6 -", "3.14").out, "叁.壹肆");
    EXPECT_EQ(run("6 -- -", "3.14").out, "叁.壹肆");
    // 漢 in code page 936 is 9D 68; the output is 汉, BA BA.
    EXPECT_EQ(run("1 --encoding gbk", "\x9D\x68").out, "\xBA\xBA");
    EXPECT_EQ(run("--encoding=gbk 4", "1").out, "\xD2\xBB");
}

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
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST_F(QuorrelConvert, ReportsFailedWrites) {
    const Outcome full = run("4", "123", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << full.err;

    // Far more than a pipe holds, so the writer meets the reader's closed end.
    const fs::path big = file("big.txt", std::string(4 << 20, '7'));
    const std::string command = "{ '" QUORREL_CONVERT_PATH "' 4 '" + big.string() + "' 2>'" +
                                (dir_ / "stderr").string() + "'; echo $? >'" +
                                (dir_ / "status").string() + "'; } | true";
    std::system(command.c_str());
    EXPECT_EQ(readWholeFile(dir_ / "status"), "1\n");
    EXPECT_NE(readWholeFile(dir_ / "stderr").find("Broken pipe"), std::string::npos);
}

#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer needs more address space than it leaves
TEST_F(QuorrelConvert, ReportsRunningOutOfMemory) {
    const fs::path big = file("huge.txt", std::string(100 << 20, '7'));
    const std::string command = "ulimit -v 300000; '" QUORREL_CONVERT_PATH "' 4 '" + big.string() +
                                "' >/dev/null 2>'" + (dir_ / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readWholeFile(dir_ / "stderr"), "quorrel-convert: out of memory\n");
}
#endif

TEST_F(QuorrelConvert, ExplainsWrongUsage) {
    for (const char* arguments :
         {"", "8", "nonsense", "4 --bogus", "4 --encoding latin1", "4 --encoding", "4 a b"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("Usage: quorrel-convert MODE"), std::string::npos);
    }
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* name : {"t2s", "s2t", "pinyin", "digits-to-ordinary", "ordinary-to-digits",
                             "digits-to-financial", "financial-to-digits", "delete-spaces"}) {
        EXPECT_NE(help.out.find(std::string("| quorrel-convert ") + name), std::string::npos)
            << name;
    }
}

}  // namespace
