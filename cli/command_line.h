// The arguments of quorrel-convert.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "cli/commands.h"

namespace quorrel::cli {

enum class Encoding { Utf8, Gbk };

struct ConvertRequest {
    const Command* command;
    Encoding encoding = Encoding::Utf8;
    std::optional<std::string> file;  // standard input when absent or "-"
};

struct HelpRequest {};
struct VersionRequest {};

// What is wrong with the arguments, for one line before the usage.
struct UsageError {
    std::string message;
};

using Request = std::variant<ConvertRequest, HelpRequest, VersionRequest, UsageError>;

// MODE [--encoding utf-8|gbk] [FILE], options in any place, "--" ending them; or --help, or
// --version.
Request parseCommandLine(std::span<const std::string> arguments);

std::string usageText();
std::string helpText();

}  // namespace quorrel::cli
