#include "cli/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorrel::cli {
namespace {

std::string reason() { return std::strerror(errno); }

}  // namespace

InputFile::InputFile() : fd_(STDIN_FILENO), owned_(false), name_("standard input") {
    struct stat status {};
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && position >= 0) {
        regular_ = true;
        start_ = static_cast<std::uint64_t>(position);
        size_ = static_cast<std::uint64_t>(std::max<off_t>(status.st_size - position, 0));
    }
}

InputFile::InputFile(const std::string& path, const std::string& name)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true), name_(name) {
    if (fd_ < 0) {
        throw IoError("cannot read " + name_ + ": " + reason());
    }
    struct stat status {};
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
        regular_ = true;
        size_ = static_cast<std::uint64_t>(status.st_size);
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
        if (errno != EINTR) {
            throw IoError("cannot read " + name_ + ": " + reason());
        }
    }
}

void InputFile::rewind() {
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
        if (done <= 0) {
            return;  // nowhere left to say anything
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

}  // namespace quorrel::cli
