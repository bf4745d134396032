/*
 * Builds and takes the per-user, per-session lock that keeps one copy running. guardSingleInstance
 * asks lockFilePath for a name built from the title and sessionKey, placed in the runtime
 * directory or a private fallback, both vetted by privateDirectoryProblem. claimLock then opens
 * and flocks that file. Each failure comes back as text in *problem, and a guard that cannot be
 * set up turns into a warning rather than a refusal.
 */
#include "app/linux/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/linux/environment.h"

namespace quorrel::app {
namespace {

// Empty text is not digits, so names such as ":" or ":.0" fail the display checks and are kept as
// they are.
bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Why the directory cannot hold the lock; none when only this user can reach it: not a link,
// owned by us, closed to group and others.
std::optional<std::string> privateDirectoryProblem(const std::string& path) {
    // Relative or empty paths are refused before lstat, so the result never depends on the working
    // directory.
    if (path.empty() || path.front() != '/') {
        return "is not an absolute path";
    }
    struct stat status {};
    // lstat rather than stat, so a link is reported as a link instead of being judged by its
    // target.
    if (lstat(path.c_str(), &status) != 0) {
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    }
    if (S_ISLNK(status.st_mode)) {
        return "is a symbolic link";
    }
    if (!S_ISDIR(status.st_mode)) {
        return "is not a directory";
    }
    if (status.st_uid != getuid()) {
        return "belongs to another user";
    }
    // 077 covers the group and other permission bits; any one of them set, even read alone,
    // rejects the directory.
    if ((status.st_mode & 077) != 0) {
        return "is open to other users";
    }
    return std::nullopt;
}

// Turns each byte other than an ASCII letter, digit, dot or dash into one underscore, so no slash
// can leave the directory; a multibyte UTF-8 character becomes several underscores.
std::string safeName(std::string_view name) {
    std::string safe;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        safe.push_back(plain ? c : '_');
    }
    return safe;
}

}  // namespace

std::string canonicalXDisplay(std::string_view name) {
    std::string_view rest = name;
    std::string_view protocol;
    // Everything before the first slash is the protocol: "unix/:0" gives protocol "unix" and rest
    // ":0".
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        protocol = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
    }
    // The last colon ends the host, which may hold colons itself (an IPv6 address).
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos) {
        return std::string(name);
    }
    const std::string host = lowerCase(rest.substr(0, colon));
    std::string_view display = rest.substr(colon + 1);
    // "host:12.3" keeps display "12"; a non-numeric screen, as in "host:12.x", keeps the whole
    // name.
    if (const std::size_t dot = display.find('.'); dot != std::string_view::npos) {
        if (!isDigits(display.substr(dot + 1))) {
            return std::string(name);
        }
        display = display.substr(0, dot);
    }
    if (!isDigits(display)) {
        return std::string(name);
    }
    // Keeps at least one digit: "007" becomes "7" and "000" becomes "0".
    display.remove_prefix(std::min(display.find_first_not_of('0'), display.size() - 1));
    const bool local = protocol == "unix" || protocol == "local" || host.empty() ||
                       host == "unix" || host == "localhost";
    return (local ? "" : host) + ":" + std::string(display);
}

std::string sessionKey() {
    // The first non-empty variable wins, so a session ID takes precedence even when DISPLAY is
    // also set.
    if (const std::string session = environmentVariable("XDG_SESSION_ID"); !session.empty()) {
        return "session-" + safeName(session);
    }
    if (const std::string display = environmentVariable("DISPLAY"); !display.empty()) {
        return "display-" + safeName(canonicalXDisplay(display));
    }
    if (const std::string wayland = environmentVariable("WAYLAND_DISPLAY"); !wayland.empty()) {
        return "wayland-" + safeName(wayland);
    }
    return "default";
}

std::optional<std::string> lockFilePath(std::string_view title, std::string* problem,
                                        const std::string& fallbackParent) {
    const std::string name = "/" + safeName(title) + "-" + sessionKey() + ".lock";
    const std::string runtime = environmentVariable("XDG_RUNTIME_DIR");
    const std::optional<std::string> runtimeProblem = runtime.empty()
                                                          ? std::optional<std::string>("is not set")
                                                          : privateDirectoryProblem(runtime);
    if (!runtimeProblem) {
        return runtime + name;
    }
    // Named by the numeric uid, for example "/tmp/quorrel-1000" for uid 1000.
    const std::string fallback = fallbackParent + "/quorrel-" + std::to_string(getuid());
    mkdir(fallback.c_str(), 0700);  // it may exist already; the check below decides
    const std::optional<std::string> fallbackProblem = privateDirectoryProblem(fallback);
    if (!fallbackProblem) {
        return fallback + name;
    }
    // Names both directories and why each was refused, for example "$XDG_RUNTIME_DIR is not set;
    // /tmp/quorrel-1000 is open to other users".
    if (problem != nullptr) {
        *problem = "no private directory for the lock ($XDG_RUNTIME_DIR " + *runtimeProblem + "; " +
                   fallback + " " + *fallbackProblem + ")";
    }
    return std::nullopt;
}

LockResult claimLock(const std::string& path, std::string* problem) {
    const auto unavailable = [&](const std::string& why) {
        if (problem != nullptr) {
            *problem = path + " " + why;
        }
        return LockResult::Unavailable;
    };
    // O_NOFOLLOW makes open fail with ELOOP on a link at the last component. O_CLOEXEC keeps the
    // descriptor, and with it the lock, out of programs executed later. 0600 applies only when the
    // file is created.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            return unavailable("is a symbolic link");
        }
        if (error == EISDIR) {
            return unavailable("is a directory");
        }
        return unavailable(std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    struct stat status {};
    // The opened descriptor itself is judged. If fstat fails, status stays zeroed and the reason
    // given is "is not a regular file".
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
        const bool regular = S_ISREG(status.st_mode);
        close(fd);
        return unavailable(regular ? "belongs to another user" : "is not a regular file");
    }
    // LOCK_NB returns at once instead of waiting; EWOULDBLOCK means another open file holds the
    // lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            return LockResult::HeldByAnother;
        }
        return unavailable(std::string("cannot be locked (") + std::strerror(error) + ")");
    }
    return LockResult::Claimed;  // fd stays open: the lock lasts as long as the process
}

GuardOutcome guardSingleInstance(std::string_view title, const std::string& fallbackParent) {
    std::string problem;
    const std::optional<std::string> path = lockFilePath(title, &problem, fallbackParent);
    if (path) {
        const LockResult result = claimLock(*path, &problem);
        // Claimed and HeldByAnother both end here without a warning; only Claimed lets the program
        // run.
        if (result != LockResult::Unavailable) {
            return {result == LockResult::Claimed, std::nullopt};
        }
    }
    // Reached when no path was found or the lock file was unusable; problem holds the reason from
    // the step that failed.
    return {true, "single-instance guard off: " + problem + "; another copy may run beside this"};
}

}  // namespace quorrel::app
