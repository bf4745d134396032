#include "cli/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cli/file_io.h"

namespace quorrel::cli {
namespace {

std::string reason() { return std::strerror(errno); }

// What a signal handler needs, set while a temporary file exists: its path, and the message
// that names the target. Plain arrays, since the handler may only read memory and call
// async-signal-safe functions.
char gTemporaryPath[PATH_MAX + 1];
char gInterruptedMessage[PATH_MAX * 4 + 128];
volatile std::sig_atomic_t gHasTemporary = 0;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onEndingSignal(int signal) {
    if (gHasTemporary != 0) {
        ::unlink(gTemporaryPath);
        [[maybe_unused]] const ssize_t ignored =
            ::write(STDERR_FILENO, gInterruptedMessage, std::strlen(gInterruptedMessage));
    }
    // Ends the process by the same signal, so that a shell sees what ended it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installSignalHandlers() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (const int signal : kEndingSignals) {
        struct sigaction action {};
        // A signal that the caller ignores (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
            action = {};
            action.sa_handler = onEndingSignal;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
    }
}

// Blocks the ending signals for as long as it lives, so that the handler never sees a
// temporary file half registered.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kEndingSignals) {
            sigaddset(&held, signal);
        }
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

  private:
    sigset_t previous_;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link points to, so that replacing it keeps the link; the path itself
// when it is no link or does not exist yet.
std::string resolvedTarget(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

mode_t permissionsOfNewFiles() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target, const std::string& name)
    : target_(resolvedTarget(target)), name_(name) {
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    // A device or a folder is never replaced by a file: renaming over /dev/null would make it
    // one, for every program on the system.
    if (exists && !S_ISREG(existing.st_mode)) {
        throw IoError("cannot write " + name_ + ": not a regular file");
    }
    installSignalHandlers();
    temporary_ = folderOf(target_) + "/." + baseNameOf(target_) + ".quorrel-XXXXXX";
    if (temporary_.size() > PATH_MAX) {
        throw IoError("cannot write " + name_ + ": " + std::strerror(ENAMETOOLONG));
    }
    {
        const SignalsHeld held;
        fd_ = ::mkstemp(temporary_.data());
        if (fd_ < 0) {
            throw IoError("cannot write " + name_ + ": " + reason());
        }
        live_ = true;
        std::strcpy(gTemporaryPath, temporary_.c_str());
        const std::string message =
            "quorrel-convert: interrupted; " + name_ + " is left as it was\n";
        std::strncpy(gInterruptedMessage, message.c_str(), sizeof gInterruptedMessage - 1);
        gHasTemporary = 1;
    }
    if (exists) {
        // The owner first: changing it may clear the set-user-ID and set-group-ID bits.
        [[maybe_unused]] const int ignored = ::fchown(fd_, existing.st_uid, existing.st_gid);
    }
    if (::fchmod(fd_, exists ? existing.st_mode & 07777 : permissionsOfNewFiles()) != 0) {
        const std::string why = reason();
        discard();
        throw IoError("cannot write " + name_ + ": " + why);
    }
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("cannot write " + name_ + ": " + reason());
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void ReplacementFile::commit() {
    // On disk before the rename, so that a crash leaves the old content or the whole new one.
    if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0) {
        throw IoError("cannot write " + name_ + ": " + reason());
    }
    {
        const SignalsHeld held;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            throw IoError("cannot replace " + name_ + ": " + reason());
        }
        live_ = false;
        gHasTemporary = 0;
    }
    // The rename itself reaches the disk with the folder; a folder that cannot be synced
    // (some file systems refuse) leaves it to the system.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void ReplacementFile::discard() {
    const SignalsHeld held;
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (live_) {
        ::unlink(temporary_.c_str());
        live_ = false;
        gHasTemporary = 0;
    }
}

}  // namespace quorrel::cli
