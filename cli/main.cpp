// quorrel-convert: the window's conversions for scripts and files.

#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "build_info.h"
#include "cli/command_line.h"
#include "cli/convert_bytes.h"
#include "cli/file_io.h"
#include "text/encoding.h"

namespace quorrel::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

int fail(const std::string& message) {
    std::cerr << "quorrel-convert: " << message << "\n";
    return kFailure;
}

std::string nulMessage(const std::string& source, std::size_t offset) {
    return source + ": NUL byte at byte offset " + std::to_string(offset) +
           "; text with NUL bytes cannot be converted";
}

int run(const ConvertRequest& request) {
    const std::string source = request.file ? "'" + *request.file + "'" : "standard input";
    try {
        std::string input = request.file ? readFile(*request.file) : readStandardInput();
        const std::string output =
            convertBytes(std::move(input), *request.command, request.encoding);
        writeStandardOutput(output);
        return 0;
    } catch (const IoError& error) {
        return fail(error.what());
    } catch (const EncodingError& error) {
        if (error.kind() == EncodingError::Kind::InvalidUtf8) {
            return fail(source + ": invalid UTF-8 at byte offset " +
                        std::to_string(error.offset()));
        }
        return fail(nulMessage(source, error.offset()));
    } catch (const EmbeddedNulError& error) {
        return fail(nulMessage(source, error.offset()));
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    } catch (const std::length_error&) {
        return fail(source + ": too long to convert");
    } catch (const std::exception& error) {
        return fail(error.what());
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
    // A closed pipe should be a reported write error, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return std::visit(Overloaded{
                          [](const ConvertRequest& request) { return run(request); },
                          [](const HelpRequest&) {
                              std::cout << helpText();
                              return std::cout.flush() ? 0 : kFailure;
                          },
                          [](const VersionRequest&) {
                              std::cout << "quorrel-convert " QUORREL_VERSION "\n";
                              return std::cout.flush() ? 0 : kFailure;
                          },
                          [](const UsageError& error) {
                              std::cerr << "quorrel-convert: " << error.message << "\n"
                                        << usageText();
                              return kUsageFailure;
                          },
                      },
                      parseCommandLine(arguments));
}
