// The single-instance lock and the executable's integrity stamp, on real files and processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/integrity/executable_stamp.h"
#include "app/integrity/sha256.h"
#include "app/linux/linux_startup_checks.h"
#include "app/linux/single_instance_lock.h"
#include "file_contents.h"
#include "temporary_folder.h"

namespace quorrel::app {
namespace {

namespace fs = std::filesystem;

// Two lowercase hex digits per byte, high nibble first: a byte 0xBA gives "ba", so the 32-byte
// digest becomes the 64 characters the expected strings are written in.
std::string hex(const Sha256Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

TEST(Sha256, MatchesTheStandardsTestVectors) {
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hex(sha256(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // 55, 56 and 64 bytes sit at the edges of the padding.
    EXPECT_EQ(hex(sha256(std::string(56, 'a'))),
              "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
}

TEST(ExecutableStamp, DetectsAnyChangedByte) {
    // The literal is split after \x7f because a hex escape would otherwise take the following E as
    // one more hex digit.
    const std::string program =
        "\x7f"
        "ELF some program bytes";
    const std::string stamped = withStamp(program);
    EXPECT_TRUE(stamped.starts_with(program));
    EXPECT_TRUE(hasValidStamp(stamped));
    EXPECT_FALSE(hasValidStamp(program)) << "no stamp at all";
    // Each copy flips the low bit of one byte, so every position of the program and of the stamp
    // is tried once.
    for (std::size_t i = 0; i < stamped.size(); ++i) {
        std::string damaged = stamped;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        ASSERT_FALSE(hasValidStamp(damaged)) << "byte " << i;
    }
    // Stamping a stamped text must give it back unchanged, so withStamp recognises a stamp already
    // at the end and replaces it rather than appending a second.
    EXPECT_EQ(withStamp(stamped), stamped) << "stamping again replaces the stamp";
}

// Checks the window program as built; the size floor makes sure a real executable was read, and
// flipping bit 0x40 of the middle byte must then fail the check.
TEST(ExecutableStamp, TheBuiltProgramIsStampedAndAFlippedByteShows) {
    std::string program = testing_support::readWholeFile(QUORREL_WINDOW_PATH);
    ASSERT_GT(program.size(), 100000u);
    EXPECT_TRUE(hasValidStamp(program));
    program[program.size() / 2] = static_cast<char>(program[program.size() / 2] ^ 0x40);
    EXPECT_FALSE(hasValidStamp(program));
}

// Each test points XDG_RUNTIME_DIR at a fresh folder and sets a session id; the display variables
// are saved too, as several tests change them.
class SingleInstanceLock : public testing::Test {
  protected:
    // TearDown restores or unsets only these names, so a test that sets any other variable leaves
    // it set for later tests.
    static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "XDG_SESSION_ID", "DISPLAY",
                                                 "WAYLAND_DISPLAY"};

    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* value = getenv(name)) {
                saved_[name] = value;
            }
        }
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        // The slash in "c7/x" cannot stay in a file name; the lock path test expects it as "c7_x".
        setenv("XDG_SESSION_ID", "c7/x", 1);
    }
    // A variable with no value before SetUp is unset again rather than left at the test's value.
    void TearDown() override {
        for (const char* name : kVariables) {
            if (saved_.count(name) != 0) {
                setenv(name, saved_[name].c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    // Claims the lock in a child process, which reports and then waits to be killed.
    pid_t holdInChild(const std::string& path) {
        // One byte from child to parent makes the parent wait until the child has tried the lock;
        // without it the parent's own claim could run first and win.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            const char result = claimLock(path) == LockResult::Claimed ? 'y' : 'n';
            (void)!write(ready[1], &result, 1);
            // The child sleeps holding the lock until the test kills it; _exit skips atexit
            // handlers and stream flushing inherited from the test process if pause ever returns.
            pause();
            _exit(0);
        }
        char result = 0;
        EXPECT_EQ(read(ready[0], &result, 1), 1);
        EXPECT_EQ(result, 'y');
        close(ready[0]);
        close(ready[1]);
        return child;
    }

    // What run writes to standard error (file descriptor 2).
    std::string standardErrorOf(const std::function<void()>& run) {
        const fs::path file = dir_ / "stderr.txt";
        // Flushing before and after keeps buffered stderr text on the right side of the switch;
        // replacing descriptor 2 itself catches output written to the descriptor directly, not
        // only through stderr.
        std::fflush(stderr);
        const int saved = dup(2);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        dup2(fd, 2);
        close(fd);
        run();
        std::fflush(stderr);
        // The saved duplicate puts the original standard error back and is then closed; the file
        // is read only after that.
        dup2(saved, 2);
        close(saved);
        return testing_support::readWholeFile(file);
    }

    testing_support::TemporaryFolder folder_{"quorrel-lock"};
    const fs::path& dir_ = folder_.path();
    std::map<std::string, std::string> saved_;
};

// Mode 0700 keeps the runtime folder private, which the next test shows is needed; with no session
// id, DISPLAY ":5" gives "display-_5", its colon replaced like the slash.
TEST_F(SingleInstanceLock, LivesInTheRuntimeDirectoryUnderTitleAndSession) {
    ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
    EXPECT_EQ(lockFilePath("Quorrel"), (dir_ / "Quorrel-session-c7_x.lock").string());
    unsetenv("XDG_SESSION_ID");
    setenv("DISPLAY", ":5", 1);
    EXPECT_EQ(lockFilePath("Quorrel"), (dir_ / "Quorrel-display-_5.lock").string());
}

// With the runtime folder readable by others, the lock moves to a per-user folder under /tmp named
// by the uid, which must have mode 0700.
TEST_F(SingleInstanceLock, AvoidsARuntimeDirectoryOthersCanReach) {
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    const std::optional<std::string> path = lockFilePath("Quorrel");
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->starts_with("/tmp/quorrel-" + std::to_string(getuid()) + "/")) << *path;
    struct stat status {};
    ASSERT_EQ(stat(fs::path(*path).parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Both claims during the child's life report HeldByAnother, so a failed claim leaves the lock
// alone; after SIGKILL, with no chance to clean up, the next claim succeeds and the file has mode
// 0600.
TEST_F(SingleInstanceLock, IsHeldUntilItsHolderDiesEvenByKill) {
    const std::string path = (dir_ / "Quorrel-test.lock").string();
    const pid_t holder = holdInChild(path);
    EXPECT_EQ(claimLock(path), LockResult::HeldByAnother);
    EXPECT_EQ(claimLock(path), LockResult::HeldByAnother);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(claimLock(path), LockResult::Claimed);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A symbolic link to an existing file and a directory under the lock's name both give Unavailable;
// the file owned by uid 65534 needs root to make.
TEST_F(SingleInstanceLock, NeverFollowsOrTrustsAPlantedFile) {
    const fs::path target = dir_ / "elsewhere";
    std::ofstream(target) << "";
    const fs::path link = dir_ / "link.lock";
    fs::create_symlink(target, link);
    EXPECT_EQ(claimLock(link.string()), LockResult::Unavailable);

    // Something else under the lock's name: the lock cannot be had, and the program runs.
    const fs::path directory = dir_ / "directory.lock";
    fs::create_directory(directory);
    EXPECT_EQ(claimLock(directory.string()), LockResult::Unavailable);

    // GTEST_SKIP returns from the test here, after the checks above have run.
    if (getuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    const fs::path foreign = dir_ / "foreign.lock";
    std::ofstream(foreign) << "";
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_EQ(claimLock(foreign.string()), LockResult::Unavailable);
}

// Names for one display must map to one string: local hosts (unix, localhost in any case, the
// unix/ and local/ prefixes) give a bare ":N", other hosts are lowercased, the screen and leading
// zeros of the number go, and names that do not parse as host:number, such as ":x", ":93.x" or
// "wayland-0", come back as given.
TEST(CanonicalXDisplay, NamesEachDisplayOneWay) {
    const std::pair<const char*, const char*> cases[] = {
        {":93", ":93"},
        {":93.0", ":93"},
        {":93.1", ":93"},  // another screen of the same display is the same session
        {"unix:93", ":93"},
        {"unix:93.0", ":93"},
        {"localhost:93", ":93"},
        {"LocalHost:93.2", ":93"},
        {"unix/:93", ":93"},
        {"local/anyhost:93", ":93"},
        {":093", ":93"},
        {":0", ":0"},
        {":00.0", ":0"},
        {"host.example:93.0", "host.example:93"},
        {"Host.Example:93", "host.example:93"},
        {"tcp/host.example:93", "host.example:93"},
        {"::1:93.0", "::1:93"},  // an IPv6 host: the last colon ends it
        {"wayland-0", "wayland-0"},
        {":x", ":x"},
        {":93.x", ":93.x"},
        {"", ""},
    };
    for (const auto& [name, canonical] : cases) {
        EXPECT_EQ(canonicalXDisplay(name), canonical) << name;
    }
}

// A session id wins over both displays; without one, the canonical DISPLAY names the lock with ':'
// as '_', so ":93", ":93.0", "unix:93" and "localhost:93.1" share a lock; an empty DISPLAY falls
// to WAYLAND_DISPLAY, and with none of the three the name is "default".
TEST_F(SingleInstanceLock, KeysTheSessionByCanonicalDisplay) {
    struct KeyCase {
        const char* session;
        const char* display;
        const char* wayland;
        const char* lockFile;
    };
    const KeyCase cases[] = {
        {"c7", ":93.0", "wayland-0", "Quorrel-session-c7.lock"},
        {nullptr, ":93", nullptr, "Quorrel-display-_93.lock"},
        {nullptr, ":93.0", nullptr, "Quorrel-display-_93.lock"},
        {nullptr, "unix:93", "wayland-0", "Quorrel-display-_93.lock"},
        {nullptr, "localhost:93.1", nullptr, "Quorrel-display-_93.lock"},
        {nullptr, "remote:93", nullptr, "Quorrel-display-remote_93.lock"},
        {nullptr, nullptr, "wayland-0", "Quorrel-wayland-wayland-0.lock"},
        {nullptr, "", "wayland-1", "Quorrel-wayland-wayland-1.lock"},
        {nullptr, nullptr, nullptr, "Quorrel-default.lock"},
    };
    // A null in the table unsets the variable, so no value leaks from one case into the next.
    const auto setOrUnset = [](const char* name, const char* value) {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const KeyCase& c : cases) {
        setOrUnset("XDG_SESSION_ID", c.session);
        setOrUnset("DISPLAY", c.display);
        setOrUnset("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(lockFilePath("Quorrel"), (dir_ / c.lockFile).string())
            << (c.display ? c.display : "no DISPLAY") << ", "
            << (c.wayland ? c.wayland : "no WAYLAND_DISPLAY");
    }
}

// Each case breaks $XDG_RUNTIME_DIR one way and plants something wrong at the fallback folder; the
// program must still run, with one warning line naming both reasons.
TEST_F(SingleInstanceLock, WithNoPrivateDirectoryRunsAndSaysWhy) {
    const fs::path fallback = dir_ / ("quorrel-" + std::to_string(getuid()));
    const fs::path privateElsewhere = dir_ / "elsewhere";
    fs::create_directory(privateElsewhere);
    ASSERT_EQ(chmod(privateElsewhere.c_str(), 0700), 0);
    struct NoDirectoryCase {
        const char* runtimeDir;  // null: unset
        std::function<void()> plantFallback;
        const char* runtimeReason;
        const char* fallbackReason;
    };
    // Runtime reasons in order: unset, relative, missing, open to others; fallback reasons: a
    // plain file, a symbolic link (refused though its target is private), a folder with mode 0750,
    // and none in the last case.
    const NoDirectoryCase cases[] = {
        {nullptr, [&] { std::ofstream(fallback) << ""; }, "is not set", "is not a directory"},
        {"relative/dir", [&] { fs::create_directory_symlink(privateElsewhere, fallback); },
         "is not an absolute path", "is a symbolic link"},
        {"/nonexistent-quorrel-runtime",
         [&] {
             fs::create_directory(fallback);
             chmod(fallback.c_str(), 0750);
         },
         "cannot be read", "is open to other users"},
        {"/tmp", [] {}, "is open to other users", nullptr},
    };
    for (const NoDirectoryCase& c : cases) {
        SCOPED_TRACE(c.runtimeReason);
        // remove_all clears what the previous case planted, removing a symbolic link itself and
        // leaving privateElsewhere in place.
        fs::remove_all(fallback);
        c.plantFallback();
        c.runtimeDir != nullptr ? setenv("XDG_RUNTIME_DIR", c.runtimeDir, 1)
                                : unsetenv("XDG_RUNTIME_DIR");
        // The second argument is the folder the fallback is made in, so the fallback sits under
        // the test's folder and not under /tmp.
        const GuardOutcome outcome = guardSingleInstance("Quorrel", dir_.string());
        EXPECT_TRUE(outcome.mayRun);
        if (c.fallbackReason == nullptr) {
            // A private fallback directory made in time is a working guard: no warning.
            EXPECT_FALSE(outcome.warning) << *outcome.warning;
            continue;
        }
        ASSERT_TRUE(outcome.warning);
        EXPECT_TRUE(outcome.warning->starts_with("single-instance guard off: "))
            << *outcome.warning;
        EXPECT_NE(outcome.warning->find(std::string("$XDG_RUNTIME_DIR ") + c.runtimeReason),
                  std::string::npos)
            << *outcome.warning;
        EXPECT_NE(outcome.warning->find(fallback.string() + " " + c.fallbackReason),
                  std::string::npos)
            << *outcome.warning;
        EXPECT_EQ(outcome.warning->find('\n'), std::string::npos);
    }
}

// The folder is private by mode, so the refusal rests on its owner alone; lockFilePath then gives
// no path and puts both reasons in problem, which the guard's warning repeats.
TEST_F(SingleInstanceLock, FallbackDirectoryOfAnotherUserIsRefusedWithAWarning) {
    if (getuid() != 0) {
        GTEST_SKIP() << "giving a directory to another user needs root";
    }
    const fs::path fallback = dir_ / ("quorrel-" + std::to_string(getuid()));
    fs::create_directory(fallback);
    ASSERT_EQ(chmod(fallback.c_str(), 0700), 0);
    ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
    unsetenv("XDG_RUNTIME_DIR");
    std::string problem;
    EXPECT_FALSE(lockFilePath("Quorrel", &problem, dir_.string()));
    EXPECT_EQ(problem, "no private directory for the lock ($XDG_RUNTIME_DIR is not set; " +
                           fallback.string() + " belongs to another user)");
    const GuardOutcome outcome = guardSingleInstance("Quorrel", dir_.string());
    EXPECT_TRUE(outcome.mayRun);
    ASSERT_TRUE(outcome.warning);
    EXPECT_NE(outcome.warning->find(problem), std::string::npos) << *outcome.warning;
}

// Each planted object is removed before the next; claimLock must name the path and what is there,
// and the guard must still allow the run and carry that text in its warning.
TEST_F(SingleInstanceLock, SomethingElseAtTheLockPathRunsAndSaysWhat) {
    const std::string path = *lockFilePath("Quorrel");
    const fs::path target = dir_ / "elsewhere";
    std::ofstream(target) << "";
    struct PlantedCase {
        const char* reason;
        std::function<void()> plant;
    };
    // A FIFO is neither a directory nor a link, so it reaches the general reason; an ASSERT inside
    // the lambda returns only from the lambda.
    const PlantedCase cases[] = {
        {"is a directory", [&] { fs::create_directory(path); }},
        {"is a symbolic link", [&] { fs::create_symlink(target, path); }},
        {"is not a regular file", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(path);
        c.plant();
        std::string problem;
        EXPECT_EQ(claimLock(path, &problem), LockResult::Unavailable);
        EXPECT_EQ(problem, path + " " + c.reason);
        const GuardOutcome outcome = guardSingleInstance("Quorrel");
        EXPECT_TRUE(outcome.mayRun);
        ASSERT_TRUE(outcome.warning);
        EXPECT_NE(outcome.warning->find(problem), std::string::npos) << *outcome.warning;
    }
}

// A lock held by the child is the guard working: the run is refused without a warning, and once
// the holder dies the claim succeeds, also silently.
TEST_F(SingleInstanceLock, AWorkingGuardSaysNothing) {
    const std::string path = *lockFilePath("Quorrel");
    const pid_t holder = holdInChild(path);
    const GuardOutcome held = guardSingleInstance("Quorrel");
    EXPECT_FALSE(held.mayRun);
    EXPECT_FALSE(held.warning);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    const GuardOutcome claimed = guardSingleInstance("Quorrel");
    EXPECT_TRUE(claimed.mayRun);
    EXPECT_FALSE(claimed.warning);
}

TEST_F(SingleInstanceLock, StartUpPrintsTheWarningAsOneLineAndRuns) {
    // claimSingleInstance prints any warning itself and returns only whether to run; a clean claim
    // must print nothing.
    LinuxStartupChecks checks;
    bool mayRun = false;
    EXPECT_EQ(standardErrorOf([&] { mayRun = checks.claimSingleInstance("Quorrel"); }), "");
    EXPECT_TRUE(mayRun);

    // Something planted at the lock path (of another title, as this process holds the first).
    fs::create_directory(*lockFilePath("Quorrel2"));
    mayRun = false;
    const std::string printed =
        standardErrorOf([&] { mayRun = checks.claimSingleInstance("Quorrel2"); });
    EXPECT_TRUE(mayRun);
    // lockFilePath is called again after the claim, so it must give the same path each time for
    // the same title and environment.
    EXPECT_EQ(printed, "quorrel: single-instance guard off: " + *lockFilePath("Quorrel2") +
                           " is a directory; another copy may run beside this\n");
}

}  // namespace
}  // namespace quorrel::app
