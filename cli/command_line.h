// The arguments of quorrel-convert.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands.h"

namespace quorrel::cli {

enum class Encoding { Utf8, Gbk };

struct ConvertRequest {
    const Command* command = nullptr;
    Encoding encoding = Encoding::Utf8;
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

// MODE [--encoding utf-8|gbk] [--in-place | -o OUTPUT] [--quiet] [FILE...], options in any
// place, "--" ending them; or --help (-h, and on Windows /?), or --version. FILEs go through
// expandFileArguments().
Request parseCommandLine(std::span<const std::string> arguments);

std::string usageText();
std::string helpText();

}  // namespace quorrel::cli
