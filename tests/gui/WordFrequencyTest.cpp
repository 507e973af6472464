// "Word Frequencies..." through the real main window: the table, the filter,
// hiding common words, sorting by a header click, highlighting by whole
// words, copying to a list, exporting as CSV, and counting and highlighting
// as passes that Cancel calls off without a trace.
#include "MainDialogFixture.h"

#include "common/ProgressDlg.h"
#include "controls/NgramTableModel.h"
#include "dialogs/SelectListDlg.h"
#include "dialogs/WordFrequencyDlg.h"

#include "core/CharClass.h"
#include "core/TextFile.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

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

QStringList Texts(CDialog& d) {
    const CNgramTableModel& model = static_cast<CWordFrequencyDlg&>(d).Model();
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << QString::fromStdU16String(CString(model.RowText(r)));
    return texts;
}

// A click on the middle of a column header, as a user's.
void ClickHeader(CDialog& d, int section) {
    QHeaderView* header = static_cast<CWordFrequencyDlg&>(d).Table()->header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Clicks Cancel in the progress dialog as soon as one shows, and counts the
// turns of the event loop while one is up.
class CProgressCanceller : public QObject {
public:
    explicit CProgressCanceller(bool cancel) : m_cancel(cancel) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = dynamic_cast<CProgressDlg*>(w);
                if (!progress || !progress->isVisible()) continue;
                ++m_turnsWhileShown;
                m_pumps = std::max(m_pumps, progress->PumpCount());
                if (m_cancel && m_clicks == 0)
                    if (QWidget* button = progress->GetDlgItem(IDCANCEL)) {
                        QMetaObject::invokeMethod(button, "click");
                        ++m_clicks;
                    }
            }
        });
        m_timer.start(2);
    }
    int Clicks() const { return m_clicks; }
    int TurnsWhileShown() const { return m_turnsWhileShown; }
    // How often the work itself made the progress dialog process events.
    long long Pumps() const { return m_pumps; }

private:
    bool m_cancel;
    QTimer m_timer;
    int m_clicks = 0;
    int m_turnsWhileShown = 0;
    long long m_pumps = 0;
};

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

// The file holds the rows shown, in the order shown, as UTF-8 after its
// byte-order mark like every CSV file the program writes.
TEST_F(WordFrequencyTest, ExportsTheShownRowsInTheirOrderAsUtf8WithAMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path = (dir.path() + QStringLiteral("/words.csv")).toStdU16String();
    Fill(0, {u"red shoes", u"red, boots", u"Gr\u00F6\u00DFe rot"});
    ModalSeam& modal = ModalSeam::Instance();
    modal.QueueFilePath(path);
    modal.QueueDialog(DialogScript()
                          .SetText(IDC_FREQ_FILTER, u"r")
                          .Do([](CDialog& d) {
                              // Words descending: two clicks.
                              ClickHeader(d, CNgramTableModel::kText);
                              ClickHeader(d, CNgramTableModel::kText);
                          })
                          .Click(IDC_FREQ_EXPORT)
                          .Press(IDCANCEL));
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);

    QFile file(QString::fromStdU16String(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\xEF\xBB\xBF"
                                            "n-gram,count,share\r\n"
                                            "rot,1,33.33%\r\n"
                                            "\"red,\",1,33.33%\r\n"
                                            "red,1,33.33%\r\n"
                                            "gr\xC3\xB6\xC3\x9F"
                                            "e,1,33.33%\r\n");
    ASSERT_EQ(modal.ShownFilePrompts().size(), 1u);
    EXPECT_FALSE(modal.ShownFilePrompts()[0].open);
    EXPECT_EQ(modal.ShownFilePrompts()[0].defExt, u"csv");
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

// A click on a header sorts by that column, a second click the other way,
// with the header's arrow showing which; the selected row goes along, and
// a new filter keeps the order.
TEST_F(WordFrequencyTest, HeaderClicksSortTheTable) {
    // ax 3, cx 2, b 1, dx 1.
    Fill(0, {u"b ax", u"cx ax", u"ax", u"cx", u"dx"});
    struct Step {
        const char* what;
        std::function<void(CDialog&)> act;
        QStringList texts;
        int section;
        Qt::SortOrder order;
        QStringList selected;
    };
    const auto click = [](int section) { return [section](CDialog& d) { ClickHeader(d, section); }; };
    const QStringList cx{"cx"};
    const std::vector<Step> steps = {
        {"as counted", [](CDialog& d) { Select(d, {u"cx"}); }, {"ax", "cx", "b", "dx"}, 1, Qt::DescendingOrder, cx},
        {"words", click(CNgramTableModel::kText), {"ax", "b", "cx", "dx"}, 0, Qt::AscendingOrder, cx},
        {"words again", click(CNgramTableModel::kText), {"dx", "cx", "b", "ax"}, 0, Qt::DescendingOrder, cx},
        // A number column starts with the most frequent.
        {"entries", click(CNgramTableModel::kCount), {"ax", "cx", "b", "dx"}, 1, Qt::DescendingOrder, cx},
        // Equal counts keep their words ascending.
        {"entries again", click(CNgramTableModel::kCount), {"b", "dx", "cx", "ax"}, 1, Qt::AscendingOrder, cx},
        {"share", click(CNgramTableModel::kShare), {"ax", "cx", "b", "dx"}, 2, Qt::DescendingOrder, cx},
        {"words, then a filter",
         [](CDialog& d) {
             ClickHeader(d, CNgramTableModel::kText);
             ClickHeader(d, CNgramTableModel::kText);
             d.SetDlgItemText(IDC_FREQ_FILTER, u"X");
         },
         {"dx", "cx", "ax"}, 0, Qt::DescendingOrder, {}},
    };
    struct Seen {
        QStringList texts;
        int section;
        Qt::SortOrder order;
        QStringList selected;
    };
    std::vector<Seen> seen;
    DialogScript script;
    for (const Step& step : steps)
        script.Do(step.act).Do([&seen](CDialog& d) {
            auto& freq = static_cast<CWordFrequencyDlg&>(d);
            QStringList selected;
            for (const CString& text : freq.SelectedNgrams()) selected << QString::fromStdU16String(text);
            seen.push_back({Texts(d), freq.Table()->header()->sortIndicatorSection(),
                            freq.Table()->header()->sortIndicatorOrder(), selected});
        });
    ModalSeam::Instance().QueueDialog(script.Press(IDCANCEL));
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);

    ASSERT_EQ(seen.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        EXPECT_EQ(seen[i].texts, steps[i].texts);
        EXPECT_EQ(seen[i].section, steps[i].section);
        EXPECT_EQ(seen[i].order, steps[i].order);
        EXPECT_EQ(seen[i].selected, steps[i].selected);
    }
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

// "Copy To List..." opens on "----" (the counted list) with OK greyed:
// pressing it does nothing, choosing a list makes it possible.
TEST_F(WordFrequencyTest, CopyToListTakesOkOnlyForAnotherList) {
    Fill(0, {u"red shoes", u"blue shoes"});
    std::vector<bool> okEnabled;
    QStringList shown;
    const auto look = [&](CDialog& d) {
        okEnabled.push_back(d.GetDlgItem(IDOK)->isEnabled());
        shown << d.Item<QComboBox>(IDC_SELECT_LIST_COMBO)->currentText();
    };
    ModalSeam& modal = ModalSeam::Instance();
    modal.QueueDialog(DialogScript()
                          .Do([](CDialog& d) { Select(d, {u"shoes"}); })
                          .Click(IDC_FREQ_COPY)
                          .Do([this](CDialog& d) { summaries.push_back(d.GetDlgItemText(IDC_FREQ_SUMMARY)); })
                          .Press(IDCANCEL));
    modal.QueueDialog(DialogScript()
                          .Do(look)
                          .Press(IDOK)
                          .Do(look)
                          .ChooseCombo(IDC_SELECT_LIST_COMBO, 3)
                          .Do(look)
                          .ChooseCombo(IDC_SELECT_LIST_COMBO, 0)
                          .Do(look)
                          .ChooseCombo(IDC_SELECT_LIST_COMBO, 3)
                          .Press(IDOK));
    dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);

    EXPECT_EQ(okEnabled, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(shown, (QStringList{"----", "----", "List-D", "----"}));
    EXPECT_EQ(dlg->KeywordList(3).Phrases().ToArray(), CStringArray{u"shoes"});
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_NE(summaries[0].find(u"1 copied to List-D."), CString::npos) << ToUtf8(summaries[0]);
    EXPECT_EQ(modal.UnexpectedCount(), 0);
}

// Counting three-word phrases and highlighting on a big list run as passes:
// the event loop keeps turning under their progress dialog, and Cancel
// leaves the table, the choice in the box and the list's highlight as they
// were.
TEST_F(WordFrequencyTest, CountingAndHighlightingArePassesThatCancelLeavesUndone) {
    constexpr int kEntries = 400'000;
    CStringArray phrases;
    phrases.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        // Long entries, the word looked for last: each pass runs for many
        // polls of the GUI thread even on a fast machine.
        const std::string words = "a" + std::to_string(i % 1000) + " b" + std::to_string(i % 997) + " c" +
                                  std::to_string(i % 13) +
                                  " for men and women with free delivery on every order of the big summer sale shoes";
        phrases.push_back(FromUtf8(words));
    }
    Fill(0, phrases);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    CKeywordListModel& list = dlg->KeywordList(0).Model();

    struct State {
        int words;
        std::vector<std::uint32_t> rows;
        CString summary;
        std::vector<std::uint8_t> highlight;
        bool operator==(const State&) const = default;
    };
    const auto state = [&list](CDialog& d) {
        auto& freq = static_cast<CWordFrequencyDlg&>(d);
        return State{d.Item<QComboBox>(IDC_FREQ_WORDS)->currentIndex(), freq.Model().ShownRows(),
                     d.GetDlgItemText(IDC_FREQ_SUMMARY), list.HighlightFlags()};
    };
    struct Case {
        const char* name;
        std::function<void(DialogScript&)> act;
        bool cancel;
        std::function<void(const State& before, const State& after)> check;
    };
    const std::vector<Case> cases = {
        {"three-word phrases", [](DialogScript& s) { s.ChooseCombo(IDC_FREQ_WORDS, 2); }, false,
         [](const State&, const State& after) {
             EXPECT_EQ(after.words, 2);
             EXPECT_NE(after.summary.find(u"different three-word phrases in 400,000 entries"), CString::npos)
                 << ToUtf8(after.summary);
         }},
        {"three-word phrases, cancelled", [](DialogScript& s) { s.ChooseCombo(IDC_FREQ_WORDS, 2); }, true,
         [](const State& before, const State& after) { EXPECT_TRUE(after == before); }},
        {"highlight entries",
         [](DialogScript& s) {
             s.Do([](CDialog& d) { Select(d, {u"shoes"}); }).Click(IDC_FREQ_HIGHLIGHT);
         },
         false,
         [](const State&, const State& after) {
             EXPECT_EQ(after.highlight, std::vector<std::uint8_t>(kEntries, 1));
             EXPECT_NE(after.summary.find(u"400,000 entries of List-A highlighted."), CString::npos)
                 << ToUtf8(after.summary);
         }},
        {"highlight entries, cancelled",
         [](DialogScript& s) {
             s.Do([](CDialog& d) { Select(d, {u"shoes"}); }).Click(IDC_FREQ_HIGHLIGHT);
         },
         true, [](const State& before, const State& after) { EXPECT_TRUE(after == before); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.SetSelectedRange(0, kEntries - 1, false);
        list.SetSelectedRange(10, 20, true);
        profile.WriteProfileInt(kWordFrequencySection, "Words", 0);
        std::optional<State> before, after;
        std::optional<CProgressCanceller> watcher;
        int clicks = -1, turns = -1;
        long long pumps = -1;
        DialogScript script;
        script.Do([&](CDialog& d) {
            // The selection of the highlight cases is part of "before".
            before = state(d);
            watcher.emplace(c.cancel);
        });
        c.act(script);
        script.Do([&](CDialog& d) {
            clicks = watcher->Clicks();
            turns = watcher->TurnsWhileShown();
            pumps = watcher->Pumps();
            watcher.reset();
            after = state(d);
        });
        ModalSeam::Instance().QueueDialog(script.Press(IDCANCEL));
        dlg->OnCommand(ID_HIGHLIGHT_WORDFREQUENCIES);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(clicks, c.cancel ? 1 : 0);
        // The window was not frozen: the loop turned while the pass ran, and
        // not because the work stopped to process events (it ran elsewhere).
        EXPECT_GE(turns, 2);
        EXPECT_EQ(pumps, 0);
        c.check(*before, *after);
        EXPECT_EQ(list.Phrases().size(), std::size_t(kEntries));
        // Nothing was said about a pass that was called off.
        EXPECT_TRUE(seam->ShownMessages().empty());
    }
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

} // namespace
