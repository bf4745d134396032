// quorrel-convert.exe started by a Windows program, for what only Windows has: wildcards that
// the program expands itself, and Ctrl+C from the console.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"

namespace {

namespace fs = std::filesystem;
using quorrel::testing_support::readWholeFile;
using quorrel::testing_support::writeWholeFile;

std::vector<std::wstring> namesIn(const fs::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().wstring());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// quorrel-convert.exe with a command line as cmd.exe would pass it: standard output and error go
// to files, standard input comes from a pipe.
class Child {
  public:
    Child(const std::wstring& arguments, const fs::path& output, const fs::path& error) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE read = nullptr;
        CreatePipe(&read, &input_, &inherited, 0);
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        const HANDLE out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                       CREATE_ALWAYS, 0, nullptr);
        const HANDLE err = CreateFileW(error.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                       CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = read;
        startup.hStdOutput = out;
        startup.hStdError = err;
        std::wstring commandLine = L"quorrel-convert.exe " + arguments;
        const fs::path program = fs::path(QUORREL_CONVERT_PATH);
        started_ = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, nullptr, &startup, &process_);
        CloseHandle(read);
        CloseHandle(out);
        CloseHandle(err);
    }
    ~Child() {
        closeInput();
        if (started_) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }

    bool started() const { return started_; }
    DWORD id() const { return process_.dwProcessId; }
    void write(const std::string& bytes) {
        DWORD done = 0;
        WriteFile(input_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    }
    void closeInput() {
        if (input_ != nullptr) {
            CloseHandle(input_);
            input_ = nullptr;
        }
    }
    // The exit code, or STILL_ACTIVE after ten seconds.
    DWORD wait() {
        WaitForSingleObject(process_.hProcess, 10000);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

  private:
    HANDLE input_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

class WindowsProcess : public testing::Test {
  protected:
    WindowsProcess() {
        wchar_t temporary[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temporary);
        dir_ = fs::path(temporary) /
               ("quorrel-windows-" + std::to_string(GetCurrentProcessId()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~WindowsProcess() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Runs to the end with empty input; returns the exit code.
    DWORD run(const std::wstring& arguments) {
        Child child(arguments, dir_ / "stdout", dir_ / "stderr");
        EXPECT_TRUE(child.started());
        child.closeInput();
        return child.wait();
    }

    fs::path dir_;
};

TEST_F(WindowsProcess, ExpandsWildcardsInFileNames) {
    const fs::path files = dir_ / "files";
    fs::create_directory(files);
    writeWholeFile(files / "a1.txt", "1");
    writeWholeFile(files / "a2.txt", "2");
    writeWholeFile(files / "b.txt", "3");
    const struct {
        std::wstring arguments;
        DWORD status;
        std::string output;
        std::string error;
    } cases[] = {
        {L"4 \"" + (files / L"a*.txt").wstring() + L"\"", 0, "一二", ""},
        {L"4 " + (files / L"?.txt").wstring() + L" " + (files / L"a?.txt").wstring(), 0, "三一二",
         ""},
        {L"4 " + (files / L"c*.txt").wstring(), 1, "",
         "quorrel-convert: cannot read '" + (files / "c*.txt").string() +
             "': No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.arguments).string());
        EXPECT_EQ(run(c.arguments), c.status);
        EXPECT_EQ(readWholeFile(dir_ / "stdout"), c.output);
        EXPECT_EQ(readWholeFile(dir_ / "stderr"), c.error);
    }
}

TEST_F(WindowsProcess, ReplacesFilesWithTheLongestNames) {
    // 255 bytes of UTF-8, the most a name may have on the Linux file systems under Wine (NTFS
    // takes 255 UTF-16 units): the temporary name beside it must be cut short. Here and not in
    // the process tests, whose Unix-form paths Wine cuts short itself for a file that does not
    // exist yet.
    const fs::path sub = dir_ / "long";
    fs::create_directory(sub);
    std::wstring name = L"aa";
    name.append(83, L'\u5B57');  // 字
    name += L".txt";
    const fs::path target = sub / name;
    ASSERT_EQ(target.filename().u8string().size(), 255u);
    writeWholeFile(sub / "input.txt", "1");
    EXPECT_EQ(run(L"4 -o \"" + target.wstring() + L"\" \"" + (sub / "input.txt").wstring() + L"\""),
              0u);
    EXPECT_EQ(readWholeFile(target), "一");
    writeWholeFile(target, "2");
    EXPECT_EQ(run(L"4 --in-place \"" + target.wstring() + L"\""), 0u);
    EXPECT_EQ(readWholeFile(target), "二");
    EXPECT_EQ(namesIn(sub), (std::vector<std::wstring>{name, L"input.txt"}));
}

TEST_F(WindowsProcess, LeavesNoTraceWhenInterrupted) {
    // A console of the test's own, which the child shares: under Wine a program started without
    // a terminal has a console that passes no Ctrl+C on. The test itself lets the events pass.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE);
    const fs::path sub = dir_ / "interrupted";
    fs::create_directory(sub);
    writeWholeFile(sub / "result.txt", "old");
    Child child(L"4 -o \"" + (sub / "result.txt").wstring() + L"\"", dir_ / "stdout",
                dir_ / "stderr");
    ASSERT_TRUE(child.started());
    child.write("123");
    // The temporary file shows that the conversion has begun; it waits for more input.
    for (int wait = 0; wait < 1000 && namesIn(sub).size() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(namesIn(sub).size(), 2u);
    // Ctrl+C to every process of the console. (Wine does not send Ctrl+Break to them all.)
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    EXPECT_EQ(child.wait(), static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    EXPECT_EQ(readWholeFile(sub / "result.txt"), "old");
    EXPECT_EQ(namesIn(sub), std::vector<std::wstring>{L"result.txt"});
    EXPECT_EQ(readWholeFile(dir_ / "stderr"), "quorrel-convert: interrupted; '" +
                                                  (sub / "result.txt").string() +
                                                  "' is left as it was\n");
}

}  // namespace
