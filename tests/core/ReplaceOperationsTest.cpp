/*
 * Tests for search and replace, from the single-string replacer up to the list commands.
 * ReplaceInEntries rewrites entries in place, while ReplaceAsCopies appends changed copies.
 * ModifySearchAndReplace and MultiplyReplaceWords apply these to a keyword list model and a target
 * list. A scripted progress sink checks positions, status text, dialog creation and cancellation,
 * and a row-state recorder plus the highlighted rows show what the view is told.
 */
#include "RowStateRecorder.h"
#include "ScriptedProgress.h"
#include "operations/ReplaceOperations.h"

#include <gtest/gtest.h>

namespace {

// Matching is case-sensitive and counts UTF-16 code units. After a match the scan resumes past it,
// so "aaa" with "aa" matches once and replacement text is never searched again. An empty find
// returns 0.
TEST(ReplaceAllOccurrences, LeftToRightWithoutOverlapOrRescan) {
    const CString emoji = u"\U0001F600";
    struct {
        const char* name;
        CString text, find, replace, result;
        std::size_t count;
    } cases[] = {
        {"inside words", u"red shoes", u"shoe", u"boot", u"red boots", 1},
        {"prefix of a word", u"shoelace", u"shoe", u"boot", u"bootlace", 1},
        {"case-sensitive", u"Shoes", u"shoe", u"boot", u"Shoes", 0},
        {"no overlap", u"aaa", u"aa", u"b", u"ba", 1},
        {"adjacent occurrences", u"aaaa", u"aa", u"b", u"bb", 2},
        {"inserted text not searched again", u"a", u"a", u"aa", u"aa", 1},
        {"growing every occurrence", u"a-a-a", u"a", u"<a>", u"<a>-<a>-<a>", 3},
        {"empty replace deletes", u"red shoes", u" shoes", u"", u"red", 1},
        {"whole text", u"shoes", u"shoes", u"", u"", 1},
        {"empty find changes nothing", u"red", u"", u"x", u"red", 0},
        {"find longer than text", u"red", u"reds", u"x", u"red", 0},
        {"emoji", u"a" + emoji + u"b" + emoji, emoji, u"x", u"axbx", 2},
        {"lone surrogate is a code unit", emoji, CString(1, char16_t(0xD83D)), u"?",
         u"?" + CString(1, char16_t(0xDE00)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString s = c.text;
        EXPECT_EQ(ReplaceAllOccurrences(s, c.find, c.replace), c.count);
        EXPECT_TRUE(s == c.result);
    }
}

TEST(ReplaceInEntries, ForwardPassCancelledAfterSecondEntry) {
    CStringArray arr{u"red shoes", u"blue shoes", u"shoes", u"shoes shoes"};
    CScriptedProgress progress(2);
    // The return value is the entry count (4), not the number of replacements, even though the
    // pass is cancelled on the second check. Only the first two entries are rewritten.
    EXPECT_EQ(ReplaceInEntries(arr, u"shoes", u"boots", progress), 4u);
    EXPECT_TRUE(arr == (CStringArray{u"red boots", u"blue boots", u"shoes", u"shoes shoes"}));
    // An initial 0, then one position per handled entry at index times 100 over four: 0 and 25.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 25}));
    EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Search & Replace..."}));
    EXPECT_EQ(progress.m_creates, 1);
    EXPECT_EQ(progress.m_destroys, 1);
}

TEST(ReplaceInEntries, EntriesWithoutTheFindTextAreNotRewritten) {
    CStringArray arr{CString(40, u'x'), u"a shoe for " + CString(40, u'y')};
    const char16_t* untouched = arr[0].data();
    CQuietProgress quiet;
    ReplaceInEntries(arr, u"shoe", u"boot", quiet);
    // The pointer comparison shows that an entry without the find text is not reassigned.
    EXPECT_EQ(arr[0].data(), untouched);
    EXPECT_TRUE(arr[1] == u"a boot for " + CString(40, u'y'));
}

TEST(ReplaceInEntries, EmptyFindStillWalksTheEntries) {
    CStringArray arr{u"a", u"b", u"c"};
    CScriptedProgress progress;
    EXPECT_EQ(ReplaceInEntries(arr, u"", u"x", progress), 3u);
    EXPECT_TRUE(arr == (CStringArray{u"a", u"b", u"c"}));
    // With three entries the positions are 100*i/3 truncated: 0, 33 and 66. Every entry is walked
    // even though an empty find replaces nothing.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 33, 66}));
}

TEST(ReplaceAsCopies, AppendsChangedCopiesInEntryOrder) {
    struct {
        const char* name;
        long cancelAt;
        CStringArray after;
    } cases[] = {
        {"whole pass", 0,
         {u"red shoes", u"blue boots", u"shoes shoes", u"red sneakers", u"sneakers sneakers"}},
        {"cancel after the first entry keeps the copy found", 1, {u"red shoes", u"blue boots", u"shoes shoes", u"red sneakers"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray arr{u"red shoes", u"blue boots", u"shoes shoes"};
        CScriptedProgress progress(c.cancelAt);
        EXPECT_EQ(ReplaceAsCopies(arr, u"shoes", u"sneakers", progress), c.after.size());
        EXPECT_TRUE(arr == c.after);
        EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Search & Replace..."}));
        EXPECT_EQ(progress.m_destroys, 1);
    }
}

TEST(ReplaceAsCopies, EmptyArrayShowsNoProgress) {
    CStringArray arr;
    CScriptedProgress progress;
    EXPECT_EQ(ReplaceAsCopies(arr, u"a", u"b", progress), 0u);
    EXPECT_EQ(ReplaceInEntries(arr, u"a", u"b", progress), 0u);
    // Empty arrays return 0 before any progress dialog is created.
    EXPECT_EQ(progress.m_creates, 0);
}

TEST(ModifySearchAndReplace, ChangesTheListInPlace) {
    CKeywordListModel list;
    FillList(list, {u"red shoes", u"Shoes", u"shoelace"}, {1});
    CRowStateRecorder view;
    list.SetListener(&view);
    CScriptedProgress progress;
    // The return value is the list size. "Shoes" is untouched because matching is case-sensitive,
    // row 1 stays highlighted, and the listener hears of changed rows once.
    EXPECT_EQ(ModifySearchAndReplace(list, u"shoe", u"boot", progress), 3u);
    EXPECT_TRUE(list.Phrases() == (CStringArray{u"red boots", u"Shoes", u"bootlace"}));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(HighlightedRows(list), (std::vector<int>{1}));
    EXPECT_EQ(view.m_rowsChanged, 1);

    CKeywordListModel empty;
    CScriptedProgress none;
    EXPECT_EQ(ModifySearchAndReplace(empty, u"a", u"b", none), 0u);
    EXPECT_EQ(none.m_creates, 0);
}

TEST(MultiplyReplaceWords, CopiesGoToTheListOfTheCurrentTab) {
    CKeywordListModel list;
    FillList(list, {u"red shoes", u"blue boots", u"shoes shoes"}, {2});
    CQuietProgress quiet;
    // Copies are appended to the same list, so the return value is the new count of 5, and the
    // highlight on row 2 stays.
    EXPECT_EQ(MultiplyReplaceWords(list, u"shoes", u"sneakers", &list, quiet), 5u);
    EXPECT_TRUE(list.Phrases().ToArray() ==
                (CStringArray{u"red shoes", u"blue boots", u"shoes shoes", u"red sneakers", u"sneakers sneakers"}));
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(HighlightedRows(list), (std::vector<int>{2}));

    // A find text that no entry contains leaves the list as it was.
    EXPECT_EQ(MultiplyReplaceWords(list, u"hat", u"cap", &list, quiet), 5u);
    EXPECT_EQ(list.GetItemCount(), 5);
}

TEST(MultiplyReplaceWords, TargetOtherThanTheCurrentListOrNone) {
    CKeywordListModel current, other;
    FillList(current, {u"a1", u"b"});
    FillList(other, {u"z"});
    CQuietProgress quiet;
    // The target's own "z" is gone: it ends up holding the current list's entries followed by the
    // changed copy, and the current list is not modified.
    EXPECT_EQ(MultiplyReplaceWords(current, u"1", u"2", &other, quiet), 3u);
    EXPECT_TRUE(other.Phrases() == (CStringArray{u"a1", u"b", u"a2"}));
    EXPECT_EQ(other.GetItemCount(), 3);
    EXPECT_TRUE(current.Phrases() == (CStringArray{u"a1", u"b"}));

    // With no target, the return value is still the current list's size, and that list stays
    // unchanged.
    EXPECT_EQ(MultiplyReplaceWords(current, u"1", u"2", nullptr, quiet), 3u);
    EXPECT_TRUE(current.Phrases() == (CStringArray{u"a1", u"b"}));
}

} // namespace
