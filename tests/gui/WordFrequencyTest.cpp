// "Word Frequencies..." through the real main window: the table, the filter,
// hiding common words, highlighting by whole words, copying to a list and
// exporting as CSV.
#include "MainDialogFixture.h"

#include "controls/NgramTableModel.h"
#include "dialogs/SelectListDlg.h"
#include "dialogs/WordFrequencyDlg.h"

#include "core/CharClass.h"
#include "core/TextFile.h"

#include <QItemSelectionModel>
#include <QTemporaryDir>

#include <filesystem>
#include <QTreeView>

namespace {

using Table = std::vector<std::vector<QString>>;

Table Rows(CDialog& d) {
    const CNgramTableModel& model = static_cast<CWordFrequencyDlg&>(d).Model();
    Table rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        std::vector<QString> cells;
        for (int c = 0; c < model.columnCount(); ++c) cells.push_back(model.data(model.index(r, c), Qt::DisplayRole).toString());
        rows.push_back(cells);
    }
    return rows;
}

// Selects the rows whose n-gram is one of `texts`, as a user's clicks would.
void Select(CDialog& d, std::initializer_list<const char16_t*> texts) {
    auto& freq = static_cast<CWordFrequencyDlg&>(d);
    QItemSelectionModel* selection = freq.Table()->selectionModel();
    selection->clearSelection();
    for (int r = 0; r < freq.Model().rowCount(); ++r)
        for (const char16_t* t : texts)
            if (freq.Model().RowText(r) == t)
                selection->select(freq.Model().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

class WordFrequencyTest : public MainDialogTest {
protected:
    DialogScript& Record(DialogScript& script) {
        return script.Do([this](CDialog& d) { tables.push_back(Rows(d)); });
    }
    std::vector<Table> tables;
    std::vector<CString> summaries;
};

TEST_F(WordFrequencyTest, TableFilterAndCommonWords) {
    Fill(0, {u"Red shoes", u"red red boots", u"blue shoes", u"shoes for the beach"});
    DialogScript script;
    Record(script);
    script.SetText(IDC_FREQ_FILTER, u"SH");
    Record(script);
    script.SetText(IDC_FREQ_FILTER, u"").Check(IDC_FREQ_HIDE_COMMON);
    Record(script);
    script.ChooseCombo(IDC_FREQ_WORDS, 1);
    Record(script);
    script.Do([this](CDialog& d) { summaries.push_back(d.GetDlgItemText(IDC_FREQ_SUMMARY)); });
    script.Press(IDCANCEL);
    ModalSeam::Instance().QueueDialog(script);
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);

    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0], (Table{{"shoes", "3", "75.00 %"},
                                {"red", "2", "50.00 %"},
                                {"beach", "1", "25.00 %"},
                                {"blue", "1", "25.00 %"},
                                {"boots", "1", "25.00 %"},
                                {"for", "1", "25.00 %"},
                                {"the", "1", "25.00 %"}}));
    EXPECT_EQ(tables[1], (Table{{"shoes", "3", "75.00 %"}}));
    EXPECT_EQ(tables[2], (Table{{"shoes", "3", "75.00 %"},
                                {"red", "2", "50.00 %"},
                                {"beach", "1", "25.00 %"},
                                {"blue", "1", "25.00 %"},
                                {"boots", "1", "25.00 %"}}));
    // Pairs, still without those that start or end with a common word.
    EXPECT_EQ(tables[3], (Table{{"blue shoes", "1", "25.00 %"},
                                {"red boots", "1", "25.00 %"},
                                {"red red", "1", "25.00 %"},
                                {"red shoes", "1", "25.00 %"}}));
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0], u"7 different two-word phrases in 4 entries; 4 shown.");
    // The choices are remembered for the next time.
    EXPECT_EQ(profile.GetProfileInt(kWordFrequencySection, "Words", -1), 1);
    EXPECT_EQ(profile.GetProfileInt(kWordFrequencySection, "Hide Common Words", -1), 1);
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

TEST_F(WordFrequencyTest, HighlightByWholeWordsAndCopyToAnotherList) {
    Fill(0, {u"red shoes", u"bored shoes", u"blue shoes", u"redshoes", u"Red boots"});
    Fill(2, {u"old"});
    DialogScript script;
    script.Do([](CDialog& d) { Select(d, {u"red", u"blue"}); }).Click(IDC_FREQ_HIGHLIGHT);
    script.Do([this](CDialog& d) { summaries.push_back(d.GetDlgItemText(IDC_FREQ_SUMMARY)); });
    script.Click(IDC_FREQ_COPY).Press(IDCANCEL);
    ModalSeam& modal = ModalSeam::Instance();
    modal.QueueDialog(script);
    modal.QueueDialog(DialogScript().ChooseCombo(IDC_SELECT_LIST_COMBO, 2).Check(IDC_SELECT_LIST_CLEAR).Press(IDOK));
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);

    std::vector<int> highlighted;
    for (int r = 0; r < 5; ++r)
        if (dlg->KeywordList(0).Model().IsSelected(r)) highlighted.push_back(r);
    EXPECT_EQ(highlighted, (std::vector<int>{0, 2, 4}));
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_NE(summaries[0].find(u"3 entries of List-A highlighted."), CString::npos) << ToUtf8(summaries[0]);
    // In table order: "red" (2 entries) before "blue" (1).
    EXPECT_EQ(dlg->KeywordList(2).Phrases().ToArray(), (CStringArray{u"red", u"blue"}));
    EXPECT_EQ(dlg->KeywordList(2).GetItemCount(), 2);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().size(), 5u);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

// Copying with "Clear" is a recorded edit of the target: undo brings back
// what the target held, and the steps before it still fit the list.
TEST_F(WordFrequencyTest, CopyWithClearIsTakenBackByUndo) {
    Fill(0, {u"red shoes", u"blue shoes"});
    Fill(2, {u"c", u"a", u"b"});
    dlg->TabControl()->setCurrentIndex(2);
    dlg->OnCommand(ID_SORT_ASCENDING);
    CKeywordListModel& target = dlg->KeywordList(2).Model();
    ASSERT_EQ(target.Phrases().ToArray(), (CStringArray{u"a", u"b", u"c"}));
    dlg->TabControl()->setCurrentIndex(0);

    ModalSeam& modal = ModalSeam::Instance();
    modal.QueueDialog(DialogScript().Do([](CDialog& d) { Select(d, {u"shoes"}); }).Click(IDC_FREQ_COPY).Press(IDCANCEL));
    modal.QueueDialog(DialogScript().ChooseCombo(IDC_SELECT_LIST_COMBO, 2).Check(IDC_SELECT_LIST_CLEAR).Press(IDOK));
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);
    ASSERT_EQ(target.Phrases().ToArray(), CStringArray{u"shoes"});

    ASSERT_TRUE(dlg->UndoHistory().Undo(target));
    EXPECT_EQ(target.Phrases().ToArray(), (CStringArray{u"a", u"b", u"c"}));
    ASSERT_TRUE(dlg->UndoHistory().Undo(target));
    EXPECT_EQ(target.Phrases().ToArray(), (CStringArray{u"c", u"a", u"b"}));
    EXPECT_EQ(target.GetItemCount(), 3);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

TEST_F(WordFrequencyTest, ExportsTheShownRowsAsCsv) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path = (dir.path() + QStringLiteral("/words.csv")).toStdU16String();
    Fill(0, {u"red shoes", u"red, boots"});
    ModalSeam& modal = ModalSeam::Instance();
    modal.QueueFilePath(path);
    modal.QueueDialog(DialogScript().SetText(IDC_FREQ_FILTER, u"r").Click(IDC_FREQ_EXPORT).Press(IDCANCEL));
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);

    CString written;
    ASSERT_TRUE(ReadTextFileChecked(std::filesystem::path(path), written));
    EXPECT_EQ(written, u"n-gram,count,share\r\nred,1,50.00%\r\n\"red,\",1,50.00%\r\n");
    ASSERT_EQ(modal.ShownFilePrompts().size(), 1u);
    EXPECT_FALSE(modal.ShownFilePrompts()[0].open);
    EXPECT_EQ(modal.ShownFilePrompts()[0].defExt, u"csv");
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

} // namespace
