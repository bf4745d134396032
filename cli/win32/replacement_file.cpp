// replacement_file.h on Windows. The new content goes to a temporary file beside the target,
// is flushed to disk and then replaces the target through ReplaceFileW, which keeps what
// Windows keeps on a file besides its bytes (attributes, access control lists, creation time),
// or through MoveFileExW where there is no target yet or it is open elsewhere; the temporary
// file has the target's hidden and system attributes from the start, which a rename would lose.
// Ctrl+C, Ctrl+Break and the closing of the console window take the place of the signals.
#include "cli/replacement_file.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "cli/file_io.h"
#include "cli/win32/windows_support.h"

namespace quorrel::cli {
namespace {

// What the console's handler needs while a temporary file exists. The handler runs on a thread
// of its own: the lock keeps it from removing a file that commit() is putting in place.
std::mutex gLock;
std::wstring gTemporaryPath;
std::string gInterruptedMessage;
bool gHasTemporary = false;

BOOL WINAPI onConsoleEnding(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    // Held until the process ends, so that the main thread starts no replacement after this.
    gLock.lock();
    if (gHasTemporary) {
        // Opened with FILE_SHARE_DELETE: it goes when the process ends, still open or not.
        DeleteFileW(gTemporaryPath.c_str());
    }
    writeStandardError(gInterruptedMessage);
    // Ends the run as the system ends a console program on Ctrl+C, with the status that tells a
    // caller so.
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

void installConsoleHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { SetConsoleCtrlHandler(onConsoleEnding, TRUE); });
}

// The path in full, with backslashes: Wine's ReplaceFileW finds the target's folder only in that
// form, and the temporary file's folder is then plain to see.
std::wstring fullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size()) {
        return path;
    }
    full.resize(length);
    return full;
}

// The file a symbolic link points to, so that replacing it keeps the link; the path itself
// when it is no link or cannot be followed.
std::wstring resolvedTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length =
        GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    if (length >= resolved.size()) {
        resolved.resize(length);
        length = GetFinalPathNameByHandleW(handle, resolved.data(),
                                           static_cast<DWORD>(resolved.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= resolved.size()) {
        return path;
    }
    resolved.resize(length);
    return resolved;
}

// Whether the path names something that is no regular file: a folder, or a device (NUL, CON).
// A missing file is none of these.
bool isNoRegularFile(const std::wstring& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool regular = GetFileType(handle) == FILE_TYPE_DISK &&
                         GetFileInformationByHandle(handle, &information) &&
                         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    CloseHandle(handle);
    return !regular;
}

// The target's name as far as the temporary name takes it: cut short, so that the temporary
// name fits wherever the target's does. A name may have 255 UTF-16 units on NTFS, and 255 bytes
// on the Linux file systems that Wine writes to: 64 units are at most 192 bytes of UTF-8.
std::wstring temporaryBase(std::wstring base) {
    constexpr std::size_t kLongest = 64;
    if (base.size() > kLongest) {
        base.resize(IS_HIGH_SURROGATE(base[kLongest - 1]) ? kLongest - 1 : kLongest);
    }
    return base;
}

// Six characters that differ from call to call and from process to process.
std::wstring uniqueSuffix() {
    static std::atomic<unsigned> calls{0};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    unsigned long long seed =
        static_cast<unsigned long long>(now.QuadPart) * 6364136223846793005ULL +
        GetCurrentProcessId() * 1442695040888963407ULL + calls++;
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring suffix;
    for (int i = 0; i < 6; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        suffix += kLetters[(seed >> 33) % 36];
    }
    return suffix;
}

// The attributes of the target that its replacement is created with: those that a new file can
// have from the start and that the rename in replace() would lose (Wine's ReplaceFileW loses
// them too). Not read-only, which would keep the new content from being written; not archive,
// which Windows gives every new file.
DWORD attributesToKeep(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const DWORD kept = attributes == INVALID_FILE_ATTRIBUTES
                           ? 0
                           : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

// Puts the temporary file in the target's place; 0, or the reason it could not.
DWORD replace(const std::wstring& temporary, const std::wstring& target) {
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
        return 0;
    }
    // A rename finishes the job when there is no target (yet); when ReplaceFileW got the target
    // out of the way and then could not move the new file in, which still has its temporary
    // name; and when it could not take the target away, which is open elsewhere (the input is,
    // when a file is converted in place) and as it was: a rename needs only that every handle
    // open on the target allows its deletion, as the input's does.
    switch (const DWORD error = GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_SHARING_VIOLATION:
            break;
        default:
            return error;
    }
    if (MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    return GetLastError();
}

}  // namespace

// A read-only target is refused either way: ReplaceFileW and MoveFileExW will not replace one.
ReplacementFile::ReplacementFile(const std::string& target, const std::string& name,
                                 WriteProtection /*protection*/)
    : target_(toUtf8(resolvedTarget(fullPath(toWide(target))))), name_(name) {
    const std::wstring wideTarget = toWide(target_);
    // A device or a folder is never replaced by a file.
    if (isNoRegularFile(wideTarget)) {
        throw IoError("cannot write " + name_ + ": not a regular file");
    }
    installConsoleHandler();
    const DWORD attributes = attributesToKeep(wideTarget);
    const std::size_t start = wideTarget.find_last_of(L'\\') + 1;
    const std::wstring prefix =
        wideTarget.substr(0, start) + L"." + temporaryBase(wideTarget.substr(start)) + L".quorrel-";
    const std::lock_guard lock(gLock);
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; handle == INVALID_HANDLE_VALUE; ++attempt) {
        const std::wstring wide = prefix + uniqueSuffix();
        handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, CREATE_NEW, attributes, nullptr);
        const DWORD error = GetLastError();
        if (handle != INVALID_HANDLE_VALUE) {
            temporary_ = toUtf8(wide);
            gTemporaryPath = wide;
        } else if (attempt == 100 ||
                   (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)) {
            throw IoError("cannot write " + name_ + ": " + systemReason(error));
        }
    }
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd_ < 0) {
        CloseHandle(handle);
        DeleteFileW(gTemporaryPath.c_str());
        throw IoError("cannot write " + name_ + ": " + std::strerror(errno));
    }
    live_ = true;
    gInterruptedMessage = "quorrel-convert: interrupted; " + name_ + " is left as it was\n";
    gHasTemporary = true;
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::write(std::string_view bytes) {
    const HANDLE handle = handleOf(fd_);
    while (!bytes.empty()) {
        DWORD done = 0;
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        if (!WriteFile(handle, bytes.data(), size, &done, nullptr)) {
            throw IoError("cannot write " + name_ + ": " + systemReason(GetLastError()));
        }
        bytes.remove_prefix(done);
    }
}

void ReplacementFile::commit() {
    // On disk before the replacement, so that a crash leaves the old content or the whole new
    // one.
    if (!FlushFileBuffers(handleOf(fd_))) {
        throw IoError("cannot write " + name_ + ": " + systemReason(GetLastError()));
    }
    _close(std::exchange(fd_, -1));
    const std::lock_guard lock(gLock);
    if (const DWORD error = replace(toWide(temporary_), toWide(target_)); error != 0) {
        throw IoError("cannot replace " + name_ + ": " + systemReason(error));
    }
    live_ = false;
    gHasTemporary = false;
    gInterruptedMessage = "quorrel-convert: interrupted after " + name_ + " was written in full\n";
}

void ReplacementFile::discard() {
    const std::lock_guard lock(gLock);
    if (fd_ >= 0) {
        _close(std::exchange(fd_, -1));
    }
    if (live_) {
        DeleteFileW(toWide(temporary_).c_str());
        live_ = false;
        gHasTemporary = false;
    }
}

}  // namespace quorrel::cli
