// The FILE arguments as the program takes them.
#pragma once

#include <string>
#include <vector>

namespace quorrel::cli {

// On Windows, whose shells hand * and ? over as typed, each FILE argument that holds them
// stands for the files it matches, in order of their names, or for itself when it matches
// none, so that the message about it names it. On POSIX the shell has already done that, and
// the arguments are kept as they are.
std::vector<std::string> expandFileArguments(std::vector<std::string> arguments);

}  // namespace quorrel::cli
