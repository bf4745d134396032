// Appends the integrity stamp (the SHA-256 of every byte before it) to an executable, replacing
// a stamp it already has. The build runs it after linking and again after install, where strip
// may have rewritten the file.
//
//   stamp_executable <file>

#include <sys/stat.h>

#include <cstdio>

#include "app/integrity/executable_stamp.h"
#include "tools/tool_support.h"

namespace {

using quorrel::tools::ToolError;

void stamp(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        throw ToolError(path + ": cannot read its permissions");
    }
    const std::string stamped = quorrel::app::withStamp(quorrel::tools::readFile(path));
    // Written beside the file and renamed over it, so a failure never leaves half a program.
    const std::string temporary = path + ".stamping";
    try {
        quorrel::tools::writeFile(temporary, stamped);
        if (chmod(temporary.c_str(), status.st_mode & 07777) != 0 ||
            std::rename(temporary.c_str(), path.c_str()) != 0) {
            throw ToolError(path + ": cannot write the stamp");
        }
    } catch (...) {
        std::remove(temporary.c_str());
        throw;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return quorrel::tools::runTool(argc, argv, 1, "stamp_executable <file>",
                                   [](char** arguments) { stamp(arguments[0]); });
}
