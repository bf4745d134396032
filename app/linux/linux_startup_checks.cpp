/*
 * Carries out the Linux start-up checks by passing them on. The single-instance claim goes to
 * guardSingleInstance, with any warning printed to standard error. The integrity check runs
 * hasValidStamp over the whole executable, read into memory.
 */
#include "app/linux/linux_startup_checks.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/integrity/executable_stamp.h"
#include "app/linux/single_instance_lock.h"

namespace quorrel::app {

bool LinuxStartupChecks::claimSingleInstance(std::string_view title) {
    const GuardOutcome outcome = guardSingleInstance(title);
    if (outcome.warning) {
        std::fprintf(stderr, "quorrel: %s\n", outcome.warning->c_str());
    }
    return outcome.mayRun;
}

bool LinuxStartupChecks::executableIsIntact() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    if (!in) {
        // An executable that cannot be opened counts as not intact.
        return false;
    }
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return hasValidStamp(file);
}

}  // namespace quorrel::app
