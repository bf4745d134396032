// The single-instance lock and the executable's integrity stamp, on real files and processes.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/integrity/executable_stamp.h"
#include "app/integrity/sha256.h"
#include "app/linux/single_instance_lock.h"
#include "file_contents.h"
#include "temporary_folder.h"

namespace quorrel::app {
namespace {

namespace fs = std::filesystem;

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
    const std::string program =
        "\x7f"
        "ELF some program bytes";
    const std::string stamped = withStamp(program);
    EXPECT_TRUE(stamped.starts_with(program));
    EXPECT_TRUE(hasValidStamp(stamped));
    EXPECT_FALSE(hasValidStamp(program)) << "no stamp at all";
    for (std::size_t i = 0; i < stamped.size(); ++i) {
        std::string damaged = stamped;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        ASSERT_FALSE(hasValidStamp(damaged)) << "byte " << i;
    }
    EXPECT_EQ(withStamp(stamped), stamped) << "stamping again replaces the stamp";
}

TEST(ExecutableStamp, TheBuiltProgramIsStampedAndAFlippedByteShows) {
    std::string program = testing_support::readWholeFile(QUORREL_WINDOW_PATH);
    ASSERT_GT(program.size(), 100000u);
    EXPECT_TRUE(hasValidStamp(program));
    program[program.size() / 2] = static_cast<char>(program[program.size() / 2] ^ 0x40);
    EXPECT_FALSE(hasValidStamp(program));
}

class SingleInstanceLock : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_SESSION_ID", "DISPLAY"}) {
            if (const char* value = getenv(name)) {
                saved_[name] = value;
            }
        }
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("XDG_SESSION_ID", "c7/x", 1);
    }
    void TearDown() override {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_SESSION_ID", "DISPLAY"}) {
            if (saved_.count(name) != 0) {
                setenv(name, saved_[name].c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    // Claims the lock in a child process, which reports and then waits to be killed.
    pid_t holdInChild(const std::string& path) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            const char result = claimLock(path) == LockResult::Claimed ? 'y' : 'n';
            (void)!write(ready[1], &result, 1);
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

    testing_support::TemporaryFolder folder_{"quorrel-lock"};
    const fs::path& dir_ = folder_.path();
    std::map<std::string, std::string> saved_;
};

TEST_F(SingleInstanceLock, LivesInTheRuntimeDirectoryUnderTitleAndSession) {
    ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
    EXPECT_EQ(lockFilePath("Quorrel"), (dir_ / "Quorrel-session-c7_x.lock").string());
    unsetenv("XDG_SESSION_ID");
    setenv("DISPLAY", ":5", 1);
    EXPECT_EQ(lockFilePath("Quorrel"), (dir_ / "Quorrel-display-_5.lock").string());
}

TEST_F(SingleInstanceLock, AvoidsARuntimeDirectoryOthersCanReach) {
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    const std::optional<std::string> path = lockFilePath("Quorrel");
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->starts_with("/tmp/quorrel-" + std::to_string(getuid()) + "/")) << *path;
    struct stat status {};
    ASSERT_EQ(stat(fs::path(*path).parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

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

    if (getuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    const fs::path foreign = dir_ / "foreign.lock";
    std::ofstream(foreign) << "";
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_EQ(claimLock(foreign.string()), LockResult::Unavailable);
}

}  // namespace
}  // namespace quorrel::app
