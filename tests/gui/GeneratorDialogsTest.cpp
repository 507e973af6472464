// The two generating dialogs: which source choices the current list allows,
// the target box, the stored choices, the word limit's integer check, and
// what a cancel in the progress dialog leaves.
#include "ListCommandFixture.h"

#include "dialogs/CombineWordsDlg.h"
#include "dialogs/MisspellDlg.h"
#include "commands/MultiplyGeneratorCommands.h"

#include "UpDownCtrl.h"
#include "common/ProgressDlg.h"

#include "core/CharClass.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

struct ControlState {
    bool highlightedEnabled;
    bool allEnabled;
    int checkedRadio; // 0 highlighted, 1 all, 2 typed, -1 none
    int targetIndex;
    QString highlightedText;
    QString allText;
};

ControlState ReadState(CDialog& dlg, int highlightedId, int targetId) {
    const std::vector<int> radios = dlg.RadioGroup(highlightedId);
    ControlState s{};
    s.highlightedEnabled = dlg.GetDlgItem(radios.at(0))->isEnabled();
    s.allEnabled = dlg.GetDlgItem(radios.at(1))->isEnabled();
    s.checkedRadio = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (dlg.Item<QAbstractButton>(radios[i])->isChecked()) s.checkedRadio = int(i);
    s.targetIndex = dlg.Item<QComboBox>(targetId)->currentIndex();
    s.highlightedText = dlg.Item<QAbstractButton>(radios[0])->text();
    s.allText = dlg.Item<QAbstractButton>(radios[1])->text();
    return s;
}

struct InitCase {
    const char* name;
    int storedSource;
    int storedOutput;
    int tab;
    Entries entries;
    std::vector<int> highlighted;
    ControlState expected;
};

void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

const std::vector<InitCase>& InitCases() {
    static const std::vector<InitCase> cases = {
        // Everything applies: the stored choice stands and the box shows the current list.
        {"HighlightedAllowed", 0, 4, 2, {u"a", u"b"}, {1}, {true, true, 0, 2, "Highlighted Words in List-C", "All Words in List-C"}},
        // Nothing highlighted: the highlighted choice moves on to all entries,
        // and the re-applied members show the stored target list.
        {"NothingHighlighted", 0, 4, 2, {u"a"}, {}, {false, true, 1, 4, "Highlighted Words in List-C", "All Words in List-C"}},
        // Nothing highlighted but the stored choice was all entries: nothing is re-applied.
        {"NothingHighlightedAllStored", 1, 4, 5, {u"a"}, {}, {false, true, 1, 5, "Highlighted Words in List-F", "All Words in List-F"}},
        // Empty list: only typed words remain, and the stored target shows.
        {"EmptyList", 1, 3, 0, {}, {}, {false, false, 2, 3, "Highlighted Words in List-A", "All Words in List-A"}},
        // Empty list with typed words already stored: the box keeps the current list.
        {"EmptyListTypedStored", 2, 3, 1, {}, {}, {false, false, 2, 1, "Highlighted Words in List-B", "All Words in List-B"}},
        // A stored target outside the six lists selects nothing once re-applied.
        {"StoredTargetOutOfRange", 1, 9, 0, {}, {}, {false, false, 2, -1, "Highlighted Words in List-A", "All Words in List-A"}},
    };
    return cases;
}

class GeneratorDialogInit : public ListCommandTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(GeneratorDialogInit, MisspellAndCombineStartAlike) {
    const InitCase& c = GetParam();
    Fill(c.tab, c.entries);
    Highlight(c.tab, c.highlighted);
    struct Dialog {
        int command;
        const char* sourceValue;
        int highlightedId;
        int targetId;
    };
    for (const Dialog& d : {Dialog{ID_MULTIPLY_MISSPELL, "Misspell Input", IDC_MISSPELL_HIGHLIGHTED, IDC_MISSPELL_TARGET},
                            Dialog{ID_MULTIPLY_RECOMBINE, "Combine Input", IDC_COMBINE_HIGHLIGHTED, IDC_COMBINE_TARGET}}) {
        SCOPED_TRACE(d.sourceValue);
        m_profile.WriteProfileInt("Settings", d.sourceValue, c.storedSource);
        m_profile.WriteProfileInt("Settings", "Output List", c.storedOutput);
        std::optional<ControlState> seen;
        m_seam->QueueDialog(DialogScript()
                                .Do([&](CDialog& dlg) { seen = ReadState(dlg, d.highlightedId, d.targetId); })
                                .Press(IDCANCEL));
        ASSERT_TRUE(Run(d.command, c.tab));
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->highlightedEnabled, c.expected.highlightedEnabled);
        EXPECT_EQ(seen->allEnabled, c.expected.allEnabled);
        EXPECT_EQ(seen->checkedRadio, c.expected.checkedRadio);
        EXPECT_EQ(seen->targetIndex, c.expected.targetIndex);
        EXPECT_EQ(seen->highlightedText, c.expected.highlightedText);
        EXPECT_EQ(seen->allText, c.expected.allText);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, GeneratorDialogInit, ::testing::ValuesIn(InitCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListCommandTest, GeneratorTargetBoxListsTheSixListsAndTitlesAreSet) {
    QStringList items;
    m_seam->QueueDialog(DialogScript()
                            .Do([&](CDialog& dlg) {
                                auto* box = dlg.Item<QComboBox>(IDC_MISSPELL_TARGET);
                                for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
                            })
                            .Press(IDCANCEL));
    m_seam->QueueDialog(DialogScript().Press(IDCANCEL));
    Run(ID_MULTIPLY_MISSPELL, 0);
    Run(ID_MULTIPLY_RECOMBINE, 0);
    EXPECT_EQ(items, QStringList({"List-A", "List-B", "List-C", "List-D", "List-E", "List-F"}));
    EXPECT_EQ(m_seam->ShownDialogTitles(), (std::vector<CString>{u"Create Misspellings", u"Combine Words"}));
}

// A target index outside the six lists (stored, then re-applied) discards the result.
TEST_F(ListCommandTest, MisspellTypedWordsBoxTakesWordsOnlyWhileTypedWordsAreChosen) {
    Fill(0, {u"red car", u"blue car"});
    Highlight(0, {0});
    struct Step {
        const char* name;
        int radio; // 0: as the dialog opens
        bool boxEnabled;
    };
    const Step steps[] = {
        {"opens on all words", 0, false},
        {"typed words", IDC_SOURCE_TYPED, true},
        {"all words", IDC_SOURCE_ALL, false},
        {"typed words again", IDC_SOURCE_TYPED, true},
        {"highlighted words", IDC_MISSPELL_HIGHLIGHTED, false},
    };
    DialogScript script;
    std::vector<bool> seen;
    for (const Step& step : steps) {
        if (step.radio != 0) script.Check(step.radio);
        script.Do([&](CDialog& dlg) { seen.push_back(dlg.GetDlgItem(IDC_TYPED_WORDS)->isEnabled()); });
    }
    m_seam->QueueDialog(script.Press(IDCANCEL));
    ASSERT_TRUE(Run(ID_MULTIPLY_MISSPELL, 0));
    ASSERT_EQ(seen.size(), std::size(steps));
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], steps[i].boxEnabled) << steps[i].name;
}

TEST_F(ListCommandTest, MisspellWithNoTargetSelectedChangesNoList) {
    m_profile.WriteProfileInt("Settings", "Output List", 7);
    m_seam->QueueDialog(DialogScript().SetText(IDC_TYPED_WORDS, u"cat").Press(IDOK));
    ASSERT_TRUE(Run(ID_MULTIPLY_MISSPELL, 0));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(List(i).empty()) << i;
    EXPECT_EQ(Setting("Output List"), -1);
}

TEST_F(ListCommandTest, GeneratorSettingsAreStoredOnOkOnlyAndShownNextTime) {
    Fill(0, {u"red car"});
    // Cancel with every control changed stores nothing.
    m_seam->QueueDialog(DialogScript()
                            .Check(IDC_DUPLICATE_CHARS, false)
                            .Check(IDC_KBD_PROXIMITY, false)
                            .Check(IDC_SOURCE_TYPED)
                            .ChooseCombo(IDC_MISSPELL_TARGET, 5)
                            .Press(IDCANCEL));
    m_seam->QueueDialog(DialogScript()
                            .Check(IDC_COMBINE_TYPED)
                            .SetText(IDC_COMBINE_MAX_WORDS, u"6")
                            .ChooseCombo(IDC_COMBINE_TARGET, 5)
                            .Press(IDCANCEL));
    Run(ID_MULTIPLY_MISSPELL, 0);
    Run(ID_MULTIPLY_RECOMBINE, 0);
    EXPECT_TRUE(m_profile.Values().empty());

    // OK stores them, typed words empty so nothing is added.
    m_seam->QueueDialog(DialogScript()
                            .Check(IDC_DUPLICATE_CHARS, false)
                            .Check(IDC_KBD_PROXIMITY, false)
                            .Check(IDC_SOURCE_TYPED)
                            .ChooseCombo(IDC_MISSPELL_TARGET, 5)
                            .Press(IDOK));
    Run(ID_MULTIPLY_MISSPELL, 0);
    EXPECT_EQ(Setting("Misspell Input"), 2);
    EXPECT_EQ(Setting("Duplicate Chars"), 0);
    EXPECT_EQ(Setting("Swapped Chars"), 1);
    EXPECT_EQ(Setting("Missing Chars"), 1);
    EXPECT_EQ(Setting("Kbd Proximity"), 0);
    EXPECT_EQ(Setting("Output List"), 5);
    EXPECT_TRUE(List(5).empty());

    // The next run shows them; the typed text starts empty again.
    int checked[4] = {};
    QString typed = "x";
    m_seam->QueueDialog(DialogScript()
                            .SetText(IDC_TYPED_WORDS, u"left over")
                            .Press(IDCANCEL));
    m_seam->QueueDialog(DialogScript()
                            .Do([&](CDialog& dlg) {
                                const int ids[4] = {IDC_DUPLICATE_CHARS, IDC_SWAPPED_CHARS, IDC_MISSING_CHARS,
                                                    IDC_KBD_PROXIMITY};
                                for (int i = 0; i < 4; ++i) checked[i] = dlg.Item<QAbstractButton>(ids[i])->isChecked();
                                typed = QString::fromStdU16String(dlg.GetDlgItemText(IDC_TYPED_WORDS));
                            })
                            .Press(IDCANCEL));
    Run(ID_MULTIPLY_MISSPELL, 0);
    Run(ID_MULTIPLY_MISSPELL, 0);
    EXPECT_EQ(std::vector<int>(checked, checked + 4), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(typed, QString());

    // Combine Words shares "Output List" and keeps its own source and limit.
    int target = -2;
    QString limit;
    m_seam->QueueDialog(DialogScript()
                            .Check(IDC_COMBINE_TYPED)
                            .SetText(IDC_COMBINE_MAX_WORDS, u"6")
                            .Press(IDOK));
    m_seam->QueueDialog(DialogScript()
                            .Do([&](CDialog& dlg) {
                                target = dlg.Item<QComboBox>(IDC_COMBINE_TARGET)->currentIndex();
                                limit = dlg.Item<QLineEdit>(IDC_COMBINE_MAX_WORDS)->text();
                            })
                            .Press(IDCANCEL));
    Run(ID_MULTIPLY_RECOMBINE, 0);
    EXPECT_EQ(Setting("Combine Input"), 2);
    EXPECT_EQ(Setting("Max Combine Words"), 6);
    EXPECT_EQ(Setting("Output List"), 0); // the box opened on the current list
    Run(ID_MULTIPLY_RECOMBINE, 0);
    EXPECT_EQ(limit, "6");
    EXPECT_EQ(target, 0);
}

// Anything that is not an integer keeps the dialog open and stores nothing;
// any integer is taken, also outside the arrows' range of 2 to 7.
TEST_F(ListCommandTest, CombineWordLimitTakesAnyIntegerAndRejectsText) {
    int lower = 0, upper = 0;
    bool storedAfterFirstPress = true;
    m_seam->QueueDialog(DialogScript()
                            .Do([&](CDialog& dlg) {
                                auto* spin = dlg.Item<CUpDownCtrl>(IDC_COMBINE_SPIN);
                                lower = spin->GetLower();
                                upper = spin->GetUpper();
                            })
                            .SetText(IDC_COMBINE_TYPED_WORDS, u"a b")
                            .SetText(IDC_COMBINE_MAX_WORDS, u"many")
                            .Press(IDOK)
                            .Do([&](CDialog& dlg) {
                                storedAfterFirstPress = !m_profile.Values().empty();
                                EXPECT_FALSE(dlg.IsEnded());
                            })
                            .SetText(IDC_COMBINE_MAX_WORDS, u"  12 words")
                            .ChooseCombo(IDC_COMBINE_TARGET, 2)
                            .Press(IDOK));
    ASSERT_TRUE(Run(ID_MULTIPLY_RECOMBINE, 0));
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 7);
    EXPECT_FALSE(storedAfterFirstPress);
    EXPECT_EQ(MessageTexts(), std::vector<CString>{u"Enter an integer."});
    EXPECT_EQ(Setting("Max Combine Words"), 12);
    EXPECT_EQ(List(2), (Entries{u"a b", u"b a"}));
}

// A cancel in the progress dialog stops after the current phrase; what was
// made up to there reaches the target list, and the settings are stored.
TEST_F(ListCommandTest, CancelInProgressKeepsThePartialResult) {
    Fill(0, {u"ab", u"cd", u"ef"});
    m_seam->QueueDialog(DialogScript()
                            .Check(IDC_DUPLICATE_CHARS, false)
                            .Check(IDC_SWAPPED_CHARS, false)
                            .Check(IDC_KBD_PROXIMITY, false)
                            .ChooseCombo(IDC_MISSPELL_TARGET, 1)
                            .Press(IDOK));
    CScriptedProgress cancelAtSecond(2);
    ASSERT_TRUE(Run(ID_MULTIPLY_MISSPELL, 0, cancelAtSecond));
    EXPECT_EQ(List(1), (Entries{u"ab", u"b", u"a", u"cd", u"d", u"c"}));
    EXPECT_EQ(cancelAtSecond.m_statusTexts, std::vector<std::u16string>{u"Creating Misspelled Words..."});
    EXPECT_EQ(cancelAtSecond.m_destroys, 1);
    EXPECT_EQ(Setting("Missing Chars"), 1);

    // Recombining all entries replaces the target even when cancelled.
    Fill(2, {u"old"});
    m_seam->QueueDialog(DialogScript().ChooseCombo(IDC_COMBINE_TARGET, 2).Press(IDOK));
    CScriptedProgress cancelAtFirst(1);
    ASSERT_TRUE(Run(ID_MULTIPLY_RECOMBINE, 0, cancelAtFirst));
    EXPECT_EQ(List(2), (Entries{u"ab"}));
    EXPECT_EQ(cancelAtFirst.m_statusTexts, std::vector<std::u16string>{u"Combining Words..."});
    EXPECT_EQ(cancelAtFirst.m_destroys, 1);
}

// The program passes its progress dialog: it comes up from inside the OK
// handler and is gone again when the command ends.
TEST_F(ListCommandTest, ProgressDialogRunsInsideTheOkHandler) {
    Fill(0, {u"ab"});
    CProgressDlg progress;
    m_seam->QueueDialog(DialogScript().ChooseCombo(IDC_MISSPELL_TARGET, 1).Press(IDOK));
    ASSERT_TRUE(Run(ID_MULTIPLY_MISSPELL, 0, progress));
    ASSERT_EQ(List(1).size(), 14u);
    EXPECT_EQ(List(1).front(), u"ab");
    EXPECT_EQ(List(1).back(), u"ah");
    EXPECT_FALSE(progress.IsCreated());
}

// A progress object that runs out of memory part-way, as a huge recombination would.
class CExhaustedProgress final : public IProgress {
public:
    bool Create() override { return true; }
    void SetStatusText(std::u16string_view) override {}
    int SetProgress(int pos) override {
        if (pos > 0) throw std::bad_alloc();
        return 0;
    }
    bool CancelRequested() override { return false; }
    void DestroyWindow() override { ++m_destroys; }
    int m_destroys = 0;
};

TEST_F(ListCommandTest, OutOfMemoryInAGeneratingRunChangesNoListAndSaysSo) {
    Fill(0, {u"a b", u"c d", u"e f"});
    Fill(1, {u"keep"});
    m_seam->QueueDialog(DialogScript().Check(IDC_COMBINE_ALL).ChooseCombo(IDC_COMBINE_TARGET, 1).Press(IDOK));
    m_seam->QueueDialog(DialogScript().Check(IDC_SOURCE_ALL).ChooseCombo(IDC_MISSPELL_TARGET, 1).Press(IDOK));
    CExhaustedProgress exhausted;
    ASSERT_TRUE(Run(ID_MULTIPLY_RECOMBINE, 0, exhausted));
    ASSERT_TRUE(Run(ID_MULTIPLY_MISSPELL, 0, exhausted));
    EXPECT_EQ(List(1), Entries{u"keep"});
    EXPECT_EQ(List(0), (Entries{u"a b", u"c d", u"e f"}));
    EXPECT_EQ(MessageTexts(), (std::vector<CString>{u"Not enough memory to recombine these phrases.",
                                                    u"Not enough memory to create these misspellings."}));
    EXPECT_EQ(exhausted.m_destroys, 2);
}

} // namespace
