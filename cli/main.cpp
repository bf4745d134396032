// quorrel-convert: the window's conversions for scripts and files.

#include <csignal>
#include <string>
#include <vector>

#include "build_info.h"
#include "cli/command_line.h"
#include "cli/convert_files.h"
#include "cli/file_io.h"

namespace quorrel::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

// Help and version go to standard output like any result, and fail as loudly.
int writeText(const std::string& text) {
    try {
        writeStandardOutput(text);
        closeStandardOutput();
        return 0;
    } catch (const IoError& error) {
        writeStandardError("quorrel-convert: " + std::string(error.what()) + "\n");
        return kFailure;
    }
}

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

}  // namespace
}  // namespace quorrel::cli

int main(int argc, char** argv) {
    using namespace quorrel::cli;
    // A closed pipe and a file grown past its size limit should be reported write errors, not
    // a silent death by signal.
#if defined(SIGPIPE)
    std::signal(SIGPIPE, SIG_IGN);
#endif
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return std::visit(
        Overloaded{
            [](const ConvertRequest& request) { return convertFiles(request); },
            [](const HelpRequest&) { return writeText(helpText()); },
            [](const VersionRequest&) {
                return writeText("quorrel-convert " QUORREL_VERSION "\n");
            },
            [](const UsageError& error) {
                writeStandardError("quorrel-convert: " + error.message + "\n" + usageText());
                return kUsageFailure;
            },
        },
        parseCommandLine(arguments));
}
