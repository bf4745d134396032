#include "app/linux/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/linux/environment.h"

namespace quorrel::app {
namespace {

// A directory only this user can reach: not a link, owned by us, closed to group and others.
bool isPrivateDirectory(const std::string& path) {
    struct stat status {};
    return !path.empty() && path.front() == '/' && lstat(path.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

std::string safeName(std::string_view name) {
    std::string safe;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        safe.push_back(plain ? c : '_');
    }
    return safe;
}

std::string sessionName() {
    if (const std::string session = environmentVariable("XDG_SESSION_ID"); !session.empty()) {
        return "session-" + safeName(session);
    }
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const std::string name = environmentVariable(display); !name.empty()) {
            return "display-" + safeName(name);
        }
    }
    return "default";
}

}  // namespace

std::optional<std::string> lockFilePath(std::string_view title) {
    std::string directory = environmentVariable("XDG_RUNTIME_DIR");
    if (!isPrivateDirectory(directory)) {
        directory = "/tmp/quorrel-" + std::to_string(getuid());
        mkdir(directory.c_str(), 0700);  // it may exist already; the check below decides
        if (!isPrivateDirectory(directory)) {
            return std::nullopt;
        }
    }
    return directory + "/" + safeName(title) + "-" + sessionName() + ".lock";
}

LockResult claimLock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return LockResult::Unavailable;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
        close(fd);
        return LockResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? LockResult::HeldByAnother : LockResult::Unavailable;
    }
    return LockResult::Claimed;  // fd stays open: the lock lasts as long as the process
}

}  // namespace quorrel::app
