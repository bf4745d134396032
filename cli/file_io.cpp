#include "cli/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/chunked_writer.h"

namespace quorrel::cli {
namespace {

std::string reason() { return std::strerror(errno); }

// Reads until end of file; throws IoError naming what with the reason.
std::string readAll(int fd, const std::string& what) {
    std::string bytes;
    struct stat status {};
    constexpr std::size_t kReadSize = 65536;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        // Room for the whole file and the read that finds its end, so nothing is copied.
        detail::reserveLargeOutput(bytes, static_cast<std::size_t>(status.st_size) + kReadSize);
    }
    std::size_t used = 0;
    for (;;) {
        if (bytes.size() - used < kReadSize) {
            bytes.resize(std::max<std::size_t>(bytes.capacity(), used + kReadSize));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("cannot read " + what + ": " + reason());
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace

std::string readFile(const std::string& path) {
    const std::string what = "'" + path + "'";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw IoError("cannot read " + what + ": " + reason());
    }
    try {
        std::string bytes = readAll(fd, what);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::string readStandardInput() { return readAll(STDIN_FILENO, "standard input"); }

void writeStandardOutput(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("cannot write to standard output: " + reason());
        }
        written += static_cast<std::size_t>(done);
    }
    // Some file systems (NFS) report a failed write only when the file is closed.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR) {
        throw IoError("cannot write to standard output: " + reason());
    }
}

}  // namespace quorrel::cli
