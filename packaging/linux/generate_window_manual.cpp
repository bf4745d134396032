// Writes the window's manual from its template and the window's own texts:
//   generate_window_manual <template> <output> <version> <date>

#include <fstream>
#include <iterator>

#include "packaging/linux/window_manual.h"
#include "tools/tool_support.h"

int main(int argc, char** argv) {
    return quorrel::tools::runTool(
        argc, argv, 4, "generate_window_manual <template> <output> <version> <date>",
        [](char** arguments) {
            std::ifstream in(arguments[0], std::ios::binary);
            if (!in) {
                throw quorrel::tools::ToolError(std::string(arguments[0]) + ": cannot open");
            }
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            quorrel::tools::writeFile(
                arguments[1], quorrel::packaging::windowManual(text, arguments[2], arguments[3]));
        });
}
