// quorrel-convert's arguments and help, in process.

#include "cli/command_line.h"
#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "text/utf.h"

namespace quorrel::cli {
namespace {

#ifdef _WIN32
// The columns a line takes on a console that shows Chinese: two for each CJK character and for
// the characters East Asian fonts draw wide (…, full-width forms), one for any other.
std::size_t columnsOf(const std::string& line) {
    std::size_t columns = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (std::size_t i = 0; i < line.size();) {
        const utf::Utf8Sequence sequence = utf::decodeUtf8(bytes + i, line.size() - i);
        const char32_t cp = sequence.cp;
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || cp == 0x2026 ||
                          (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                          (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6);
        columns += wide ? 2 : 1;
        i += sequence.length;
    }
    return columns;
}

// A console window is 80 columns wide unless its user widens it; a longer line wraps mid-word.
TEST(CommandLine, HelpFitsInEightyColumns) {
    std::istringstream lines(helpText() + usageText());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(columnsOf(line), 80u) << line;
    }
    EXPECT_EQ(columnsOf("漢字 -> 汉字 …"), 15u);
}
#endif

TEST(CommandLine, AsksForHelpAsTheSystemDoes) {
#ifdef _WIN32
    constexpr bool kSlashQuestionMarkIsHelp = true;
#else
    constexpr bool kSlashQuestionMarkIsHelp = false;  // a file name like any other
#endif
    const struct {
        std::vector<std::string> arguments;
        bool help;
    } cases[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"t2s", "-h"}, true},
        {{"/?"}, kSlashQuestionMarkIsHelp},
        {{"t2s", "/?"}, kSlashQuestionMarkIsHelp},
        {{"t2s", "--", "/?"}, false},
        {{"t2s", "-o", "/?"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Request request = parseCommandLine(c.arguments);
        EXPECT_EQ(std::holds_alternative<HelpRequest>(request), c.help);
    }
}

}  // namespace
}  // namespace quorrel::cli
