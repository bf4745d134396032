#include "cli/command_line.h"

#include <algorithm>
#include <vector>

#include "cli/file_arguments.h"

namespace quorrel::cli {
namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

std::optional<Encoding> parseEncoding(std::string_view name) {
    if (name == "utf-8" || name == "utf8" || name == "UTF-8") {
        return Encoding::Utf8;
    }
    if (name == "gbk" || name == "GBK" || name == "cp936") {
        return Encoding::Gbk;
    }
    return std::nullopt;
}

}  // namespace

Request parseCommandLine(std::span<const std::string> arguments) {
    std::vector<std::string> positional;
    ConvertRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option's value, given as --name=value or as the next argument.
        const auto valueOf = [&](std::string_view name) -> std::optional<std::string> {
            if (argument.size() > name.size() && argument[name.size()] == '=') {
                return argument.substr(name.size() + 1);
            }
            if (i + 1 < arguments.size()) {
                return arguments[++i];
            }
            return std::nullopt;
        };
        const auto isOption = [&](std::string_view name) {
            return argument == name || (name.starts_with("--") && argument.starts_with(name) &&
                                        argument[name.size()] == '=');
        };
        // "/?" is how Windows programs are asked for help; on POSIX it may name a file.
        if (kWindows && !optionsEnded && argument == "/?") {
            return HelpRequest{};
        }
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            return HelpRequest{};
        } else if (argument == "--version") {
            return VersionRequest{};
        } else if (isOption("--encoding")) {
            const std::optional<std::string> value = valueOf("--encoding");
            if (!value) {
                return UsageError{"--encoding needs a value: utf-8 or gbk"};
            }
            const std::optional<Encoding> parsed = parseEncoding(*value);
            if (!parsed) {
                return UsageError{"unknown encoding '" + *value + "': use utf-8 or gbk"};
            }
            request.encoding = *parsed;
        } else if (isOption("--output") || argument == "-o") {
            request.output = valueOf(argument == "-o" ? "-o" : "--output");
            if (!request.output || request.output->empty()) {
                return UsageError{"-o needs a file name"};
            }
        } else if (argument == "--in-place") {
            request.inPlace = true;
        } else if (argument == "--quiet" || argument == "-q") {
            request.quiet = true;
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
    }
    if (positional.empty()) {
        return UsageError{"no MODE given"};
    }
    request.command = findCommand(positional[0]);
    if (request.command == nullptr) {
        return UsageError{"unknown MODE '" + positional[0] + "'"};
    }
    request.files = expandFileArguments({positional.begin() + 1, positional.end()});
    if (request.inPlace && request.output) {
        return UsageError{"--in-place and -o do not go together"};
    }
    if (request.inPlace && request.files.empty()) {
        return UsageError{"--in-place needs at least one FILE"};
    }
    if (request.inPlace &&
        std::find(request.files.begin(), request.files.end(), "-") != request.files.end()) {
        return UsageError{"standard input cannot be converted in place"};
    }
    if (request.output && request.files.size() > 1) {
        return UsageError{"-o writes one result: give at most one FILE"};
    }
    return request;
}

std::string usageText() {
    return "Usage: quorrel-convert MODE [OPTION...] [FILE...]\n"
           "Try 'quorrel-convert --help' for the list of modes.\n";
}

namespace {

// A mode's example: as a command on POSIX; on Windows as what goes in and what comes out, for a
// text piped to a program comes in the console's code page in cmd.exe and as question marks
// from Windows PowerShell.
std::string modeExample(const Command& command) {
    if (kWindows) {
        return std::string(command.exampleInput) + " -> " + std::string(command.exampleOutput);
    }
    return "printf '" + std::string(command.exampleInput) + "' | quorrel-convert " +
           std::string(command.name) + "   -> '" + std::string(command.exampleOutput) + "'";
}

// Commands that work alike in cmd.exe and PowerShell: no printf, no single quotes, and -o
// instead of >, with which Windows PowerShell would rewrite the bytes as UTF-16.
constexpr const char* kWindowsExamples =
    "Examples (Command Prompt or PowerShell):\n"
    "  quorrel-convert t2s -o new.txt old.txt\n"
    "  quorrel-convert s2t --in-place chapter*.txt\n"
    "  quorrel-convert pinyin --encoding gbk -o names-pinyin.txt names.txt\n"
    "  quorrel-convert 6 --encoding gbk numbers.txt\n"
    "\n"
    "A console shows code page 936 (GBK): see results there with --encoding gbk, or\n"
    "switch it to UTF-8 first with chcp 65001.\n";

constexpr const char* kPosixExamples =
    "Examples:\n"
    "  quorrel-convert t2s old.txt > new.txt\n"
    "  quorrel-convert s2t --in-place chapter*.txt\n"
    "  quorrel-convert pinyin --encoding gbk -o names-pinyin.txt names.txt\n";

}  // namespace

std::string helpText() {
    std::string text =
        "Usage: quorrel-convert MODE [OPTION...] [FILE...]\n"
        "\n"
        "Converts each FILE in turn, or standard input when there is none or FILE is '-',\n"
        "and writes the results to standard output. MODE is a mode number of the Quorrel\n"
        "window or its name:\n"
        "\n";
    for (const Command& command : commands()) {
        std::string label = command.number != 0 ? std::to_string(command.number) + ", " : "   ";
        label += command.name;
        label.resize(26, ' ');
        text += "  " + label + std::string(command.summary) + "\n";
        text += std::string(28, ' ') + modeExample(command) + "\n";
    }
    text +=
        "\n"
        "Options:\n"
        "  --encoding utf-8   read and write UTF-8 (the default); characters that code\n"
        "                     page 936 lacks, such as emoji, pass through unchanged\n"
        "  --encoding gbk     read and write code page 936 (GBK) bytes as they are\n"
        "  --in-place         replace each FILE by its result\n"
        "  -o, --output FILE  write the result to FILE instead of standard output\n"
        "  -q, --quiet        show no progress line\n";
    text += kWindows ? "  -h, --help, /?     show this help\n"
                     : "  -h, --help         show this help\n";
    text +=
        "  --version          show the version\n"
        "\n";
    text += kWindows ? kWindowsExamples : kPosixExamples;
    text +=
        "\n"
        "Input of any length is converted in pieces, in the same small memory. Line\n"
        "breaks are converted as CR LF pairs, as in the window, and come out in the form\n"
        "they had, but for pinyin: there a line break becomes a space, as every unit that\n"
        "is no hanzi does.\n"
        "\n"
        "--in-place and -o write a temporary file beside the target, flush it to disk and\n"
        "rename it over the target, keeping its permissions: on any error, or when\n"
        "interrupted, the target is left as it was and no temporary file remains. A long\n"
        "run shows its progress on standard error when that is a terminal.\n"
        "\n"
        "Exit status: 0 on success; 1 when some FILE could not be converted (invalid\n"
        "UTF-8, a NUL byte, an unreadable file: each is named on standard error, and the\n"
        "other FILEs are still converted) or on a failed write (a closed pipe, a full\n"
        "disk); 2 for a wrong MODE or option. A FILE is checked before anything of it is\n"
        "written to standard output; from a pipe, what was converted before the bad byte\n"
        "stays written.\n";
    return text;
}

}  // namespace quorrel::cli
