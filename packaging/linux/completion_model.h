// What the shell completions of quorrel-convert offer, read off its tables of modes and options,
// so that the three shells' scripts offer the same.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace quorrel::packaging {

// A word that names a mode: its number or its name, and what it does.
struct ModeWord {
    std::string word;
    std::string description;
};

// Every mode's number (those of the window's modes) and name, in the table's order.
std::vector<ModeWord> modeWords();

enum class ValueKind {
    None,   // the option takes no value
    Fixed,  // one of Option::values
    File,   // a file name
    Free,   // anything: nothing to offer
};
ValueKind valueKind(const cli::Option& option);

// The spellings of an option: its short name, if any, and its name.
std::vector<std::string> spellings(const cli::Option& option);

// The spellings of every option that takes a value, which may come as the next word.
std::vector<std::string> valueTakingSpellings();

// The words of the modes the option goes with, numbers and names; empty when it goes with all.
std::vector<std::string> modeWordsOf(const cli::Option& option);

// A line that says what the option does: its first help line, without the punctuation that
// leads on to the next.
std::string optionSummary(const cli::Option& option);

// Whether the option is --help or --version, which take the whole command line.
bool standsAlone(const cli::Option& option);

}  // namespace quorrel::packaging
