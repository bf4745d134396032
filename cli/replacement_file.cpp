#include "cli/replacement_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

#include "cli/ending_signals.h"
#include "cli/extended_attributes.h"
#include "cli/file_io.h"

namespace quorrel::cli {
namespace {

// More links in a row are taken for a loop, as the system does.
constexpr int kMostLinks = 40;
constexpr std::string_view kTemporaryTag = ".quorrel-";
constexpr std::size_t kSuffixLength = 6;

std::string reason() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a symbolic link points to, link after link, so that replacing it keeps the link;
// also when that file does not exist yet, as the shell's '>' makes it. The path itself when it
// is no link.
std::string resolvedTarget(const std::string& path, const std::string& name) {
    std::string resolved = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return resolved;
        }
        char destination[PATH_MAX];
        const ssize_t size = ::readlink(resolved.c_str(), destination, sizeof destination);
        if (links == kMostLinks || size < 0 || size == sizeof destination) {
            const int error = links == kMostLinks ? ELOOP : size < 0 ? errno : ENAMETOOLONG;
            throw IoError("cannot write " + name + ": " + std::strerror(error));
        }
        const std::string next(destination, static_cast<std::size_t>(size));
        resolved = next.starts_with('/') ? next : folderOf(resolved) + "/" + next;
    }
}

// The folder, open to make files in and to sync; one that may be written but not listed is
// enough to make files in.
int openFolder(const std::string& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 || errno != EACCES) {
        return folder;
    }
    return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The start of a temporary name for base: ".base.quorrel-", with base cut short where the whole
// name would pass the folder's limit, so that every name the file system takes can be replaced.
std::string temporaryPrefix(int folder, const std::string& base) {
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::size_t added = 1 + kTemporaryTag.size() + kSuffixLength;
    std::size_t size = std::min(base.size(), longest > added ? longest - added : 0);
    // At the start of a character, so that the name stays UTF-8 when the target's is.
    while (size > 0 && size < base.size() &&
           (static_cast<unsigned char>(base[size]) & 0xC0) == 0x80) {
        --size;
    }
    return "." + base.substr(0, size) + std::string(kTemporaryTag);
}

// A name that prefix and six random letters make and that tryName(name) could take; nothing
// when it failed other than for a name that is taken (errno says why).
template <typename TryName>
std::optional<std::string> freshName(const std::string& prefix, TryName tryName) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Names need not be secret: none is taken that exists, and no link is followed.
    static std::mt19937_64 random(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (std::size_t i = 0; i < kSuffixLength; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        if (tryName(name)) {
            return name;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The new file in folder: without a name, where the file system can; else under a temporary
// name, which it sets and registers for the ending signals. Returns the descriptor, or -1.
int createNewFile(int folder, const std::string& base, mode_t mode, std::string& temporary) {
    const int unnamed = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // EISDIR: a kernel without O_TMPFILE; EOPNOTSUPP: a file system without it (NFS, FAT).
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
        return unnamed;
    }
    int fd = -1;
    const EndingSignalsHeld held;
    const std::optional<std::string> name =
        freshName(temporaryPrefix(folder, base), [&](const std::string& candidate) {
            fd = ::openat(folder, candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
            return fd >= 0;
        });
    if (name) {
        temporary = *name;
        removeOnEndingSignal(folder, temporary);
    }
    return fd;
}

// Gives the unnamed file open as fd a temporary name in folder.
std::optional<std::string> nameUnnamedFile(int folder, int fd, const std::string& prefix) {
    return freshName(prefix, [&](const std::string& name) {
        if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (errno != ENOENT && errno != EPERM) {
            return false;
        }
        // Without the capability that AT_EMPTY_PATH needs: through the descriptor's link in /proc.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target, const std::string& name,
                                 WriteProtection protection)
    : target_(resolvedTarget(target, name)), name_(name) {
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    // A device or a folder is never replaced by a file: renaming over /dev/null would make it
    // one, for every program on the system.
    if (exists && !S_ISREG(existing.st_mode)) {
        throw IoError("cannot write " + name_ + ": not a regular file");
    }
    // With the rights that opening it would need: the effective user's, its access control list
    // included.
    if (exists && protection == WriteProtection::Refused &&
        ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        throw IoError("cannot write " + name_ + ": " + reason());
    }
    installEndingSignalHandlers();
    try {
        folder_ = openFolder(folderOf(target_));
        // A new target is made as the shell makes one, its rights from the umask or the
        // folder's default access control list.
        if (folder_ < 0 || (fd_ = createNewFile(folder_, baseNameOf(target_), exists ? 0600 : 0666,
                                                temporary_)) < 0) {
            throw IoError("cannot write " + name_ + ": " + reason());
        }
        live_ = !temporary_.empty();
        {
            const EndingSignalsHeld held;
            sayOnEndingSignal("quorrel-convert: interrupted; " + name_ + " is left as it was\n");
        }
        if (exists) {
            // The owner first: changing it may clear the set-user-ID and set-group-ID bits.
            [[maybe_unused]] const int ignored = ::fchown(fd_, existing.st_uid, existing.st_gid);
            if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
                throw IoError("cannot write " + name_ + ": " + reason());
            }
            // After the mode, which would otherwise overwrite the access control list's mask.
            copyExtendedAttributes(target_, fd_, name_);
        }
    } catch (...) {
        discard();
        throw;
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
    // On disk before it is named, so that a crash leaves the old content or the whole new one.
    if (::fsync(fd_) != 0) {
        throw IoError("cannot write " + name_ + ": " + reason());
    }
    {
        // From naming to renaming, so that no signal leaves the name behind.
        const EndingSignalsHeld held;
        if (!live_) {
            const std::optional<std::string> name =
                nameUnnamedFile(folder_, fd_, temporaryPrefix(folder_, baseNameOf(target_)));
            if (!name) {
                throw IoError("cannot write " + name_ + ": " + reason());
            }
            temporary_ = *name;
            live_ = true;
            removeOnEndingSignal(folder_, temporary_);
        }
        // Where some file systems (NFS) report a failed write.
        if (::close(std::exchange(fd_, -1)) != 0) {
            throw IoError("cannot write " + name_ + ": " + reason());
        }
        if (::renameat(folder_, temporary_.c_str(), folder_, baseNameOf(target_).c_str()) != 0) {
            throw IoError("cannot replace " + name_ + ": " + reason());
        }
        live_ = false;
        forgetTemporaryFile();
        sayOnEndingSignal("quorrel-convert: interrupted after " + name_ + " was written in full\n");
    }
    // The rename itself reaches the disk with the folder; a folder that cannot be synced
    // (some file systems refuse) leaves it to the system.
    ::fsync(folder_);
}

void ReplacementFile::discard() {
    const EndingSignalsHeld held;
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (live_) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        live_ = false;
        forgetTemporaryFile();
    }
    if (folder_ >= 0) {
        ::close(std::exchange(folder_, -1));
    }
}

}  // namespace quorrel::cli
