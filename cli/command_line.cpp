#include "cli/command_line.h"

#include <algorithm>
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
    request.files.assign(positional.begin() + 1, positional.end());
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

std::string helpText() {
    std::string text =
        "Usage: quorrel-convert MODE [OPTION...] [FILE...]\n"
        "\n"
        "Converts each FILE in turn, or standard input when there is none or FILE is '-', and\n"
        "writes the results to standard output. MODE is a mode number of the Quorrel window or\n"
        "its name:\n"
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
        "                     lacks, such as emoji, pass through unchanged, but for pinyin\n"
        "  --encoding gbk     read and write code page 936 (GBK) bytes as they are\n"
        "  --in-place         replace each FILE by its result\n"
        "  -o, --output FILE  write the result to FILE instead of standard output\n"
        "  -q, --quiet        show no progress line\n"
        "  --help             show this help\n"
        "  --version          show the version\n"
        "\n"
        "Examples:\n"
        "  quorrel-convert t2s old.txt > new.txt\n"
        "  quorrel-convert s2t --in-place chapter*.txt\n"
        "  quorrel-convert pinyin --encoding gbk -o names-pinyin.txt names.txt\n"
        "\n"
        "Input of any length is converted in pieces, in the same small memory. Line breaks are\n"
        "converted as CR LF pairs, as in the window, and come out in the form they had, but for\n"
        "pinyin: there a line break becomes a space, as every unit that is no hanzi does, emoji\n"
        "and other characters included.\n"
        "\n"
        "--in-place and -o write a new file beside the target, flush it to disk and rename it\n"
        "over the target, keeping its permissions, access control list and extended attributes;\n"
        "a symbolic link stays a link to the file written. On any error, or when interrupted, the\n"
        "target is left as it was, and an interrupted run says which target it was writing and\n"
        "whether that was done. No temporary file remains; only a kill that no program can catch\n"
        "(SIGKILL) may leave one, .NAME.quorrel-XXXXXX, where the system has no unnamed files\n"
        "(O_TMPFILE on Linux).\n"
        "\n"
        "--in-place, as sed -i, replaces a write-protected FILE in a folder the user may write,\n"
        "and splits a hard link: the name converted gets the new file, its other names keep the\n"
        "old one. A FILE that is no regular file (a FIFO, a device) is refused. On Linux, runs\n"
        "that convert one FILE in place take turns; one that waits more than 10 seconds gives up\n"
        "on it. -o, as the shell's '>', refuses a file the user may not write, and through a\n"
        "symbolic link that points to no file yet makes that file. A long run shows its progress\n"
        "on standard error when that is a terminal.\n"
        "\n"
        "Exit status: 0 on success; 1 when some FILE could not be converted (invalid UTF-8, a\n"
        "NUL byte, an unreadable file: each is named on standard error, and the other FILEs are\n"
        "still converted) or on a failed write (a closed pipe, a full disk); 2 for a wrong MODE\n"
        "or option. A FILE is checked before anything of it is written to standard output;\n"
        "from a pipe, what was converted before the bad byte stays written, and so may part of\n"
        "a FILE that is changed while it is converted to standard output.\n";
    return text;
}

}  // namespace quorrel::cli
