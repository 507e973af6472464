/*
 * Tests the deletion operations on keyword lists: removing case-insensitive duplicates, removing
 * entries that hold given terms or have a given number of words, and removing the highlighted or
 * all entries. The functions that work on a CStringArray are checked case by case and against slow
 * reference versions built from TermMatches, CountPhraseWords, SortPhrases and EqualFoldedAZ. The
 * Run... wrappers and the highlight deletions work on a CKeywordListModel, where the tests also
 * check that the item count is updated and that each highlight stays with its entry. A
 * CScriptedProgress records opens, closes, status texts and positions, and can cancel after a set
 * number of handled entries; CQuietProgress is used where progress is not checked.
 */
#include "CharClass.h"
#include "ScriptedProgress.h"
#include "TextUtils.h"
#include "operations/DeleteOperations.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

// Fills a model with the given phrases and refreshes its item count, which is the state every
// model-based test starts from.
CKeywordListModel MakeList(const CStringArray& phrases) {
    CKeywordListModel list;
    list.FillUnrecorded(phrases);
    list.RefreshItemCount();
    return list;
}

// Walks the highlight with GetNextSelected, starting from -1 and stopping at the first negative
// result, and collects the rows in the order it gives them.
std::vector<int> SelectedRows(const CKeywordListModel& list) {
    std::vector<int> rows;
    for (int r = list.GetNextSelected(-1); r >= 0; r = list.GetNextSelected(r)) rows.push_back(r);
    return rows;
}

// Folds A-Z in each string so that results compare equal whichever case variant of a group
// survived; the expected lists are written in lowercase, as "A" folds to "a".
CStringArray Folded(CStringArray arr) {
    for (CString& s : arr) FoldAZInPlace(s);
    return arr;
}

// Survivors compare on folded text: "Zebra" and "zebra" fold equal and only one stays, while "_x"
// sorts first because '_' comes before 'a', although it comes after 'Z'. "shoes" sorts before
// "shoes " as the shorter prefix, and accented letters are kept apart and ordered by code unit.
TEST(RemoveDuplicateEntries, KeepsOneOfEachCaseInsensitiveGroupSorted) {
    struct Case {
        const char* name;
        CStringArray in;
        CStringArray foldedOut; // the survivors with A-Z folded, in order
    } cases[] = {
        {"case variants", {u"a", u"B", u"b", u"c", u"A"}, {u"a", u"b", u"c"}},
        {"no duplicates still sorts", {u"c", u"b", u"a"}, {u"a", u"b", u"c"}},
        {"empty", {}, {}},
        {"trailing blank differs", {u"shoes ", u"shoes"}, {u"shoes", u"shoes "}},
        {"exact triple", {u"x", u"x", u"x"}, {u"x"}},
        {"accents are not folded", {u"\u00e9", u"\u00c9", u"e"}, {u"e", u"\u00c9", u"\u00e9"}},
        {"underscore sorts before letters", {u"Zebra", u"_x", u"zebra"}, {u"_x", u"zebra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray arr = c.in;
        // The return value is the number of entries left, here the size of the expected survivor
        // list.
        EXPECT_EQ(RemoveDuplicateEntries(arr), int(c.foldedOut.size()));
        EXPECT_EQ(Folded(arr), c.foldedOut);
    }
}

// Against sorting with SortPhrases and removing each entry equal to its
// successor from the end: the same survivors (up to the case of A-Z) in the
// same order, on phrases that share prefixes, differ in case or length only,
// or hold zero and high code units.
TEST(RemoveDuplicateEntries, MatchesSortThenBackwardRemoval) {
    // The alphabet mixes case pairs, a zero unit, a blank, an underscore, an accented letter, a
    // lone high surrogate and the largest code unit, so random strings reach the edge cases of
    // comparison.
    const CString alphabet = CString(u"aAbB") + char16_t(0) + u" _\u00e9" + char16_t(0xD83D) + char16_t(0xFFFF);
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        CStringArray list;
        for (int i = 0; i < 300; ++i) {
            // Each string gets a random length from 0 to 11 and is then filled unit by unit from
            // the alphabet, so empty strings and exact duplicates occur among the 300.
            CString s(std::size_t(rng() % 12), u'a');
            for (char16_t& c : s) c = alphabet[rng() % alphabet.size()];
            list.push_back(s);
        }
        CStringArray expected = list;
        SortPhrases(expected, true, false);
        // Walks i from size-2 down to 0 and erases the earlier of each equal adjacent pair, so the
        // last of each group survives; with fewer than two entries i starts at 0 and the loop does
        // not run.
        for (std::size_t i = expected.size() >= 2 ? expected.size() - 1 : 0; i-- > 0;)
            if (EqualFoldedAZ(expected[i], expected[i + 1])) expected.erase(expected.begin() + long(i));
        CStringArray arr = list;
        EXPECT_EQ(RemoveDuplicateEntries(arr), int(expected.size()));
        // Both sides are folded because the reference's survivor may differ from the operation's
        // in A-Z case only.
        EXPECT_EQ(Folded(arr), Folded(expected));
    }
}

TEST(RunDeleteDuplicates, ReportsCountAndRefreshesOnlyWhenSomethingWentAway) {
    CKeywordListModel list = MakeList({u"a", u"B", u"b", u"c", u"A"});
    // Highlights "a" at row 0 and "b" at row 2 before the removal.
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    DuplicateRemovalResult r = RunDeleteDuplicates(list);
    EXPECT_EQ(r.before, 5);
    // Five entries fall to three, and the message counts the difference of two, ending in four
    // blanks.
    EXPECT_EQ(r.after, 3);
    EXPECT_TRUE(r.refreshed);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.message, u"2 duplicates removed.    ");
    EXPECT_EQ(list.GetItemCount(), 3);
    // Equal phrases keep their order, so the last of each group stays. The
    // highlight belongs to the entry: "a" took its flag with it, "b" kept its own.
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"A", u"b", u"c"}));
    EXPECT_EQ(SelectedRows(list), std::vector<int>{1});

    // Nothing is removed here, yet the phrases come back sorted, so the sort happens even when
    // refreshed stays false.
    CKeywordListModel none = MakeList({u"b", u"a"});
    r = RunDeleteDuplicates(none);
    EXPECT_FALSE(r.refreshed);
    EXPECT_EQ(r.message, u"No duplicates found    ");
    EXPECT_EQ(none.Phrases().ToArray(), (CStringArray{u"a", u"b"}));

    // An empty model gives the same message and stays at zero rows.
    CKeywordListModel empty;
    r = RunDeleteDuplicates(empty);
    EXPECT_EQ(r.message, u"No duplicates found    ");
    EXPECT_EQ(empty.GetItemCount(), 0);
}

// Matching is case-sensitive and by code unit: at start is a prefix test, so "shoestring" matches
// "shoes", at end is a suffix test, and in middle needs the first occurrence to touch neither end.
// A term longer than the entry never matches, and the modes -1, 4 and INT_MAX never match
// anything.
TEST(TermMatches, FirstOccurrenceDecides) {
    struct Case {
        std::u16string_view entry, term;
        int mode;
        bool match;
    } cases[] = {
        {u"cheap shoes", u"cheap", kTermAnywhere, true},
        {u"cheapest flights", u"cheap", kTermAnywhere, true},
        {u"Cheap shoes", u"cheap", kTermAnywhere, false},
        {u"red shoes", u"shoes", kTermAtEnd, true},
        {u"shoes", u"shoes", kTermAtEnd, true},
        {u"shoes", u"shoes", kTermAtStart, true},
        {u"shoes red", u"shoes", kTermAtStart, true},
        {u"shoestring", u"shoes", kTermAtStart, true},
        {u"red shoes sale", u"shoes", kTermInMiddle, true},
        {u"shoes", u"shoes", kTermInMiddle, false},
        {u"red shoes", u"shoes", kTermInMiddle, false},
        {u"shoes", u"shoes", kTermAnywhere, true},
        {u"red shoes", u"shoes ", kTermAtEnd, false},
        {u"red shoes sale", u"shoes ", kTermInMiddle, true},
        // Only the first occurrence counts, even when a later one would fit.
        {u"red shoes red", u"red", kTermAtEnd, false},
        {u"shoes red shoes", u"shoes", kTermInMiddle, false},
        {u"car rental car", u"car", kTermAtEnd, false},
        {u"sho", u"shoes", kTermAnywhere, false},
        {u"red shoes", u"red", -1, false},
        {u"red shoes", u"red", 4, false},
        {u"red shoes", u"red", INT_MAX, false},
        // A surrogate pair is two units: the term's low half matches on its own.
        {u"gift \U0001F381", u"\U0001F381", kTermAtEnd, true},
        {u"gift \U0001F381", u"\xDF81", kTermAtEnd, true},
    };
    for (const Case& c : cases) {
        // The trace shows entry, term and mode in UTF-8 so that a failing row can be found.
        SCOPED_TRACE(ToUtf8(c.entry) + " / " + ToUtf8(c.term) + " / " + std::to_string(c.mode));
        EXPECT_EQ(TermMatches(c.entry, c.term, c.mode), c.match);
    }
}

TEST(DeleteEntriesWithTerms, EachLineIsATermAndTheListKeepsItsOrder) {
    CStringArray arr{u"buy shoes", u"cheap red", u"Cheap red", u"red", u"blue shoes", u"green"};
    CScriptedProgress progress;
    // A blank inside a line stays part of the term; empty lines give no term.
    EXPECT_EQ(DeleteEntriesWithTerms(arr, u"\r\n\r\n shoes\r\ncheap\r\n", kTermAnywhere, progress), 3);
    EXPECT_EQ(arr, (CStringArray{u"Cheap red", u"red", u"green"}));
    // One progress window is opened and closed for the whole run, with a single status text.
    EXPECT_EQ(progress.m_creates, 1);
    EXPECT_EQ(progress.m_destroys, 1);
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Removing Entries..."});
    // A position is reported before the first entry and after each of the six, as k*100/6
    // truncated: 0, 16, 33, 50, 66, 83, 100.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));
}

// Many terms at once against each term judged alone: an entry goes when any
// term matches by its first occurrence.
TEST(DeleteEntriesWithTerms, ManyTermsActLikeEachTermAlone) {
    // The alphabet holds a character made of two code units; picking units one at a time also puts
    // lone halves of it into terms and entries.
    const CString alphabet = u"ab \U0001F600";
    std::mt19937 rng(5);
    const auto randomText = [&](std::size_t maxLen) {
        CString s(std::size_t(rng() % (maxLen + 1)), u'a');
        for (char16_t& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    // Every mode from kTermAtStart to kTermAnywhere is run, 30 rounds each.
    for (int mode = kTermAtStart; mode <= kTermAnywhere; ++mode) {
        for (int round = 0; round < 30; ++round) {
            CStringArray terms;
            CString words;
            for (int t = 0; t < 4; ++t) {
                CString term = randomText(3);
                // Empty terms are left out of the reference because an empty line in the words
                // gives no term.
                if (term.empty()) continue;
                // Terms are joined with bare line feeds, so this also checks that a lone "\n" ends
                // a term.
                words += term + u"\n";
                terms.push_back(term);
            }
            CStringArray list;
            for (int i = 0; i < 30; ++i) list.push_back(randomText(8));
            CStringArray expected;
            for (const CString& e : list) {
                bool match = false;
                // The reference drops an entry as soon as any single term, judged alone, matches
                // it.
                for (const CString& t : terms) match = match || TermMatches(e, t, mode);
                if (!match) expected.push_back(e);
            }
            CStringArray arr = list;
            CQuietProgress quiet;
            DeleteEntriesWithTerms(arr, words, mode, quiet);
            EXPECT_EQ(arr, expected) << "mode " << mode << " words " << ToUtf8(words);
        }
    }
}

// A line that holds only a tab also gives no term, as the second case expects.
TEST(DeleteEntriesWithTerms, NothingToDoOpensNoProgress) {
    struct Case {
        const char* name;
        CStringArray arr;
        std::u16string_view words;
        int mode;
    } cases[] = {
        {"no words", {u"a"}, u"", kTermAnywhere},
        {"only empty lines", {u"a"}, u"\r\n\r\n\t", kTermAnywhere},
        {"empty list", {}, u"a", kTermAnywhere},
        {"unknown mode", {u"a"}, u"a", 9},
        {"negative mode", {u"a"}, u"a", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray arr = c.arr;
        CScriptedProgress progress;
        // With nothing to match, or with a mode outside the known ones, the array comes back as it
        // was, the returned count is its size and no progress window is opened.
        EXPECT_EQ(DeleteEntriesWithTerms(arr, c.words, c.mode, progress), int(c.arr.size()));
        EXPECT_EQ(arr, c.arr);
        EXPECT_EQ(progress.m_creates, 0);
    }
}

TEST(DeleteEntriesWithTerms, CancelLeavesTheTailProcessedAndTheHeadUntouched) {
    CStringArray arr{u"x0", u"x1", u"keep2", u"x3", u"keep4", u"x5"};
    CScriptedProgress progress(3); // entries 5, 4 and 3 are handled, then cancel
    // Walking from the end with the term "x" at start, x5 goes, keep4 stays and x3 goes, then the
    // cancel leaves x0, x1 and keep2 untouched, so four entries remain and are returned.
    EXPECT_EQ(DeleteEntriesWithTerms(arr, u"x", kTermAtStart, progress), 4);
    EXPECT_EQ(arr, (CStringArray{u"x0", u"x1", u"keep2", u"keep4"}));
    // Positions stop after the third handled entry: 0, then 16, 33 and 50 of the six steps.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 16, 33, 50}));
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Removing Entries..."});
    EXPECT_EQ(progress.m_destroys, 1);
    // The window is closed again after the cancel.
    EXPECT_FALSE(progress.m_open);
}

TEST(DeleteEntriesByWordCount, ComparesCountPhraseWordsWithN) {
    // The list mixes padded blanks, empty and all-blank strings and a tab; the cases show that
    // runs of blanks separate words, that empty and all-blank strings have no words, and that
    // "red\tshoes" counts as one word because a tab does not separate words.
    const CStringArray list{u"red running shoes", u"red shoes", u"  red   shoes  ", u"shoes", u"", u"   ",
                            u"red\tshoes"};
    struct Case {
        const char* name;
        int n, cmp;
        CStringArray left;
    } cases[] = {
        {"more than 2", 2, kWordsMoreThan, {u"red shoes", u"  red   shoes  ", u"shoes", u"", u"   ", u"red\tshoes"}},
        {"less than 2", 2, kWordsLessThan, {u"red running shoes", u"red shoes", u"  red   shoes  "}},
        {"exactly 2", 2, kWordsExactly, {u"red running shoes", u"shoes", u"", u"   ", u"red\tshoes"}},
        {"exactly 0", 0, kWordsExactly, {u"red running shoes", u"red shoes", u"  red   shoes  ", u"shoes", u"red\tshoes"}},
        {"less than INT_MAX", INT_MAX, kWordsLessThan, {}},
        {"more than INT_MIN", INT_MIN, kWordsMoreThan, {}},
        {"negative exactly", -1, kWordsExactly, list},
        {"unknown comparison", 2, 3, list},
        {"negative comparison", 2, -1, list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray arr = list;
        CScriptedProgress progress;
        // Entries whose count meets the comparison go: "less than INT_MAX" and "more than INT_MIN"
        // remove all of them, while a negative n with "exactly" or an unknown comparison removes
        // none.
        EXPECT_EQ(DeleteEntriesByWordCount(arr, c.n, c.cmp, progress), int(c.left.size()));
        EXPECT_EQ(arr, c.left);
    }
    CStringArray empty;
    CScriptedProgress progress;
    // An empty array returns 0 without opening progress.
    EXPECT_EQ(DeleteEntriesByWordCount(empty, 1, kWordsExactly, progress), 0);
    EXPECT_EQ(progress.m_creates, 0);
}

// What removing each match at once while walking backwards leaves, checked
// against the single compaction, for every cancel point.
TEST(DeleteEntriesByWordCount, CompactionMatchesEntryByEntryRemovalAtEveryCancel) {
    std::mt19937 rng(7);
    CStringArray list;
    // Each entry is zero to three 'w', a blank, then zero to two 'v', so it has zero, one or two
    // words.
    for (int i = 0; i < 40; ++i) list.push_back(CString(std::size_t(rng() % 4), u'w') + u" " + CString(i % 3, u'v'));
    // cancelAt 0 means no cancel, and list.size()+1 lies past the last entry, so it never fires.
    for (long cancelAt = 0; cancelAt <= long(list.size()) + 1; ++cancelAt) {
        CStringArray expected = list;
        // The reference removes each two-word match at once from the back and stops after cancelAt
        // entries have been handled, counted as list.size() - b.
        for (std::size_t b = expected.size(); b-- > 0;) {
            if (CountPhraseWords(expected[b]) == 2) expected.erase(expected.begin() + long(b));
            if (cancelAt > 0 && long(list.size() - b) == cancelAt) break;
        }
        CStringArray arr = list;
        CScriptedProgress progress(cancelAt);
        DeleteEntriesByWordCount(arr, 2, kWordsExactly, progress);
        EXPECT_EQ(arr, expected) << "cancel at " << cancelAt;
    }
}

TEST(RunDeleteEntries, SetTheItemCountAndKeepEachHighlightWithItsEntry) {
    CKeywordListModel list = MakeList({u"a b", u"c", u"d e", u"f"});
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    CQuietProgress quiet;
    // Removing the two-word entries leaves "c" and "f", which were rows 1 and 3 and are now rows 0
    // and 1, both still highlighted; the return is the count left.
    EXPECT_EQ(RunDeleteEntriesByWordCount(list, 2, kWordsExactly, quiet), 2);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"c", u"f"}));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{0, 1}));

    EXPECT_EQ(RunDeleteEntriesWithTerms(list, u"f", kTermAnywhere, quiet), 1);
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(SelectedRows(list), std::vector<int>{0}); // "c" keeps its highlight

    CKeywordListModel empty;
    CScriptedProgress progress;
    // On an empty model the wrapper returns 0 and opens no progress.
    EXPECT_EQ(RunDeleteEntriesWithTerms(empty, u"f", kTermAnywhere, progress), 0);
    EXPECT_EQ(progress.m_creates, 0);
}

TEST(DeleteHighlightedEntries, RemovesThoseRowsAndClearsTheHighlight) {
    CKeywordListModel list = MakeList({u"1", u"2", u"3", u"4", u"5", u"6"});
    list.SetSelected(1, true);
    list.SetSelected(4, true);
    // Rows 1 and 4, holding "2" and "5", go; the return is the four entries left, and no row stays
    // highlighted.
    EXPECT_EQ(DeleteHighlightedEntries(list), 4);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"1", u"3", u"4", u"6"}));
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_TRUE(SelectedRows(list).empty());

    // Highlighting all four rows and deleting leaves an empty model.
    list.SetSelectedRange(0, 3, true);
    EXPECT_EQ(DeleteHighlightedEntries(list), 0);
    EXPECT_EQ(list.GetItemCount(), 0);

    // With nothing highlighted nothing is removed, and the unchanged count is returned.
    CKeywordListModel none = MakeList({u"a", u"b"});
    EXPECT_EQ(DeleteHighlightedEntries(none), 2);
    EXPECT_EQ(none.Phrases().ToArray(), (CStringArray{u"a", u"b"}));
}

TEST(DeleteAllEntries, EmptiesTheListAndItsRows) {
    CKeywordListModel list = MakeList({u"a", u"b"});
    list.SetSelected(1, true);
    DeleteAllEntries(list);
    EXPECT_TRUE(list.Phrases().empty());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    // The confirmation text is checked with its four trailing blanks.
    EXPECT_EQ(kDeleteAllQuestion, u"Delete all input keywords?    ");
}

} // namespace
