/*
 * Implements reading input, writing output and the in-place lock with POSIX calls. InputFile wraps
 * a descriptor that it closes only when it opened it; standard input is borrowed and left open.
 * openToReplace runs openRegularFile, lockExclusively and isAt in a loop, so the file it returns
 * is regular, locked (where the file system allows) and still the one at its path. Reads and
 * writes to standard output retry after EINTR, while writes to standard error stop quietly when
 * nothing can be written.
 */
#include "cli/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace quorrel::cli {
namespace {

// The system's text for errno as it stands when called, so it belongs straight after the call that
// failed.
std::string reason() { return std::strerror(errno); }

int openForReading(const std::string& path, const std::string& name) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw IoError("cannot read " + name + ": " + reason());
    }
    return fd;
}

IoError notRegular(const std::string& name) {
    return IoError("cannot convert " + name + " in place: not a regular file");
}

// Opens the regular file at path for reading; anything else is refused before it is opened, and
// opened without waiting in case it became one in between.
int openRegularFile(const std::string& path, const std::string& name) {
    struct stat status {};
    // A path that stat cannot reach is not refused here; open then fails and its error gives the
    // reason.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw notRegular(name);
    }
    // O_NONBLOCK keeps open from waiting on a FIFO put in place after the stat, and O_NOCTTY keeps
    // a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw IoError("cannot read " + name + ": " + reason());
    }
    // Checking the open file itself covers a swap between stat and open.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw notRegular(name);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Takes an exclusive lock on fd, waiting until deadline. A file system that cannot lock leaves
// the file unlocked, as it was before locks.
void lockExclusively(int fd, const std::string& name,
                     std::chrono::steady_clock::time_point deadline) {
    // The wait doubles from 1 ms up to a cap of 50 ms (1, 2, 4, 8, 16, 32, then 50 each time)
    // until the deadline.
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EINTR retries like a held lock does; any other error, such as a file system without
        // flock, returns with the file unlocked.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw IoError("cannot convert " + name + " in place: another program has kept it " +
                          "locked for " + std::to_string(kLockWaitSeconds) + " seconds");
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// Whether path still names the file open as fd.
bool isAt(int fd, const std::string& path) {
    // The same device and inode mean the same file; a failed stat on either side counts as no
    // longer there.
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

// Standard input may already be partway through a regular file, so reading, rewinding and the size
// all start at its current offset.
InputFile::InputFile() : fd_(STDIN_FILENO), owned_(false), name_("standard input") {
    struct stat status {};
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && position >= 0) {
        regular_ = true;
        start_ = static_cast<std::uint64_t>(position);
        // A 100-byte file read from offset 30 gives a size of 70; an offset past the end gives 0.
        size_ = static_cast<std::uint64_t>(std::max<off_t>(status.st_size - position, 0));
    }
}

InputFile::InputFile(const std::string& path, const std::string& name)
    : InputFile(openForReading(path, name), name) {}

InputFile::InputFile(int fd, const std::string& name) : fd_(fd), owned_(true), name_(name) {
    struct stat status {};
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
        regular_ = true;
        size_ = static_cast<std::uint64_t>(status.st_size);
    }
}

std::unique_ptr<InputFile> InputFile::openToReplace(const std::string& path,
                                                    const std::string& name) {
    // One deadline covers every attempt, so attempts made after a replacement share the same ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLockWaitSeconds);
    for (;;) {
        // Each attempt opens the path afresh; when a replaced file fails isAt, its InputFile is
        // destroyed at the end of the iteration, closing it and giving up its lock.
        std::unique_ptr<InputFile> input(new InputFile(openRegularFile(path, name), name));
        lockExclusively(input->fd_, name, deadline);
        // Another run that held the lock has put a new file in its place: that one is converted.
        if (isAt(input->fd_, path)) {
            return input;
        }
    }
}

InputFile::~InputFile() {
    if (owned_) {
        ::close(fd_);
    }
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // An interrupted read is tried again; only other errors throw.
        if (errno != EINTR) {
            throw IoError("cannot read " + name_ + ": " + reason());
        }
    }
}

void InputFile::rewind() {
    // start_ is 0 for files opened here and the starting offset for standard input.
    if (::lseek(fd_, static_cast<off_t>(start_), SEEK_SET) < 0) {
        throw IoError("cannot read " + name_ + " again: " + reason());
    }
}

std::optional<std::uint64_t> regularFileSize(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void writeStandardOutput(std::string_view bytes) {
    // A partial write goes on from where it stopped until every byte is out.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw StandardOutputError("cannot write to standard output: " + reason());
        }
        written += static_cast<std::size_t>(done);
    }
}

void closeStandardOutput() {
    // An EINTR from close is not reported as a failure.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR) {
        throw StandardOutputError("cannot write to standard output: " + reason());
    }
}

void writeStandardOutputText(std::string_view utf8) { writeStandardOutput(utf8); }

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void writeStandardError(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes also ends the loop, which would otherwise go round without progress.
        if (done <= 0) {
            return;  // nowhere left to say anything
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

}  // namespace quorrel::cli
