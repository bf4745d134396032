// The fish completion: one `complete` line per mode word and per option, with conditions on the
// mode given so far.

#include "packaging/linux/completion_model.h"
#include "packaging/linux/completions.h"
#include "packaging/linux/shell_words.h"

namespace quorrel::packaging {
namespace {

using cli::Option;

// This joins without quoting, for lists that end up inside a single fishQuoted argument.
auto plain = [](const std::string& word) { return word; };

// Quoted spellings, separated by spaces, become one case line of fish's switch. With none, ''
// gives a case that matches only an empty word.
std::string valueTakers() {
    const std::vector<std::string> words = valueTakingSpellings();
    return words.empty() ? "''" : joined(words, " ", fishQuoted);
}

// -s takes the short name minus its first character and -l the name minus its first two. A short
// name must therefore be spelled with one hyphen and a name with two.
std::string optionLine(const Option& option) {
    std::string line = "complete -c quorrel-convert";
    if (!option.shortName.empty()) {
        line += " -s " + std::string(option.shortName.substr(1));
    }
    line += " -l " + std::string(option.name.substr(2));
    // None adds nothing. Fixed uses -x, so a value is required and no files are offered, with the
    // values given by -a. File uses -r -F, so a value is required and file names are offered. Free
    // uses -x with nothing to offer.
    switch (valueKind(option)) {
        case ValueKind::None:
            break;
        case ValueKind::Fixed: {
            const std::vector<std::string> values(option.values.begin(), option.values.end());
            line += " -x -a " + fishQuoted(joined(values, " ", plain));
            break;
        }
        case ValueKind::File:
            line += " -r -F";
            break;
        case ValueKind::Free:
            line += " -x";
            break;
    }
    // A restricted option gets a condition that holds while no mode is given, or while the mode
    // given is one of its words, numbers and names alike.
    if (!option.modes.empty()) {
        line += " -n " + fishQuoted("__quorrel_convert_goes_with " +
                                    joined(modeWordsOf(option), " ", plain));
    }
    return line + " -d " + fishQuoted(optionSummary(option)) + "\n";
}

}  // namespace

// File names are off by default (-f) and turned back on (-F) once a mode is given. Mode words are
// offered only while no mode is given. Both depend on __quorrel_convert_mode, which skips the word
// after any value-taking spelling.
std::string fishCompletion() {
    std::string text = R"(# fish completion for quorrel-convert.
# Generated at build time from the program's tables of modes and options (cli/commands.cpp,
# cli/command_line.cpp): edit those, not this file.

# Prints the mode given so far: the first word that is no option and no option's value.
function __quorrel_convert_mode
    set -l words (commandline -opc)
    set -e words[1]
    set -l skip 0
    set -l ended 0
    for word in $words
        if test $skip -eq 1
            set skip 0
            continue
        end
        if test $ended -eq 0
            switch $word
                case --
                    set ended 1
                    continue
                case )" +
                       valueTakers() +
                       R"(
                    set skip 1
                    continue
                case '-?*'
                    continue
            end
        end
        echo $word
        return 0
    end
    return 1
end

# Whether no mode is given yet or the mode given is one of the arguments.
function __quorrel_convert_goes_with
    set -l mode (__quorrel_convert_mode)
    or return 0
    contains -- $mode $argv
end

complete -c quorrel-convert -f
complete -c quorrel-convert -n '__quorrel_convert_mode >/dev/null' -F
)";
    // Each mode word, number or name, is offered with its description.
    for (const ModeWord& mode : modeWords()) {
        text += "complete -c quorrel-convert -n 'not __quorrel_convert_mode >/dev/null' -a " +
                fishQuoted(mode.word) + " -d " + fishQuoted(mode.description) + "\n";
    }
    for (const Option& option : cli::options()) {
        text += optionLine(option);
    }
    return text;
}

}  // namespace quorrel::packaging
