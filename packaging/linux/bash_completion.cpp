// The bash completion: one function over COMP_WORDS, which bash splits at '=' as well as spaces.

#include <algorithm>

#include "packaging/linux/completion_model.h"
#include "packaging/linux/completions.h"
#include "packaging/linux/shell_words.h"

namespace quorrel::packaging {
namespace {

using cli::Option;

// Each spelling is single-quoted in a case pattern, so bash matches it as literal text and not as
// a glob.
auto quote = [](const std::string& word) { return singleQuoted(word); };

// These are the patterns of the arm that skips an option and its value while the mode is sought.
// With no value-taking option the arm gets '', which matches only an empty word, so the generated
// case still parses.
std::string valueTakers() {
    const std::vector<std::string> words = valueTakingSpellings();
    return words.empty() ? "''" : joined(words, " | ", quote);
}

// The case arms that complete an option's value.
std::string valueArms() {
    // Arms follow the order of cli::options(). A None option adds no arm, so its word falls
    // through the case and completion goes on to options, modes or files.
    std::string arms;
    for (const Option& option : cli::options()) {
        const std::string pattern = joined(spellings(option), " | ", quote);
        switch (valueKind(option)) {
            case ValueKind::Fixed: {
                // option.values is copied into strings because joined takes a vector of
                // std::string.
                const std::vector<std::string> values(option.values.begin(), option.values.end());
                // Fixed values go to compgen -W as one quoted word list, e.g. values a and b give
                // compgen -W 'a b'. Each arm ends in return, so the mode and option completion
                // below never replaces the value completion.
                arms += "        " + pattern + ")\n            COMPREPLY=($(compgen -W " +
                        singleQuoted(joined(values, " ", [](const std::string& v) { return v; })) +
                        " -- \"$cur\"))\n            return\n            ;;\n";
                break;
            }
            case ValueKind::File:
                arms +=
                    "        " + pattern +
                    ")\n            _quorrel_convert_files\n            return\n            ;;\n";
                break;
            case ValueKind::Free:
                // A free value has nothing to offer, so the arm returns before anything is put in
                // COMPREPLY, and neither options nor file names are proposed for it.
                arms += "        " + pattern + ")\n            return\n            ;;\n";
                break;
            case ValueKind::None:
                break;
        }
    }
    return arms;
}

// The options that go with every mode, and case arms that add those that go with some.
std::string optionLists() {
    // An option with an empty modes list goes with every mode; any other goes only with the modes
    // it names.
    std::vector<std::string> common;
    std::vector<std::string> restricted;
    for (const Option& option : cli::options()) {
        for (const std::string& spelling : spellings(option)) {
            (option.modes.empty() ? common : restricted).push_back(spelling);
        }
    }
    auto plain = [](const std::string& word) { return word; };
    std::string text = "        local options=" + singleQuoted(joined(common, " ", plain)) + "\n";
    if (restricted.empty()) {
        return text;
    }
    // While no mode is given yet ($mode empty), every restricted spelling is offered too. The
    // leading space keeps the appended list apart from the common one.
    text += "        case $mode in\n            '')\n                options+=" +
            singleQuoted(" " + joined(restricted, " ", plain)) + "\n                ;;\n";
    // A command gets an arm only if some option names it. Commands with none fall out of the case
    // and keep only the common list.
    for (const cli::Command& command : cli::commands()) {
        std::vector<std::string> own;
        for (const Option& option : cli::options()) {
            if (std::find(option.modes.begin(), option.modes.end(), command.name) !=
                option.modes.end()) {
                for (const std::string& spelling : spellings(option)) {
                    own.push_back(spelling);
                }
            }
        }
        if (own.empty()) {
            continue;
        }
        // A numbered command is matched by its number as well as its name, number first: number 3
        // and name n give '3' | 'n'.
        std::vector<std::string> names{std::string(command.name)};
        if (command.number != 0) {
            names.insert(names.begin(), std::to_string(command.number));
        }
        text += "            " + joined(names, " | ", quote) +
                ")\n                options+=" + singleQuoted(" " + joined(own, " ", plain)) +
                "\n                ;;\n";
    }
    return text + "        esac\n";
}

// Mode words come in modeWords() order and are joined into one quoted compgen list. Bash has no
// place for their descriptions, so they are dropped.
std::string modeList() {
    std::vector<std::string> words;
    for (const ModeWord& mode : modeWords()) {
        words.push_back(mode.word);
    }
    return singleQuoted(joined(words, " ", [](const std::string& word) { return word; }));
}

}  // namespace

// The script is raw strings with generated parts spliced in. valueArms goes inside "case $option
// in". valueTakers becomes the pattern that skips an option and its value (and a "=" between
// them). optionLists and modeList feed the last compgen calls. valueArms and optionLists end every
// line they make with a newline themselves; valueTakers and modeList are spliced into the middle
// of a line.
std::string bashCompletion() {
    return R"(# bash completion for quorrel-convert.
# Generated at build time from the program's tables of modes and options (cli/commands.cpp,
# cli/command_line.cpp): edit those, not this file.

# File names, one to a line, so that a name with spaces stays one.
_quorrel_convert_files() {
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$cur"))
}

_quorrel_convert() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev='' option=''
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # The option whose value is being completed: "--encoding gb", or "--encoding=gb", which
    # bash splits into --encoding, = and gb.
    if [[ $cur == = ]]; then
        option=$prev
        cur=''
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    else
        option=$prev
    fi
    case $option in
)" + valueArms() +
           R"(    esac

    # The mode: the first word that is no option and no option's value; after "--", every word
    # is a MODE or a FILE.
    local i word mode='' ended=''
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -z $ended ]]; then
            case $word in
                --)
                    ended=1
                    continue
                    ;;
                )" +
           valueTakers() +
           R"()
                    [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
                    ((i++))
                    continue
                    ;;
                -?*)
                    continue
                    ;;
            esac
        fi
        mode=$word
        break
    done

    if [[ -z $ended && $cur == -* ]]; then
)" + optionLists() +
           R"(        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $mode ]]; then
        COMPREPLY=($(compgen -W )" +
           modeList() + R"( -- "$cur"))
    else
        _quorrel_convert_files
    fi
}

complete -F _quorrel_convert quorrel-convert
)";
}

}  // namespace quorrel::packaging
