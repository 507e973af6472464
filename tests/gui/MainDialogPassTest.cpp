// Long passes through the real main window: they run off the GUI thread, so
// the window keeps painting while they work, and Cancel in their progress
// dialog leaves a sort, an import or an add exactly as the list was before
// (phrases, highlight and undo history).
#include "MainDialogFixture.h"

#include "commands/CommandStep.h"
#include "commands/PassRunner.h"
#include "common/ProgressDlg.h"
#include "controls/HeaderCtrlEx.h"
#include "dialogs/AddWordsDlg.h"

#include "QtStrings.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// Big enough that each pass below runs for many polls of the GUI thread.
constexpr int kBigListSize = 1'000'000;

CStringArray BigList(int n) {
    CStringArray out;
    out.reserve(std::size_t(n));
    // Unsorted, with duplicates: every phrase appears about twice.
    for (int i = 0; i < n; ++i) {
        const std::string number = std::to_string((long long)i * 7919 % (n / 2 + 1));
        out.push_back(u"kw " + CString(number.begin(), number.end()) + u" shoes");
    }
    return out;
}

// Clicks Cancel in the progress dialog as soon as one shows.
class CProgressCanceller : public QObject {
public:
    CProgressCanceller() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = dynamic_cast<CProgressDlg*>(w);
                if (!progress || !progress->isVisible()) continue;
                if (QWidget* cancel = progress->GetDlgItem(IDCANCEL)) {
                    QMetaObject::invokeMethod(cancel, "click");
                    ++m_clicks;
                    m_timer.stop();
                }
            }
        });
        m_timer.start(2);
    }
    int Clicks() const { return m_clicks; }

private:
    QTimer m_timer;
    int m_clicks = 0;
};

// Counts the paints of a list while a pass owns it, with the rows it showed.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(CInputKeywordList& list) : m_list(list) {
        list.viewport()->installEventFilter(this);
        // A repaint asked for every few milliseconds, as a window being
        // uncovered or resized would ask.
        connect(&m_timer, &QTimer::timeout, this, [this] { m_list.viewport()->update(); });
        m_timer.start(5);
    }
    ~CPaintCounter() override { m_list.viewport()->removeEventFilter(this); }
    int DuringPass() const { return m_duringPass; }
    int ShowingPassState() const { return m_showingPassState; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_list.Model().IsOwnedByPass()) {
            ++m_duringPass;
            if (m_list.IsShowingPassState()) ++m_showingPassState;
        }
        return false;
    }

private:
    CInputKeywordList& m_list;
    QTimer m_timer;
    int m_duringPass = 0;
    int m_showingPassState = 0;
};

struct ListState {
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
    CString undoText;
    bool operator==(const ListState&) const = default;
};

class MainDialogPassTest : public MainDialogTest {
public:
    ListState State(int index) {
        const CKeywordListModel& m = dlg->KeywordList(index).Model();
        return {m.Phrases().ToArray(), m.HighlightFlags(), UndoEntryText(m)};
    }
    void ClickKeywordsHeader(int index) {
        CXTHeaderCtrlEx* header = dlg->KeywordList(index).GetHeaderCtrl();
        const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(MainDialogPassTest, TheWindowKeepsPaintingWhileDuplicatesAreRemoved) {
    Fill(0, BigList(kBigListSize), 3);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    seam->QueueMessageBoxAnswer(IDOK);
    CPaintCounter paints(dlg->KeywordList(0));
    dlg->OnCommand(ID_DELETE_DUPLICATES);

    EXPECT_GE(paints.DuringPass(), 2);
    // Every one of those paints drew the rows from before, not the list being changed.
    EXPECT_EQ(paints.ShowingPassState(), paints.DuringPass());
    EXPECT_FALSE(dlg->KeywordList(0).IsShowingPassState());
    const CKeywordListModel& model = dlg->KeywordList(0).Model();
    EXPECT_EQ(model.GetItemCount(), kBigListSize / 2 + 1);
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), kBigListSize / 2 + 1);
    EXPECT_EQ(UndoEntryText(model), CString(u"Undo Duplicate Entries"));
    ASSERT_EQ(seam->ShownMessages().size(), 1u);
}

struct CancelCase {
    const char* name;
    std::function<void(MainDialogPassTest&, CQuilletDlg&, ModalSeam&, const QString& folder)> run;
};

TEST_F(MainDialogPassTest, CancelLeavesTheListAndItsHistoryAsTheyWere) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<CancelCase> cases = {
        {"header click sort", [](MainDialogPassTest& t, CQuilletDlg&, ModalSeam&, const QString&) { t.ClickKeywordsHeader(0); }},
        {"sort command", [](MainDialogPassTest&, CQuilletDlg& d, ModalSeam&, const QString&) { d.OnCommand(ID_SORT_ASCENDING); }},
        {"duplicate removal",
         [](MainDialogPassTest&, CQuilletDlg& d, ModalSeam&, const QString&) { d.OnCommand(ID_DELETE_DUPLICATES); }},
        {"multiply phrase match",
         [](MainDialogPassTest&, CQuilletDlg& d, ModalSeam&, const QString&) { d.OnCommand(ID_MULTIPLY_PHRASEMATCH); }},
        {"multiply exact match",
         [](MainDialogPassTest&, CQuilletDlg& d, ModalSeam&, const QString&) { d.OnCommand(ID_MULTIPLY_EXACTMATCH); }},
        {"import",
         [](MainDialogPassTest&, CQuilletDlg& d, ModalSeam& modal, const QString& dir) {
             const QString path = QDir(dir).filePath(QStringLiteral("big.txt"));
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             QByteArray bytes;
             bytes.reserve(32 * kBigListSize);
             for (int i = 0; i < 2 * kBigListSize; ++i) bytes.append("imported ").append(QByteArray::number(i)).append("\r\n");
             file.write(bytes);
             file.close();
             modal.QueueFilePath(ToCString(path));
             d.OnImportButton();
         }},
        {"add keywords",
         [](MainDialogPassTest&, CQuilletDlg& d, ModalSeam& modal, const QString&) {
             CString text;
             text.reserve(16 * std::size_t(kBigListSize));
             for (int i = 0; i < kBigListSize; ++i) {
                 const std::string number = std::to_string(i);
                 text.append(u"added ").append(number.begin(), number.end()).append(u"\n");
             }
             modal.QueueDialog(DialogScript().SetText(IDC_ADD_WORDS_TEXT, text).Check(IDC_ADD_WORDS_APPEND).Press(IDOK));
             d.OnCommand(ID_ADD_KEYWORDS);
         }},
    };
    Fill(0, BigList(kBigListSize), 0);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    CKeywordListModel& model = dlg->KeywordList(0).Model();
    model.SetSelectedRange(10, 20, true);
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ListState before = State(0);
        CProgressCanceller canceller;
        c.run(*this, *dlg, ModalSeam::Instance(), folder.path());
        EXPECT_EQ(canceller.Clicks(), 1);
        EXPECT_TRUE(State(0) == before);
        // No sort arrow or shaded column over rows that were never sorted.
        EXPECT_EQ(dlg->KeywordList(0).GetSortColumn(), -1);
        EXPECT_EQ(dlg->KeywordList(0).GetHeaderCtrl()->GetSortedColumn(), -1);
        EXPECT_EQ(State(0).undoText, CString(u"Undo"));
        EXPECT_FALSE(dlg->KeywordList(0).IsShowingPassState());
        // Nothing was said about a pass that was called off.
        EXPECT_TRUE(seam->ShownMessages().empty());
    }
}

// Undo and redo of a big step run as passes: the view shows the rows from
// before, greyed, while the step is applied, and the list comes back whole.
TEST_F(MainDialogPassTest, UndoAndRedoOfABigStepRunAsPasses) {
    Fill(0, BigList(kBigListSize), 3);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    const ListState before = State(0);
    dlg->OnCommand(ID_SORT_DESCENDING);
    const ListState sorted = State(0);
    ASSERT_FALSE(sorted == before);
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        CPaintCounter paints(dlg->KeywordList(0));
        dlg->OnCommand(undo ? ID_EDIT_UNDO : ID_EDIT_REDO);
        EXPECT_GE(paints.DuringPass(), 1);
        EXPECT_EQ(paints.ShowingPassState(), paints.DuringPass());
        EXPECT_FALSE(dlg->KeywordList(0).Model().IsOwnedByPass());
        const ListState now = State(0);
        EXPECT_EQ(now.phrases, undo ? before.phrases : sorted.phrases);
        EXPECT_EQ(now.flags, undo ? before.flags : sorted.flags);
    }
    EXPECT_EQ(UndoEntryText(dlg->KeywordList(0).Model()), CString(u"Undo Sort Descending"));
    EXPECT_TRUE(seam->ShownMessages().empty());
}

} // namespace

namespace {

// A pass that fails hands its lists back and the failure reaches the command.
TEST(PassRunnerTest, AFailingPassHandsTheListBackAndRethrows) {
    CKeywordListModel list;
    list.FillUnrecorded({u"a", u"b"});
    list.RefreshItemCount();
    CProgressDlg progress;
    CommandContext ctx{{&list}, 0, nullptr, progress};
    ctx.passesOffThread = true;
    bool ownedDuringPass = false;
    EXPECT_THROW(RunPass(ctx, {&list},
                         [&](IProgress&) {
                             ownedDuringPass = list.IsOwnedByPass();
                             throw std::runtime_error("out of memory");
                         }),
                 std::runtime_error);
    EXPECT_TRUE(ownedDuringPass);
    EXPECT_FALSE(list.IsOwnedByPass());
}

} // namespace
