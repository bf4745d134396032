// The start-up checks on Windows: the named event guard, the executable's stamp, and the exit
// codes of quorrel.exe itself, started as separate processes.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/integrity/executable_stamp.h"
#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"
#include "app/win32/win32_startup_checks.h"
#include "win32_test_support.h"

namespace quorrel::app {
namespace {

using namespace testing_support;

// QUORREL_EXE_PATH is a narrow string, widened for the wide Windows calls that start and read the
// program.
std::wstring programPath() { return wideText(QUORREL_EXE_PATH); }

// A program started here; killed if it still runs when the test ends.
class Process {
  public:
    explicit Process(const std::wstring& path) {
        // The path is quoted so that a path with spaces stays one argument; the command line is a
        // writable string because CreateProcessW may change the buffer it is given.
        std::wstring commandLine = L"\"" + path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // When the start fails, started_ stays false and the destructor closes no handles.
        started_ = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &info_) != 0;
    }
    ~Process() {
        if (started_) {
            // A zero timeout only polls: a process that has already ended is left alone, and one
            // still running is killed with code 99. The second wait lets it end before its handles
            // are closed.
            if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(info_.hProcess, 99);
                WaitForSingleObject(info_.hProcess, 10000);
            }
            CloseHandle(info_.hThread);
            CloseHandle(info_.hProcess);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return info_.dwProcessId; }
    bool running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    // The exit code once the process has ended; none if it is still running after timeout.
    std::optional<DWORD> exitCode(DWORD timeoutMilliseconds = 20000) const {
        // A timeout or a failed wait both give no code, so a hung program fails the comparison
        // instead of reporting a stale code.
        if (WaitForSingleObject(info_.hProcess, timeoutMilliseconds) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

  private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

HWND mainWindowOf(const Process& process) {
    const std::vector<HWND> windows = visibleWindowsOf(process.id(), MainWindow::kClassName);
    // A refused copy keeps its window hidden, so it has no visible window and this gives nullptr.
    return windows.empty() ? nullptr : windows.front();
}

bool writeWholeFile(const std::wstring& path, const std::string& bytes) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    // Success needs both a successful call and every byte written; the handle is closed either
    // way.
    const bool done =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(file);
    return done;
}

TEST(NamedEventGuard, OneHolderPerNameInTheSessionUntilItLetsGo) {
    // The process id in the name keeps test runs that happen at the same time from sharing one
    // guard.
    const std::string name = "QuorrelTest-" + std::to_string(GetCurrentProcessId());
    {
        // first and second are destroyed at the closing brace, which releases their claims before
        // third tries.
        Win32StartupChecks first;
        EXPECT_TRUE(first.claimSingleInstance(name));
        Win32StartupChecks second;
        EXPECT_FALSE(second.claimSingleInstance(name));
        EXPECT_FALSE(second.claimSingleInstance(name)) << "still held";
        // The name is the whole name: no prefix, no other title's guard.
        EXPECT_TRUE(second.claimSingleInstance(name + "-other"));
        // Opening the event by name, for SYNCHRONIZE access only, shows that the guard is a named
        // event and not some other object.
        const HANDLE seen = OpenEventW(SYNCHRONIZE, FALSE, wideText(name).c_str());
        EXPECT_NE(seen, nullptr) << "an event of that name in the session's namespace";
        CloseHandle(seen);
    }
    Win32StartupChecks third;
    EXPECT_TRUE(third.claimSingleInstance(name)) << "free once its holder let go";
}

TEST(NamedEventGuard, ANameHeldByAnotherKindOfObjectLetsTheProgramRun) {
    const std::string name = "QuorrelTest-mutex-" + std::to_string(GetCurrentProcessId());
    // With a mutex already holding the name, an event of that name cannot be created, and the
    // claim must still succeed.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, wideText(name).c_str());
    ASSERT_NE(mutex, nullptr);
    Win32StartupChecks checks;
    EXPECT_TRUE(checks.claimSingleInstance(name));
    // The mutex is closed only after the check, so the name stays taken throughout.
    CloseHandle(mutex);
}

TEST(ExecutableStamp, TheBuiltProgramIsStampedAndAFlippedByteShows) {
    std::optional<std::string> program = readWholeFile(programPath());
    ASSERT_TRUE(program);
    ASSERT_GT(program->size(), 100000u);
    EXPECT_TRUE(hasValidStamp(*program));
    char& middle = (*program)[program->size() / 2];
    // XOR with 0x40 always changes the byte; for example, 0x41 becomes 0x01.
    middle = static_cast<char>(middle ^ 0x40);
    EXPECT_FALSE(hasValidStamp(*program));
}

TEST(ExecutableStamp, TheRunningExecutableIsReadAndChecked) {
    const std::wstring path = runningExecutablePath();
    EXPECT_TRUE(path.ends_with(L"quorrel_win32_startup_tests.exe")) << testing::PrintToString(path);
    Win32StartupChecks checks;
    EXPECT_TRUE(checks.executableIsIntact()) << "the build stamps this test too";
    // A file that does not exist gives nullopt, not an empty string.
    EXPECT_EQ(readWholeFile(path + L".missing"), std::nullopt);
}

TEST(QuorrelExe, ASecondCopyIsRefusedWithItsBoxAndBothEndWithZero) {
    Process first(programPath());
    ASSERT_TRUE(first.started());
    // waitFor polls the condition, and the window is looked up again afterwards because the lambda
    // keeps no result.
    ASSERT_TRUE(waitFor([&] { return mainWindowOf(first) != nullptr; }));
    const HWND window = mainWindowOf(first);
    EXPECT_EQ(windowText(window), L"Quorrel");

    Process second(programPath());
    ASSERT_TRUE(second.started());
    HWND refusal = nullptr;
    // The assignment inside the lambda keeps the dialog that was found, and the lambda's result is
    // true once the handle is not null.
    ASSERT_TRUE(waitFor([&] { return (refusal = findDialog(second.id(), L"禁止重复运行")); }));
    EXPECT_EQ(messageBoxText(refusal), L"您已经运行了一个相同的程序!");
    // The refusal box has no owner window, since the refused copy shows none.
    EXPECT_EQ(GetWindow(refusal, GW_OWNER), nullptr);
    EXPECT_EQ(mainWindowOf(second), nullptr) << "the refused copy shows no window";
    pressOk(refusal);
    EXPECT_EQ(second.exitCode(), 0u);

    EXPECT_TRUE(first.running());
    EXPECT_TRUE(IsWindowVisible(window));
    // Closed as its close box closes it.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(first.exitCode(), 0u);
}

TEST(QuorrelExe, ACopyWithOneByteChangedShowsItsBoxAndEndsWithOne) {
    std::optional<std::string> program = readWholeFile(programPath());
    ASSERT_TRUE(program);
    // A byte of the DOS stub's message: the program still loads, and its stamp no longer fits.
    const std::size_t message = program->find("DOS mode");
    ASSERT_NE(message, std::string::npos);
    (*program)[message] = 'd';
    wchar_t folder[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring path = folder + std::wstring(L"quorrel-damaged-") +
                              std::to_wstring(GetCurrentProcessId()) + L".exe";
    ASSERT_TRUE(writeWholeFile(path, *program));
    {
        Process damaged(path);
        ASSERT_TRUE(damaged.started());
        HWND box = nullptr;
        ASSERT_TRUE(waitFor([&] { return (box = findDialog(damaged.id(), L"程序文件校验失败")); }));
        EXPECT_EQ(messageBoxText(box), L"程序文件已损坏或被改动，无法运行。请重新安装 Quorrel。");
        EXPECT_EQ(mainWindowOf(damaged), nullptr);
        pressOk(box);
        EXPECT_EQ(damaged.exitCode(), 1u);
    }
    // The copy is deleted only after the Process scope has ended and the process is gone, because
    // a running executable's file cannot be deleted.
    DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace quorrel::app
