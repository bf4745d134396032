// The arguments of quorrel-convert: the modes (cli/commands.h) and a table of options, from which
// the parser, the help text and the documentation are all made.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/commands.h"

namespace quorrel::cli {

struct ConvertRequest {
    const Command* command = nullptr;
    ConvertSettings settings;
    std::vector<std::string> files;     // converted in turn; none is standard input, as "-" is
    bool inPlace = false;               // each file replaced by its result
    std::optional<std::string> output;  // the one result goes there instead of standard output
    bool quiet = false;                 // no progress line
};

struct HelpRequest {};
struct VersionRequest {};

// What is wrong with the arguments, for one line before the usage.
struct UsageError {
    std::string message;
};

using Request = std::variant<ConvertRequest, HelpRequest, VersionRequest, UsageError>;

// One option of the command line.
struct Option {
    std::string_view name;       // "--encoding"
    std::string_view shortName;  // "-o", or empty
    // The value's name in the help ("FILE"), or empty for an option that takes none. A value
    // comes as --name=value or as the next argument.
    std::string_view valueName;
    // The values the option takes, where they are a fixed list, for the help and completions.
    std::span<const std::string_view> values;
    // What it does, in lines of at most 55 characters.
    std::span<const std::string_view> help;
    // The modes it goes with, by name; empty for every mode.
    std::span<const std::string_view> modes;
    // Applies the option and its value to the request; returns what is wrong with the value.
    // nullptr for --help and --version, which ask for a request of their own.
    std::optional<std::string> (*apply)(ConvertRequest& request, std::string_view value);
};

std::span<const Option> options();

// MODE [OPTION...] [FILE...], options in any place, "--" ending them; or --help (on Windows /?
// too), or --version. The FILEs go through expandFileArguments().
Request parseCommandLine(std::span<const std::string> arguments);

}  // namespace quorrel::cli
