/*
 * Tests for the phrase recombination operations: building every word ordering, the full run over a
 * source with its word limit and long-phrase question, storing the result into a list, and the
 * profile round trip of the dialog settings. The helpers turn phrases into a keyword list model,
 * wrap that model in an all-entries request with a word limit, and build space-joined letter
 * phrases of a chosen length. Each run uses a scripted progress sink that records creation,
 * checks, positions and status texts. A counting callback answers the long-phrase question, so the
 * tests can check both the answer's effect and how often it was asked.
 */
#include "ScriptedProgress.h"
#include "operations/RecombineOperations.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The orderings as the recursive definition builds them: each word first in
// turn, followed by every ordering of the others.
CStringArray RecursiveOrderings(const CStringArray& words) {
    // One word is its own only ordering. An empty list skips the loop and yields nothing, which
    // matches the "no words" case below.
    if (words.size() == 1) return words;
    CStringArray out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        CStringArray rest;
        for (std::size_t j = 0; j < words.size(); ++j)
            if (j != i) rest.push_back(words[j]);
        // Each ordering of the remaining words gets the chosen word and one blank in front. For a,
        // b, c the first two results are therefore "a b c" and "a c b", which is the order
        // AppendWordPermutations must match.
        for (const CString& r : RecursiveOrderings(rest)) out.push_back(words[i] + u" " + r);
    }
    return out;
}

CKeywordListModel MakeList(CStringArray phrases) {
    CKeywordListModel m;
    // The item count is refreshed after the fill, as FillList also does, so GetItemCount agrees
    // with the phrases that the store tests compare.
    m.FillUnrecorded(std::move(phrases));
    m.RefreshItemCount();
    return m;
}

RecombineRequest AllEntriesOf(const CKeywordListModel& list, int maxWords) {
    RecombineRequest r;
    r.m_nSource = kSourceAllEntries;
    // The request holds a pointer to the list, so the list must outlive both the request and the
    // run that reads it.
    r.m_pSourceList = &list;
    r.m_nMaxWords = maxWords;
    return r;
}

// Letters count up from 'a', so Words(3) is "a b c" and Words(9) is "a b c d e f g h i". Counts
// above 26 would run past the lowercase letters.
CString Words(int count) {
    CString s;
    for (int i = 0; i < count; ++i) {
        if (i) s += u' ';
        s += char16_t(u'a' + i);
    }
    return s;
}

TEST(AppendWordPermutations, OrderOfWordPositions) {
    struct Case {
        const char* name;
        CStringArray words;
        CStringArray expected;
    } cases[] = {
        {"no words", {}, {}},
        {"one word", {u"shoes"}, {u"shoes"}},
        {"three words", {u"a", u"b", u"c"}, {u"a b c", u"a c b", u"b a c", u"b c a", u"c a b", u"c b a"}},
        {"repeated words stay repeated",
         {u"red", u"red", u"car"},
         {u"red red car", u"red car red", u"red red car", u"red car red", u"car red red", u"car red red"}},
        {"empty words still get their blanks", {u"", u"x"}, {u" x", u"x "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray dest{u"kept"};
        // The return value is the destination's size after appending, not the number added. For
        // three words that is one kept entry plus six orderings, so 7.
        EXPECT_EQ(AppendWordPermutations(c.words, dest), 1 + c.expected.size());
        CStringArray expected{u"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(dest, expected);
    }
}

// Words are added one at a time, so every size from 1 to 6 is compared against the reference. The
// last comparison covers 720 orderings.
TEST(AppendWordPermutations, MatchesTheRecursiveDefinition) {
    CStringArray words;
    for (const char16_t* w : {u"cheap", u"red", u"shoes", u"for", u"men", u"now"}) {
        words.push_back(w);
        CStringArray dest;
        AppendWordPermutations(words, dest);
        EXPECT_EQ(dest, RecursiveOrderings(words)) << words.size() << " words";
    }
}

TEST(AppendWordPermutations, WordsMayBeTheDestination) {
    CStringArray arr{u"a", u"b"};
    // Words and destination are the same array. The result holds only the orderings of the two
    // original words, so entries appended during the call are never permuted again.
    AppendWordPermutations(arr, arr);
    EXPECT_EQ(arr, (CStringArray{u"a", u"b", u"a b", u"b a"}));
}

TEST(RecombineRun, TrimsSplitsAndLimitsEachPhrase) {
    struct Case {
        const char* name;
        CStringArray phrases;
        int maxWords;
        CStringArray expected;
    } cases[] = {
        {"a b c", {u"a b c"}, 5, {u"a b c", u"a c b", u"b a c", u"b c a", u"c a b", u"c b a"}},
        {"other separators become one blank",
         {u"buy:cheap.shoes"},
         5,
         {u"buy cheap shoes", u"buy shoes cheap", u"cheap buy shoes", u"cheap shoes buy", u"shoes buy cheap",
          u"shoes cheap buy"}},
        {"one word loses the separators around it", {u" \t..shoes;: \r\n"}, 5, {u"shoes"}},
        {"runs of separators", {u"a  ;; b"}, 2, {u"a b", u"b a"}},
        {"white space only", {u" \t ", u""}, 5, {}},
        {"limit 3 keeps short phrases only", {u"a b", u"a b c d", u"x"}, 3, {u"a b", u"b a", u"x"}},
        {"limit 0", {u"a b", u"x"}, 0, {}},
        {"negative limit", {u"a b", u"x"}, -4, {}},
        {"smallest limit", {u"x"}, INT_MIN, {}},
        {"largest limit, short phrases ask nothing", {u"a b"}, INT_MAX, {u"a b", u"b a"}},
        {"a tab inside does not split", {u"a\tb c"}, 5, {u"a\tb c", u"c a\tb"}},
    };
    // The cases show what splits words inside a phrase: blanks, colons, dots, semicolons and line
    // ends do, and runs of them act as one. A tab is trimmed at the ends but stays inside a word.
    // A limit of 0 or below drops every phrase.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CKeywordListModel list = MakeList(c.phrases);
        int asked = 0;
        CScriptedProgress progress;
        // Every case expects zero questions. The longest phrase here has four words, and the
        // long-phrase test below shows the question only comes for phrases of eight or more words
        // that the limit lets through.
        const CStringArray result = RecombineRun(AllEntriesOf(list, c.maxWords), progress, [&] {
                                        ++asked;
                                        return kRecombineAnswerYes;
                                    }).ToArray();
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(asked, 0);
        // Each run creates and destroys the progress dialog exactly once and shows one status
        // text.
        EXPECT_EQ(progress.m_creates, 1);
        EXPECT_EQ(progress.m_destroys, 1);
        EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Combining Words..."}));
    }
}

TEST(RecombineRun, TypedSourceAndChoicesOutOfRange) {
    RecombineRequest typed;
    typed.m_nSource = kSourceTyped;
    typed.m_strTyped = u"red shoes, blue\r\n";
    CQuietProgress quiet;
    // For a typed source, commas and line ends separate phrases, and the trailing "\r\n" adds no
    // empty phrase. An empty callback is passed because no phrase is long enough to ask.
    EXPECT_EQ(RecombineRun(typed, quiet, {}), (CStringArray{u"red shoes", u"shoes red", u"blue"}));

    // Source values of -1, 3 and INT_MAX each give an empty result rather than reading any list.
    for (int badChoice : {-1, 3, INT_MAX}) {
        typed.m_nSource = badChoice;
        EXPECT_TRUE(RecombineRun(typed, quiet, {}).empty()) << badChoice;
    }
}

TEST(StoreRecombineResult, AllEntriesReplaceOtherSourcesAppend) {
    // all entries, limit 3, into the same list: longer entries are gone
    CKeywordListModel list = MakeList({u"a b", u"a b c d", u"x"});
    CQuietProgress quiet;
    // The result is stored into the list it was read from. With the all-entries source the list is
    // replaced, so the four-word entry disappears and the count drops to 3.
    StoreRecombineResult(RecombineRun(AllEntriesOf(list, 3), quiet, {}), kSourceAllEntries, &list);
    EXPECT_EQ(list.Phrases().ToArray(), (CStringArray{u"a b", u"b a", u"x"}));
    EXPECT_EQ(list.GetItemCount(), 3);

    // highlighted entries are appended: a phrase joined by single blanks then stands twice
    CKeywordListModel shop = MakeList({u"red shoes", u"blue hat"});
    // Only row 0 is highlighted, so only "red shoes" is recombined. Its two orderings are appended
    // after the originals, and the highlight on row 0 survives the append.
    shop.SetSelected(0, true);
    RecombineRequest highlighted;
    highlighted.m_nSource = kSourceHighlighted;
    highlighted.m_pSourceList = &shop;
    StoreRecombineResult(RecombineRun(highlighted, quiet, {}), kSourceHighlighted, &shop);
    EXPECT_EQ(shop.Phrases().ToArray(), (CStringArray{u"red shoes", u"blue hat", u"red shoes", u"shoes red"}));
    EXPECT_EQ(shop.GetItemCount(), 4);
    EXPECT_TRUE(shop.IsSelected(0));

    // limit 0 with all entries empties the target
    CKeywordListModel emptied = MakeList({u"a b", u"c"});
    // With limit 0 every phrase is dropped, and replacing the list with that empty result leaves
    // zero rows.
    StoreRecombineResult(RecombineRun(AllEntriesOf(emptied, 0), quiet, {}), kSourceAllEntries, &emptied);
    EXPECT_TRUE(emptied.Phrases().empty());
    EXPECT_EQ(emptied.GetItemCount(), 0);

    // A null target is passed; the test only requires the call to return.
    StoreRecombineResult({u"lost"}, kSourceAllEntries, nullptr); // target outside List-A..List-F
}

TEST(RecombineRun, LongPhraseQuestionComesOnceAndYesLowersTheLimit) {
    // The orderings per phrase are 2 for "x y", 8! = 40320 for each eight-word phrase, 9! = 362880
    // for the nine-word one, and 6 for "p q r". For example, "yes" at limit 9 keeps only 2 + 6.
    const CKeywordListModel list = MakeList({u"x y", Words(8), Words(9), Words(8), u"p q r"});
    struct Case {
        const char* name;
        int maxWords;
        int answer;
        int expectedQuestions;
        std::size_t expectedSize;
    } cases[] = {
        {"yes skips every longer phrase", 9, kRecombineAnswerYes, 1, 2 + 6},
        {"no recombines them", 9, kRecombineAnswerNo, 1, 2 + 40320 + 362880 + 40320 + 6},
        {"cancel goes on like no", 8, kRecombineAnswerCancel, 1, 2 + 40320 + 40320 + 6},
        {"limit 8: asked, yes skips", 8, kRecombineAnswerYes, 1, 2 + 6},
        {"limit 7: never asked, longer phrases skipped", 7, kRecombineAnswerYes, 0, 2 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        CScriptedProgress progress;
        // The question is asked at most once per run, even with three long phrases. A Yes skips
        // every phrase of eight or more words. No and Cancel both recombine them within the limit,
        // so Cancel at limit 8 still drops the nine-word phrase.
        const CPhraseStore result = RecombineRun(AllEntriesOf(list, c.maxWords), progress, [&] {
            ++asked;
            EXPECT_TRUE(progress.m_open); // asked while the progress dialog is up
            return c.answer;
        });
        EXPECT_EQ(asked, c.expectedQuestions);
        ASSERT_EQ(result.size(), c.expectedSize);
        EXPECT_EQ(result[0], u"x y");
        // The last entry is the final ordering of the last phrase, its words fully reversed.
        EXPECT_EQ(result[result.size() - 1], u"r q p");
        // One progress check per source phrase gives five, whether long phrases were skipped or
        // expanded.
        EXPECT_EQ(progress.m_checks, 5);
    }

    // the 9-word phrase, recombined on No, starts in order and ends reversed
    const CKeywordListModel nine = MakeList({Words(9)});
    CQuietProgress quiet;
    const CStringArray all = RecombineRun(AllEntriesOf(nine, 9), quiet, [] { return kRecombineAnswerNo; }).ToArray();
    ASSERT_EQ(all.size(), 362880u);
    EXPECT_EQ(all.front(), u"a b c d e f g h i");
    EXPECT_EQ(all.back(), u"i h g f e d c b a");

    // no callback counts as No
    const CKeywordListModel eight = MakeList({Words(8)});
    // An empty callback is treated as No, so the eight-word phrase expands to all 40320 orderings.
    EXPECT_EQ(RecombineRun(AllEntriesOf(eight, 8), quiet, {}).size(), 40320u);
}

TEST(RecombineRun, ProgressBetweenPhrasesAndCancelAfterTheCurrentOne) {
    const CKeywordListModel list = MakeList({u"a b", u"c d", u"e f", u"g"});
    CScriptedProgress full;
    EXPECT_EQ(RecombineRun(AllEntriesOf(list, 5), full, {}).size(), 7u);
    // The first 0 is followed by one position per phrase at index times 100 over the count: 0, 25,
    // 50 and 75 for four phrases.
    EXPECT_EQ(full.m_positions, (std::vector<int>{0, 0, 25, 50, 75}));

    // The scripted sink reports cancel on its second check. The run therefore stops after the
    // second phrase, keeps both of that phrase's orderings, and still destroys the dialog.
    CScriptedProgress cancel(2);
    EXPECT_EQ(RecombineRun(AllEntriesOf(list, 5), cancel, {}), (CStringArray{u"a b", u"b a", u"c d", u"d c"}));
    EXPECT_EQ(cancel.m_checks, 2);
    EXPECT_EQ(cancel.m_destroys, 1);
}

TEST(CombineSettings, DefaultsAndRoundTrip) {
    CMemoryProfile profile;
    CombineSettings s;
    // An empty memory profile yields the defaults: source 1, output list 1 and 5 words.
    s.Load(profile);
    EXPECT_EQ(s.m_nSource, 1);
    EXPECT_EQ(s.m_nOutputList, 1);
    EXPECT_EQ(s.m_nMaxWords, 5);

    // The members are assigned in declaration order (source, output list, maximum words), and each
    // is saved under its own key in "Settings".
    s = {0, 3, 9};
    s.Save(profile);
    EXPECT_EQ(profile.GetProfileInt("Settings", "Combine Input", -1), 0);
    EXPECT_EQ(profile.GetProfileInt("Settings", "Output List", -1), 3);
    EXPECT_EQ(profile.GetProfileInt("Settings", "Max Combine Words", -1), 9);

    // "Output List" is the value the Create Misspellings dialog uses too
    MisspellSettings misspell;
    misspell.Load(profile);
    // The misspelling settings read the same "Output List" key, so saving one dialog's choice
    // changes the other's.
    EXPECT_EQ(misspell.m_nOutputList, 3);

    profile.WriteProfileInt("Settings", "Max Combine Words", INT_MIN);
    CombineSettings back;
    back.Load(profile);
    // Load hands back INT_MIN unchanged, so out-of-range limits reach RecombineRun as stored.
    EXPECT_EQ(back.m_nMaxWords, INT_MIN);
}

} // namespace
