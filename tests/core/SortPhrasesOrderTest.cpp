// The text sort against a plain comparison sort on many phrases that share
// long prefixes, differ only in case, hold zero units or end inside each other.
#include "CharClass.h"
#include "KeywordListModel.h"
#include "PhraseSort.h"
#include "ScriptedProgress.h"
#include "operations/CleanOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/MatchTypeOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

CStringArray RandomPhrases(std::size_t count, std::uint32_t seed) {
    // The alphabet mixes letter cases, a zero unit, a blank, an underscore, é and U+FFFF, and the
    // prefixes make many phrases share long starts. The fixed seed makes every run produce the
    // same phrases.
    const char16_t alphabet[] = {u'a', u'A', u'b', u'B', u'z', u'Z', u' ', u'_', u'\0', u'\u00E9', u'\uFFFF'};
    const CString prefixes[] = {u"", u"cheap red shoes ", u"Cheap Red", u"CHEAP RED SHOES ONLINE store "};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pickChar(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<std::size_t> pickPrefix(0, std::size(prefixes) - 1);
    std::uniform_int_distribution<int> length(0, 20);
    CStringArray out;
    for (std::size_t i = 0; i < count; ++i) {
        CString s = prefixes[pickPrefix(rng)];
        const int extra = length(rng);
        for (int k = 0; k < extra; ++k) s.push_back(alphabet[pickChar(rng)]);
        out.push_back(std::move(s));
        // Each index divisible by 7 adds a copy of a random earlier phrase, possibly the one just
        // pushed. The array is therefore longer than count: 20000 gives 20000 + 2858 entries.
        if (i % 7 == 0) out.push_back(out[rng() % out.size()]); // duplicates
    }
    return out;
}

TEST(SortPhrases, AgreesWithAComparisonSortInAllModes) {
    const CStringArray original = RandomPhrases(20000, 7);
    for (bool caseSensitive : {true, false}) {
        for (bool ascending : {true, false}) {
            SCOPED_TRACE(std::string(caseSensitive ? "case-sensitive " : "ignoring case ") +
                         (ascending ? "ascending" : "descending"));
            const auto cmp = [caseSensitive](const CString& a, const CString& b) {
                return caseSensitive ? a.compare(b) : CompareFoldedAZ(a, b);
            };
            CStringArray expected = original;
            // std::sort is not stable, so the order is only checked up to phrases that compare
            // equal. The multiset is then checked separately.
            std::sort(expected.begin(), expected.end(), [&](const CString& a, const CString& b) {
                return ascending ? cmp(a, b) < 0 : cmp(a, b) > 0;
            });
            CStringArray actual = original;
            // SortPhrases returns the number of phrases as an int.
            EXPECT_EQ(int(original.size()), SortPhrases(actual, ascending, caseSensitive));
            ASSERT_EQ(expected.size(), actual.size());
            // Same order up to phrases that compare equal...
            for (std::size_t i = 0; i < actual.size(); ++i) ASSERT_EQ(0, cmp(expected[i], actual[i])) << "at " << i;
            // ...and the same phrases.
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            EXPECT_EQ(expected, actual);
        }
    }
}

TEST(SortPhrases, PhrasesEndingInsideTheSameUnits) {
    CStringArray a{CString(u"abcdefgh\0\0", 10), u"abcdefgh", CString(u"abcdefgh\0", 9), u"abcdefg", u"abcdefghi",
                   CString(u"abc\0", 4),         u"abc"};
    // Zero units count as characters, not terminators. A phrase sorts right after its own prefix,
    // so "abcdefgh" comes before "abcdefgh\0", then "abcdefgh\0\0", then "abcdefghi".
    SortPhrases(a, true, true);
    const CStringArray expected{u"abc",     CString(u"abc\0", 4), u"abcdefg", u"abcdefgh", CString(u"abcdefgh\0", 9),
                                CString(u"abcdefgh\0\0", 10), u"abcdefghi"};
    EXPECT_EQ(expected, a);
}

// The order is total (equal phrases by position), so one thread and two
// give the same result, and the list commands the same as the array ones.
TEST(SortPhraseOrder, OneThreadAndTwoGiveTheSameStableOrder) {
    const CStringArray phrases = RandomPhrases(120000, 11); // above the size that splits the work
    for (bool fold : {true, false}) {
        for (bool keepLast : {true, false}) {
            SCOPED_TRACE(std::string(fold ? "fold" : "exact") + (keepLast ? " dedupe" : ""));
            SetMaxSortThreads(1);
            const CPhraseOrder one = SortPhraseOrder(phrases, fold, true, keepLast);
            SetMaxSortThreads(2);
            const CPhraseOrder two = SortPhraseOrder(phrases, fold, true, keepLast);
            // The limit is set back to 0 before any ASSERT can return early. A failure therefore
            // never leaves the limit at 2 for later tests.
            SetMaxSortThreads(0);
            ASSERT_EQ(one.m_order.size(), phrases.size());
            EXPECT_TRUE(one.m_order == two.m_order);
            EXPECT_TRUE(one.m_drop == two.m_drop);
            EXPECT_EQ(one.m_dropCount, two.m_dropCount);
            const auto cmp = [fold](const CString& a, const CString& b) {
                return fold ? CompareFoldedAZ(a, b) : a.compare(b);
            };
            std::size_t equalRuns = 0;
            for (std::size_t i = 0; i + 1 < one.m_order.size(); ++i) {
                // Neighbours in the order must be non-decreasing, and equal neighbours keep their
                // input positions.
                const int c = cmp(phrases[one.m_order[i]], phrases[one.m_order[i + 1]]);
                ASSERT_LE(c, 0) << i;
                if (c == 0) {
                    ++equalRuns;
                    ASSERT_LT(one.m_order[i], one.m_order[i + 1]) << "equal phrases keep their order at " << i;
                }
                if (keepLast) {
                    // With keepLast, m_drop[i] is 1 exactly when the next phrase equals this one,
                    // so only the last of each equal run is kept.
                    ASSERT_EQ(one.m_drop[i], c == 0 ? 1 : 0) << i;
                }
            }
            // More than 1000 equal neighbours show that the duplicates and case variants were
            // actually exercised.
            EXPECT_GT(equalRuns, 1000u);
        }
    }
}

TEST(SortPhraseOrder, ListCommandsGiveTheArrayResults) {
    // Each block runs a list command and the matching array function on the same 3000 phrases and
    // expects identical results.
    const CStringArray phrases = RandomPhrases(3000, 5);
    CQuietProgress quiet;
    {
        CStringArray arr = phrases;
        SortPhrases(arr, false, false);
        CKeywordListModel list;
        list.AppendRows(phrases);
        SortListPhrases(list, false, false);
        EXPECT_EQ(list.Phrases().ToArray(), arr);
    }
    {
        CStringArray arr = phrases;
        SortPhrasesByWordCount(arr, false);
        CKeywordListModel list;
        list.AppendRows(phrases);
        SortListByWordCount(list, false);
        EXPECT_EQ(list.Phrases().ToArray(), arr);
    }
    {
        CStringArray arr = phrases;
        RemoveDuplicateEntries(arr);
        CKeywordListModel list;
        list.AppendRows(phrases);
        RunDeleteDuplicates(list);
        EXPECT_EQ(list.Phrases().ToArray(), arr);
    }
    {
        CStringArray arr = phrases;
        // The terms are separated by "\r\n", giving "ab" and "Z".
        DeleteEntriesWithTerms(arr, u"ab\r\nZ", kTermAnywhere, quiet);
        CKeywordListModel list;
        list.AppendRows(phrases);
        RunDeleteEntriesWithTerms(list, u"ab\r\nZ", kTermAnywhere, quiet);
        EXPECT_EQ(list.Phrases().ToArray(), arr);
    }
    {
        CStringArray arr = phrases;
        // The list's broad-match-plus command must equal trimming with kBroadTrimSet followed by
        // marking the given words on the array.
        TrimCharacters(arr, kBroadTrimSet, quiet);
        MarkBroadMatchWords(arr, u"red cheap");
        CKeywordListModel list;
        list.AppendRows(phrases);
        RunModifyBroadMatchPlus(list, u"red cheap", quiet);
        EXPECT_EQ(list.Phrases().ToArray(), arr);
    }
}

} // namespace
