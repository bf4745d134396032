// quorrel-convert.exe started by a Windows program, for what only Windows has: wildcards that
// the program expands itself, /?, the help's examples in cmd.exe, the console's UTF-16, hidden
// files replaced in place, and Ctrl+C from the console.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

std::string utf8(const std::wstring& text) {
    const std::u8string bytes = fs::path(text).u8string();
    return {bytes.begin(), bytes.end()};
}
std::wstring wide(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end())).wstring();
}

// A console of the test's own, tall enough for the help, which a child started without files
// shares: under Wine a program started without a terminal has a console that shows nothing and
// passes no Ctrl+C on.
void useOwnConsole() {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    ASSERT_TRUE(SetConsoleScreenBufferSize(GetStdHandle(STD_OUTPUT_HANDLE), COORD{100, 500}));
}

// What the console shows down to its cursor, a line for each row, without trailing blanks.
std::wstring consoleScreen() {
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::wstring screen;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()),
                                    COORD{0, row}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        screen += line + L'\n';
    }
    return screen;
}

// A program with a command line as cmd.exe would pass it: quorrel-convert.exe unless another is
// named. Standard output and error go to files, standard input comes from a pipe; or, with no
// files named, all three are the console that the child shares with the test.
class Child {
  public:
    Child(const std::wstring& arguments, const fs::path& output, const fs::path& error)
        : Child(fs::path(QUORREL_CONVERT_PATH), L"quorrel-convert.exe " + arguments, output, error,
                {}) {}
    Child(const fs::path& program, std::wstring commandLine, const fs::path& output,
          const fs::path& error, const fs::path& directory) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        HANDLE read = nullptr;
        HANDLE out = nullptr;
        HANDLE err = nullptr;
        if (!output.empty()) {
            CreatePipe(&read, &input_, &inherited, 0);
            SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
            out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, 0, nullptr);
            err = CreateFileW(error.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, 0, nullptr);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = read;
            startup.hStdOutput = out;
            startup.hStdError = err;
        }
        started_ = CreateProcessW(
            program.empty() ? nullptr : program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
            0, nullptr, directory.empty() ? nullptr : directory.c_str(), &startup, &process_);
        for (const HANDLE handle : {read, out, err}) {
            if (handle != nullptr) {
                CloseHandle(handle);
            }
        }
    }
    ~Child() {
        closeInput();
        if (started_) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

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

TEST_F(WindowsProcess, ExpandsWildcardsOnlyInFileNames) {
    writeWholeFile(dir_ / "x1.txt", "old");
    writeWholeFile(dir_ / "input.txt", "1");
    // An option's value is taken as typed: there is no file by that name to write.
    EXPECT_EQ(run(L"4 -o \"" + (dir_ / L"x?.txt").wstring() + L"\" \"" +
                  (dir_ / L"input.txt").wstring() + L"\""),
              1u);
    EXPECT_EQ(readWholeFile(dir_ / "x1.txt"), "old");
    EXPECT_NE(readWholeFile(dir_ / "stderr").find("x?.txt'"), std::string::npos)
        << readWholeFile(dir_ / "stderr");
    // "/?" asks for help wherever it stands, and never names the files of a drive's root.
    for (const wchar_t* arguments : {L"/?", L"t2s /?", L"-h"}) {
        SCOPED_TRACE(utf8(arguments));
        EXPECT_EQ(run(arguments), 0u);
        EXPECT_TRUE(readWholeFile(dir_ / "stdout").starts_with("Usage: quorrel-convert MODE"));
        EXPECT_EQ(readWholeFile(dir_ / "stderr"), "");
    }
}

// The examples the help gives, each run by cmd.exe in a folder with the files they name.
TEST_F(WindowsProcess, HelpExamplesRunInTheCommandPrompt) {
    ASSERT_EQ(run(L"--help"), 0u);
    std::istringstream help(readWholeFile(dir_ / "stdout"));
    std::vector<std::string> examples;
    bool inExamples = false;
    for (std::string line; std::getline(help, line);) {
        if (line.starts_with("Examples")) {
            inExamples = true;
        } else if (inExamples && line.empty()) {
            break;
        } else if (inExamples) {
            examples.push_back(line.substr(line.find_first_not_of(' ')));
        }
    }
    ASSERT_GE(examples.size(), 3u);
    const fs::path work = dir_ / "examples";
    fs::create_directory(work);
    writeWholeFile(work / "old.txt", "漢字");
    writeWholeFile(work / "chapter1.txt", "汉字");
    writeWholeFile(work / "chapter2.txt", "后来");
    writeWholeFile(work / "names.txt", "\xD6\xD0\xB9\xFA");  // 中国 in code page 936
    writeWholeFile(work / "numbers.txt", "2021");
    const std::wstring program = fs::absolute(QUORREL_CONVERT_PATH).make_preferred().wstring();
    const std::string name = "quorrel-convert ";
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        ASSERT_TRUE(example.starts_with(name));
        // cmd.exe /s /c "COMMAND" runs COMMAND as typed at its prompt.
        Child child(
            {},
            L"cmd.exe /s /c \"\"" + program + L"\" " + wide(example.substr(name.size())) + L"\"",
            dir_ / "stdout", dir_ / "stderr", work);
        ASSERT_TRUE(child.started());
        child.closeInput();
        EXPECT_EQ(child.wait(), 0u);
        EXPECT_EQ(readWholeFile(dir_ / "stderr"), "");
    }
    EXPECT_EQ(readWholeFile(work / "new.txt"), "汉字");
    EXPECT_EQ(readWholeFile(work / "chapter1.txt"), "漢字");
    EXPECT_EQ(readWholeFile(work / "chapter2.txt"), "後來");
    EXPECT_EQ(readWholeFile(work / "names-pinyin.txt"), "zhong guo ");
}

TEST_F(WindowsProcess, SpeaksToTheConsoleInUtf16WhateverItsCodePage) {
    useOwnConsole();
    // A code page without Chinese, where UTF-8 or GBK bytes would show as Latin letters.
    ASSERT_TRUE(SetConsoleOutputCP(437));
    const fs::path program(QUORREL_CONVERT_PATH);
    for (const auto& [arguments, status] : {std::pair{L"--help", 0u}, std::pair{L"繁體", 2u}}) {
        Child child(program, std::wstring(L"quorrel-convert.exe ") + arguments, {}, {}, {});
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(), status);
    }
    const std::wstring screen = consoleScreen();
    EXPECT_NE(screen.find(L"漢字 -> 汉字"), std::wstring::npos) << utf8(screen);
    EXPECT_NE(screen.find(L"quorrel-convert: unknown MODE '繁體'"), std::wstring::npos)
        << utf8(screen);
}

// Replacing a file keeps what Windows keeps on it besides its bytes, whichever way the new
// content is put in place.
TEST_F(WindowsProcess, KeepsAReplacedFileHidden) {
    const fs::path target = dir_ / "hidden.txt";
    const fs::path input = dir_ / "input.txt";
    writeWholeFile(input, "2");
    const std::wstring quotedTarget = L"\"" + target.wstring() + L"\"";
    for (const std::wstring& arguments :
         {L"4 --in-place " + quotedTarget,
          L"4 -o " + quotedTarget + L" \"" + input.wstring() + L"\""}) {
        SCOPED_TRACE(utf8(arguments));
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        writeWholeFile(target, "1");
        constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        ASSERT_TRUE(SetFileAttributesW(target.c_str(), kKept));
        EXPECT_EQ(run(arguments), 0u);
        EXPECT_EQ(readWholeFile(dir_ / "stderr"), "");
        EXPECT_NE(readWholeFile(target), "1");
        EXPECT_EQ(GetFileAttributesW(target.c_str()) & kKept, kKept);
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
    // The test itself lets the events pass.
    useOwnConsole();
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
