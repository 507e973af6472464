// The kept lists come back on a worker after the window shows: a list being
// restored is greyed and takes no command, the others are used meanwhile,
// and neither a save nor the exit touches its file until it is back.
#include "MainDialogFixture.h"

#include "app/ListAutoSave.h"
#include "store/ListStore.h"

#include "QtStrings.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds the read of one list until the test lets it go.
class RestoreGate {
public:
    explicit RestoreGate(int held) : m_held(held) {}
    void operator()(int index) {
        if (index != m_held) return;
        std::unique_lock lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool Reached() {
        std::lock_guard lock(m_mutex);
        return m_reached;
    }

private:
    int m_held;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
};

class ListRestoreBackgroundTest : public MainDialogTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_folder = fs::path(m_data.path().toStdString()) / "Quillet";
        // List-A (held back by the gate) and List-C are kept; the window
        // shows List-C, which comes back first.
        Store(0, {u"red shoes", u"blue shoes", u"green shoes"}, {0, 1, 0});
        Store(2, {u"cheap boots"}, {1});
        ASSERT_TRUE(CListStore(m_folder).WriteWindowState(2).ok);
        m_keptA = Bytes(ListFile(0));
        beforeCreate = [this](CRecordingQuilletDlg& window) {
            window.SetListStoreFolder(m_folder);
            window.SetRestoreGate([this](int index) { m_gate(index); });
        };
        MainDialogTest::SetUp();
        // The window is up while List-A's read waits.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_gate.Reached(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg->IsListRestoring(2); }, 10000));
    }
    void TearDown() override {
        m_gate.Open();
        MainDialogTest::TearDown();
    }
    void Store(int i, const CStringArray& phrases, const std::vector<std::uint8_t>& flags) {
        ASSERT_TRUE(CListStore(m_folder).WriteList("List-" + std::string(1, char('A' + i)),
                                                   EncodeListImage(phrases, flags)).ok);
    }
    fs::path ListFile(int i) const { return m_folder / ("List-" + std::string(1, char('A' + i)) + ".qlist"); }
    bool WaitRestored() {
        m_gate.Open();
        return QTest::qWaitFor([this] { return !dlg->IsListRestoring(0); }, 10000);
    }

    QTemporaryDir m_data;
    fs::path m_folder;
    std::string m_keptA;
    RestoreGate m_gate{0};
};

TEST_F(ListRestoreBackgroundTest, TheWindowShowsAtOnceAndEachListComesBackOnItsOwn) {
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 2);
    // List-A waits, greyed, with a note; List-C is back already.
    EXPECT_TRUE(dlg->IsListRestoring(0));
    EXPECT_TRUE(dlg->KeywordList(0).IsShowingPassState());
    EXPECT_FALSE(dlg->KeywordList(0).viewport()->findChildren<QWidget*>().isEmpty()) << "no note over the list";
    EXPECT_FALSE(dlg->KeywordList(2).IsShowingPassState());
    EXPECT_EQ(dlg->KeywordList(2).Phrases(), CStringArray{u"cheap boots"});
    EXPECT_EQ(dlg->KeywordList(2).GetSelectedCount(), 1);

    ASSERT_TRUE(WaitRestored());
    EXPECT_FALSE(dlg->KeywordList(0).IsShowingPassState());
    EXPECT_EQ(dlg->KeywordList(0).Phrases(), (CStringArray{u"red shoes", u"blue shoes", u"green shoes"}));
    EXPECT_EQ(dlg->KeywordList(0).Model().HighlightFlags(), (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), 3);
    // What came back from its own file is not written again.
    QTest::qWait(50);
    EXPECT_TRUE(dlg->ListAutoSave()->IsIdle());
    EXPECT_FALSE(fs::exists(CListStore::BackupPath(ListFile(0))));
    EXPECT_TRUE(seam->ShownMessages().empty());
}

struct BlockedCommand {
    const char* name;
    int tab; // the current list when the command comes
    void (*run)(CRecordingQuilletDlg& window);
};
void PrintTo(const BlockedCommand& row, std::ostream* os) { *os << row.name; }

class ListRestoreBlockedTest : public ListRestoreBackgroundTest,
                               public ::testing::WithParamInterface<BlockedCommand> {};

// Every way a command reaches a list being restored is refused with a word,
// and leaves that list alone.
TEST_P(ListRestoreBlockedTest, ACommandThatMayReachTheListBeingRestoredWaitsForIt) {
    dlg->TabControl()->setCurrentIndex(GetParam().tab);
    GetParam().run(*dlg);
    QApplication::processEvents();
    ASSERT_EQ(seam->ShownMessages().size(), 1u);
    EXPECT_NE(seam->ShownMessages()[0].text.find(u"List-A"), CString::npos)
        << ToQString(seam->ShownMessages()[0].text).toStdString();
    EXPECT_TRUE(dlg->IsListRestoring(0));
    EXPECT_TRUE(seam->ShownDialogTitles().empty()) << "no dialog opened";

    ASSERT_TRUE(WaitRestored());
    EXPECT_EQ(dlg->KeywordList(0).Phrases(), (CStringArray{u"red shoes", u"blue shoes", u"green shoes"}));
    EXPECT_EQ(dlg->KeywordList(2).Phrases(), CStringArray{u"cheap boots"});
}

using W = CRecordingQuilletDlg;
INSTANTIATE_TEST_SUITE_P(
    Commands, ListRestoreBlockedTest,
    ::testing::Values(BlockedCommand{"DeleteAll", 0, [](W& w) { w.OnCommand(ID_DELETE_ALL); }},
                      BlockedCommand{"AddDemoKeywords", 0, [](W& w) { w.OnCommand(ID_ADD_DEMO_KEYWORDS); }},
                      BlockedCommand{"Paste", 0, [](W& w) { w.OnCommand(ID_LIST_PASTE); }},
                      BlockedCommand{"SortMenu", 0, [](W& w) { w.OnCommand(ID_SORT_ASCENDING); }},
                      BlockedCommand{"Undo", 0, [](W& w) { w.RunUndoStep(true); }},
                      BlockedCommand{"Drop", 0, [](W& w) { w.DropOnList(0, {}, QStringLiteral("dropped")); }},
                      // From another list, with a dialog that may choose List-A.
                      BlockedCommand{"CombineListsFromListC", 2, [](W& w) { w.OnCommand(ID_MULTIPLY_COMBINELISTS); }},
                      BlockedCommand{"WordFrequenciesFromListC", 2,
                                     [](W& w) { w.OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES); }},
                      BlockedCommand{"ExportToListFromListC", 2, [](W& w) { w.OnCommand(ID_EXPORT_ALL_LIST); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListRestoreBackgroundTest, TheOtherListsWorkMeanwhile) {
    dlg->TabControl()->setCurrentIndex(1);
    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    EXPECT_GT(dlg->KeywordList(1).GetItemCount(), 0);
    dlg->TabControl()->setCurrentIndex(2);
    seam->QueueMessageBoxAnswer(IDYES);
    dlg->OnCommand(ID_DELETE_ALL);
    EXPECT_EQ(dlg->KeywordList(2).GetItemCount(), 0);
    dlg->RunUndoStep(true);
    EXPECT_EQ(dlg->KeywordList(2).Phrases(), CStringArray{u"cheap boots"});
    // Only Delete All's own question: nothing was refused.
    EXPECT_EQ(seam->ShownMessages().size(), 1u);
    EXPECT_TRUE(dlg->IsListRestoring(0));
}

TEST_F(ListRestoreBackgroundTest, NeitherASaveNorTheExitTouchesTheFileOfAListBeingRestored) {
    dlg->SaveListsNow();
    EXPECT_EQ(Bytes(ListFile(0)), m_keptA);
    // The window ends while List-A is still being read.
    Click(IDOK);
    ASSERT_TRUE(dlg->IsEnded());
    dlg->SaveListsNow(false);
    m_gate.Open();
    dlg.reset();
    EXPECT_EQ(Bytes(ListFile(0)), m_keptA);
    EXPECT_FALSE(fs::exists(CListStore::BackupPath(ListFile(0))));
    // And the next start has it all.
    OpenDialog();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg->IsListRestoring(0); }, 10000));
    EXPECT_EQ(dlg->KeywordList(0).Phrases(), (CStringArray{u"red shoes", u"blue shoes", u"green shoes"}));
}

TEST_F(ListRestoreBackgroundTest, FilesNamedAtStartWaitForTheKeptListsAndGoIntoAnEmptyOne) {
    // A second window on the same folder would not be the keeper: this one
    // is given a file the way a second start hands it over.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("new.txt"));
    std::ofstream(path.toStdString()) << "new entry\n";
    dlg->ReceiveFiles({path});
    QTest::qWait(300);
    EXPECT_EQ(dlg->KeywordList(1).GetItemCount(), 0) << "opened before the kept lists were back";
    ASSERT_TRUE(WaitRestored());
    ASSERT_TRUE(QTest::qWaitFor([this] { return dlg->KeywordList(1).GetItemCount() == 1; }, 5000));
    EXPECT_EQ(dlg->KeywordList(1).Phrases(), CStringArray{u"new entry"});
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), 3);
}

} // namespace
