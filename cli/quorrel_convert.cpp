/*
 * Turns the parsed command line into an exit status: a conversion request goes to convertFiles,
 * help and version text to standard output, and a usage error to standard error with status 2.
 */
#include "cli/quorrel_convert.h"

#include "build_info.h"
#include "cli/command_line.h"
#include "cli/convert_files.h"
#include "cli/file_io.h"
#include "cli/help_text.h"

namespace quorrel::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

// Help and version go to standard output like any result, and fail as loudly.
int writeText(const std::string& text) {
    try {
        writeStandardOutputText(text);
        // Closing is part of the write: a failure in writing or closing that comes as an IoError
        // is reported and gives status 1.
        closeStandardOutput();
        return 0;
    } catch (const IoError& error) {
        writeStandardError("quorrel-convert: " + std::string(error.what()) + "\n");
        return kFailure;
    }
}

// Merges the lambdas below into one visitor for std::visit; every alternative of
// parseCommandLine's result needs a handler, or the call fails to compile.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without C++20's deduction for aggregates (clang 14).
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

int runQuorrelConvert(std::span<const std::string> arguments) {
    return std::visit(
        Overloaded{
            [](const ConvertRequest& request) { return convertFiles(request); },
            [](const HelpRequest&) { return writeText(helpText()); },
            [](const VersionRequest&) {
                // QUORREL_VERSION is joined to the literals at compile time, so it must be a
                // string literal.
                return writeText("quorrel-convert " QUORREL_VERSION "\n");
            },
            [](const UsageError& error) {
                writeStandardError("quorrel-convert: " + error.message + "\n" + usageText());
                return kUsageFailure;
            },
        },
        parseCommandLine(arguments));
}

}  // namespace quorrel::cli
