// The zsh completion: _arguments with one spec per spelling of each option, the modes described
// by _describe, and the options that go with some modes only added once the mode is known.

#include <algorithm>

#include "packaging/linux/completion_model.h"
#include "packaging/linux/completions.h"
#include "packaging/linux/shell_words.h"

namespace quorrel::packaging {
namespace {

using cli::Option;

auto plain = [](const std::string& word) { return word; };

// Text inside the brackets of a spec or after the colon of a described word: its own ':', '[',
// ']' and '\' escaped.
std::string escapedDescription(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == ':' || c == '[' || c == ']' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// The _arguments specs of one option, one per spelling: "(-o --output)-o[…]:FILE:_files".
std::vector<std::string> specs(const Option& option) {
    const std::vector<std::string> names = spellings(option);
    const std::string excluded =
        standsAlone(option) ? "(- : *)" : "(" + joined(names, " ", plain) + ")";
    std::string action;
    switch (valueKind(option)) {
        case ValueKind::None:
            break;
        case ValueKind::Fixed: {
            const std::vector<std::string> values(option.values.begin(), option.values.end());
            action = ":" + std::string(option.valueName) + ":(" + joined(values, " ", plain) + ")";
            break;
        }
        case ValueKind::File:
            action = ":" + std::string(option.valueName) + ":_files";
            break;
        case ValueKind::Free:
            action = ":" + std::string(option.valueName) + ": ";
            break;
    }
    std::vector<std::string> result;
    for (const std::string& name : names) {
        // A long option's value may follow an '=' or come as the next word.
        const std::string takes =
            valueKind(option) != ValueKind::None && name.starts_with("--") ? "=" : "";
        result.push_back(singleQuoted(excluded + name + takes + "[" +
                                      escapedDescription(optionSummary(option)) + "]" + action));
    }
    return result;
}

std::string specList(bool restricted) {
    std::string list;
    for (const Option& option : cli::options()) {
        if (option.modes.empty() != restricted) {
            for (const std::string& spec : specs(option)) {
                list += "\n    " + spec;
            }
        }
    }
    return list;
}

// Case arms that add the options that go with some modes: all of them while no mode is given.
std::string restrictedArms() {
    const std::string all = specList(true);
    if (all.empty()) {
        return "";
    }
    std::string arms = "  case $mode in\n    ('') options+=(" + all + "\n    ) ;;\n";
    for (const cli::Command& command : cli::commands()) {
        std::string own;
        for (const Option& option : cli::options()) {
            if (std::find(option.modes.begin(), option.modes.end(), command.name) !=
                option.modes.end()) {
                for (const std::string& spec : specs(option)) {
                    own += "\n      " + spec;
                }
            }
        }
        if (!own.empty()) {
            std::vector<std::string> names{std::string(command.name)};
            if (command.number != 0) {
                names.insert(names.begin(), std::to_string(command.number));
            }
            arms +=
                "    (" + joined(names, "|", singleQuoted) + ") options+=(" + own + "\n    ) ;;\n";
        }
    }
    return arms + "  esac\n";
}

std::string valueTakers() {
    const std::vector<std::string> words = valueTakingSpellings();
    return words.empty() ? "''" : joined(words, "|", singleQuoted);
}

std::string modeList() {
    std::string list;
    for (const ModeWord& mode : modeWords()) {
        list += "\n    " + singleQuoted(escapedDescription(mode.word) + ":" +
                                        escapedDescription(mode.description));
    }
    return list;
}

}  // namespace

std::string zshCompletion() {
    return R"(#compdef quorrel-convert
# zsh completion for quorrel-convert.
# Generated at build time from the program's tables of modes and options (cli/commands.cpp,
# cli/command_line.cpp): edit those, not this file.

_quorrel-convert() {
  local -a modes=()" +
           modeList() + R"(
  )
  local -a options=()" +
           specList(false) + R"(
  )

  # The mode: the first word that is no option and no option's value.
  local mode='' word i
  for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    case $word in
      (--) mode=${words[i + 1]}; ((i + 1 < CURRENT)) || mode=''; break ;;
      ()" + valueTakers() +
           R"() ((i++)); continue ;;
      (-?*) continue ;;
    esac
    mode=$word
    break
  done
)" + restrictedArms() +
           R"(
  local curcontext=$curcontext state state_descr line ret=1
  typeset -A opt_args
  _arguments -C -S : $options '1: :->mode' '*:file:_files' && ret=0
  if [[ $state == mode ]]; then
    _describe -t modes 'mode' modes && ret=0
  fi
  return ret
}

_quorrel-convert "$@"
)";
}

}  // namespace quorrel::packaging
