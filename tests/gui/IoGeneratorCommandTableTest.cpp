// Each adding, exporting and generating command from its id: the answers
// given to its dialog, and what the lists, the highlight, the messages and
// the stored settings look like afterwards.
#include "ListCommandFixture.h"

#include "dialogs/AddWordsDlg.h"
#include "dialogs/CombineWordsDlg.h"
#include "dialogs/MisspellDlg.h"
#include "dialogs/SelectListDlg.h"
#include "commands/MultiplyGeneratorCommands.h"

#include "core/CharClass.h"
#include "core/operations/RecombineOperations.h"

#include <functional>
#include <map>

namespace {

// One table row: the entries each list holds before the command, the highlighted rows of the tab's
// list, a function that queues the answers on the seam, and the lists, highlight, message texts
// and stored settings expected afterwards. A list missing from both maps is expected to stay
// empty.
struct CommandCase {
    const char* name;
    int command;
    int tab;
    std::map<int, Entries> lists;     // list index -> entries before
    std::vector<int> highlighted;     // rows of the current list
    std::function<void(ModalSeam&)> answers;
    std::map<int, Entries> expected;  // every list not named must be as before
    std::vector<int> expectedHighlight;
    std::vector<CString> messages;
    std::map<std::string, int> settings; // section "Settings"
};

// Google Test prints a failing parameter through this, so a failure shows the row's name rather
// than the struct's raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// Only the "Missing Chars" kind, so the variants are few and easy to read.
DialogScript MissingCharsOnly(DialogScript script) {
    // Unchecks the other three kinds explicitly, because the dialog otherwise opens with all four
    // checked, as the second row's stored settings show. With only this kind, "ab" gives "ab",
    // "b", "a" in the first row.
    return script.Check(IDC_DUPLICATE_CHARS, false)
        .Check(IDC_SWAPPED_CHARS, false)
        .Check(IDC_KBD_PROXIMITY, false)
        .Check(IDC_MISSING_CHARS, true);
}

// Built once, on the first call, as a function-local static; ValuesIn reads it when the suite is
// instantiated, and the rows' lambdas are called later from the test body.
const std::vector<CommandCase>& Cases() {
    static const std::vector<CommandCase> cases = {
        {"MisspellAllEntriesIntoListB", ID_MULTIPLY_MISSPELL, 0, {{0, {u"ab", u"--"}}}, {},
         [](ModalSeam& seam) {
             // Source All and target index 1 put every entry and its variants into List-B; the
             // stored "Misspell Input" of 1 is the All choice, and "Output List" of 1 is the
             // chosen target.
             seam.QueueDialog(MissingCharsOnly(DialogScript().Check(IDC_SOURCE_ALL))
                                  .ChooseCombo(IDC_MISSPELL_TARGET, 1)
                                  .Press(IDOK));
         },
         {{1, {u"ab", u"b", u"a", u"--"}}}, {}, {},
         {{"Misspell Input", 1}, {"Duplicate Chars", 0}, {"Swapped Chars", 0}, {"Missing Chars", 1},
          {"Kbd Proximity", 0}, {"Output List", 1}}},
        {"MisspellHighlightedAppendsToCurrentList", ID_MULTIPLY_MISSPELL, 2, {{2, {u"xy", u"cat"}}}, {1},
         [](ModalSeam& seam) {
             // No kind boxes are touched, so all four stay checked and are stored as 1. Only the
             // highlighted "cat" is multiplied, and its variants follow the two old entries; the
             // highlight stays on row 1.
             seam.QueueDialog(DialogScript()
                                  .Check(IDC_MISSPELL_HIGHLIGHTED)
                                  .ChooseCombo(IDC_MISSPELL_TARGET, 2)
                                  .Press(IDOK));
         },
         {{2, {u"xy", u"cat", u"cat", u"at", u"act", u"ccat", u"xat", u"vat", u"dat", u"fat", u"ct", u"cta", u"caat",
               u"cst", u"czt", u"cqt", u"cwt", u"ca", u"catt", u"car", u"cay", u"ca5", u"ca6", u"caf", u"cag"}}},
         {1}, {},
         {{"Misspell Input", 0}, {"Duplicate Chars", 1}, {"Swapped Chars", 1}, {"Missing Chars", 1},
          {"Kbd Proximity", 1}, {"Output List", 2}}},
        {"MisspellTypedWordsSplitAtCommasAndLines", ID_MULTIPLY_MISSPELL, 0, {}, {},
         [](ModalSeam& seam) {
             // The typed text splits at the comma, the CR LF and the semicolon, and a piece keeps
             // its leading space, as " c" shows. The empty piece after the final ";" adds nothing.
             seam.QueueDialog(MissingCharsOnly(DialogScript().SetText(IDC_TYPED_WORDS, u"ab, c\r\nd;"))
                                  .ChooseCombo(IDC_MISSPELL_TARGET, 3)
                                  .Press(IDOK));
         },
         {{3, {u"ab", u"b", u"a", u" c", u" ", u"d"}}}, {}, {},
         {{"Misspell Input", 2}, {"Output List", 3}}},
        {"MisspellCancelledChangesNothing", ID_MULTIPLY_MISSPELL, 0, {{0, {u"ab"}}}, {},
         [](ModalSeam& seam) {
             // Cancel stores nothing: with an empty settings map, the test body also checks that
             // the profile holds no values at all.
             seam.QueueDialog(MissingCharsOnly(DialogScript()).ChooseCombo(IDC_MISSPELL_TARGET, 0).Press(IDCANCEL));
         },
         {}, {}, {}, {}},
        {"RecombineAllEntriesReplacesTarget", ID_MULTIPLY_RECOMBINE, 0,
         {{0, {u"a b c", u"one two three four", u"x"}}}, {0},
         [](ModalSeam& seam) {
             // Target 0 is the current list, so it is replaced. With at most 3 words, "a b c"
             // gives its 3! = 6 orderings, the four-word phrase gives none, and "x" stays as a
             // single entry.
             seam.QueueDialog(DialogScript()
                                  .Check(IDC_COMBINE_ALL)
                                  .ChooseCombo(IDC_COMBINE_TARGET, 0)
                                  .SetText(IDC_COMBINE_MAX_WORDS, u"3")
                                  .Press(IDOK));
         },
         // The list is replaced: its new entries start unhighlighted.
        {{0, {u"a b c", u"a c b", u"b a c", u"b c a", u"c a b", u"c b a", u"x"}}}, {}, {},
         {{"Combine Input", 1}, {"Output List", 0}, {"Max Combine Words", 3}}},
        {"RecombineHighlightedAppends", ID_MULTIPLY_RECOMBINE, 1, {{1, {u"red car", u"blue:sky", u"x"}}}, {1},
         [](ModalSeam& seam) {
             // Only "blue:sky" is recombined; the colon splits words like a space, giving "blue
             // sky" and "sky blue" after the old entries. The untouched limit is stored as 5.
             seam.QueueDialog(DialogScript()
                                  .Check(IDC_COMBINE_HIGHLIGHTED)
                                  .ChooseCombo(IDC_COMBINE_TARGET, 1)
                                  .Press(IDOK));
         },
         {{1, {u"red car", u"blue:sky", u"x", u"blue sky", u"sky blue"}}}, {1}, {},
         {{"Combine Input", 0}, {"Output List", 1}, {"Max Combine Words", 5}}},
        {"RecombineLongPhraseQuestionYesSkipsThem", ID_MULTIPLY_RECOMBINE, 0, {}, {},
         [](ModalSeam& seam) {
             // Answering Yes to the long-phrase question drops both the 8-word and the 9-word
             // phrase, although the limit is 9, so only "a b" reaches List-E, with its two
             // orderings.
             seam.QueueDialog(DialogScript()
                                  .SetText(IDC_COMBINE_TYPED_WORDS, u"1 2 3 4 5 6 7 8;a b\r\n1 2 3 4 5 6 7 8 9")
                                  .SetText(IDC_COMBINE_MAX_WORDS, u"9")
                                  .ChooseCombo(IDC_COMBINE_TARGET, 4)
                                  .Press(IDOK));
             // Queued after the dialog because the question is asked only once OK has closed it;
             // its text is the single expected message.
             seam.QueueMessageBoxAnswer(IDYES);
         },
         {{4, {u"a b", u"b a"}}}, {}, {CString(kRecombineLongPhraseQuestion)},
         {{"Combine Input", 2}, {"Output List", 4}, {"Max Combine Words", 9}}},
        {"AddKeywordsAppends", ID_ADD_KEYWORDS, 0, {{0, {u"x", u"red shoes"}}}, {0},
         [](ModalSeam& seam) {
             // The blank line gives no entry, a tab splits "blue" from "green", and the spaces
             // around "blue" are kept. The duplicate "red shoes" is appended rather than merged,
             // and the highlight on row 0 is untouched.
             seam.QueueDialog(DialogScript().SetText(IDC_ADD_WORDS_TEXT, u"red shoes\r\n\r\n blue \tgreen").Press(IDOK));
         },
         {{0, {u"x", u"red shoes", u"red shoes", u" blue ", u"green"}}}, {0}, {}, {{"Append Added Words", 1}}},
        {"AddKeywordsReplaces", ID_ADD_KEYWORDS, 5, {{5, {u"old one", u"old two", u"old three"}}}, {},
         [](ModalSeam& seam) {
             // With Append cleared, the three old entries are dropped and only the two typed lines
             // remain; the choice is stored as 0.
             seam.QueueDialog(DialogScript()
                                  .SetText(IDC_ADD_WORDS_TEXT, u"new one\r\nnew two")
                                  .Check(IDC_ADD_WORDS_APPEND, false)
                                  .Press(IDOK));
         },
         {{5, {u"new one", u"new two"}}}, {}, {}, {{"Append Added Words", 0}}},
        {"AddKeywordsWithoutTextKeepsTheList", ID_ADD_KEYWORDS, 0, {{0, {u"keep"}}}, {},
         [](ModalSeam& seam) {
             // Text made only of line ends and tabs leaves the list as it was, even with Append
             // cleared, yet the choice is still stored.
             seam.QueueDialog(
                 DialogScript().SetText(IDC_ADD_WORDS_TEXT, u"\r\n\t\r\n").Check(IDC_ADD_WORDS_APPEND, false).Press(IDOK));
         },
         {}, {}, {}, {{"Append Added Words", 0}}},
        {"ExportAllToAnotherListAppends", ID_EXPORT_ALL_LIST, 0, {{0, {u"a", u"b"}}, {2, {u"c", u"a"}}}, {},
         [](ModalSeam& seam) { seam.QueueDialog(DialogScript().ChooseCombo(IDC_SELECT_LIST_COMBO, 2).Press(IDOK)); },
         {{2, {u"c", u"a", u"a", u"b"}}}, {}, {}, {{"Output List Clear", 0}, {"Output List", 2}}},
        {"ExportHighlightedToAnotherListClearingIt", ID_EXPORT_HIGHLIGHTED_LIST, 3,
         {{3, {u"a", u"b", u"c"}}, {0, {u"x", u"y"}}}, {2, 0},
         [](ModalSeam& seam) {
             // With Clear checked, List-A loses "x" and "y" and receives the highlighted rows in
             // list order, "a" then "c", although they were highlighted as {2, 0}. The source
             // list's highlight then reads back sorted, as {0, 2}.
             seam.QueueDialog(DialogScript()
                                  .ChooseCombo(IDC_SELECT_LIST_COMBO, 0)
                                  .Check(IDC_SELECT_LIST_CLEAR)
                                  .Press(IDOK));
         },
         {{0, {u"a", u"c"}}}, {0, 2}, {}, {{"Output List Clear", 1}, {"Output List", 0}}},
        // OK is greyed on the source item: pressing it neither closes the
        // dialog nor stores anything; only Cancel ends it.
        {"OkOnTheSourceItemDoesNothing", ID_EXPORT_ALL_LIST, 1, {{1, {u"a"}}}, {},
         [](ModalSeam& seam) {
             seam.QueueDialog(DialogScript().Check(IDC_SELECT_LIST_CLEAR).Press(IDOK).Press(IDCANCEL));
         },
         {}, {}, {}, {}},
        {"ExportAllToClipboard", ID_EXPORT_ALL_CLIPBOARD, 0, {{0, {u"a", u"b"}}}, {1}, [](ModalSeam&) {}, {}, {1},
         {CString(kClipboardDoneText)}, {}},
    };
    return cases;
}

// Plain ListCommandTest fixture, with the CommandCase row as its parameter.
class IoGeneratorCommandTable : public ListCommandTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(IoGeneratorCommandTable, ListsHighlightMessagesAndSettings) {
    const CommandCase& c = GetParam();
    // All setup happens before the snapshot, so the saved states are what undo must give back
    // exactly.
    for (const auto& [index, entries] : c.lists) Fill(index, entries);
    Highlight(c.tab, c.highlighted);
    c.answers(ModalSeam::Instance());
    std::vector<ListState> states;
    for (int i = 0; i < 6; ++i) states.push_back(State(i));

    ASSERT_TRUE(RunStep(c.command, c.tab));

    for (int i = 0; i < 6; ++i) {
        Entries expected;
        // The expected entries come from the expected map, else from the entries filled before,
        // else an empty list.
        if (auto it = c.expected.find(i); it != c.expected.end())
            expected = it->second;
        else if (auto before = c.lists.find(i); before != c.lists.end())
            expected = before->second;
        // 'A' + i gives the letters of List-A to List-F for the failure text.
        EXPECT_EQ(List(i), expected) << "List " << char('A' + i);
        // Compares the model's item count as well as its entries, so the count must follow every
        // change.
        EXPECT_EQ(m_lists[std::size_t(i)].GetItemCount(), int(expected.size())) << "List " << char('A' + i);
    }
    EXPECT_EQ(HighlightedRows(c.tab), c.expectedHighlight);
    EXPECT_EQ(MessageTexts(), c.messages);
    for (const auto& [name, value] : c.settings) EXPECT_EQ(Setting(name), value) << name;
    // A row without settings must leave the profile completely empty, not merely leave the named
    // keys alone.
    if (c.settings.empty()) {
        EXPECT_TRUE(m_profile.Values().empty());
    }

    // One step on each list the command changed (the target of an export or
    // a generator), named after the command; undo gives back exactly the
    // list before it, redo exactly the result.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::string("List ") + char('A' + i));
        CKeywordListModel& list = m_lists[std::size_t(i)];
        const ListState after = State(i);
        // A list whose state changed must have exactly one undo step, and an unchanged list none,
        // so a command may not record a step per entry or on lists it did not touch.
        ASSERT_EQ(m_history.UndoCount(list), after == states[std::size_t(i)] ? 0u : 1u);
        if (after == states[std::size_t(i)]) continue;
        EXPECT_EQ(m_history.UndoName(list), CommandStepName(c.command));
        // Undo must restore the snapshot, item count included, and redo the state reached after
        // the command.
        ASSERT_TRUE(m_history.Undo(list));
        EXPECT_EQ(State(i), states[std::size_t(i)]);
        EXPECT_EQ(list.GetItemCount(), int(states[std::size_t(i)].phrases.size()));
        ASSERT_TRUE(m_history.Redo(list));
        EXPECT_EQ(State(i), after);
    }
}

// The row name becomes the test name, so each name must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, IoGeneratorCommandTable, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListCommandTest, OtherCommandsAreNotHandledHere) {
    Fill(0, {u"a"});
    // Ids outside the adding, exporting and generating commands return false and leave List-A as
    // it was.
    for (int id : {32775, 32780, 32830, 32787, 1003, 0}) EXPECT_FALSE(Run(id, 0)) << id;
    EXPECT_EQ(List(0), Entries{u"a"});
}

// "No" keeps the typed limit: each 8-word phrase gives 8! orderings, and the
// question comes only once however many long phrases follow.
TEST_F(ListCommandTest, RecombineLongPhraseQuestionNoKeepsTheLimitAndIsAskedOnce) {
    // Two 8-word phrases and "x y", with the limit set at 8 and List-B as the target.
    m_seam->QueueDialog(DialogScript()
                            .SetText(IDC_COMBINE_TYPED_WORDS, u"1 2 3 4 5 6 7 8\r\nh g f e d c b a\r\nx y")
                            .SetText(IDC_COMBINE_MAX_WORDS, u"8")
                            .ChooseCombo(IDC_COMBINE_TARGET, 1)
                            .Press(IDOK));
    // No is the second choice of a Yes/No/Cancel box, as the type checked below shows.
    m_seam->QueueMessageBoxAnswer(IDNO);
    ASSERT_TRUE(Run(ID_MULTIPLY_RECOMBINE, 0));
    ASSERT_EQ(MessageTexts(), std::vector<CString>{CString(kRecombineLongPhraseQuestion)});
    EXPECT_EQ(m_seam->ShownMessages()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    const Entries& b = List(1);
    // Each 8-word phrase gives 8! = 40320 orderings and "x y" gives two, so the size is 2 × 40320
    // + 2 = 80642.
    ASSERT_EQ(b.size(), 2u * 40320u + 2u);
    EXPECT_EQ(b.front(), u"1 2 3 4 5 6 7 8");
    // The orderings run from the phrase as typed to its full reversal, so index 40319 is the first
    // phrase reversed and index 40320 starts the second phrase.
    EXPECT_EQ(b[40319], u"8 7 6 5 4 3 2 1");
    EXPECT_EQ(b[40320], u"h g f e d c b a");
    EXPECT_EQ(b[b.size() - 2], u"x y");
    EXPECT_EQ(b.back(), u"y x");
}

} // namespace
