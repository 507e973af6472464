// Undo and redo through the real main window: every family of list commands,
// the header sort and the demo list become one step on the list they changed,
// which Ctrl+Z takes back and Ctrl+Y or Ctrl+Shift+Z does again; the entries
// at the top of the Modify popup carry the step's name and grey out when
// there is nothing to take back or do again.
#include "MainDialogFixture.h"

#include "controls/HeaderCtrlEx.h"
#include "dialogs/AddWordsDlg.h"
#include "dialogs/SelectListDlg.h"

#include "QtStrings.h"

#include <QTest>

#include <array>
#include <functional>

namespace {

struct ListState {
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
    bool operator==(const ListState&) const = default;
};

class MainDialogUndoTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        // The keys go to the active window, as a user's keys do.
        dlg->activateWindow();
        for (int i = 0; i < 200 && QApplication::activeWindow() != dlg.get(); ++i) QTest::qWait(10);
        ASSERT_EQ(QApplication::activeWindow(), dlg.get());
    }
    std::array<ListState, kKeywordListCount> States() {
        std::array<ListState, kKeywordListCount> out;
        for (int i = 0; i < kKeywordListCount; ++i) {
            const CKeywordListModel& m = dlg->KeywordList(i).Model();
            out[std::size_t(i)] = {m.Phrases().ToArray(), m.HighlightFlags()};
        }
        return out;
    }
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // A dialog that just closed may have taken the activation with it.
        dlg->activateWindow();
        for (int i = 0; i < 200 && QApplication::activeWindow() != dlg.get(); ++i) QTest::qWait(10);
        // Through the window system, as a user's keys arrive, so that shortcuts see them.
        QTest::keyClick(dlg->windowHandle(), key, modifiers);
        QApplication::processEvents();
    }
    // The Modify popup as it shows now, answered with `answer`.
    CShownPopup ModifyPopup(int answer = 0) {
        popups.clear();
        nextMenuAnswer = answer;
        Click(IDC_BTN_MODIFY);
        return popups.empty() ? CShownPopup() : popups.back();
    }
};

void ClickKeywordsHeader(CQuilletDlg& d, int listIndex) {
    CXTHeaderCtrlEx* header = d.KeywordList(listIndex).GetHeaderCtrl();
    const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

struct UndoCase {
    const char* name;
    CString stepName;
    std::function<void(CQuilletDlg&, ModalSeam&)> act;
};

TEST_F(MainDialogUndoTest, EveryFamilyIsOneStepThatTheKeysAndThePopupTakeBackAndDoAgain) {
    using T = CQuilletDlg;
    const std::vector<UndoCase> cases = {
        {"delete duplicates", u"Duplicate Entries", [](T& t, ModalSeam&) { t.OnCommand(ID_DELETE_DUPLICATES); }},
        {"clean repeated spaces", u"Repeated Spaces",
         [](T& t, ModalSeam&) { t.OnCommand(ID_CLEANUP_REPEATEDSPACES); }},
        {"highlight all", u"Highlight All Entries", [](T& t, ModalSeam&) { t.OnCommand(ID_HIGHLIGHT_ALL); }},
        {"modify phrase match", u"Google Phrase Match",
         [](T& t, ModalSeam&) { t.OnCommand(ID_MODIFY_PHRASEMATCH); }},
        {"multiply exact match", u"Google Exact Match",
         [](T& t, ModalSeam&) { t.OnCommand(ID_MULTIPLY_EXACTMATCH); }},
        {"sort descending", u"Sort Descending", [](T& t, ModalSeam&) { t.OnCommand(ID_SORT_DESCENDING); }},
        {"modify negatives", u"Negative Keywords", [](T& t, ModalSeam&) { t.OnCommand(ID_MODIFY_NEGATIVE); }},
        {"multiply negatives", u"Negative Keywords", [](T& t, ModalSeam&) { t.OnCommand(ID_MULTIPLY_NEGATIVE); }},
        // Named after the direction the click chose (below).
        {"header click", u"", [](T& t, ModalSeam&) { ClickKeywordsHeader(t, 0); }},
        {"add keywords", u"Add Keywords",
         [](T& t, ModalSeam& modal) {
             modal.QueueDialog(DialogScript().SetText(IDC_ADD_WORDS_TEXT, u"new one\r\nnew two").Press(IDOK));
             t.OnCommand(ID_ADD_KEYWORDS);
         }},
        {"load demo", u"Load Demo Keywords", [](T& t, ModalSeam&) { t.OnCommand(ID_ADD_DEMO_KEYWORDS); }},
        {"export to list C", u"Export To Another List",
         [](T& t, ModalSeam& modal) {
             modal.QueueDialog(DialogScript().ChooseCombo(IDC_SELECT_LIST_COMBO, 2).Press(IDOK));
             t.OnCommand(ID_EXPORT_ALL_LIST);
         }},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        dlg->TabControl()->setCurrentIndex(0);
        for (int i = 0; i < kKeywordListCount; ++i) Fill(i, {});
        Fill(0, {u"red  shoes", u"blue shoes", u"red  shoes", u"zebra"}, 1);
        Fill(2, {u"kept"});
        const auto before = States();

        c.act(*dlg, ModalSeam::Instance());
        const auto after = States();
        CString stepName = c.stepName;
        if (stepName.empty()) stepName = dlg->KeywordList(0).IsSortAscending() ? u"Sort Ascending" : u"Sort Descending";
        int changed = -1;
        for (int i = 0; i < kKeywordListCount; ++i)
            if (after[std::size_t(i)] != before[std::size_t(i)]) {
                ASSERT_EQ(changed, -1) << "one list only";
                changed = i;
            }
        ASSERT_GE(changed, 0) << "the command changed nothing";
        dlg->TabControl()->setCurrentIndex(changed);
        CKeywordListModel& list = dlg->KeywordList(changed).Model();
        EXPECT_EQ(dlg->UndoHistory().UndoCount(list), 1u);

        // The popup names the step; Redo is grey.
        CShownPopup shown = ModifyPopup();
        ASSERT_GE(shown.layout.size(), 3);
        EXPECT_EQ(shown.layout[0], QStringLiteral("Undo ") + ToQString(stepName));
        EXPECT_EQ(shown.layout[1], QStringLiteral("Redo"));
        EXPECT_EQ(shown.layout[2], QStringLiteral("-"));
        EXPECT_TRUE(shown.enabled.count(ID_EDIT_UNDO));
        EXPECT_TRUE(shown.greyed.count(ID_EDIT_REDO));

        Keys(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(States(), before);
        EXPECT_EQ(dlg->KeywordList(changed).GetItemCount(), int(before[std::size_t(changed)].phrases.size()));
        shown = ModifyPopup();
        ASSERT_GE(shown.layout.size(), 2);
        EXPECT_EQ(shown.layout[0], QStringLiteral("Undo"));
        EXPECT_EQ(shown.layout[1], QStringLiteral("Redo ") + ToQString(stepName));
        EXPECT_TRUE(shown.greyed.count(ID_EDIT_UNDO));
        EXPECT_TRUE(shown.enabled.count(ID_EDIT_REDO));

        Keys(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(States(), after);
        Keys(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(States(), before);
        Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(States(), after);

        // The popup's own entries do the same.
        ModifyPopup(ID_EDIT_UNDO);
        EXPECT_EQ(States(), before);
        ModifyPopup(ID_EDIT_REDO);
        EXPECT_EQ(States(), after);
    }
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

TEST_F(MainDialogUndoTest, TheHeaderShowsASortOnlyWhileTheRowsAreInItsOrder) {
    Fill(0, {u"red shoes", u"blue shoes", u"zebra"});
    CInputKeywordList& list = dlg->KeywordList(0);
    const auto shown = [&] { return std::make_pair(list.GetSortColumn(), list.GetHeaderCtrl()->GetSortedColumn()); };
    ASSERT_EQ(shown(), std::make_pair(-1, -1));
    ClickKeywordsHeader(*dlg, 0);
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list.Phrases(), (CStringArray{u"red shoes", u"blue shoes", u"zebra"}));
    EXPECT_EQ(shown(), std::make_pair(-1, -1));

    // A sort from the menu shows; rows that come in end it; removing rows keeps it.
    dlg->OnCommand(ID_SORT_DESCENDING);
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    EXPECT_FALSE(list.IsSortAscending());
    dlg->KeywordList(0).Model().SetSelectedRange(0, 0, true);
    ModalSeam::Instance().QueueMessageBoxAnswer(IDYES);
    dlg->OnCommand(ID_DELETE_HIGHLIGHTED);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(shown(), std::make_pair(1, 1));
    ModalSeam::Instance().QueueDialog(DialogScript().SetText(IDC_ADD_WORDS_TEXT, u"apple").Check(IDC_ADD_WORDS_APPEND).Press(IDOK));
    dlg->OnCommand(ID_ADD_KEYWORDS);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(shown(), std::make_pair(-1, -1));
}

TEST_F(MainDialogUndoTest, AnEmptiedListCanBeBroughtBackAndACommandAfterUndoDropsRedo) {
    Fill(0, {u"a", u"b"});
    ModalSeam::Instance().QueueMessageBoxAnswer(IDYES);
    dlg->OnCommand(ID_DELETE_ALL);
    ASSERT_EQ(dlg->KeywordList(0).GetItemCount(), 0);
    // The popup of an empty list is grey, but Undo is not.
    CShownPopup shown = ModifyPopup();
    EXPECT_EQ(shown.enabled, (std::set<int>{ID_EDIT_UNDO}));
    EXPECT_EQ(shown.layout[0], QStringLiteral("Undo Delete All Entries"));
    ModifyPopup(ID_EDIT_UNDO);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), (CStringArray{u"a", u"b"}));

    dlg->OnCommand(ID_HIGHLIGHT_ALL);
    EXPECT_FALSE(dlg->UndoHistory().CanRedo(dlg->KeywordList(0).Model()));
    EXPECT_EQ(ModifyPopup().layout[1], QStringLiteral("Redo"));

    // Nothing to undo on another tab.
    dlg->TabControl()->setCurrentIndex(1);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->KeywordList(0).GetSelectedCount(), 2);
}

TEST_F(MainDialogUndoTest, ClicksInTheListAreOneStepWhileTheyComeQuickly) {
    Fill(0, {u"a", u"b", u"c", u"d"});
    CInputKeywordList& list = dlg->KeywordList(0);
    const auto rowPoint = [&](int row) { return list.visualRect(list.model()->index(row, 1)).center(); };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowPoint(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(3));
    ASSERT_EQ(list.GetSelectedCount(), 3);
    EXPECT_EQ(dlg->UndoHistory().UndoCount(list.Model()), 1u);
    EXPECT_EQ(dlg->UndoHistory().UndoName(list.Model()), u"Highlight");
    // Moving the focus changes no flag and adds no step.
    QTest::keyClick(list.viewport(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(dlg->UndoHistory().UndoCount(list.Model()), 1u);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelectedCount(), 0);
}

} // namespace

namespace {

class MainDialogUndoNameTest : public MainDialogTest {};

TEST_F(MainDialogUndoNameTest, AnAmpersandInAStepNameShowsAsItselfInThePopup) {
    Fill(0, {u"red shoes"});
    ModalSeam::Instance().QueueDialog(DialogScript().SetText(1032, u"shoe").SetText(1033, u"boot").Press(IDOK));
    dlg->OnCommand(ID_MODIFY_SEARCHREPLACE);
    ASSERT_EQ(dlg->KeywordList(0).Phrases(), CStringArray{u"red boots"});
    const auto shownText = [](const QMenu& menu, int command) {
        QAction* action = FindMenuAction(menu, command);
        // What the item shows: "&&" is one "&", a lone "&" marks the key and vanishes.
        return action ? QString(action->text()).replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&')) : QString();
    };
    std::unique_ptr<QMenu> menu = dlg->BuildPopupMenu(MenuPopup::Modify);
    EXPECT_EQ(shownText(*menu, ID_EDIT_UNDO), QStringLiteral("Undo Search & Replace"));
    dlg->OnEditUndo();
    menu = dlg->BuildPopupMenu(MenuPopup::Modify);
    EXPECT_EQ(shownText(*menu, ID_EDIT_REDO), QStringLiteral("Redo Search & Replace"));
    // The other items keep their own marks: "Search && Replace..." shows one "&".
    EXPECT_EQ(shownText(*menu, ID_MODIFY_SEARCHREPLACE), QStringLiteral("Search & Replace..."));
}

} // namespace
