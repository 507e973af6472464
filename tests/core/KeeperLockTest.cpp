// The lock that decides which running copy keeps the lists of a data folder.
#include "store/KeeperLock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file is truncated first, so an earlier leftover never shows through.
void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// This process's lock content with another process id and, when given, another host.
std::string ContentOf(long pid, const std::string& host = {}) {
    CKeeperLockHolder own;
    EXPECT_TRUE(ParseKeeperLockContent(KeeperLockContent(), own));
    return std::to_string(pid) + "\nquillet\n" + (host.empty() ? own.host : host) + "\n" +
           (host.empty() ? own.machine : std::string("0123456789abcdef")) + "\n";
}

// Forks a child that exits at once and waits for it, so the returned id belonged to a process that
// has ended.
long DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return long(child);
}

// Moves the file's modification time back, so staleness by age is tested without waiting.
void Age(const fs::path& p, std::chrono::minutes by) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - by);
}

class KeeperLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps test runs from sharing a folder.
        m_dir = fs::temp_directory_path() / ("quillet-lock-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
        m_path = m_dir / "lists.lock";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir, m_path;
};

// What a crash, a full disk, another machine or a user may leave where the lock goes.
struct Leftover {
    const char* name;
    void (*make)(const fs::path& lock);
    // True when TryLock must take the leftover over; false when its holder counts as alive.
    bool stale;
};
void PrintTo(const Leftover& row, std::ostream* os) { *os << row.name; }

const Leftover kLeftovers[] = {
    {"ZeroLength", [](const fs::path& p) { Put(p, ""); }, true},
    {"Garbage", [](const fs::path& p) { Put(p, "\x01\x02 not a lock\n\xFF"); }, true},
    {"Folder",
     [](const fs::path& p) {
         fs::create_directories(p);
         Put(p / "inside", "kept");
     },
     true},
    {"DeadProcessHere", [](const fs::path& p) { Put(p, ContentOf(DeadPid())); }, true},
    // A live process of this machine that does not hold the file's lock is
    // not its writer (its id was handed on).
    {"LiveProcessHereWithoutTheLock", [](const fs::path& p) { Put(p, ContentOf(long(getppid()))); }, true},
    {"OtherMachineNotRefreshed",
     [](const fs::path& p) {
         Put(p, ContentOf(1, "far-away"));
         // Last refreshed one minute past the stale limit, so the holder on the other machine
         // counts as gone.
         Age(p, CKeeperLock::kStaleAfter + std::chrono::minutes(1));
     },
     true},
    {"OtherMachineRefreshed",
     [](const fs::path& p) {
         Put(p, ContentOf(1, "far-away"));
         // Aged only one refresh interval, so the other machine's holder is still taken as alive.
         Age(p, CKeeperLock::kRefreshEvery);
     },
     false},
};

class KeeperLockLeftover : public KeeperLockTest, public ::testing::WithParamInterface<Leftover> {};

TEST_P(KeeperLockLeftover, IsTakenOverOnlyWhenItsHolderCannotBeShownAlive) {
    GetParam().make(m_path);
    CKeeperLock lock(m_path);
    if (!GetParam().stale) {
        EXPECT_EQ(lock.TryLock(), CKeeperLock::Result::HeldByOther);
        // The holder is shown as "process <id> on <host>".
        EXPECT_EQ(lock.Holder(), "process 1 on far-away");
        EXPECT_FALSE(lock.IsHeld());
        return;
    }
    ASSERT_EQ(lock.TryLock(), CKeeperLock::Result::Taken) << lock.Holder();
    // After a takeover the file holds exactly this process's content.
    EXPECT_EQ(Read(m_path), KeeperLockContent());
    // Nothing that was there is deleted: a folder is moved aside with what it holds.
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        if (entry.is_directory()) {
            EXPECT_EQ(Read(entry.path() / "inside"), "kept");
        }
    }
    lock.Unlock();
    // Unlock removes the lock file it owns.
    EXPECT_FALSE(fs::exists(m_path));
}

INSTANTIATE_TEST_SUITE_P(Files, KeeperLockLeftover, ::testing::ValuesIn(kLeftovers),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KeeperLockTest, ALiveHolderKeepsItAndIsNamedUntilItLetsGo) {
    CKeeperLock first(m_path), second(m_path);
    ASSERT_EQ(first.TryLock(), CKeeperLock::Result::Taken);
    // A second lock object in the same process is refused while the first holds the lock.
    EXPECT_EQ(second.TryLock(), CKeeperLock::Result::HeldByOther);
    CKeeperLockHolder own;
    ASSERT_TRUE(ParseKeeperLockContent(KeeperLockContent(), own));
    EXPECT_EQ(second.Holder(), "process " + std::to_string(getpid()) + " on " + own.host);
    EXPECT_TRUE(first.Refresh());
    first.Unlock();
    // Once the first has let go, the second takes the lock.
    EXPECT_EQ(second.TryLock(), CKeeperLock::Result::Taken);
}

TEST_F(KeeperLockTest, AHolderKilledOutrightLeavesALockTheNextCopyTakes) {
    int ready[2];
    // The pipe makes the parent wait until the child has tried the lock.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        CKeeperLock lock(m_path);
        const char answer = lock.TryLock() == CKeeperLock::Result::Taken ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = write(ready[1], &answer, 1);
        // The child holds the lock until it is killed and never unlocks.
        for (;;) pause();
    }
    ASSERT_GT(child, 0);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    CKeeperLock lock(m_path);
    EXPECT_EQ(lock.TryLock(), CKeeperLock::Result::HeldByOther);
    // SIGKILL gives the holder no chance to clean up; the lock file stays behind for the next
    // TryLock to take over.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(lock.TryLock(), CKeeperLock::Result::Taken);
}

TEST_F(KeeperLockTest, AHolderWhoseLockWasTakenOverLearnsItWhenItRefreshes) {
    CKeeperLock first(m_path);
    ASSERT_EQ(first.TryLock(), CKeeperLock::Result::Taken);
    // Another machine judged it stale and took it over.
    fs::remove(m_path);
    Put(m_path, ContentOf(1, "far-away"));
    // Refresh notices that the file is no longer this holder's.
    EXPECT_FALSE(first.Refresh());
    first.Unlock();
    // Unlock leaves alone a file that now belongs to someone else.
    EXPECT_EQ(Read(m_path), ContentOf(1, "far-away")) << "the new holder's file stays";
}

TEST_F(KeeperLockTest, AFolderThatCannotHoldTheFileFails) {
    // A regular file where the folder should be makes creating the lock impossible; TryLock
    // reports Failed, and Holder gives a non-empty explanation.
    Put(m_dir / "blocked", "a file");
    CKeeperLock lock(m_dir / "blocked" / "lists.lock");
    EXPECT_EQ(lock.TryLock(), CKeeperLock::Result::Failed);
    EXPECT_FALSE(lock.Holder().empty());
}

} // namespace
#endif
