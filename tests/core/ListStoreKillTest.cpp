// A process writing the lists is killed (SIGKILL) at random moments, again
// and again: every start after a kill must find the list it was writing or
// the one before, never a damaged or mixed one, and the next write leaves no
// temporary file behind.
#include "driver/KillDriverList.h"
#include "store/ListStore.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A running driver with its output.
class Driver {
public:
    Driver(const fs::path& folder, std::uint64_t first, bool once) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string folderText = folder.string(), firstText = std::to_string(first);
        std::vector<char*> argv = {const_cast<char*>(QUILLET_STORE_KILL_DRIVER), const_cast<char*>(folderText.c_str()),
                                   const_cast<char*>(firstText.c_str())};
        if (once) argv.push_back(const_cast<char*>("--once"));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, QUILLET_STORE_KILL_DRIVER, &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~Driver() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    bool Started() const { return m_pid > 0; }

    // Reads one complete line; false at the end of the output.
    bool ReadLine(std::string& line) {
        for (;;) {
            const std::size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return true;
            }
            char chunk[256];
            const ssize_t n = read(m_out, chunk, sizeof chunk);
            if (n <= 0) return false;
            m_buffer.append(chunk, std::size_t(n));
        }
    }
    // Kills it and returns the last generation it reported as stored (or `none`).
    std::uint64_t KillAndCollect(std::uint64_t none) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return LastReported(none);
    }
    // Waits for it to end by itself; its exit status.
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::uint64_t LastReported(std::uint64_t none) {
        std::string line;
        while (ReadLine(line)) none = std::stoull(line);
        return none;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

int CountNamesWith(const fs::path& folder, const std::string& part) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
}

TEST(ListStoreKill, AKilledWriterLeavesTheNewOrThePreviousListNeverADamagedOne) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const fs::path folder = fs::temp_directory_path() / ("quillet-kill-" + std::to_string(seed));
    fs::create_directories(folder);

    std::uint64_t stored = 0; // the generation the store holds, 0: none yet
    int killedMidWrite = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Driver driver(folder, stored + 1, false);
        ASSERT_TRUE(driver.Started());
        // The first write of each run completes (it also tidies up after the
        // last kill); then the kill falls anywhere in the writes that follow.
        std::string line;
        ASSERT_TRUE(driver.ReadLine(line));
        std::uint64_t reported = std::stoull(line);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        reported = driver.KillAndCollect(reported);

        const bool midWrite = CountNamesWith(folder, ".tmp.") > 0 || !fs::exists(folder / "List-A.qlist");
        if (midWrite) ++killedMidWrite;

        CListLoad load = CListStore(folder).ReadList("List-A");
        ASSERT_TRUE(load.outcome == CListLoad::Outcome::Restored ||
                    load.outcome == CListLoad::Outcome::RestoredFromBackup)
            << int(load.outcome) << " " << load.reason;
        EXPECT_TRUE(load.keptAside.empty());
        const std::uint64_t generation = KillDriverGeneration(load.phrases);
        ASSERT_TRUE(generation == reported || generation == reported + 1)
            << "found " << generation << ", last reported " << reported;
        ASSERT_TRUE(load.phrases == KillDriverPhrases(generation)) << "generation " << generation << " is damaged";
        ASSERT_TRUE(load.flags == KillDriverFlags(generation));
        stored = generation;
    }

    // One more write that runs to its end: nothing temporary stays behind,
    // and nothing was ever found damaged.
    Driver last(folder, stored + 1, true);
    ASSERT_EQ(last.Wait(), 0);
    EXPECT_EQ(CountNamesWith(folder, ".tmp."), 0);
    EXPECT_EQ(CountNamesWith(folder, ".damaged-"), 0);
    EXPECT_EQ(KillDriverGeneration(CListStore(folder).ReadList("List-A").phrases), stored + 1);
    // The kills must have met writes in progress, or the test proved nothing.
    EXPECT_GT(killedMidWrite, 0);
    RecordProperty("killed_mid_write", killedMidWrite);

    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
#endif
