// The progress line and the quoting of file names, in process, with a clock the test moves.

#include "cli/progress.h"

#include <gtest/gtest.h>

#include "cli/file_names.h"

namespace quorrel::cli {
namespace {

using namespace std::chrono_literals;

// The fixture's ProgressLine writes into terminal_ and reads the time from now_, so time passes
// only when a test adds to now_.
class Progress : public testing::Test {
  protected:
    ProgressLine line(std::optional<std::uint64_t> totalBytes, std::size_t files) {
        return ProgressLine([this](std::string_view text) { terminal_ += text; },
                            [this] { return now_; }, totalBytes, files);
    }

    std::string terminal_;
    ProgressLine::Clock::time_point now_{};
};

// Trace: nothing shows before 1000 ms after creation. At 1000 ms the line shows both advances, 2
// MiB. 99 ms later, a finished file and a third MiB stay unshown. At 100 ms, advance(0) redraws
// with all of them, so redraws come 100 ms apart.
TEST_F(Progress, StaysQuietForASecondThenRedrawsTenTimesASecond) {
    ProgressLine progress = line(10 << 20, 3);
    now_ += 999ms;
    progress.advance(1 << 20);
    EXPECT_EQ(terminal_, "");
    now_ += 1ms;
    progress.advance(1 << 20);
    EXPECT_EQ(terminal_, "\rquorrel-convert: 2.0 of 10.0 MiB, 0 of 3 files");
    now_ += 99ms;
    progress.finishFile();
    progress.advance(1 << 20);
    EXPECT_EQ(terminal_, "\rquorrel-convert: 2.0 of 10.0 MiB, 0 of 3 files");
    now_ += 1ms;
    progress.advance(0);
    EXPECT_EQ(terminal_,
              "\rquorrel-convert: 2.0 of 10.0 MiB, 0 of 3 files"
              "\rquorrel-convert: 3.0 of 10.0 MiB, 1 of 3 files");
}

// Without a total, only the bytes show. Erasing writes \r, then spaces as long as the text after
// the leading \r, then \r, and it writes nothing when nothing shows.
TEST_F(Progress, ErasesItsLineForAMessageAndComesBack) {
    ProgressLine progress = line(std::nullopt, 1);
    progress.erase();  // nothing shows yet, so nothing to erase
    EXPECT_EQ(terminal_, "");
    now_ += 2s;
    progress.advance(std::uint64_t{100} << 20);
    const std::string shown = "\rquorrel-convert: 100.0 MiB";
    EXPECT_EQ(terminal_, shown);
    progress.erase();
    EXPECT_EQ(terminal_, shown + "\r" + std::string(shown.size() - 1, ' ') + "\r");
    terminal_.clear();
    progress.erase();
    EXPECT_EQ(terminal_, "");
    // Back at once after a message, without waiting for the next redraw.
    progress.advance(1 << 20);
    EXPECT_EQ(terminal_, "\rquorrel-convert: 101.0 MiB");
}

// Plain names go in single quotes, where a backslash stays as it is. A control character or an
// apostrophe switches the name to $'...' with backslash escapes, octal for ESC and DEL, and a
// doubled backslash.
TEST(FileNames, AreQuotedSoThatNoControlCharacterReachesTheTerminal) {
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"a.txt", "'a.txt'"},
        {"dir/中文 名.txt", "'dir/中文 名.txt'"},
        {"back\\slash", "'back\\slash'"},
        {"two\nlines", "$'two\\nlines'"},
        {"tab\tcr\r", "$'tab\\tcr\\r'"},
        {"it's", "$'it\\'s'"},
        {"esc\x1B[2J\x7F", "$'esc\\033[2J\\177'"},
        {"\\\n", "$'\\\\\\n'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotedFileName(c.name), c.quoted);
    }
}

}  // namespace
}  // namespace quorrel::cli
