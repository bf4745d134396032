// Input read piece by piece and checked output for quorrel-convert. The POSIX calls behind them
// live in file_io.cpp alone, so that another system's version can sit beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorrel::cli {

// A failed read or write, its message naming the file and giving the system's reason.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failed write to standard output, which ends the run: every later result would go the same
// way.
class StandardOutputError : public IoError {
  public:
    using IoError::IoError;
};

// A file, or standard input, read from where it stands.
class InputFile {
  public:
    // Standard input.
    InputFile();
    // The file at path; throws IoError naming it as name.
    InputFile(const std::string& path, const std::string& name);
    // The file at path, to be replaced by its result. One that is no regular file is refused
    // at once (opening a FIFO would wait for a writer). On Linux it is locked until closed
    // (flock, exclusive), so that runs converting it in place take turns: a run that gets the
    // lock after another has replaced the file starts again on the new one, and one that waits
    // longer than kLockWaitSeconds gives up. Throws IoError naming it as name.
    static std::unique_ptr<InputFile> openToReplace(const std::string& path,
                                                    const std::string& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to size bytes into buffer; 0 only at the end. Throws IoError.
    std::size_t read(char* buffer, std::size_t size);
    // A regular file can be read twice, and its size is known: the bytes from where reading
    // began.
    bool isRegularFile() const { return regular_; }
    std::uint64_t size() const { return size_; }
    // Goes back to where reading began; for regular files only. Throws IoError.
    void rewind();

  private:
    // The open file fd, which it then owns.
    InputFile(int fd, const std::string& name);

    int fd_;
    bool owned_;
    std::string name_;
    bool regular_ = false;
    std::uint64_t start_ = 0;
    std::uint64_t size_ = 0;
};

// How long openToReplace() waits for another run's lock.
inline constexpr int kLockWaitSeconds = 10;

// The size of the regular file at path, or nothing when it is none or cannot be looked at.
std::optional<std::uint64_t> regularFileSize(const std::string& path);

// Writes all of bytes to standard output; throws StandardOutputError.
void writeStandardOutput(std::string_view bytes);
// Writes the program's own words (help, version) to standard output: as UTF-8 bytes, but on a
// Windows console as UTF-16, which it shows right whatever its code page. Throws
// StandardOutputError.
void writeStandardOutputText(std::string_view utf8);
// Closes standard output, which is where some file systems (NFS) report a failed write; throws
// StandardOutputError.
void closeStandardOutput();

bool standardErrorIsTerminal();
// Writes to standard error as it is, unbuffered: the progress line and messages share it.
void writeStandardError(std::string_view bytes);

}  // namespace quorrel::cli
