/*
 * Checks the keyword list model and its free sort helpers only through what they return. Row text
 * covers a 1-based number column and a phrase column, cut for display. Highlight flags follow
 * their entries under list sorts but stay on row positions under raw fills. While a pass owns the
 * list, notifications are held back and then replayed in a set order when it is handed back. The
 * sort tests pin down that folding touches only A–Z, that case-sensitive order compares code
 * units, and how the word-count key counts.
 */
#include "CharClass.h"
#include "KeywordListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a phrase of n copies of one code unit, used here to sit on either side of the display
// cut.
CString Repeat(char16_t c, std::size_t n) { return CString(n, c); }

// A phrase of 256 characters is shown whole and one of 257 is cut to 255, while the stored phrase
// is untouched. A row or column outside the list gives empty text rather than failing.
TEST(KeywordListModel, RowTextShowsLongPhrasesCutAndChecksRange) {
    CKeywordListModel m;
    m.FillUnrecorded({u"red shoes", Repeat(u'a', 256), Repeat(u'b', 257)});
    // Rows are read only after the item count is refreshed following the raw fill, as every test
    // here does.
    m.RefreshItemCount();
    EXPECT_EQ(m.GetRowText(0, 0), u"1");
    EXPECT_EQ(m.GetRowText(2, 0), u"3");
    EXPECT_EQ(m.GetRowText(0, 1), u"red shoes");
    EXPECT_EQ(m.GetRowText(1, 1).size(), 256u);
    EXPECT_EQ(m.GetRowText(2, 1).size(), 255u);
    EXPECT_EQ(m.Phrases()[2].size(), 257u); // the stored phrase keeps its length
    // Row 3 is one past the last of the three rows.
    EXPECT_EQ(m.GetRowText(3, 1), u"");
    EXPECT_EQ(m.GetRowText(-1, 0), u"");
    EXPECT_EQ(m.GetRowText(0, 2), u"");
}

TEST(KeywordListModel, RawArrayEditsKeepFlagsOnRowsAndListSortsMoveThem) {
    CKeywordListModel m;
    m.FillUnrecorded({u"a", u"b", u"c", u"d"});
    m.RefreshItemCount();
    m.SetSelected(1, true);
    m.SetSelected(3, true);
    EXPECT_EQ(m.GetSelectedCount(), 2);
    // The walk starts from -1, returns each highlighted row in ascending order, and ends with -1
    // after the last one.
    EXPECT_EQ(m.GetNextSelected(-1), 1);
    EXPECT_EQ(m.GetNextSelected(1), 3);
    EXPECT_EQ(m.GetNextSelected(3), -1);

    // Sorts descending and case-sensitive, so the flags on rows 1 (b) and 3 (d) move to rows 2 and
    // 0.
    SortListPhrases(m, false, true); // d c b a: the flags go with b and d
    CStringArray out{u"kept"};
    // Highlighted phrases are appended in row order after what out already held, and the new size
    // of out is returned: "kept" plus d and b gives 3.
    EXPECT_EQ(m.GetHighlightedEntries(out), 3);
    EXPECT_EQ(out, (CStringArray{u"kept", u"d", u"b"}));

    // Filling without a record is the raw way: flags stay on row positions.
    m.FillUnrecorded({u"d", u"c"}); // row 3 goes with its flag
    // Shrinking to two rows keeps only the flag on row 0, so the count drops from 2 to 1.
    EXPECT_EQ(m.GetSelectedCount(), 1);
    m.FillUnrecorded({u"d", u"c", u"new"});
    EXPECT_FALSE(m.IsSelected(2)); // rows added later start unhighlighted
}

// The listener and the change observer stay silent while a pass owns the list, though ChangeCount
// still rises. Handing the list back sends the ownership news first, then the count, the rows and
// one highlight range, with a single observer call for the whole batch.
TEST(KeywordListModel, OwnedByAPassHoldsNotificationsBackAndCountsChanges) {
    CKeywordListModel m;
    struct Recorder final : IRowStateListener {
        void OnItemCountChanged(int count) override { calls.push_back("count " + std::to_string(count)); }
        void OnHighlightChanged(int first, int last) override {
            calls.push_back("highlight " + std::to_string(first) + "-" + std::to_string(last));
        }
        void OnRowsChanged() override { calls.push_back("rows"); }
        // The view keeps what it shows while it may still read the list,
        // and lets go before the held-back news arrives.
        void OnOwnedByPass(bool owned) override {
            // Records both the argument and what the model reports at that moment, so the order of
            // flag change and notification can be checked.
            calls.push_back(std::string(owned ? "taken" : "handed back") + (list->IsOwnedByPass() ? " owned" : " free"));
        }
        const CKeywordListModel* list = nullptr;
        std::vector<std::string> calls;
    } recorder;
    recorder.list = &m;
    int observed = 0;
    m.SetListener(&recorder);
    m.SetChangeObserver([&] { ++observed; });
    const std::uint64_t start = m.ChangeCount();

    m.SetOwnedByPass(true);
    EXPECT_TRUE(m.IsOwnedByPass());
    // The take is announced while IsOwnedByPass still reads false.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"taken free"}));
    recorder.calls.clear();
    m.AppendRows({u"b", u"a", u"c"});
    m.SetSelected(2, true);
    m.SetSelected(0, true);
    SortListPhrases(m, true, false);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(observed, 0);
    EXPECT_GT(m.ChangeCount(), start);

    m.SetOwnedByPass(false);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"handed back free", "count 3", "rows", "highlight 0-2"}));
    EXPECT_EQ(observed, 1);
    m.SetSelected(1, false);
    // After the hand-back, one flag change gives exactly one listener call and one observer call.
    EXPECT_EQ(recorder.calls.size(), 5u);
    EXPECT_EQ(observed, 2);
    // Clears the model's pointer to recorder, which is destroyed before m at the end of the test.
    m.SetListener(nullptr);
}

// With no row highlighted, out keeps its two entries and the return value is its unchanged size.
TEST(KeywordListModel, GetHighlightedEntriesWithNoneLeavesOutputAsItWas) {
    CKeywordListModel m;
    m.FillUnrecorded({u"a"});
    m.RefreshItemCount();
    CStringArray out{u"x", u"y"};
    EXPECT_EQ(m.GetHighlightedEntries(out), 2);
    EXPECT_EQ(out.size(), 2u);
}

// Folding maps only A–Z to lower case: '_' (0x5F) sorts before 'a' (0x61), and É (0xC9) is not
// folded, so it sorts after every ASCII letter. Descending gives the exact reverse.
TEST(SortPhrases, CaseInsensitiveFoldsOnlyAZ) {
    CStringArray a{u"Zebra", u"_x", u"apple", u"\u00C9cole", u"Banana"};
    SortPhrases(a, true, false);
    EXPECT_EQ(a, (CStringArray{u"_x", u"apple", u"Banana", u"Zebra", u"\u00C9cole"}));
    SortPhrases(a, false, false);
    EXPECT_EQ(a, (CStringArray{u"\u00C9cole", u"Zebra", u"Banana", u"apple", u"_x"}));
}

// Case-sensitive order is by code unit: "" first, 'B' (0x42) before 'a' (0x61), "a" before "ab"
// because a prefix comes first, and 0xFFFF last.
TEST(SortPhrases, CaseSensitiveComparesCodeUnitsAndPrefixFirst) {
    CStringArray a{u"b", u"a", u"B", u"ab", u"\uFFFF", u""};
    SortPhrases(a, true, true);
    EXPECT_EQ(a, (CStringArray{u"", u"B", u"a", u"ab", u"b", u"\uFFFF"}));
}

// Only grouping is checked: the three folded-equal entries end up together ahead of "b", in any
// order among themselves.
TEST(SortPhrases, FoldedEqualsGroupTogether) {
    CStringArray a{u"APPLE", u"b", u"apple", u"Apple"};
    SortPhrases(a, true, false);
    EXPECT_EQ(a.back(), u"b");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CompareFoldedAZ(a[std::size_t(i)], u"apple"), 0);
}

// A tab does not split words, and a single leading or trailing space adds none, while a second
// leading space adds one.
TEST(SortWordCountKey, Table) {
    struct Case {
        CString phrase;
        int words;
    } cases[] = {
        {u"", 0},          {u"one", 1},           {u" word", 1},      {u"  word", 2},
        {u"word ", 1},     {u"two  words", 2},    {u"red\tshoes", 1}, {u"a b c", 3},
    };
    // Each code unit is narrowed to char only for the failure message.
    for (const Case& c : cases) EXPECT_EQ(SortWordCountKey(c.phrase), c.words) << std::string(c.phrase.begin(), c.phrase.end());

    CString longPhrase;
    for (int i = 0; i < 100; ++i) longPhrase += u"ab ";
    EXPECT_EQ(longPhrase.size(), 300u);
    // Words start at positions 0, 3, …, 255, which gives 86 starts.
    EXPECT_EQ(SortWordCountKey(longPhrase), 86); // words starting within the first 256 characters
}

TEST(SortPhrasesByWordCount, OrdersByKeyBothWays) {
    CStringArray a{u"a b c", u"a", u"", u"a b"};
    // For this four-entry array the return value is 4.
    EXPECT_EQ(SortPhrasesByWordCount(a, true), 4);
    EXPECT_EQ(a, (CStringArray{u"", u"a", u"a b", u"a b c"}));
    SortPhrasesByWordCount(a, false);
    EXPECT_EQ(a, (CStringArray{u"a b c", u"a b", u"a", u""}));
}

} // namespace
