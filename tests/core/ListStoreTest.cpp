#include "store/ListStore.h"
#include "store/SerialWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class ListStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir = fs::temp_directory_path() / ("quillet-store-" + name + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Write(CListStore& store, const CStringArray& phrases, const std::vector<std::uint8_t>& flags) {
        const CFileResult result = store.WriteList("List-A", EncodeListImage(phrases, flags));
        ASSERT_TRUE(result.ok) << result.reason;
    }

    fs::path m_dir;
};

const CStringArray kOld = {u"old phrase", u"tab\there"};
const std::vector<std::uint8_t> kOldFlags = {1, 0};
const CStringArray kNew = {u"new phrase", u"line\r\nbreak", u"\U0001F600"};
const std::vector<std::uint8_t> kNewFlags = {0, 1, 1};

TEST_F(ListStoreTest, WritesReadBackAndKeepThePreviousAsBackup) {
    CListStore store(m_dir / "not" / "there" / "yet");
    EXPECT_EQ(store.ReadList("List-A").outcome, CListLoad::Outcome::NothingStored);
    EXPECT_FALSE(store.ReadWindowState().has_value());

    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    ASSERT_TRUE(store.WriteWindowState(4).ok);

    CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::Restored);
    EXPECT_EQ(load.phrases, kNew);
    EXPECT_EQ(load.flags, kNewFlags);
    EXPECT_TRUE(load.reason.empty());
    EXPECT_EQ(store.ReadWindowState(), 4);
    EXPECT_EQ(store.ReadList("List-B").outcome, CListLoad::Outcome::NothingStored);

    // The backup holds the previous image.
    fs::remove(store.ListPath("List-A"));
    load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::RestoredFromBackup);
    EXPECT_EQ(load.phrases, kOld);
    EXPECT_EQ(load.flags, kOldFlags);
    EXPECT_TRUE(load.keptAside.empty());
}

struct BadFileCase {
    const char* name;
    std::string (*damage)(std::string bytes);
    const char* reason;
};
void PrintTo(const BadFileCase& row, std::ostream* os) { *os << row.name; }

std::string Cut(std::string b) { return b.substr(0, b.size() / 2); }
std::string Flip(std::string b) {
    b[b.size() - 3] ^= 0x10;
    return b;
}
std::string Future(std::string b) {
    b[8] = 9;
    return b;
}
std::string Empty(std::string) { return {}; }
std::string Foreign(std::string) { return "just some text\n"; }

const BadFileCase kBadFiles[] = {
    {"Truncated", Cut, "the saved file is incomplete"},
    {"BadChecksum", Flip, "the saved file is damaged"},
    {"FutureVersion", Future, "the saved file was written by a newer version of the program"},
    {"EmptyFile", Empty, "the saved file is incomplete"},
    {"ForeignFile", Foreign, "the saved file is not a saved list"},
};

class ListStoreBadFile : public ListStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(ListStoreBadFile, FallsBackToTheBackupAndKeepsTheBadFileAside) {
    CListStore store(m_dir);
    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    const fs::path stored = store.ListPath("List-A");
    const std::string bad = GetParam().damage(Bytes(stored));
    Put(stored, bad);

    CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::RestoredFromBackup);
    EXPECT_EQ(load.phrases, kOld);
    EXPECT_EQ(load.flags, kOldFlags);
    EXPECT_EQ(load.reason, GetParam().reason);
    // The bad file is renamed aside with the date, not deleted, so the next
    // write cannot push it over the good backup.
    ASSERT_EQ(load.keptAside.size(), 1u);
    EXPECT_EQ(Bytes(load.keptAside[0]), bad);
    EXPECT_NE(load.keptAside[0].filename().string().find("List-A.qlist.damaged-20"), std::string::npos);
    EXPECT_FALSE(fs::exists(stored));

    Write(store, kNew, kNewFlags);
    load = store.ReadList("List-A");
    EXPECT_EQ(load.phrases, kNew);
    fs::remove(stored);
    EXPECT_EQ(store.ReadList("List-A").phrases, kOld) << "the good backup survived the next write";
}

TEST_P(ListStoreBadFile, WithBothCopiesBadTheListIsLostAndBothFilesKept) {
    CListStore store(m_dir);
    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    const fs::path stored = store.ListPath("List-A");
    const fs::path backup = CListStore::BackupPath(stored);
    Put(stored, GetParam().damage(Bytes(stored)));
    Put(backup, Flip(Bytes(backup)));

    const CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::Lost);
    EXPECT_TRUE(load.phrases.empty());
    EXPECT_TRUE(load.flags.empty());
    EXPECT_EQ(load.reason, GetParam().reason) << "the reason is the stored file's";
    EXPECT_EQ(load.keptAside.size(), 2u);
    EXPECT_FALSE(fs::exists(stored));
    EXPECT_FALSE(fs::exists(backup));
    // The next start finds nothing stored, and the list can be written again.
    EXPECT_EQ(store.ReadList("List-A").outcome, CListLoad::Outcome::NothingStored);
    Write(store, kNew, kNewFlags);
    EXPECT_EQ(store.ReadList("List-A").phrases, kNew);
}

INSTANTIATE_TEST_SUITE_P(Damage, ListStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListStoreTest, ABadBackupAloneIsLostWithItsOwnReason) {
    CListStore store(m_dir);
    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    fs::remove(store.ListPath("List-A"));
    const fs::path backup = CListStore::BackupPath(store.ListPath("List-A"));
    Put(backup, Cut(Bytes(backup)));
    const CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::Lost);
    EXPECT_EQ(load.reason, "the saved file is incomplete");
    EXPECT_EQ(load.keptAside.size(), 1u);
}

TEST_F(ListStoreTest, AFolderThatCannotBeMadeFailsWithAReasonAndChangesNothing) {
    // A file where the folder should be stops even the super-user.
    Put(m_dir / "blocked", "a file");
    CListStore store(m_dir / "blocked" / "Quillet");
    const CFileResult result = store.WriteList("List-A", EncodeListImage(kNew, kNewFlags));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_FALSE(store.WriteWindowState(1).ok);
    EXPECT_EQ(store.ReadList("List-A").outcome, CListLoad::Outcome::NothingStored);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"blocked"});
}

TEST_F(ListStoreTest, AWindowStateThatIsBadReadsAsNothing) {
    CListStore store(m_dir);
    ASSERT_TRUE(store.WriteWindowState(2).ok);
    const fs::path path = m_dir / CListStore::kWindowStateName;
    Put(path, Flip(Bytes(path)));
    EXPECT_FALSE(store.ReadWindowState().has_value());
    ASSERT_TRUE(store.WriteWindowState(3).ok);
    EXPECT_EQ(store.ReadWindowState(), 3);
}

#ifndef _WIN32
TEST_F(ListStoreTest, TheNextWriteRemovesTemporaryFilesOfDeadProcessesOnly) {
    // A process id that surely names no process any more: a child that ended.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);

    const std::string dead = "List-A.qlist.tmp." + std::to_string(child) + ".1";
    const std::string own = "List-A.qlist.tmp." + std::to_string(getpid()) + ".7";
    const std::string alive = "List-A.qlist.tmp." + std::to_string(getppid()) + ".1";
    const std::string otherList = "List-B.qlist.tmp." + std::to_string(child) + ".1";
    for (const std::string& name : {dead, own, alive, otherList}) Put(m_dir / name, "partial");

    CListStore store(m_dir);
    Write(store, kNew, kNewFlags);
    std::vector<std::string> left = {alive, "List-A.qlist", otherList};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(FileNames(), left);
}
#endif

TEST(SerialWorker, RunsJobsInOrderOneAtATimeAndWaitsForThem) {
    std::vector<int> order;
    std::atomic<int> active{0};
    std::atomic<int> overlap{0};
    {
        CSerialWorker worker;
        EXPECT_TRUE(worker.IsIdle());
        for (int i = 0; i < 50; ++i) {
            worker.Post([&, i] {
                if (active.fetch_add(1) != 0) ++overlap;
                order.push_back(i);
                active.fetch_sub(1);
            });
        }
        worker.WaitIdle();
        EXPECT_TRUE(worker.IsIdle());
        EXPECT_EQ(order.size(), 50u);
        // What is still queued when the worker goes runs before it is gone.
        for (int i = 50; i < 60; ++i) worker.Post([&, i] { order.push_back(i); });
    }
    ASSERT_EQ(order.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(order[std::size_t(i)], i);
    EXPECT_EQ(overlap.load(), 0);
}

} // namespace
