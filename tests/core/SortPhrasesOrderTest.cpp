// The text sort against a plain comparison sort on many phrases that share
// long prefixes, differ only in case, hold zero units or end inside each other.
#include "CharClass.h"
#include "KeywordListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

CStringArray RandomPhrases(std::size_t count, std::uint32_t seed) {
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
            std::sort(expected.begin(), expected.end(), [&](const CString& a, const CString& b) {
                return ascending ? cmp(a, b) < 0 : cmp(a, b) > 0;
            });
            CStringArray actual = original;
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
    SortPhrases(a, true, true);
    const CStringArray expected{u"abc",     CString(u"abc\0", 4), u"abcdefg", u"abcdefgh", CString(u"abcdefgh\0", 9),
                                CString(u"abcdefgh\0\0", 10), u"abcdefghi"};
    EXPECT_EQ(expected, a);
}

} // namespace
