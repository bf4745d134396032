/*
 * Converts text between UTF-8 and the UTF-16 that Win32 calls take, and turns GetLastError codes
 * into reason text. The codes listed get fixed C-library wording, and any other code gets the
 * system's own message, flattened to one line.
 */
#include "cli/win32/windows_support.h"

#include <algorithm>
#include <climits>

namespace quorrel::cli {

std::wstring toWide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX));
    // One UTF-8 byte never yields more than one UTF-16 unit, so as many units as bytes always
    // suffice. A failed conversion returns 0 and leaves an empty string.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    // Bytes that are no UTF-8 become U+FFFD, which no file name has.
    const int written = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), length);
    wide.resize(static_cast<std::size_t>(written));
    return wide;
}

std::string toUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    // Three bytes per UTF-16 unit always suffice, since a surrogate pair of two units takes four
    // bytes. Capping at INT_MAX / 3 keeps the buffer size within an int.
    const int length = static_cast<int>(std::min<std::size_t>(wide.size(), INT_MAX / 3));
    std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
    const int written = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(),
                                            static_cast<int>(utf8.size()), nullptr, nullptr);
    // Shrinks the buffer to the bytes written: é is one unit, gets 3 bytes and ends as 2.
    utf8.resize(static_cast<std::size_t>(written));
    return utf8;
}

std::string systemReason(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:  // a name Windows cannot have names no file
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return "No such file or directory";
        case ERROR_ACCESS_DENIED:
            return "Permission denied";
        case ERROR_WRITE_PROTECT:
            return "Read-only file system";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "No space left on device";
        case ERROR_FILE_TOO_LARGE:
            return "File too large";
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:  // what a write meets when the reader has closed its end
        case ERROR_PIPE_NOT_CONNECTED:
            return "Broken pipe";
        case ERROR_FILENAME_EXCED_RANGE:
            return "File name too long";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "Cannot allocate memory";
        case ERROR_INVALID_HANDLE:
            return "Bad file descriptor";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return "File exists";
        case ERROR_NOT_SAME_DEVICE:
            return "Invalid cross-device link";
        default:
            break;
    }
    wchar_t* text = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = 0;
    // US English is tried first; language 0 lets FormatMessageW choose a language by its own order
    // when that fails.
    const WORD languages[] = {static_cast<WORD>(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), 0};
    for (const WORD language : languages) {
        // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores into text a pointer to a buffer it
        // allocates, hence the address cast and the LocalFree below.
        length = FormatMessageW(flags, nullptr, error, language, reinterpret_cast<wchar_t*>(&text),
                                0, nullptr);
        if (length != 0) {
            break;
        }
    }
    if (length == 0) {
        return "error " + std::to_string(error);
    }
    std::string reason = toUtf8(std::wstring_view(text, length));
    LocalFree(text);
    // One line, without the sentence's full stop, as the C library words it.
    for (char& c : reason) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    // A message such as "Text.\r\n" becomes "Text.  " in the loop above and "Text" here.
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason;
}

}  // namespace quorrel::cli
