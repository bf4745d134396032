// quorrel-convert's manual and shell completions, as man shows the one and bash, zsh and fish
// offer the others, held to the command line's own tables of modes and options.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/help_text.h"
#include "file_contents.h"
#include "manual_page.h"
#include "temporary_folder.h"

namespace quorrel::cli {
namespace {

namespace fs = std::filesystem;
using testing_support::collapsedSpaces;

// The QUORREL_DOCS_DIR macro gives the folder that holds the manual and is handed to the
// completion helper.
const fs::path kDocs = QUORREL_DOCS_DIR;

// Each line is followed by a space, then the result goes through collapsedSpaces, as the rendered
// manual does, so that text kept as separate lines can be searched for as one run.
std::string joinedLines(std::span<const std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text += std::string(line) + " ";
    }
    return collapsedSpaces(text);
}

// An option with an empty mode list goes with every mode; otherwise the command's name, not its
// number, must be listed.
bool goesWith(const Option& option, const Command& command) {
    return option.modes.empty() ||
           std::find(option.modes.begin(), option.modes.end(), command.name) != option.modes.end();
}

// The long name comes first, then the short one if there is one.
std::vector<std::string> spellingsOf(const Option& option) {
    std::vector<std::string> names{std::string(option.name)};
    if (!option.shortName.empty()) {
        names.emplace_back(option.shortName);
    }
    return names;
}

// The words that name command: its number, if it has one, and its name.
std::vector<std::string> wordsOf(const Command& command) {
    // A number of 0 means the command has none, so only its name is offered.
    std::vector<std::string> words{std::string(command.name)};
    if (command.number != 0) {
        words.push_back(std::to_string(command.number));
    }
    return words;
}

// The rendered manual must produce no warnings. It must contain each mode's line, such as "6,
// digits-to-financial" followed by its summary (just the name for a mode without a number), and
// its example as "$ printf 'input' | quorrel-convert mode output". It must also hold each option's
// label with its help, the modes it goes with, and the prose under SYNOPSIS, DESCRIPTION and EXIT
// STATUS.
TEST(ConvertManual, DescribesEveryModeAndOptionAsTheHelpDoes) {
    const testing_support::RenderedManual manual =
        testing_support::renderManual(kDocs / "quorrel-convert.1");
    EXPECT_EQ(manual.warnings, "");
    const std::string text = collapsedSpaces(manual.text);
    // The looked-for part goes through collapsedSpaces too, so both sides are compared with the
    // same spacing.
    auto expectSays = [&](const std::string& part, const std::string& what) {
        EXPECT_NE(text.find(collapsedSpaces(part)), std::string::npos) << what << ": " << part;
    };
    for (const Command& command : commands()) {
        const std::string mode(command.name);
        expectSays((command.number != 0 ? std::to_string(command.number) + ", " : "") + mode + " " +
                       std::string(command.summary),
                   "mode");
        expectSays("$ printf '" + std::string(command.exampleInput) + "' | quorrel-convert " +
                       mode + " " + std::string(command.exampleOutput),
                   mode + "'s example");
        if (!command.details.empty()) {
            expectSays(joinedLines(command.details), mode + "'s details");
        }
    }
    for (const Option& option : options()) {
        const std::string name(option.name);
        std::string label = option.shortName.empty() ? "" : std::string(option.shortName) + ", ";
        // A label reads like "-s, --name VALUE", with either part left out when the option has
        // none.
        label += name + (option.valueName.empty() ? "" : " " + std::string(option.valueName));
        expectSays(label + " " + joinedLines(option.help), name);
        if (!option.values.empty()) {
            std::string values;
            for (const std::string_view value : option.values) {
                // Values are joined with ", ", so a, b and c give "VALUE is one of a, b, c".
                values += (values.empty() ? "" : ", ") + std::string(value);
            }
            expectSays(std::string(option.valueName) + " is one of " + values, name + "'s values");
        }
        for (const std::string_view mode : option.modes) {
            expectSays(std::string(mode), name + "'s mode");
        }
    }
    const HelpProse& prose = helpProse();
    expectSays("SYNOPSIS " + std::string(prose.synopsis), "synopsis");
    expectSays("DESCRIPTION " + joinedLines(prose.description), "description");
    for (const std::string_view example : prose.examples) {
        expectSays("$ " + std::string(example), "example");
    }
    for (const Paragraph paragraph : prose.notes) {
        expectSays(joinedLines(paragraph), "note");
    }
    expectSays("EXIT STATUS " + joinedLines(prose.exitStatus), "exit status");
}

// What a shell's completion offers for a line that ends where Tab is pressed, typed in folder.
std::set<std::string> offered(const std::string& shell, const std::string& line,
                              const fs::path& folder) {
    // The helper named by QUORREL_COMPLETE_WORDS gets the shell, the docs folder and the line. It
    // runs after a cd into folder so that file names come from there, and it writes its words to a
    // temporary file.
    const testing_support::TemporaryFolder output("quorrel-completion");
    const fs::path words = output.path() / "words";
    const std::string command = "cd '" + folder.string() + "' && '" + QUORREL_COMPLETE_WORDS +
                                "' " + shell + " '" + kDocs.string() + "' '" + line + "' >'" +
                                words.string() + "'";
    // A nonzero status from the helper fails the test, which then shows the command that was run.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> result;
    const std::string text = testing_support::readWholeFile(words);
    for (std::size_t start = 0; start < text.size();) {
        // find returns npos on the last line when it has no newline; min turns that into the
        // text's end so the line is still taken.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Empty lines are skipped and do not become words.
        if (end > start) {
            result.insert(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return result;
}

// fish offers "--encoding=gbk" where the others offer "gbk".
std::set<std::string> withoutPrefix(const std::set<std::string>& words, const std::string& prefix) {
    std::set<std::string> stripped;
    for (const std::string& word : words) {
        // With the prefix --encoding=, the word --encoding=gbk becomes gbk; words without the
        // prefix are kept as they are.
        stripped.insert(word.starts_with(prefix) ? word.substr(prefix.size()) : word);
    }
    return stripped;
}

// The suite runs once for each shell name. files_ lists the two files made in the folder, one with
// a space in its name.
class Completion : public testing::TestWithParam<std::string> {
  protected:
    Completion() {
        // folder_ is constructed before this body runs, so the files can be written here.
        testing_support::writeWholeFile(folder_.path() / "a b.txt", "");
        testing_support::writeWholeFile(folder_.path() / "c.txt", "");
    }
    std::set<std::string> offered(const std::string& line) {
        return cli::offered(GetParam(), line, folder_.path());
    }
    const std::set<std::string> files_{"a b.txt", "c.txt"};
    testing_support::TemporaryFolder folder_{"quorrel-completion-files"};
};

// The set holds every name and every nonzero number. The same words must be offered after a
// leading option as at the start.
TEST_P(Completion, OffersModesByNumberAndNameFirst) {
    std::set<std::string> modes;
    for (const Command& command : commands()) {
        for (const std::string& word : wordsOf(command)) {
            modes.insert(word);
        }
    }
    EXPECT_EQ(offered("quorrel-convert "), modes);
    EXPECT_EQ(offered("quorrel-convert --quiet "), modes);
}

TEST_P(Completion, OffersTheOptionsThatGoWithTheMode) {
    std::set<std::string> all;
    for (const Option& option : options()) {
        for (const std::string& spelling : spellingsOf(option)) {
            all.insert(spelling);
        }
    }
    // Before the mode, every spelling of every option is offered. After a mode, given by name or
    // by number, only the options that go with it are offered.
    EXPECT_EQ(offered("quorrel-convert -"), all) << "before the mode, every option";
    for (const Command& command : commands()) {
        std::set<std::string> expected;
        for (const Option& option : options()) {
            if (goesWith(option, command)) {
                for (const std::string& spelling : spellingsOf(option)) {
                    expected.insert(spelling);
                }
            }
        }
        for (const std::string& word : wordsOf(command)) {
            EXPECT_EQ(offered("quorrel-convert " + word + " -"), expected) << word;
        }
    }
}

TEST_P(Completion, OffersAnOptionsValuesAndFileNames) {
    // After the mode and after a file, only file names are offered.
    EXPECT_EQ(offered("quorrel-convert t2s "), files_) << "after the mode";
    EXPECT_EQ(offered("quorrel-convert -q 3 c.txt "), files_) << "after a file";
    for (const Option& option : options()) {
        if (option.valueName.empty()) {
            continue;
        }
        const auto& all = commands();
        // The option is tried with the first mode it goes with; this rests on every option with a
        // value going with at least one mode.
        const Command& mode = *std::find_if(all.begin(), all.end(), [&](const Command& command) {
            return goesWith(option, command);
        });
        const std::string start = "quorrel-convert " + std::string(mode.name) + " ";
        const std::set<std::string> values(option.values.begin(), option.values.end());
        // With no listed values, the file names are expected, but only for a value name containing
        // FILE; any other free-form value is skipped.
        const std::set<std::string> expected = values.empty() ? files_ : values;
        if (values.empty() &&
            std::string_view(option.valueName).find("FILE") == std::string::npos) {
            continue;  // a value of any form: nothing to offer
        }
        for (const std::string& spelling : spellingsOf(option)) {
            EXPECT_EQ(offered(start + spelling + " "), expected) << spelling;
        }
        const std::string joined = std::string(option.name) + "=";
        // The joined form --name= must be offered the same values once the prefix is stripped.
        EXPECT_EQ(withoutPrefix(offered(start + joined), joined), expected) << joined;
    }
}

// The third argument names each instance after its shell, as in Shells/Completion.X/bash.
INSTANTIATE_TEST_SUITE_P(Shells, Completion, testing::Values("bash", "zsh", "fish"),
                         [](const auto& shell) { return shell.param; });

}  // namespace
}  // namespace quorrel::cli
