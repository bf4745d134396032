// quorrel-convert: the window's conversions for scripts and files.

#include <csignal>
#include <string>
#include <vector>

#include "cli/quorrel_convert.h"

int main(int argc, char** argv) {
    // A closed pipe and a file grown past its size limit should be reported write errors, not
    // a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quorrel::cli::runQuorrelConvert(arguments);
}
