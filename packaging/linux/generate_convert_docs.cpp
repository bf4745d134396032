// Writes quorrel-convert's manual and its bash, zsh and fish completions, from the program's own
// tables of modes and options, into a folder:
//   generate_convert_docs <folder> <version> <date>

#include <algorithm>

#include "cli/command_line.h"
#include "packaging/linux/completions.h"
#include "packaging/linux/convert_manual.h"
#include "tools/tool_support.h"

namespace {

using quorrel::tools::ToolError;

// An option that names a mode the table lacks would go with none; say so before writing about it.
void checkOptionModes() {
    for (const quorrel::cli::Option& option : quorrel::cli::options()) {
        for (const std::string_view mode : option.modes) {
            const auto commands = quorrel::cli::commands();
            if (std::none_of(commands.begin(), commands.end(),
                             [&](const auto& command) { return command.name == mode; })) {
                throw ToolError(std::string(option.name) + " names the unknown mode '" +
                                std::string(mode) + "'");
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return quorrel::tools::runTool(
        argc, argv, 3, "generate_convert_docs <folder> <version> <date>", [](char** arguments) {
            using namespace quorrel::packaging;
            checkOptionModes();
            const std::string folder = arguments[0];
            quorrel::tools::writeFile(folder + "/quorrel-convert.1",
                                      convertManual(arguments[1], arguments[2]));
            quorrel::tools::writeFile(folder + "/quorrel-convert.bash", bashCompletion());
            quorrel::tools::writeFile(folder + "/_quorrel-convert", zshCompletion());
            quorrel::tools::writeFile(folder + "/quorrel-convert.fish", fishCompletion());
        });
}
