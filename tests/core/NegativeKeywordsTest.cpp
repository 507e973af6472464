/*
 * These tests cover the two commands that turn entries into negative keywords. Modify puts a minus
 * in front of each entry in place. Multiply appends a negated copy of each entry to a target list.
 * Both are checked on the list model, where highlight flags and row-change notices must survive;
 * on plain string arrays through the lower-level helpers; under a progress scripted to cancel part
 * way; and inside an edit scope whose single undo step must restore the list exactly.
 */
#include "RowStateRecorder.h"
#include "ScriptedProgress.h"
#include "operations/NegativeKeywords.h"
#include "undo/EditScope.h"
#include "undo/UndoHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(NegativeKeywords, ModifyPutsOneMinusBeforeEachEntryKeepingItsMarks) {
    CKeywordListModel list;
    // The {1} highlights row 1; the check at the end shows that rewriting the texts leaves that
    // flag where it was.
    FillList(list, {u"red shoes", u"\"red shoes\"", u"[red shoes]", u"-red shoes", u"-\"red\"", u"", u" red"}, {1});
    CRowStateRecorder recorder;
    list.SetListener(&recorder);
    CScriptedProgress progress;
    // Four entries change: the three unsigned forms and " red". The entries already starting with
    // a minus and the empty one are left alone. The minus goes before any leading blank, so " red"
    // becomes "- red".
    EXPECT_EQ(ModifyNegativeKeywords(list, progress), 4u);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"-red shoes", u"-\"red shoes\"", u"-[red shoes]", u"-red shoes",
                                               u"-\"red\"", u"", u"- red"}));
    EXPECT_EQ(HighlightedRows(list), std::vector<int>{1});
    // One rows-changed notice for the whole pass, not one per rewritten row.
    EXPECT_EQ(recorder.m_rowsChanged, 1);
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Making Negative Keywords..."});
    EXPECT_EQ(progress.m_destroys, 1);
}

TEST(NegativeKeywords, ModifyCancelLeavesTheRestAsItWas) {
    CStringArray arr{u"a", u"b", u"c"};
    // With the progress scripted to cancel at 2, "a" and "b" are already negated and "c" is
    // untouched; the returned count covers only the changes made.
    CScriptedProgress progress(2);
    EXPECT_EQ(MakeNegativeKeywords(arr, progress), 2u);
    EXPECT_EQ(arr, (CStringArray{u"-a", u"-b", u"c"}));
}

TEST(NegativeKeywords, MultiplyAppendsTheNegativesInListOrderAndNothingElse) {
    CKeywordListModel list;
    FillList(list, {u"b shoes", u"[a shoes]", u"-c", u"b shoes", u""}, {0});
    CScriptedProgress progress;
    // The list is both source and target. "-c" and the empty entry are skipped, while the repeated
    // "b shoes" is appended twice, so three rows are added.
    EXPECT_EQ(MultiplyNegativeKeywords(list, &list, progress), 3u);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"b shoes", u"[a shoes]", u"-c", u"b shoes", u"", u"-b shoes",
                                               u"-[a shoes]", u"-b shoes"}));
    EXPECT_EQ(list.GetItemCount(), 8);
    EXPECT_EQ(HighlightedRows(list), std::vector<int>{0});
    // The positions rise by 20 for each of the five source rows and stop short of 100.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 20, 40, 60, 80}));
}

TEST(NegativeKeywords, MultiplyWithoutTargetOrCancelled) {
    CKeywordListModel list;
    FillList(list, {u"a", u"b", u"c"});
    CQuietProgress quiet;
    // Without a target nothing is appended and the count is 0.
    EXPECT_EQ(MultiplyNegativeKeywords(list, nullptr, quiet), 0u);
    EXPECT_EQ(list.Phrases().size(), 3u);

    CScriptedProgress cancelAfterTwo(2);
    EXPECT_EQ(MultiplyNegativeKeywords(list, &list, cancelAfterTwo), 2u);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"a", u"b", u"c", u"-a", u"-b"}));
    EXPECT_EQ(list.GetItemCount(), 5);

    CStringArray arr{u"x", u"-y"};
    // "-y" is already negative, so only "-x" is appended.
    EXPECT_EQ(AppendNegativeKeywords(arr, quiet), 1u);
    EXPECT_EQ(arr, (CStringArray{u"x", u"-y", u"-x"}));
}

// Both commands are recorded edits: one step each, which undo takes back
// exactly, flags included, and redo does again.
TEST(NegativeKeywords, EachCommandIsOneStepThatUndoTakesBackExactly) {
    struct Case {
        const char* name;
        bool multiply;
        CStringArray after;
    } cases[] = {
        {"modify", false, {u"-red shoes", u"-[blue]", u"", u"-x"}},
        {"multiply", true, {u"red shoes", u"[blue]", u"", u"-x", u"-red shoes", u"-[blue]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list;
        CUndoHistory history;
        history.Attach(list);
        FillList(list, {u"red shoes", u"[blue]", u"", u"-x"}, {1});
        const CStringArray before = list.Phrases().ToArray();
        CQuietProgress quiet;
        {
            // The scope closes at the brace, before the checks, so whatever the command changed is
            // recorded as one undo step.
            CEditScope scope(list, u"Negative Keywords");
            if (c.multiply)
                MultiplyNegativeKeywords(list, &list, quiet);
            else
                ModifyNegativeKeywords(list, quiet);
        }
        EXPECT_EQ(list.Phrases().ToArray(), c.after);
        ASSERT_EQ(history.UndoCount(list), 1u);
        ASSERT_TRUE(history.Undo(list));
        EXPECT_EQ(list.Phrases().ToArray(), before);
        // Undo restores the highlight on row 1 as well as the texts.
        EXPECT_EQ(HighlightedRows(list), std::vector<int>{1});
        EXPECT_EQ(list.GetItemCount(), 4);
        ASSERT_TRUE(history.Redo(list));
        EXPECT_EQ(list.Phrases().ToArray(), c.after);
        history.Detach(list);
    }
}

} // namespace
