// file_io.h on Windows. The C runtime descriptors that file_io.h keeps stand for Win32 handles,
// which are read and written with the Win32 calls, so that no byte changes on the way; file
// names are UTF-8 and opened through the wide calls.
#include "cli/file_io.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/win32/windows_support.h"

namespace quorrel::cli {
namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Why the file at path could not be opened. Windows refuses to open a folder as a file with
// "access denied"; Linux opens it and refuses to read it, and says what it is.
std::string openFailure(const std::wstring& path, DWORD error) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "Is a directory";
    }
    return systemReason(error);
}

bool isConsole(int descriptor) {
    DWORD mode = 0;
    return GetConsoleMode(handleOf(descriptor), &mode) != 0;
}

// Writes UTF-8 text to a console as UTF-16, which it shows right whatever its code page; false
// when the console takes no more. In parts, as a console takes only so much in one call, none
// of them ending inside a surrogate pair.
bool writeConsole(HANDLE console, std::string_view utf8) {
    constexpr std::size_t kLargestPart = 8192;
    const std::wstring text = toWide(utf8);
    std::wstring_view rest = text;
    while (!rest.empty()) {
        std::size_t size = std::min(rest.size(), kLargestPart);
        if (size < rest.size() && IS_HIGH_SURROGATE(rest[size - 1])) {
            --size;
        }
        DWORD done = 0;
        if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(size), &done, nullptr) ||
            done == 0) {
            return false;
        }
        rest.remove_prefix(done);
    }
    return true;
}

}  // namespace

InputFile::InputFile() : fd_(kStandardInput), owned_(false), name_("standard input") {
    const HANDLE handle = handleOf(fd_);
    LARGE_INTEGER position{};
    LARGE_INTEGER size{};
    if (GetFileType(handle) == FILE_TYPE_DISK &&
        SetFilePointerEx(handle, LARGE_INTEGER{}, &position, FILE_CURRENT) &&
        GetFileSizeEx(handle, &size)) {
        regular_ = true;
        start_ = static_cast<std::uint64_t>(position.QuadPart);
        size_ =
            static_cast<std::uint64_t>(std::max<LONGLONG>(size.QuadPart - position.QuadPart, 0));
    }
}

InputFile::InputFile(const std::string& path, const std::string& name)
    : fd_(-1), owned_(true), name_(name) {
    const std::wstring widePath = toWide(path);
    // Others may go on reading, writing, renaming or deleting it, as they may on Linux.
    const HANDLE handle = CreateFileW(widePath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw IoError("cannot read " + name_ + ": " + openFailure(widePath, GetLastError()));
    }
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd_ < 0) {
        CloseHandle(handle);
        throw IoError("cannot read " + name_ + ": " + std::strerror(errno));
    }
    LARGE_INTEGER size{};
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size)) {
        regular_ = true;
        size_ = static_cast<std::uint64_t>(size.QuadPart);
    }
}

// Windows has no FIFO to wait on, and its files are not locked against another run.
std::unique_ptr<InputFile> InputFile::openToReplace(const std::string& path,
                                                    const std::string& name) {
    auto input = std::make_unique<InputFile>(path, name);
    if (!input->isRegularFile()) {
        throw IoError("cannot convert " + name + " in place: not a regular file");
    }
    return input;
}

InputFile::~InputFile() {
    if (owned_ && fd_ >= 0) {
        _close(fd_);
    }
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
    DWORD got = 0;
    if (ReadFile(handleOf(fd_), buffer, static_cast<DWORD>(std::min(size, kLargestTransfer)), &got,
                 nullptr)) {
        return got;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) {
        return 0;  // the writer has closed its end of the pipe: the end of the input
    }
    throw IoError("cannot read " + name_ + ": " + systemReason(error));
}

void InputFile::rewind() {
    LARGE_INTEGER start{};
    start.QuadPart = static_cast<LONGLONG>(start_);
    if (!SetFilePointerEx(handleOf(fd_), start, nullptr, FILE_BEGIN)) {
        throw IoError("cannot read " + name_ + " again: " + systemReason(GetLastError()));
    }
}

std::optional<std::uint64_t> regularFileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

void writeStandardOutput(std::string_view bytes) {
    const HANDLE handle = handleOf(kStandardOutput);
    while (!bytes.empty()) {
        DWORD done = 0;
        if (!WriteFile(handle, bytes.data(),
                       static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer)), &done,
                       nullptr)) {
            throw StandardOutputError("cannot write to standard output: " +
                                      systemReason(GetLastError()));
        }
        bytes.remove_prefix(done);
    }
}

void writeStandardOutputText(std::string_view utf8) {
    if (!isConsole(kStandardOutput)) {
        writeStandardOutput(utf8);
    } else if (!writeConsole(handleOf(kStandardOutput), utf8)) {
        throw StandardOutputError("cannot write to standard output: " +
                                  systemReason(GetLastError()));
    }
}

void closeStandardOutput() {
    if (_close(kStandardOutput) != 0) {
        throw StandardOutputError("cannot write to standard output: " +
                                  std::string(std::strerror(errno)));
    }
}

bool standardErrorIsTerminal() { return isConsole(kStandardError); }

void writeStandardError(std::string_view bytes) {
    const HANDLE handle = handleOf(kStandardError);
    if (isConsole(kStandardError)) {
        // So that a Chinese file name reads right; what the console refuses cannot be said.
        writeConsole(handle, bytes);
        return;
    }
    while (!bytes.empty()) {
        DWORD done = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
            done == 0) {
            return;  // nowhere left to say anything
        }
        bytes.remove_prefix(done);
    }
}

}  // namespace quorrel::cli
