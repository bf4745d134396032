#include "app/win32/win32_startup_checks.h"

#include "app/integrity/executable_stamp.h"
#include "app/win32/wide_text.h"

namespace quorrel::app {

Win32StartupChecks::~Win32StartupChecks() {
    if (event_ != nullptr) {
        CloseHandle(event_);
    }
}

bool Win32StartupChecks::claimSingleInstance(std::string_view title) {
    // A name without a prefix lives in the session's namespace: one copy per logon session.
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, wideText(title).c_str());
    const DWORD error = GetLastError();
    if (event == nullptr) {
        return true;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        return false;
    }
    if (event_ != nullptr) {
        CloseHandle(event_);
    }
    event_ = event;  // held until the process ends
    return true;
}

bool Win32StartupChecks::executableIsIntact() {
    const std::optional<std::string> file = readWholeFile(runningExecutablePath());
    return file && hasValidStamp(*file);
}

std::wstring runningExecutablePath() {
    // GetModuleFileNameW cuts a path that does not fit and says so only through its length.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::string> readWholeFile(const std::wstring& path) {
    // The loader keeps the running image open for reading: the file is shared for reading, and
    // for renaming, so that an installer replacing it meanwhile is not refused.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart < (LONGLONG{1} << 31)) {
        std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
        std::size_t done = 0;
        DWORD read = 0;
        while (done < content.size() &&
               ReadFile(file, content.data() + done, static_cast<DWORD>(content.size() - done),
                        &read, nullptr) &&
               read > 0) {
            done += read;
        }
        if (done == content.size()) {
            bytes = std::move(content);
        }
    }
    CloseHandle(file);
    return bytes;
}

}  // namespace quorrel::app
