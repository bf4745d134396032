#include "cli/command_line.h"

#include <vector>

namespace quorrel::cli {
namespace {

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
    Encoding encoding = Encoding::Utf8;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            return HelpRequest{};
        } else if (argument == "--version") {
            return VersionRequest{};
        } else if (argument == "--encoding" || argument.starts_with("--encoding=")) {
            std::string value;
            if (argument != "--encoding") {
                value = argument.substr(std::string_view("--encoding=").size());
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return UsageError{"--encoding needs a value: utf-8 or gbk"};
            }
            const std::optional<Encoding> parsed = parseEncoding(value);
            if (!parsed) {
                return UsageError{"unknown encoding '" + value + "': use utf-8 or gbk"};
            }
            encoding = *parsed;
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
    }
    if (positional.empty()) {
        return UsageError{"no MODE given"};
    }
    if (positional.size() > 2) {
        return UsageError{"too many arguments: one MODE and at most one FILE"};
    }
    const Command* command = findCommand(positional[0]);
    if (command == nullptr) {
        return UsageError{"unknown MODE '" + positional[0] + "'"};
    }
    ConvertRequest request{command, encoding, std::nullopt};
    if (positional.size() == 2 && positional[1] != "-") {
        request.file = positional[1];
    }
    return request;
}

std::string usageText() {
    return "Usage: quorrel-convert MODE [--encoding utf-8|gbk] [FILE]\n"
           "Try 'quorrel-convert --help' for the list of modes.\n";
}

std::string helpText() {
    std::string text =
        "Usage: quorrel-convert MODE [--encoding utf-8|gbk] [FILE]\n"
        "\n"
        "Converts FILE, or standard input when FILE is absent or '-', and writes the result to\n"
        "standard output. MODE is a mode number of the Quorrel window or its name:\n"
        "\n";
    for (const Command& command : commands()) {
        std::string label = command.number != 0 ? std::to_string(command.number) + ", " : "   ";
        label += command.name;
        label.resize(26, ' ');
        text += "  " + label + std::string(command.summary) + "\n";
        text += std::string(28, ' ') + "printf '" + std::string(command.exampleInput) +
                "' | quorrel-convert " + std::string(command.name) + "   -> '" +
                std::string(command.exampleOutput) + "'\n";
    }
    text +=
        "\n"
        "Options:\n"
        "  --encoding utf-8   read and write UTF-8 (the default); characters that code page 936\n"
        "                     lacks, such as emoji, pass through unchanged\n"
        "  --encoding gbk     read and write code page 936 (GBK) bytes as they are\n"
        "  --help             show this help\n"
        "  --version          show the version\n"
        "\n"
        "Line breaks are converted as CR LF pairs, as in the window, and come out in the form\n"
        "they had.\n"
        "\n"
        "Exit status: 0 on success; 1 on bad input (invalid UTF-8, a NUL byte, an unreadable\n"
        "file), which writes nothing to standard output, or on a failed write (a closed pipe, a\n"
        "full disk); 2 for a wrong MODE or option.\n";
    return text;
}

}  // namespace quorrel::cli
