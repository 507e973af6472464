// Keys of the real main window: Ctrl+1 ... Ctrl+6 bring a list to the front,
// Ctrl+C copies from the list in front, Ctrl+V adds to it, Delete in a list
// removes its highlighted entries; the list's own keys keep working.
#include "MainDialogFixture.h"
#include "common/Clipboard.h"

#include <QTabWidget>
#include <QTest>

namespace {

using MainDialogKeysTest = MainDialogTest;

TEST_F(MainDialogKeysTest, CtrlDigitBringsThatListToTheFrontWithTheKeyboard) {
    QTabWidget* tab = dlg->TabControl();
    for (int i : {5, 0, 3, 1, 4, 2}) {
        SCOPED_TRACE(i);
        // From whichever list has the keyboard now.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dlg->KeywordList(0),
                        Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
        EXPECT_EQ(tab->currentIndex(), i);
        EXPECT_TRUE(dlg->KeywordList(i).hasFocus());
    }
    // From a button, too; Ctrl+7 and a digit without Ctrl change nothing.
    QTest::keyClick(dlg->GetDlgItem(IDC_BTN_ADD), Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(tab->currentIndex(), 3);
    QTest::keyClick(&dlg->KeywordList(3), Qt::Key_7, Qt::ControlModifier);
    QTest::keyClick(&dlg->KeywordList(3), Qt::Key_1);
    EXPECT_EQ(tab->currentIndex(), 3);
}

struct CopyCase {
    const char* name;
    std::vector<int> highlighted;
    std::vector<const char16_t*> lines;
    // The lines as the clipboard holds them, each ended the platform's way.
    CString Clipboard() const {
        CString text;
        for (const char16_t* line : lines) (text += line) += kClipboardLineEnd;
        return text;
    }
};

class MainDialogCopyTest : public MainDialogTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(MainDialogCopyTest, CtrlCCopiesTheHighlightedEntriesOrAllOnePerLineWithoutAMessage) {
    ModalSeam& modal = ModalSeam::Instance();
    modal.RecordClipboardText(u"before");
    Fill(1, {u"red shoes", u"cat", u"blue hat"});
    dlg->TabControl()->setCurrentIndex(1);
    for (int row : GetParam().highlighted) dlg->KeywordList(1).Model().SetSelected(row, true);
    QTest::keyClick(&dlg->KeywordList(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(modal.ClipboardText(), GetParam().Clipboard());
    EXPECT_TRUE(modal.ShownMessages().empty());
    EXPECT_EQ(modal.UnexpectedCount(), 0);
    // The list itself is left as it was.
    EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(), (CStringArray{u"red shoes", u"cat", u"blue hat"}));
    EXPECT_EQ(dlg->KeywordList(1).GetSelectedCount(), int(GetParam().highlighted.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Copy, MainDialogCopyTest,
    ::testing::Values(CopyCase{"NoneHighlightedCopiesAll", {}, {u"red shoes", u"cat", u"blue hat"}},
                      CopyCase{"HighlightedOnlyInRowOrder", {2, 0}, {u"red shoes", u"blue hat"}},
                      CopyCase{"AllHighlighted", {0, 1, 2}, {u"red shoes", u"cat", u"blue hat"}}),
    [](const ::testing::TestParamInfo<CopyCase>& row) { return std::string(row.param.name); });

TEST_F(MainDialogKeysTest, CtrlCOnAnEmptyListLeavesTheClipboardAlone) {
    ModalSeam& modal = ModalSeam::Instance();
    modal.RecordClipboardText(u"before");
    QTest::keyClick(&dlg->KeywordList(0), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(modal.ClipboardText(), u"before");
    EXPECT_TRUE(modal.ShownMessages().empty());
}

TEST_F(MainDialogKeysTest, TheListsOwnKeysStillWorkInsideTheWindow) {
    Fill(0, {u"a", u"b", u"c"});
    CInputKeywordList& list = dlg->KeywordList(0);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    QTest::keyClick(&list, Qt::Key_Home);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_TRUE(list.Model().IsSelected(1));
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(dlg->TabControl()->currentIndex(), 0);
}

} // namespace

TEST_F(MainDialogKeysTest, CtrlVAddsTheClipboardLinesAndTabPartsAsOneStep) {
    ModalSeam& modal = ModalSeam::Instance();
    Fill(2, {u"old"}, 1);
    dlg->TabControl()->setCurrentIndex(2);
    CInputKeywordList& list = dlg->KeywordList(2);
    modal.RecordClipboardText(u"red shoes\r\nblue hat\tgreen cap\n\nold\n");
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"old", u"red shoes", u"blue hat", u"green cap", u"old"}));
    // Pasted rows come in without a highlight; the old one keeps its own.
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_TRUE(list.Model().IsSelected(0));
    EXPECT_TRUE(modal.ShownMessages().empty());
    EXPECT_EQ(dlg->UndoHistory().UndoName(list.Model()), u"Paste");
    dlg->OnEditUndo();
    EXPECT_EQ(list.Phrases().ToArray(), CStringArray{u"old"});

    // An empty clipboard adds nothing and leaves no step.
    modal.RecordClipboardText(u"");
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list.Phrases().ToArray(), CStringArray{u"old"});
    EXPECT_EQ(dlg->UndoHistory().RedoName(list.Model()), u"Paste");
}

TEST_F(MainDialogKeysTest, DeleteInTheListRemovesItsHighlightedEntriesAndNowhereElse) {
    Fill(0, {u"a", u"b", u"c", u"d"});
    CInputKeywordList& list = dlg->KeywordList(0);
    list.Model().SetSelected(1, true);
    list.Model().SetSelected(3, true);
    // On a button, Delete deletes nothing.
    dlg->GetDlgItem(IDC_BTN_ADD)->setFocus();
    QTest::keyClick(dlg->GetDlgItem(IDC_BTN_ADD), Qt::Key_Delete);
    EXPECT_EQ(list.GetItemCount(), 4);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"a", u"c"}));
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}
