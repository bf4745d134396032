// quorrel-convert's run, from its arguments to its exit status: what its entry point does after
// the system's own preparations (cli/main.cpp on POSIX, cli/win32/main.cpp on Windows).
#pragma once

#include <span>
#include <string>

namespace quorrel::cli {

// arguments: those after the program's name, in UTF-8.
int runQuorrelConvert(std::span<const std::string> arguments);

}  // namespace quorrel::cli
