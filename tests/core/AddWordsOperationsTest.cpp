/*
 * Checks adding words before and after keyword entries. BuildAddedWordsEntry trims one entry with
 * a trim set, cuts its pieces to fixed lengths in UTF-16 units and joins them. AddWordsToEntries
 * applies it in place over an array, while AddWordsAsCopies appends changed copies while walking
 * the array backwards. The Modify functions run the in-place pass on a list model; the Multiply
 * functions write the originals plus copies to a target list. The tests pin returned counts,
 * progress calls, highlights and what a cancel leaves behind.
 */
#include "RowStateRecorder.h"
#include "ScriptedProgress.h"
#include "operations/AddWordsOperations.h"

#include <gtest/gtest.h>

namespace {

// Lengths are counted in UTF-16 units, so a cut can fall between the two halves of kEmoji and
// leave only kHigh, its high surrogate.
const CString kEmoji = u"\U0001F600"; // two code units
const char16_t kHigh = char16_t(0xD83D);

// The result is before + trimmed entry + after, with nothing inserted between them, and the added
// words are not trimmed. kBroadTrimSet strips quotes, brackets, blanks, semicolon, apostrophe,
// backtick, tab and CR from both ends, but not LF. Before and after are each cut to 120 units and
// the trimmed entry to 256. So 255 e plus an emoji, 257 units, keeps only the emoji's high
// surrogate.
TEST(BuildAddedWordsEntry, TrimsCutsAndJoinsWithoutBlank) {
    struct {
        const char* name;
        CString entry, before, after, result;
    } cases[] = {
        {"word with its blank", u"red shoes", u"buy ", u"", u"buy red shoes"},
        {"no blank is added", u"red shoes", u"buy", u"", u"buyred shoes"},
        {"quotes trimmed first", u"\"red shoes\"", u"", u" sale", u"red shoes sale"},
        {"empty word only trims", u"[red shoes]", u"", u"", u"red shoes"},
        {"trim set inside stays", u" 'red [x] shoes'; ", u"", u"!", u"red [x] shoes!"},
        {"line feed is not trimmed", u"\nred\r\t", u"", u"", u"\nred"},
        {"both sides", u"b", u"a ", u" c", u"a b c"},
        {"empty entry becomes the text", u"", u"buy ", u"", u"buy "},
        {"entry of trim characters only", u"[\" ;'`\t\r]", u"", u" sale", u" sale"},
        {"word cut to 120", u"x", CString(150, u'w'), u"", CString(120, u'w') + u"x"},
        {"after cut to 120", u"x", u"", CString(150, u'w'), u"x" + CString(120, u'w')},
        {"entry cut to 256 after trimming", u"  " + CString(300, u'e'), u"", u"", CString(256, u'e')},
        {"emoji is two code units", kEmoji + u" ", u"", u"!", kEmoji + u"!"},
        {"cut may split an emoji", CString(255, u'e') + kEmoji, u"", u"", CString(255, u'e') + kHigh},
        {"word cut may split an emoji", u"x", CString(119, u'w') + kEmoji, u"",
         CString(119, u'w') + kHigh + u"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(BuildAddedWordsEntry(c.entry, c.before, c.after, kBroadTrimSet) == c.result);
        // The in-place pass builds the same result.
        CStringArray arr{c.entry};
        CQuietProgress quiet;
        // The returned count is the array size, here 1.
        EXPECT_EQ(AddWordsToEntries(arr, c.before, c.after, kBroadTrimSet, quiet), 1u);
        EXPECT_TRUE(arr[0] == c.result);
    }
}

TEST(AddWordsToEntries, ForwardPassCancelledAfterThirdEntry) {
    CStringArray arr{u"a", u"b", u"c", u"d", u"e"};
    CScriptedProgress progress(3);
    // The count is the full size 5, although only the first three entries are changed before the
    // cancel. The positions stop at 40.
    EXPECT_EQ(AddWordsToEntries(arr, u"x ", u"", kBroadTrimSet, progress), 5u);
    EXPECT_TRUE(arr == (CStringArray{u"x a", u"x b", u"x c", u"d", u"e"}));
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 20, 40}));
    EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Adding Words..."}));
    EXPECT_EQ(progress.m_creates, 1);
    EXPECT_EQ(progress.m_destroys, 1);
}

TEST(AddWordsToEntries, EmptyArrayShowsNoProgress) {
    CStringArray arr;
    CScriptedProgress progress;
    // Neither pass creates a progress for an empty array.
    EXPECT_EQ(AddWordsToEntries(arr, u"x", u"", kBroadTrimSet, progress), 0u);
    EXPECT_EQ(AddWordsAsCopies(arr, u"x", u"", kBroadTrimSet, progress), 0u);
    EXPECT_TRUE(arr.empty());
    EXPECT_EQ(progress.m_creates, 0);
}

TEST(AddWordsAsCopies, AppendsInReverseOrderWithBackwardPositions) {
    CStringArray arr{u"a", u"b", u"c"};
    CScriptedProgress progress;
    // Copies are appended walking from the last entry to the first, so they come out reversed, and
    // the count is the new size. The positions are 0, then 100 * k / 3 truncated per copy: 33, 66,
    // 100.
    EXPECT_EQ(AddWordsAsCopies(arr, u"", u" online", kBroadTrimSet, progress), 6u);
    EXPECT_TRUE(arr == (CStringArray{u"a", u"b", u"c", u"c online", u"b online", u"a online"}));
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 33, 66, 100}));
    EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Adding Words..."}));
    EXPECT_EQ(progress.m_destroys, 1);
}

TEST(AddWordsAsCopies, BackwardPassCancelledKeepsCopiesOfTheLastEntries) {
    CStringArray arr{u"a", u"b", u"c", u"d", u"e"};
    CScriptedProgress progress(2);
    // Cancelled after two copies, the array keeps the originals plus copies of the last two
    // entries, [e] and [d], and the count 7 is the grown size.
    EXPECT_EQ(AddWordsAsCopies(arr, u"[", u"]", kBroadTrimSet, progress), 7u);
    EXPECT_TRUE(arr == (CStringArray{u"a", u"b", u"c", u"d", u"e", u"[e]", u"[d]"}));
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(progress.m_creates, 1);
    EXPECT_EQ(progress.m_destroys, 1);
}

// At the start, an empty word still runs the pass, which trims and cuts each entry. At the end, an
// empty word skips the pass, so there is no rows-changed notice and no progress. In every case the
// count is 2 and the highlight on row 1 stays.
TEST(ModifyAddWords, StartAndEndCommands) {
    struct {
        const char* name;
        bool atEnd;
        CString word;
        CStringArray after;
        bool ran;
    } cases[] = {
        {"start", false, u"buy ", {u"buy red shoes", u"buy blue"}, true},
        {"start with empty word trims and cuts", false, u"", {u"red shoes", u"blue"}, true},
        {"end", true, u" sale", {u"red shoes sale", u"blue sale"}, true},
        {"end with empty word leaves the list", true, u"", {u"[red shoes]", u" blue"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list;
        FillList(list, {u"[red shoes]", u" blue"}, {1});
        CRowStateRecorder view;
        list.SetListener(&view);
        CScriptedProgress progress;
        const std::size_t n = c.atEnd ? ModifyAddWordsAtEnd(list, c.word, progress)
                                      : ModifyAddWordsAtStart(list, c.word, progress);
        EXPECT_EQ(n, 2u);
        EXPECT_TRUE(list.Phrases() == c.after);
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(HighlightedRows(list), (std::vector<int>{1}));
        EXPECT_EQ(view.m_rowsChanged, c.ran ? 1 : 0);
        EXPECT_EQ(progress.m_creates, c.ran ? 1 : 0);
    }
}

TEST(ModifyAddWords, EmptyListIsLeftAlone) {
    CKeywordListModel list;
    CScriptedProgress progress;
    // An empty list returns 0 without creating a progress.
    EXPECT_EQ(ModifyAddWordsAtStart(list, u"x", progress), 0u);
    EXPECT_EQ(ModifyAddWordsAtEnd(list, u"x", progress), 0u);
    EXPECT_EQ(progress.m_creates, 0);
}

// With the current list as the target, the untrimmed originals stay ahead of the reversed copies.
// The row count grows to 6, and the highlight on row 0 is kept.
TEST(MultiplyAddWords, CopiesGoToTheListOfTheCurrentTab) {
    struct {
        const char* name;
        bool atEnd;
        CString word;
        CStringArray after;
    } cases[] = {
        {"end", true, u" online", {u"a", u"b", u" c ", u"c online", u"b online", u"a online"}},
        {"start", false, u"buy ", {u"a", u"b", u" c ", u"buy c", u"buy b", u"buy a"}},
        {"empty word adds trimmed copies", false, u"", {u"a", u"b", u" c ", u"c", u"b", u"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel list;
        FillList(list, {u"a", u"b", u" c "}, {0});
        CQuietProgress quiet;
        const std::size_t n = c.atEnd ? MultiplyAddWordsAtEnd(list, c.word, &list, quiet)
                                      : MultiplyAddWordsAtStart(list, c.word, &list, quiet);
        EXPECT_EQ(n, 6u);
        EXPECT_TRUE(list.Phrases() == c.after);
        EXPECT_EQ(list.GetItemCount(), 6);
        EXPECT_EQ(HighlightedRows(list), (std::vector<int>{0}));
    }
}

TEST(MultiplyAddWords, TargetOtherThanTheCurrentListOrNone) {
    CKeywordListModel current, other;
    FillList(current, {u"a", u"b"});
    FillList(other, {u"z"});
    CQuietProgress quiet;
    // The target's own entries are replaced: other ends up with current's entries followed by the
    // copies, its z gone, while current is unchanged.
    EXPECT_EQ(MultiplyAddWordsAtEnd(current, u"!", &other, quiet), 4u);
    EXPECT_TRUE(other.Phrases() == (CStringArray{u"a", u"b", u"b!", u"a!"}));
    EXPECT_EQ(other.GetItemCount(), 4);
    EXPECT_TRUE(current.Phrases() == (CStringArray{u"a", u"b"}));

    // With no target nothing changes, yet the count 4 is still returned.
    EXPECT_EQ(MultiplyAddWordsAtStart(current, u"!", nullptr, quiet), 4u);
    EXPECT_TRUE(current.Phrases() == (CStringArray{u"a", u"b"}));
    EXPECT_EQ(current.GetItemCount(), 2);
}

TEST(MultiplyAddWords, CancelledPassStillReachesTheList) {
    CKeywordListModel list;
    FillList(list, {u"a", u"b", u"c", u"d"});
    CScriptedProgress progress(1);
    // Cancelled after one copy, the pass still writes the originals and the copy of the last
    // entry, d+, to the list.
    EXPECT_EQ(MultiplyAddWordsAtEnd(list, u"+", &list, progress), 5u);
    EXPECT_TRUE(list.Phrases() == (CStringArray{u"a", u"b", u"c", u"d", u"d+"}));
    EXPECT_EQ(list.GetItemCount(), 5);
}

TEST(MultiplyAddWords, EmptyListStaysEmpty) {
    CKeywordListModel list;
    CScriptedProgress progress;
    EXPECT_EQ(MultiplyAddWordsAtStart(list, u"x", &list, progress), 0u);
    EXPECT_TRUE(list.Phrases().empty());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(progress.m_creates, 0);
}

} // namespace
