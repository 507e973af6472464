// Every family of list commands on a list with highlighted entries: each
// highlight stays with its entry, and the step the command leaves can be
// undone to exactly the list before it and redone to exactly its result.
#include "CaseConversion.h"
#include "KeywordListModel.h"
#include "ScriptedProgress.h"
#include "operations/AddWordsOperations.h"
#include "operations/CleanOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/HighlightOperations.h"
#include "operations/MatchTypeOperations.h"
#include "operations/MisspellOperations.h"
#include "operations/RecombineOperations.h"
#include "operations/ReplaceOperations.h"
#include "undo/UndoHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Op = std::function<void(CKeywordListModel&, IProgress&)>;

// One command case: the input phrases with their highlighted rows, the command, and the expected
// phrases and highlighted rows.
struct FamilyCase {
    std::string name;
    CStringArray before;
    std::vector<int> highlighted;
    Op op;
    CStringArray after;
    std::vector<int> highlightedAfter;
};

// The highlighted count is stored along with the flags, so undo and redo must also bring back the
// count the model reports.
struct ListState {
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
    int selected = 0;
    bool operator==(const ListState&) const = default;
};

ListState StateOf(const CKeywordListModel& list) {
    return {list.Phrases().ToArray(), list.HighlightFlags(), list.GetSelectedCount()};
}

// Walks GetNextSelected from -1, which gives the highlighted rows in ascending order.
std::vector<int> Rows(const CKeywordListModel& list) {
    std::vector<int> rows;
    for (int r = list.GetNextSelected(-1); r >= 0; r = list.GetNextSelected(r)) rows.push_back(r);
    return rows;
}

// Fills without recording and refreshes the item count before setting flags, so the flags land on
// rows that exist.
void Fill(CKeywordListModel& list, const CStringArray& phrases, const std::vector<int>& highlighted) {
    list.FillUnrecorded(phrases);
    list.RefreshItemCount();
    for (int r : highlighted) list.SetSelected(r, true);
}

std::vector<FamilyCase> Cases() {
    // The case variants of "boots" are there for the sorts and duplicate removal, and the padded "
    // sale  " for the space and trim commands.
    const CStringArray shoes{u"red shoes", u"Blue boots", u"cheap red shoes", u"blue boots", u"  sale  "};
    // For example, the ascending sort puts "  sale  " first, since a space sorts before letters,
    // and moves the flags from rows 0 and 3 to rows 4 and 2. In duplicate removal "Blue boots" is
    // removed together with its flag, and the expected survivors are in ascending order.
    return {
        // Sorts: the flags go with their entries.
        {"SortAscending", shoes, {0, 3}, [](auto& l, auto&) { SortListPhrases(l, true, false); },
         {u"  sale  ", u"Blue boots", u"blue boots", u"cheap red shoes", u"red shoes"}, {2, 4}},
        {"SortDescending", shoes, {0, 3}, [](auto& l, auto&) { SortListPhrases(l, false, false); },
         {u"red shoes", u"cheap red shoes", u"blue boots", u"Blue boots", u"  sale  "}, {0, 2}},
        {"SortByWordCount", shoes, {2}, [](auto& l, auto&) { SortListByWordCount(l, true); },
         {u"red shoes", u"Blue boots", u"blue boots", u"  sale  ", u"cheap red shoes"}, {4}},
        // Duplicates: a removed duplicate takes its flag, the survivor keeps its own.
        {"DeleteDuplicates", shoes, {1, 2}, [](auto& l, auto&) { RunDeleteDuplicates(l); },
         {u"  sale  ", u"blue boots", u"cheap red shoes", u"red shoes"}, {2}},
        {"DeleteDuplicatesSurvivorHighlighted", shoes, {3}, [](auto& l, auto&) { RunDeleteDuplicates(l); },
         {u"  sale  ", u"blue boots", u"cheap red shoes", u"red shoes"}, {1}},
        // Deletions keep the flags of the entries that remain.
        {"DeleteTerms", shoes, {1, 2, 4}, [](auto& l, auto& p) { RunDeleteEntriesWithTerms(l, u"red", kTermAnywhere, p); },
         {u"Blue boots", u"blue boots", u"  sale  "}, {0, 2}},
        {"DeleteByWordCount", shoes, {0, 4}, [](auto& l, auto& p) { RunDeleteEntriesByWordCount(l, 2, kWordsMoreThan, p); },
         {u"red shoes", u"Blue boots", u"blue boots", u"  sale  "}, {0, 3}},
        {"DeleteHighlighted", shoes, {1, 3}, [](auto& l, auto&) { DeleteHighlightedEntries(l); },
         {u"red shoes", u"cheap red shoes", u"  sale  "}, {}},
        {"DeleteAll", shoes, {1}, [](auto& l, auto&) { DeleteAllEntries(l); }, {}, {}},
        // In-place transforms keep each row's flag.
        {"CleanRemoveCharacters", shoes, {0, 4}, [](auto& l, auto& p) { RunRemoveCharacters(l, u"e", p); },
         {u"rd shos", u"Blu boots", u"chap rd shos", u"blu boots", u"  sal  "}, {0, 4}},
        {"CleanRemoveTerms", shoes, {2}, [](auto& l, auto& p) { RunRemoveTerms(l, u"red ", p); },
         {u"shoes", u"Blue boots", u"cheap shoes", u"blue boots", u"  sale  "}, {2}},
        {"CleanRepeatedSpaces", shoes, {4}, [](auto& l, auto& p) { RunCollapseRepeatedSpaces(l, p); },
         {u"red shoes", u"Blue boots", u"cheap red shoes", u"blue boots", u" sale "}, {4}},
        {"CleanRepeatedCharacters", shoes, {1}, [](auto& l, auto& p) { RunCollapseRepeatedCharacters(l, p); },
         {u"red shoes", u"Blue bots", u"cheap red shoes", u"blue bots", u" sale "}, {1}},
        {"CleanTrim", shoes, {4}, [](auto& l, auto& p) { RunTrimCharacters(l, u" ", p); },
         {u"red shoes", u"Blue boots", u"cheap red shoes", u"blue boots", u"sale"}, {4}},
        {"ModifyPhraseMatch", shoes, {3}, [](auto& l, auto& p) { RunModifyPhraseMatch(l, p); },
         {u"\"red shoes\"", u"\"Blue boots\"", u"\"cheap red shoes\"", u"\"blue boots\"", u"\"sale\""}, {3}},
        {"ModifyBroadMatchPlusDropsEmptyEntries", {u"[red]", u"[ ]", u"shoes"}, {1, 2},
         [](auto& l, auto& p) { RunModifyBroadMatchPlus(l, u"red", p); }, {u"+red", u"shoes"}, {1}},
        {"ModifyAddWordsAtStart", shoes, {0}, [](auto& l, auto& p) { ModifyAddWordsAtStart(l, u"buy ", p); },
         {u"buy red shoes", u"buy Blue boots", u"buy cheap red shoes", u"buy blue boots", u"buy sale"}, {0}},
        {"ModifySearchAndReplace", shoes, {2}, [](auto& l, auto& p) { ModifySearchAndReplace(l, u"red", u"green", p); },
         {u"green shoes", u"Blue boots", u"cheap green shoes", u"blue boots", u"  sale  "}, {2}},
        {"ModifyUppercase", shoes, {1}, [](auto& l, auto& p) { RunChangeCase(l, kCaseUpper, p); },
         {u"RED SHOES", u"BLUE BOOTS", u"CHEAP RED SHOES", u"BLUE BOOTS", u"  SALE  "}, {1}},
        // Highlight commands change flags only.
        {"HighlightTerms", shoes, {4}, [](auto& l, auto&) { HighlightEntriesWithTerms(l, u"boots", kHighlightAnywhere); },
         shoes, {1, 3}},
        {"HighlightInvert", shoes, {0, 1}, [](auto& l, auto&) { InvertSelection(l); }, shoes, {2, 3, 4}},
        {"HighlightNone", shoes, {0, 4}, [](auto& l, auto&) { SelectNone(l); }, shoes, {}},
        // Appended rows start unhighlighted; duplicates removal after them moves the old flags.
        {"MultiplyPhraseMatch", {u"b", u"a"}, {0}, [](auto& l, auto& p) { RunMultiplyPhraseMatch(l, &l, p); },
         {u"\"a\"", u"\"b\"", u"a", u"b"}, {3}},
        {"MultiplyReplaceWords", {u"red shoes", u"boots"}, {1},
         [](auto& l, auto& p) { MultiplyReplaceWords(l, u"red", u"blue", &l, p); },
         {u"red shoes", u"boots", u"blue shoes"}, {1}},
        {"MultiplyAddWords", {u"a", u"b"}, {0}, [](auto& l, auto& p) { MultiplyAddWordsAtEnd(l, u" x", &l, p); },
         {u"a", u"b", u"b x", u"a x"}, {0}},
        {"GeneratorAppends", {u"a"}, {0}, [](auto& l, auto&) { AppendResultToTarget({u"x", u"y"}, &l); },
         {u"a", u"x", u"y"}, {0}},
        {"GeneratorReplaces", {u"a", u"b"}, {0, 1},
         [](auto& l, auto&) { StoreRecombineResult({u"x"}, kSourceAllEntries, &l); }, {u"x"}, {}},
    };
}

// Each case is recorded into a fresh step, and its phrases, highlighted rows and item count are
// checked against the expected ones. Push must return true exactly when the state changed, and an
// unchanged case stops there. Two rounds of undo and redo show that a step can be replayed more
// than once.
TEST(ListEdits, EveryFamilyKeepsHighlightsWithEntriesAndUndoesExactly) {
    for (const FamilyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list;
        Fill(list, c.before, c.highlighted);
        const ListState before = StateOf(list);

        CUndoStep step;
        step.m_name = u"Step";
        CScriptedProgress progress;
        // Changes go into the step's buffer only between BeginRecording and EndRecording, and
        // recording must end before the step is pushed.
        list.BeginRecording(&step.m_changes);
        c.op(list, progress);
        list.EndRecording();

        EXPECT_EQ(list.Phrases().ToArray(), c.after);
        EXPECT_EQ(Rows(list), c.highlightedAfter);
        // The item count must match the phrase count after the command without an explicit
        // refresh.
        EXPECT_EQ(list.GetItemCount(), int(list.Phrases().size()));
        const ListState after = StateOf(list);

        CUndoHistory history;
        ASSERT_EQ(history.Push(list, std::move(step)), before != after);
        if (before == after) continue;
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(history.Undo(list));
            EXPECT_EQ(StateOf(list), before) << "undo, round " << round;
            ASSERT_TRUE(history.Redo(list));
            EXPECT_EQ(StateOf(list), after) << "redo, round " << round;
        }
    }
}

// A cancelled pass keeps what it did; undo takes back exactly that.
TEST(ListEdits, UndoAfterACancelledPassRestoresTheListBeforeIt) {
    // The progress built with 3 reports cancel at its third check. Each command must have changed
    // part of the list by then, and undo must take back just that part.
    struct CancelCase {
        const char* name;
        Op op;
    } cases[] = {
        {"transform", [](auto& l, auto& p) { RunRemoveCharacters(l, u"a", p); }},
        {"deletion", [](auto& l, auto& p) { RunDeleteEntriesWithTerms(l, u"a", kTermAnywhere, p); }},
        {"replace", [](auto& l, auto& p) { ModifySearchAndReplace(l, u"a", u"xy", p); }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list;
        // The rows containing 'a' are 0, 2, 4 and 5, and rows 0, 3 and 4 carry flags, so the edits
        // hit rows that are both flagged and not flagged.
        Fill(list, {u"a1", u"b2", u"a3", u"b4", u"a5", u"a6"}, {0, 3, 4});
        const ListState before = StateOf(list);
        CUndoStep step;
        CScriptedProgress progress(3);
        list.BeginRecording(&step.m_changes);
        c.op(list, progress);
        list.EndRecording();
        // Checks that the pass really did work before it was cancelled; otherwise the undo check
        // below would prove nothing.
        ASSERT_NE(StateOf(list), before) << "the pass did part of its work";
        CUndoHistory history;
        history.Push(list, std::move(step));
        history.Undo(list);
        EXPECT_EQ(StateOf(list), before);
    }
}

// A cancelled duplicate removal leaves the list exactly as it was and records
// nothing, at every check up to the one where the pass says it will finish
// (just before the rows move), so that the window greys Cancel from there.
TEST(ListEdits, CancelledDuplicateRemovalChangesNothing) {
    // An uncancelled run on the same phrases first finds how many checks the pass makes: 3 for
    // this input.
    CKeywordListModel uncancelled;
    Fill(uncancelled, {u"b", u"a", u"b", u"c"}, {});
    CScriptedProgress quiet;
    EXPECT_FALSE(RunDeleteDuplicates(uncancelled, &quiet).cancelled);
    const long last = quiet.m_lastCheck;
    EXPECT_EQ(last, 3);
    // Cancelling at each check from 1 up to that last one must leave everything untouched.
    for (long check = 1; check <= last; ++check) {
        SCOPED_TRACE(check);
        CKeywordListModel list;
        Fill(list, {u"b", u"a", u"b", u"c"}, {0, 2});
        const ListState before = StateOf(list);
        CListChanges changes;
        CScriptedProgress progress(check);
        list.BeginRecording(&changes);
        const DuplicateRemovalResult r = RunDeleteDuplicates(list, &progress);
        list.EndRecording();
        EXPECT_TRUE(r.cancelled);
        // A cancelled removal returns no message.
        EXPECT_TRUE(r.message.empty());
        EXPECT_EQ(StateOf(list), before);
        // Nothing is recorded, so a cancelled removal leaves no undo step.
        EXPECT_TRUE(changes.empty());
        // The scripted progress must see as many destroys as creates, even when the pass is
        // cancelled.
        EXPECT_EQ(progress.m_creates, progress.m_destroys);
    }
}

} // namespace
