// What scripts/test-windows asks Windows about the installer, from inside Wine:
//
//   install_probe version FILE     the version resource's texts, one "Name=value" a line, and
//                                  "Icons=N", the number of icons in FILE
//   install_probe wait COMMAND     runs the command line COMMAND (as the uninstall entry gives it)
//                                  and waits until it and every process it started have ended (an
//                                  NSIS uninstaller hands its work to a copy of itself and returns
//                                  at once), Windows' own services aside; exits with the first
//                                  non-zero exit code among them, or 0
//
// Output is UTF-8.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

void print(const std::wstring& text) {
    std::string utf8(text.size() * 3 + 1, '\0');
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr);
    std::fwrite(utf8.data(), 1, static_cast<std::size_t>(size), stdout);
}

int printVersion(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::string data(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, data.data())) {
        print(L"no version resource\n");
        return 1;
    }
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation)) {
        print(L"no translation\n");
        return 1;
    }
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
             translation->codePage);
    for (const wchar_t* name : {L"FileDescription", L"FileVersion", L"ProductName",
                                L"ProductVersion", L"CompanyName", L"LegalCopyright"}) {
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(),
                           reinterpret_cast<void**>(&value), &length) &&
            length > 0) {
            print(std::wstring(name) + L"=" + value + L"\n");
        }
    }
    print(L"Icons=" + std::to_wstring(ExtractIconExW(file, -1, nullptr, nullptr, 0)) + L"\n");
    return 0;
}

// Whether the process runs a program of Windows' own folder. Wine starts the services a program
// asks for (rpcss, plugplay) and its desktop (explorer) as children of that program, where
// Windows would have them running already; they stay, and are no part of what the program does.
// Wine tells a process's program only once it has started.
bool isPartOfWindows(HANDLE process) {
    wchar_t image[MAX_PATH * 2];
    DWORD size = MAX_PATH * 2;
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    return process != nullptr && QueryFullProcessImageNameW(process, 0, image, &size) &&
           length > 0 && size > length && image[length] == L'\\' &&
           CompareStringOrdinal(image, static_cast<int>(length), system, static_cast<int>(length),
                                TRUE) == CSTR_EQUAL;
}

int waitForEveryProcess(std::wstring command) {
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{job, port};
    if (job == nullptr || port == nullptr ||
        !SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association,
                                 sizeof association)) {
        print(L"no job object\n");
        return 125;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &started) ||
        !AssignProcessToJobObject(job, started.hProcess)) {
        print(L"cannot start " + command + L"\n");
        return 125;
    }
    // The processes of the job that are still to end, held open from their start so that their
    // exit codes can be read.
    std::map<DWORD, HANDLE> running{{started.dwProcessId, started.hProcess}};
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    DWORD status = 0;
    const ULONGLONG deadline = GetTickCount64() + 10 * 60 * 1000;
    while (!running.empty()) {
        if (GetTickCount64() > deadline) {
            print(L"still running after ten minutes:");
            for (const auto& [id, process] : running) {
                wchar_t image[MAX_PATH * 2] = L"?";
                DWORD size = MAX_PATH * 2;
                QueryFullProcessImageNameW(process, 0, image, &size);
                print(L" " + std::to_wstring(id) + L" " + image);
            }
            print(L"\n");
            return 124;
        }
        DWORD message = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* value = nullptr;
        const auto id = [&] { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(value)); };
        if (!GetQueuedCompletionStatus(port, &message, &key, &value, 200)) {
            std::erase_if(running, [](const auto& entry) { return isPartOfWindows(entry.second); });
        } else if (message == JOB_OBJECT_MSG_NEW_PROCESS && running.count(id()) == 0) {
            running[id()] = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id());
        } else if ((message == JOB_OBJECT_MSG_EXIT_PROCESS ||
                    message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS) &&
                   running.count(id()) != 0) {
            DWORD code = 0;
            if (running[id()] != nullptr && GetExitCodeProcess(running[id()], &code) &&
                status == 0) {
                status = code;
            }
            running.erase(id());
        }
    }
    return static_cast<int>(status);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc >= 2 ? argv[1] : L"";
    if (command == L"version" && argc == 3) {
        return printVersion(argv[2]);
    }
    if (command == L"wait" && argc == 3) {
        return waitForEveryProcess(argv[2]);
    }
    print(L"usage: install_probe version FILE | install_probe wait COMMAND-LINE\n");
    return 2;
}
