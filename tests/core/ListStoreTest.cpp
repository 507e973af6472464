#include "store/Crc32c.h"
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
#include <sys/resource.h>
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
std::string VersionFlip(std::string b) {
    b[8] = 9;
    return b;
}
std::string Empty(std::string) { return {}; }
std::string Foreign(std::string) { return "just some text\n"; }

const BadFileCase kBadFiles[] = {
    {"Truncated", Cut, "the saved file is incomplete"},
    {"BadChecksum", Flip, "the saved file is damaged"},
    {"VersionFieldFlipped", VersionFlip, "the saved file is damaged"},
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

// A list of `n` entries with the first one highlighted.
CStringArray Entries(int n) {
    CStringArray phrases;
    for (int i = 0; i < n; ++i) phrases.push_back(u"entry number " + CString(std::size_t(i + 1), u'x'));
    return phrases;
}
std::vector<std::uint8_t> FirstFlagged(int n) {
    std::vector<std::uint8_t> flags(std::size_t(n), 0);
    if (n > 0) flags[0] = 1;
    return flags;
}
// The image of `n` entries cut inside entry `wholeBeforeCut` + 1.
std::string CutAfter(int n, int wholeBeforeCut) {
    const std::string bytes = EncodeListImage(Entries(n), FirstFlagged(n)).Header() +
                              EncodeListImage(Entries(n), FirstFlagged(n)).text[0];
    std::size_t at = kListImageHeaderSize;
    for (int i = 0; i < wholeBeforeCut; ++i) at += 1 + std::size_t(13 + i + 1);
    return bytes.substr(0, at + 3);
}

struct CutCase {
    const char* name;
    int stored;       // entries of the file that is cut
    int wholeBeforeCut;
    int backup;       // entries of the backup, -1: none
    CListLoad::Outcome outcome;
    int restored;     // entries that come back
};
void PrintTo(const CutCase& row, std::ostream* os) { *os << row.name; }

class ListStoreCutFile : public ListStoreTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ListStoreCutFile, TheLongerOfTheEntriesBeforeTheCutAndTheBackupComesBack) {
    const CutCase& c = GetParam();
    CListStore store(m_dir);
    if (c.backup >= 0) Write(store, Entries(c.backup), FirstFlagged(c.backup));
    Write(store, Entries(c.stored), FirstFlagged(c.stored));
    const fs::path stored = store.ListPath("List-A");
    const std::string cut = CutAfter(c.stored, c.wholeBeforeCut);
    Put(stored, cut);
    if (c.backup < 0) fs::remove(CListStore::BackupPath(stored));

    const CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, c.outcome);
    EXPECT_EQ(load.reason, "the saved file is incomplete");
    EXPECT_EQ(load.phrases, Entries(c.restored));
    if (c.outcome == CListLoad::Outcome::RestoredFromPart) {
        EXPECT_EQ(load.flags, std::vector<std::uint8_t>(std::size_t(c.restored), 0)) << "the bitmap was cut off";
        EXPECT_EQ(load.declared, std::uint64_t(c.stored));
        EXPECT_EQ(load.backupEntries, c.backup >= 0 ? std::optional<std::size_t>(std::size_t(c.backup)) : std::nullopt);
    }
    // The cut file is kept aside whatever came back.
    ASSERT_EQ(load.keptAside.size(), 1u);
    EXPECT_EQ(Bytes(load.keptAside[0]), cut);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ListStoreCutFile,
    ::testing::Values(CutCase{"MoreBeforeTheCutThanInTheBackup", 6, 4, 3, CListLoad::Outcome::RestoredFromPart, 4},
                      CutCase{"FewerBeforeTheCutThanInTheBackup", 6, 2, 3, CListLoad::Outcome::RestoredFromBackup, 3},
                      CutCase{"AsManyAsInTheBackup", 6, 3, 3, CListLoad::Outcome::RestoredFromBackup, 3},
                      CutCase{"NoBackup", 6, 2, -1, CListLoad::Outcome::RestoredFromPart, 2},
                      CutCase{"CutInsideTheFirstEntryWithoutBackup", 6, 0, -1, CListLoad::Outcome::Lost, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListStoreTest, AMissingFileComesFromTheBackupAndSaysSo) {
    CListStore store(m_dir);
    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    fs::remove(store.ListPath("List-A"));
    const CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::RestoredFromBackup);
    EXPECT_EQ(load.reason, "the saved file is missing");
    EXPECT_EQ(load.backupEntries, kOld.size());
}

// Files that are sound as far as can be told but cannot be used this time.
struct HeldCase {
    const char* name;
    void (*make)(const fs::path& stored);
    const char* reason;
};
void PrintTo(const HeldCase& row, std::ostream* os) { *os << row.name; }

std::string Reseal(std::string b, std::uint32_t version) {
    for (int i = 0; i < 4; ++i) b[std::size_t(8 + i)] = char((version >> (8 * i)) & 0xFF);
    const std::uint32_t crc = Crc32c(b.data(), 44);
    for (int i = 0; i < 4; ++i) b[std::size_t(44 + i)] = char((crc >> (8 * i)) & 0xFF);
    return b;
}

const HeldCase kHeldFiles[] = {
    {"NewerFormat",
     [](const fs::path& stored) {
         std::ifstream in(stored, std::ios::binary);
         const std::string bytes(std::istreambuf_iterator<char>(in), {});
         std::ofstream(stored, std::ios::binary | std::ios::trunc) << Reseal(bytes, 2);
     },
     "the saved file was written by a newer Quillet"},
#ifndef _WIN32
    {"OutOfReach",
     [](const fs::path& stored) {
         // The system will not open it (the super-user is not stopped by a
         // file's rights, but by a link that leads to itself).
         fs::remove(stored);
         fs::create_symlink(stored.filename(), stored);
     },
     "the saved file cannot be read now"},
#endif
};

class ListStoreHeldFile : public ListStoreTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ListStoreHeldFile, StaysInPlaceAndTheListStartsEmptyWithoutTheBackup) {
    CListStore store(m_dir);
    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    const fs::path stored = store.ListPath("List-A");
    GetParam().make(stored);
    const std::vector<std::string> before = FileNames();

    CListLoad load = store.ReadList("List-A");
    EXPECT_EQ(load.outcome, CListLoad::Outcome::Held);
    EXPECT_EQ(load.reason.rfind(GetParam().reason, 0), 0u) << load.reason;
    EXPECT_EQ(load.held, stored);
    EXPECT_TRUE(load.phrases.empty());
    EXPECT_TRUE(load.keptAside.empty());
    EXPECT_EQ(FileNames(), before) << "nothing renamed, nothing written";
    EXPECT_EQ(store.ReadList("List-A").outcome, CListLoad::Outcome::Held) << "and the same the next time";
}

INSTANTIATE_TEST_SUITE_P(Files, ListStoreHeldFile, ::testing::ValuesIn(kHeldFiles),
                         [](const auto& row) { return std::string(row.param.name); });

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
TEST_F(ListStoreTest, AListTooLargeForThisRunsMemoryIsHeldNotDamaged) {
    CListStore store(m_dir);
    CStringArray big(300000, u"a phrase of some thirty characters");
    Write(store, big, {});
    // A child whose address space is kept just above what it has now.
    const pid_t child = fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (4u << 20);
        const rlimit tight{limit, limit};
        setrlimit(RLIMIT_AS, &tight);
        const CListLoad load = store.ReadList("List-A");
        _exit(load.outcome == CListLoad::Outcome::Held &&
                      load.reason == "the saved list is too large for the memory available" && load.keptAside.empty()
                  ? 0
                  : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // With room enough it reads as it was.
    EXPECT_EQ(store.ReadList("List-A").phrases.size(), big.size());
}
#endif

TEST_F(ListStoreTest, AWriteThatKeepsTheBackupReplacesOnlyTheStoredFile) {
    CListStore store(m_dir);
    Write(store, kOld, kOldFlags);
    Write(store, kNew, kNewFlags);
    ASSERT_TRUE(store.WriteList("List-A", EncodeListImage(CStringArray{u"third"}, {0}), CListStore::Backup::Keep).ok);
    EXPECT_EQ(store.ReadList("List-A").phrases, CStringArray{u"third"});
    fs::remove(store.ListPath("List-A"));
    EXPECT_EQ(store.ReadList("List-A").phrases, kOld) << "the backup is still the first list";
}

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

#ifndef _WIN32
TEST_F(ListStoreTest, AtStartTheTemporaryFilesOfEveryStoredNameOfDeadWritersGo) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(getppid());
    const std::vector<std::string> gone = {"List-A.qlist.tmp." + dead + ".1", "List-F.qlist.tmp." + dead + ".12",
                                           std::string(CListStore::kWindowStateName) + ".tmp." + dead + ".3"};
    std::vector<std::string> kept = {"List-B.qlist.tmp." + alive + ".1", "List-C.qlist", "notes.tmp.txt",
                                     "List-D.qlist.tmp.x.1", ".tmp." + dead + ".1"};
    for (const std::string& name : gone) Put(m_dir / name, "partial");
    for (const std::string& name : kept) Put(m_dir / name, "other");

    CListStore(m_dir).RemoveStaleTemporaries();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FileNames(), kept);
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
