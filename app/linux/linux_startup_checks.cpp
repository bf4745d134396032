#include "app/linux/linux_startup_checks.h"

#include <fstream>
#include <iterator>
#include <string>

#include "app/integrity/executable_stamp.h"
#include "app/linux/single_instance_lock.h"

namespace quorrel::app {

bool LinuxStartupChecks::claimSingleInstance(std::string_view title) {
    const std::optional<std::string> path = lockFilePath(title);
    return !path || claimLock(*path) != LockResult::HeldByAnother;
}

bool LinuxStartupChecks::executableIsIntact() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return hasValidStamp(file);
}

}  // namespace quorrel::app
