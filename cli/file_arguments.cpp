/*
 * Hands the FILE arguments back unchanged, in their order.
 */
#include "cli/file_arguments.h"

namespace quorrel::cli {

std::vector<std::string> expandFileArguments(std::vector<std::string> arguments) {
    return arguments;
}

}  // namespace quorrel::cli
