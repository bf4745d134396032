/*
 * Reads cli::commands() and cli::options() into the shapes the completion scripts need: mode
 * words, each option's value kind, its spellings and the modes it goes with. The functions keep no
 * state and reread the tables on each call. The bash, zsh and fish generators therefore all see
 * the same order: table order, a mode's number before its name, and an option's short spelling
 * before its long one.
 */
#include "packaging/linux/completion_model.h"

#include <algorithm>

namespace quorrel::packaging {

using cli::Command;
using cli::Option;

// A numbered command gives two words, number first, and the number's description also names the
// mode. For example, number 2 with summary S and name n gives "2" with "S (n)", then "n" with "S".
// A command numbered 0 gives its name alone.
std::vector<ModeWord> modeWords() {
    std::vector<ModeWord> words;
    for (const Command& command : cli::commands()) {
        if (command.number != 0) {
            words.push_back({std::to_string(command.number), std::string(command.summary) + " (" +
                                                                 std::string(command.name) + ")"});
        }
        words.push_back({std::string(command.name), std::string(command.summary)});
    }
    return words;
}

// The checks go in order. No valueName means None. Listed values make it Fixed even when valueName
// contains FILE. Only after that does a FILE inside valueName give File.
ValueKind valueKind(const Option& option) {
    if (option.valueName.empty()) {
        return ValueKind::None;
    }
    if (!option.values.empty()) {
        return ValueKind::Fixed;
    }
    return option.valueName.find("FILE") != std::string_view::npos ? ValueKind::File
                                                                   : ValueKind::Free;
}

std::vector<std::string> spellings(const Option& option) {
    std::vector<std::string> names;
    if (!option.shortName.empty()) {
        names.emplace_back(option.shortName);
    }
    names.emplace_back(option.name);
    return names;
}

std::vector<std::string> valueTakingSpellings() {
    std::vector<std::string> words;
    for (const Option& option : cli::options()) {
        if (valueKind(option) != ValueKind::None) {
            for (const std::string& spelling : spellings(option)) {
                words.push_back(spelling);
            }
        }
    }
    return words;
}

// The order comes from the command table, not from option.modes. A mode named in option.modes that
// no command has adds nothing.
std::vector<std::string> modeWordsOf(const Option& option) {
    std::vector<std::string> words;
    for (const Command& command : cli::commands()) {
        if (std::find(option.modes.begin(), option.modes.end(), command.name) ==
            option.modes.end()) {
            continue;
        }
        if (command.number != 0) {
            words.push_back(std::to_string(command.number));
        }
        words.emplace_back(command.name);
    }
    return words;
}

// Trailing characters from ";:,. " are stripped one at a time, so "Sets the encoding; " becomes
// "Sets the encoding". An option with no help lines gives an empty summary.
std::string optionSummary(const Option& option) {
    std::string line = option.help.empty() ? "" : std::string(option.help.front());
    while (!line.empty() && std::string_view(";:,. ").find(line.back()) != std::string_view::npos) {
        line.pop_back();
    }
    return line;
}

// This is decided only by apply being null, not by the option's name.
bool standsAlone(const Option& option) { return option.apply == nullptr; }

}  // namespace quorrel::packaging
