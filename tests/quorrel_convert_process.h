// quorrel-convert run as a user runs it, for the process tests: through a shell with files for
// its streams, or as a child process that the test feeds and signals.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "file_contents.h"
#include "temporary_folder.h"

namespace quorrel::testing_support {

namespace fs = std::filesystem;

// The program under test: this build's, or the one QUORREL_CONVERT names. The Windows build runs
// these tests against quorrel-convert.exe under Wine that way.
inline const std::string& program() {
    static const std::string path = [] {
        const char* other = std::getenv("QUORREL_CONVERT");
        return std::string(other != nullptr && *other != '\0' ? other : QUORREL_CONVERT_PATH);
    }();
    return path;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class QuorrelConvert : public testing::Test {
  protected:
    fs::path file(const std::string& name, const std::string& bytes) {
        writeWholeFile(dir_ / name, bytes);
        return dir_ / name;
    }

    // Runs quorrel-convert with arguments (shell words) and input on standard input.
    Outcome run(const std::string& arguments, const std::string& input = "",
                const std::string& output = "") {
        const fs::path in = file("stdin", input);
        const std::string out = output.empty() ? (dir_ / "stdout").string() : output;
        const std::string command = "'" + program() + "' " + arguments + " <'" + in.string() +
                                    "' >'" + out + "' 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                output.empty() ? readWholeFile(dir_ / "stdout") : "",
                readWholeFile(dir_ / "stderr")};
    }

    quorrel::testing_support::TemporaryFolder folder_{"quorrel-cli"};
    const fs::path& dir_ = folder_.path();
};

// The names in a folder, to see that no temporary file is left behind.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// quorrel-convert started with arguments, its standard input a pipe that the test writes to,
// its standard output thrown away and its standard error to errorPath, or to a terminal whose
// other end is terminal() when errorPath is empty; environment adds NAME=value settings.
class Child {
  public:
    Child(const std::vector<std::string>& arguments, const fs::path& errorPath,
          const std::vector<std::string>& environment = {}) {
        std::signal(SIGPIPE, SIG_IGN);  // the child may end before the test stops writing
        int input[2];
        if (::pipe(input) != 0) {
            throw std::runtime_error("pipe");
        }
        const std::string& path = program();
        pid_ = errorPath.empty() ? ::forkpty(&terminal_, nullptr, nullptr, nullptr) : ::fork();
        if (pid_ == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            if (!errorPath.empty()) {
                const int error = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(error, STDERR_FILENO);
            }
            for (const std::string& setting : environment) {
                ::putenv(const_cast<char*>(setting.c_str()));
            }
            // The tests end it by signals that would otherwise dump its core.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::vector<char*> argv{const_cast<char*>(path.c_str())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        input_ = input[1];
    }
    ~Child() {
        closeInput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (terminal_ >= 0) {
            ::close(terminal_);
        }
    }

    void write(const std::string& bytes) {
        [[maybe_unused]] const ssize_t ignored = ::write(input_, bytes.data(), bytes.size());
    }
    void closeInput() {
        if (input_ >= 0) {
            ::close(std::exchange(input_, -1));
        }
    }
    // What arrived on the terminal within timeoutMs, appended to seen; false at its end.
    bool readTerminal(std::string& seen, int timeoutMs) {
        pollfd ready{terminal_, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t got = ::read(terminal_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;  // the child has closed its side (Linux says EIO)
        }
        seen.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    int wait() {
        if (pid_ > 0) {
            ::waitpid(std::exchange(pid_, -1), &status_, 0);
        }
        return status_;
    }
    // Stops it where it is, until resume(); false when it had ended already (wait() then gives
    // its status, and no signal may go to its number).
    bool stop() {
        ::kill(pid_, SIGSTOP);
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            return true;
        }
        status_ = status;
        pid_ = -1;
        return false;
    }
    void resume() { ::kill(pid_, SIGCONT); }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int status_ = 0;
    int input_ = -1;
    int terminal_ = -1;
};

}  // namespace quorrel::testing_support
