// quorrel-convert's --in-place and -o: what the replaced file keeps, what is refused, and what
// is left after a signal, a full disk or another run on the same file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "quorrel_convert_process.h"

namespace {

namespace fs = std::filesystem;
using quorrel::testing_support::Child;
using quorrel::testing_support::namesIn;
using quorrel::testing_support::Outcome;
using quorrel::testing_support::program;
using quorrel::testing_support::QuorrelConvert;
using quorrel::testing_support::readWholeFile;
using quorrel::testing_support::writeWholeFile;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Whether condition() holds within ten seconds, asked every millisecond.
template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The files that process pid has open, as their /proc entries and the paths they lead to (an
// unnamed or removed file's ends in " (deleted)"). None until it runs quorrel-convert: before,
// it is a copy of the test, with the test's files open.
std::vector<std::pair<fs::path, fs::path>> openFilesOf(pid_t pid) {
    std::vector<std::pair<fs::path, fs::path>> files;
    std::error_code error;
    const fs::path proc = "/proc/" + std::to_string(pid);
    if (fs::read_symlink(proc / "exe", error) != fs::canonical(program())) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(proc / "fd", error)) {
        const fs::path opened = fs::read_symlink(entry.path(), error);
        if (!error) {
            files.emplace_back(entry.path(), opened);
        }
    }
    return files;
}

bool hasOpen(pid_t pid, const fs::path& path) {
    for (const auto& [entry, opened] : openFilesOf(pid)) {
        if (opened == path) {
            return true;
        }
    }
    return false;
}

// Whether process pid has written some bytes to a new file in folder, one that is not target.
bool isWritingNewFile(pid_t pid, const fs::path& folder, const fs::path& target) {
    for (const auto& [entry, opened] : openFilesOf(pid)) {
        std::error_code error;
        if (opened.parent_path() == folder && opened != target && fs::file_size(entry, error) > 0 &&
            !error) {
            return true;
        }
    }
    return false;
}

// An exclusive lock on a file, as another run of quorrel-convert --in-place would hold it.
class HeldLock {
  public:
    explicit HeldLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            throw std::runtime_error("cannot lock " + path.string());
        }
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void release() {
        if (fd_ >= 0) {
            ::close(std::exchange(fd_, -1));
        }
    }

  private:
    int fd_;
};

// How the new file is made: unnamed, where the file system allows it; or under a temporary name,
// as where it does not, which the preloaded library stands for. AddressSanitizer, which wants its
// runtime loaded first, is told to let the library be.
struct Way {
    const char* name;
    std::vector<std::string> environment;
};

std::vector<Way> waysOfMakingTheNewFile() {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return {{"unnamed", {}},
            {"named",
             {"LD_PRELOAD=" QUORREL_REFUSE_UNNAMED_FILES,
              "ASAN_OPTIONS=" + std::string(sanitizer != nullptr ? sanitizer : "") +
                  ":verify_asan_link_order=0"}}};
}

// text written count times.
std::string repeated(std::string_view text, std::size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// A file name of length bytes: hanzi, after as many letters as make up the length, and ".txt".
std::string nameOfLength(std::size_t length) {
    return std::string((length - 4) % 3, 'a') + repeated("字", (length - 4) / 3) + ".txt";
}

// What a shell command printed on standard output, or nothing when it failed.
std::optional<std::string> outputOf(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

bool takesUnnamedFiles(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

TEST_F(QuorrelConvert, ConvertsFilesInPlace) {
    const fs::path sub = dir_ / "in-place";
    fs::create_directory(sub);
    writeWholeFile(sub / "a.txt", "漢字 1");
    writeWholeFile(sub / "b.txt", "\xE6\xBC");  // cut short
    writeWholeFile(sub / "c.txt", "說話\n");
    const Outcome outcome = run("t2s --in-place '" + (sub / "a.txt").string() + "' '" +
                                (sub / "b.txt").string() + "' '" + (sub / "c.txt").string() + "'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quorrel-convert: '" + (sub / "b.txt").string() +
                               "': invalid UTF-8 at byte offset 0\n");
    EXPECT_EQ(readWholeFile(sub / "a.txt"), "汉字 1");
    EXPECT_EQ(readWholeFile(sub / "b.txt"), "\xE6\xBC");
    EXPECT_EQ(readWholeFile(sub / "c.txt"), "说话\n");
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(QuorrelConvert, KeepsPermissionsAndSymbolicLinksInPlace) {
    const fs::path sub = dir_ / "in-place";
    fs::create_directory(sub);
    writeWholeFile(sub / "a.txt", "漢字 1");
    writeWholeFile(sub / "c.txt", "說話\n");
    fs::permissions(sub / "a.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::permissions(sub / "c.txt", fs::perms::owner_all);
    fs::create_symlink("c.txt", sub / "link.txt");
    const Outcome outcome = run("t2s --in-place '" + (sub / "a.txt").string() + "' '" +
                                (sub / "link.txt").string() + "'");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(readWholeFile(sub / "a.txt"), "汉字 1");
    // Through the link: the file it points to is replaced and the link stays.
    EXPECT_EQ(readWholeFile(sub / "c.txt"), "说话\n");
    EXPECT_TRUE(fs::is_symlink(sub / "link.txt"));
    EXPECT_EQ(fs::status(sub / "a.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::status(sub / "c.txt").permissions(), fs::perms::owner_all);
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"a.txt", "c.txt", "link.txt"}));
}

TEST_F(QuorrelConvert, WritesOneResultToAnOutputFileOrNothing) {
    const fs::path sub = dir_ / "output";
    fs::create_directory(sub);
    writeWholeFile(sub / "input.txt", "2021");
    writeWholeFile(sub / "result.txt", "old");
    // A good input replaces the output; the input may be the output itself.
    EXPECT_EQ(
        run("6 -o '" + (sub / "result.txt").string() + "' '" + (sub / "input.txt").string() + "'")
            .status,
        0);
    EXPECT_EQ(readWholeFile(sub / "result.txt"), "贰零贰壹");
    EXPECT_EQ(run("4 --output='" + (sub / "input.txt").string() + "' '" +
                  (sub / "input.txt").string() + "'")
                  .status,
              0);
    EXPECT_EQ(readWholeFile(sub / "input.txt"), "二零二一");
    // Bad input from standard input leaves the output as it was.
    const Outcome bad = run("4 -o '" + (sub / "result.txt").string() + "'", "12\xC0");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "quorrel-convert: standard input: invalid UTF-8 at byte offset 2\n");
    EXPECT_EQ(readWholeFile(sub / "result.txt"), "贰零贰壹");
    // So does an output folder that does not exist.
    const Outcome nowhere = run("4 -o '" + (sub / "none/x.txt").string() + "'", "1");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("cannot write '" + (sub / "none/x.txt").string() + "'"),
              std::string::npos)
        << nowhere.err;
    // And a target that is no regular file is never replaced by one.
    const Outcome folder = run("4 -o '" + sub.string() + "'", "1");
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err,
              "quorrel-convert: cannot write '" + sub.string() + "': not a regular file\n");
    EXPECT_TRUE(fs::is_directory(sub));
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"input.txt", "result.txt"}));
}

TEST_F(QuorrelConvert, LeavesTheFileAsItWasWhenTheDiskIsFull) {
    // A file size limit of 64 KiB stands in for a full disk: the write fails halfway.
    const fs::path sub = dir_ / "full";
    fs::create_directory(sub);
    const std::string original(200000, '5');
    writeWholeFile(sub / "big.txt", original);
    writeWholeFile(sub / "small.txt", "5");
    const std::string command = "ulimit -f 64; '" + program() + "' 4 --in-place '" +
                                (sub / "big.txt").string() + "' '" + (sub / "small.txt").string() +
                                "' 2>'" + (dir_ / "stderr").string() + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(
        readWholeFile(dir_ / "stderr"),
        "quorrel-convert: cannot write '" + (sub / "big.txt").string() + "': File too large\n");
    EXPECT_EQ(readWholeFile(sub / "big.txt"), original);
    EXPECT_EQ(readWholeFile(sub / "small.txt"), "五");
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"big.txt", "small.txt"}));
}

TEST_F(QuorrelConvert, ReplacesFilesWithTheLongestNames) {
    // A temporary name adds to the target's: it is cut short to fit beside any name the file
    // system takes, here up to 255 bytes.
    const fs::path sub = dir_ / "long";
    fs::create_directory(sub);
    for (const std::size_t length : {std::size_t{250}, std::size_t{255}}) {
        const std::string name = nameOfLength(length);
        ASSERT_EQ(name.size(), length);
        SCOPED_TRACE(length);
        const Outcome output = run("4 -o " + quoted(sub / name), "1");
        EXPECT_EQ(output.status, 0) << output.err;
        EXPECT_EQ(readWholeFile(sub / name), "一");
        writeWholeFile(sub / name, "2");
        const Outcome inPlace = run("4 --in-place " + quoted(sub / name));
        EXPECT_EQ(inPlace.status, 0) << inPlace.err;
        EXPECT_EQ(readWholeFile(sub / name), "二");
        EXPECT_EQ(namesIn(sub), std::vector<std::string>{name});
        fs::remove(sub / name);
    }
}

TEST_F(QuorrelConvert, LeavesNoTraceWhenInterrupted) {
    // Every signal that ends a process, sent to a run stopped halfway through a large file: one
    // converted in place, and one written with -o from a pipe, where it waits for more. The
    // target is then the old file or the new one in full, nothing else is left, and standard
    // error says which; SIGKILL alone leaves a temporary file, a named one, made where the file
    // system has no unnamed files. The target's name is as long as a name can be.
    enum class Fate { Caught, Killed, Ignored };
    std::vector<std::pair<int, Fate>> signals;
    for (const int signal :
         {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,  SIGABRT,   SIGBUS,  SIGFPE,
          SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM, SIGTERM,  SIGSTKFLT, SIGXCPU, SIGVTALRM,
          SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMAX}) {
        signals.emplace_back(signal, Fate::Caught);
    }
    signals.emplace_back(SIGKILL, Fate::Killed);
    // Ignored, so that a closed pipe or a file grown too large is reported as a failed write.
    signals.emplace_back(SIGPIPE, Fate::Ignored);
    signals.emplace_back(SIGXFSZ, Fate::Ignored);

    const fs::path sub = dir_ / "interrupted";
    fs::create_directory(sub);
    const fs::path target = sub / nameOfLength(255);
    constexpr std::size_t kLines = std::size_t{1} << 20;  // 7 MiB
    const std::string oldText = repeated("漢字\n", kLines);
    const std::string convertedInPlace = repeated("汉字\n", kLines);
    const std::string piped = repeated("漢", 1 << 18);  // three of the pieces it reads at once
    const std::string convertedPipe = repeated("汉", 1 << 18);
    const auto textOf = [&](const std::string& content) -> std::string {
        return content == oldText            ? "old"
               : content == convertedInPlace ? "converted in place"
               : content == convertedPipe    ? "converted from the pipe"
                                             : std::to_string(content.size()) + " other bytes";
    };
    const std::string leftAsItWas =
        "quorrel-convert: interrupted; " + quoted(target) + " is left as it was\n";
    const std::string writtenInFull =
        "quorrel-convert: interrupted after " + quoted(target) + " was written in full\n";
    writeWholeFile(target, oldText);
    for (const auto& way : waysOfMakingTheNewFile()) {
        const bool unnamed = way.environment.empty() && takesUnnamedFiles(sub);
        if (way.environment.empty() && !unnamed) {
            std::cout << "The file system of " << sub << " has no unnamed files (O_TMPFILE)\n";
        }
        for (const bool inPlace : {true, false}) {
            for (const auto& [signal, fate] : signals) {
                SCOPED_TRACE(std::string(way.name) + (inPlace ? ", in place, " : ", -o, ") +
                             ::strsignal(signal));
                Child child({"t2s", inPlace ? "--in-place" : "-o", target.string()},
                            dir_ / "stderr", way.environment);
                child.write(inPlace ? "" : piped);
                ASSERT_TRUE(eventually([&] { return isWritingNewFile(child.pid(), sub, target); }));
                // In place, the run may have finished before it was stopped; from a pipe it
                // cannot.
                const bool stopped = child.stop();
                ASSERT_TRUE(stopped || inPlace);
                if (stopped) {
                    if (!inPlace) {
                        EXPECT_EQ(namesIn(sub).size(), unnamed ? 1u : 2u);
                    }
                    ::kill(child.pid(), signal);
                    child.resume();
                }
                child.closeInput();
                const int status = child.wait();
                const std::string now = textOf(readWholeFile(target));
                const std::string converted =
                    inPlace ? "converted in place" : "converted from the pipe";
                const std::string err = readWholeFile(dir_ / "stderr");
                std::vector<std::string> names = namesIn(sub);
                if (fate == Fate::Ignored || !stopped) {
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                    EXPECT_EQ(now, converted);
                    EXPECT_EQ(err, "");
                } else {
                    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                    EXPECT_TRUE(now == "old" || (inPlace && now == converted)) << now;
                    EXPECT_EQ(err, fate == Fate::Killed ? ""
                                   : now == "old"       ? leftAsItWas
                                                        : writtenInFull);
                }
                if (fate == Fate::Killed && stopped && !unnamed && now == "old") {
                    ASSERT_EQ(names.size(), 2u);
                    // The target's name, cut at a character to leave room for the rest.
                    EXPECT_TRUE(names[0].starts_with(".aa字字")) << names[0];
                    EXPECT_NE(names[0].find("字.quorrel-"), std::string::npos) << names[0];
                    EXPECT_LE(names[0].size(), 255u);
                    fs::remove(sub / names[0]);
                    names = namesIn(sub);
                }
                EXPECT_EQ(names, std::vector<std::string>{target.filename().string()});
                if (now != "old") {
                    writeWholeFile(target, oldText);
                }
            }
        }
    }
}

TEST_F(QuorrelConvert, KeepsAccessControlListsAndExtendedAttributes) {
    // An access control list that lets another user write. The mode's group bits show its mask:
    // given the mode alone, a new file would let the group write instead.
    const fs::path sub = dir_ / "attributes";
    fs::create_directory(sub);
    const fs::path target = sub / "a.txt";
    writeWholeFile(target, "漢字");
    writeWholeFile(sub / "input.txt", "說話");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string colour = "藍色";
    if (::setxattr(target.c_str(), "user.quorrel.colour", colour.data(), colour.size(), 0) != 0 &&
        errno == ENOTSUP) {
        GTEST_SKIP() << "the file system of " << sub << " has no extended attributes";
    }
    ASSERT_TRUE(outputOf("setfacl -m u:nobody:rw " + quoted(target)));
    const std::optional<std::string> acl = outputOf("getfacl -cp " + quoted(target));
    ASSERT_TRUE(acl);
    ASSERT_NE(acl->find("user:nobody:rw-"), std::string::npos) << *acl;
    const fs::perms mode = fs::status(target).permissions();
    for (const std::string& arguments :
         {"t2s --in-place " + quoted(target),
          "t2s -o " + quoted(target) + " " + quoted(sub / "input.txt")}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outputOf("getfacl -cp " + quoted(target)), acl);
        EXPECT_EQ(fs::status(target).permissions(), mode);
        char value[64];
        const ssize_t size = ::getxattr(target.c_str(), "user.quorrel.colour", value, sizeof value);
        EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0))), colour);
    }
    EXPECT_EQ(readWholeFile(target), "说话");
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"a.txt", "input.txt"}));
}

TEST_F(QuorrelConvert, RefusesAFifoInPlaceAtOnceAndGoesOn) {
    // Opened, a FIFO would wait for a writer, and the files after it would never be reached.
    const fs::path sub = dir_ / "fifo";
    fs::create_directory(sub);
    ASSERT_EQ(::mkfifo((sub / "pipe").c_str(), 0600), 0);
    writeWholeFile(sub / "a.txt", "1");
    const std::string command = "timeout 20 '" + program() + "' 4 --in-place " +
                                quoted(sub / "pipe") + " " + quoted(sub / "a.txt") + " 2>" +
                                quoted(dir_ / "stderr");
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_EQ(readWholeFile(dir_ / "stderr"), "quorrel-convert: cannot convert " +
                                                  quoted(sub / "pipe") +
                                                  " in place: not a regular file\n");
    EXPECT_EQ(readWholeFile(sub / "a.txt"), "一");
    EXPECT_TRUE(fs::is_fifo(sub / "pipe"));
}

TEST_F(QuorrelConvert, WritesThroughADanglingLinkAsTheShellDoes) {
    // The file a link points to is made and the link stays, also through a link to a link.
    const fs::path sub = dir_ / "links";
    fs::create_directory(sub);
    fs::create_symlink("made.txt", sub / "link.txt");
    fs::create_symlink("link.txt", sub / "second.txt");
    fs::create_symlink("loop.txt", sub / "loop.txt");
    const Outcome outcome = run("4 -o " + quoted(sub / "second.txt"), "1");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readWholeFile(sub / "made.txt"), "一");
    EXPECT_TRUE(fs::is_symlink(sub / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(sub / "second.txt"));
    const Outcome loop = run("4 -o " + quoted(sub / "loop.txt"), "1");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err, "quorrel-convert: cannot write " + quoted(sub / "loop.txt") +
                            ": Too many levels of symbolic links\n");
    EXPECT_EQ(namesIn(sub),
              (std::vector<std::string>{"link.txt", "loop.txt", "made.txt", "second.txt"}));
}

TEST_F(QuorrelConvert, RefusesAWriteProtectedOutputButConvertsItInPlace) {
    // -o as the shell's '>': a file its user may not write is refused, though the folder would
    // let it be replaced. --in-place as sed -i: the folder decides. Root may write any file, so
    // as root the runs are made as nobody, with a copy of the program that nobody may run.
    std::string runner;
    fs::path convert = program();
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || ::access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "run as root, and there is no user nobody or no setpriv to run "
                            "quorrel-convert as a user who may not write every file";
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        runner = "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(gid) +
                 " --clear-groups ";
        fs::permissions(dir_,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        convert = dir_ / "quorrel-convert";
        fs::copy_file(program(), convert);
        fs::permissions(convert, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }
    const fs::path sub = dir_ / "protected";
    fs::create_directory(sub);
    fs::permissions(sub, fs::perms::all);
    const fs::path target = sub / "protected.txt";
    writeWholeFile(target, "1");
    writeWholeFile(sub / "input.txt", "2");
    ASSERT_EQ(::chown(target.c_str(), uid, gid), 0);
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(target, readOnly);
    const auto runAs = [&](const std::string& arguments) {
        const std::string command =
            runner + quoted(convert) + " " + arguments + " 2>" + quoted(dir_ / "stderr");
        return Outcome{WEXITSTATUS(std::system(command.c_str())), "",
                       readWholeFile(dir_ / "stderr")};
    };
    const Outcome refused = runAs("4 -o " + quoted(target) + " " + quoted(sub / "input.txt"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "quorrel-convert: cannot write " + quoted(target) + ": Permission denied\n");
    EXPECT_EQ(readWholeFile(target), "1");
    const Outcome inPlace = runAs("4 --in-place " + quoted(target));
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(readWholeFile(target), "一");
    EXPECT_EQ(fs::status(target).permissions(), readOnly);
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"input.txt", "protected.txt"}));
}

TEST_F(QuorrelConvert, TakesTurnsWithAnotherRunInPlace) {
    // Two runs wait for one file's lock. The first to get it replaces the file; the other then
    // holds the lock of a file that has no name any more, and starts again on the new one: both
    // conversions are in the result.
    const fs::path shared = file("shared.txt", "1 漢\n");
    HeldLock held(shared);
    Child script({"t2s", "--in-place", shared.string()}, dir_ / "stderr-1");
    Child digits({"4", "--in-place", shared.string()}, dir_ / "stderr-2");
    ASSERT_TRUE(
        eventually([&] { return hasOpen(script.pid(), shared) && hasOpen(digits.pid(), shared); }));
    held.release();
    EXPECT_EQ(script.wait(), 0);
    EXPECT_EQ(digits.wait(), 0);
    EXPECT_EQ(readWholeFile(dir_ / "stderr-1"), "");
    EXPECT_EQ(readWholeFile(dir_ / "stderr-2"), "");
    EXPECT_EQ(readWholeFile(shared), "一 汉\n");
}

TEST_F(QuorrelConvert, GivesUpOnALockHeldTooLongAndGoesOn) {
    const fs::path sub = dir_ / "locked";
    fs::create_directory(sub);
    writeWholeFile(sub / "a.txt", "1");
    writeWholeFile(sub / "b.txt", "2");
    writeWholeFile(sub / "c.txt", "3");
    const HeldLock held(sub / "b.txt");
    const Outcome outcome = run("4 --in-place " + quoted(sub / "a.txt") + " " +
                                quoted(sub / "b.txt") + " " + quoted(sub / "c.txt"));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "quorrel-convert: cannot convert " + quoted(sub / "b.txt") +
                               " in place: another program has kept it locked for 10 seconds\n");
    EXPECT_EQ(readWholeFile(sub / "a.txt"), "一");
    EXPECT_EQ(readWholeFile(sub / "b.txt"), "2");
    EXPECT_EQ(readWholeFile(sub / "c.txt"), "三");
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(QuorrelConvert, SaysWhichFileWasDoneWhenInterruptedAfterIt) {
    // Interrupted while it waits for the second file's lock, the first already replaced.
    const fs::path sub = dir_ / "late";
    fs::create_directory(sub);
    writeWholeFile(sub / "a.txt", "1");
    writeWholeFile(sub / "b.txt", "2");
    const HeldLock held(sub / "b.txt");
    Child child({"4", "--in-place", (sub / "a.txt").string(), (sub / "b.txt").string()},
                dir_ / "stderr");
    ASSERT_TRUE(eventually([&] { return hasOpen(child.pid(), sub / "b.txt"); }));
    EXPECT_EQ(readWholeFile(sub / "a.txt"), "一");  // replaced before b.txt was opened
    ::kill(child.pid(), SIGINT);
    const int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_EQ(readWholeFile(dir_ / "stderr"), "quorrel-convert: interrupted after " +
                                                  quoted(sub / "a.txt") + " was written in full\n");
    EXPECT_EQ(readWholeFile(sub / "b.txt"), "2");
    EXPECT_EQ(namesIn(sub), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
