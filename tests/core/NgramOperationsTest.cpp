/*
 * These tests cover n-gram counting over keyword lists: how entries split into words, how each
 * n-gram counts once per entry, and how rows are ordered. They also check cancelling and progress,
 * and the uses of the counts: highlighting matching entries, ordering rows by text, hiding n-grams
 * through a common-words list and exporting a CSV table. The Count helper fills the output with an
 * earlier run first, so every case also shows that a new count replaces old results.
 */
#include "CharClass.h"
#include "ScriptedProgress.h"
#include "operations/NgramOperations.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<NgramRow>;

} // namespace

// Readable failure messages.
void PrintTo(const NgramRow& row, std::ostream* os) { *os << '"' << ToUtf8(row.m_strText) << "\" " << row.m_nCount; }

namespace {

// The first call on "stale" leaves rows in out, which the second call must discard.
Rows Count(const CStringArray& phrases, int n) {
    CNgramCounts out;
    CQuietProgress quiet;
    EXPECT_TRUE(CountNgrams(CStringArray{u"stale"}, 1, out, quiet));
    EXPECT_TRUE(CountNgrams(phrases, n, out, quiet));
    return out.ToRows();
}

// Rows come by descending count, and ties come in code-unit order. For example, "red" and "shoes"
// each occur in three entries, and "red" comes first.
TEST(CountNgrams, CountsEntriesContainingEachNgram) {
    const CStringArray shoes{u"Red shoes", u"red  red shoes", u"  blue shoes ", u"", u"RED"};
    struct Case {
        const char* name;
        CStringArray phrases;
        int n;
        Rows expected;
    } cases[] = {
        {"words: a word repeated in one entry counts once, A-Z folded, blanks trimmed and collapsed",
         shoes,
         1,
         {{u"red", 3}, {u"shoes", 3}, {u"blue", 1}}},
        {"pairs", shoes, 2, {{u"red shoes", 2}, {u"blue shoes", 1}, {u"red red", 1}}},
        {"triples", shoes, 3, {{u"red red shoes", 1}}},
        {"longer than every entry", shoes, 4, {}},
        {"no entries", {}, 1, {}},
        {"equal counts in code-unit order; only A-Z folded",
         {u"zebra \u00C9clair \u00E9clair Apple apple"},
         1,
         {{u"apple", 1}, {u"zebra", 1}, {u"\u00C9clair", 1}, {u"\u00E9clair", 1}}},
        {"only blanks separate words; other white space only trimmed",
         {u"\ta\tb c\u3000", u"a\tb"},
         1,
         {{u"a\tb", 2}, {u"c", 1}}},
        {"a pair repeated in one entry counts once",
         {u"new york new york", u"york new"},
         2,
         {{u"york new", 2}, {u"new york", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Count(c.phrases, c.n), c.expected);
    }
}

// Each entry is "w" plus a letter chosen by i % 26, then the number i. That gives 26 letter words
// plus 5000 number words, each number occurring once.
TEST(CountNgrams, ManyDistinctWordsGrowTheTable) {
    // Enough distinct words to force several doublings of the table.
    CStringArray phrases;
    for (int i = 0; i < 5000; ++i) {
        const CString letter(1, char16_t(u'a' + i % 26));
        phrases.push_back(u"w" + letter + u" " + FromUtf8(std::to_string(i)));
    }
    const Rows rows = Count(phrases, 1);
    ASSERT_EQ(rows.size(), 26u + 5000u);
    // 5000 = 26 * 192 + 8, so the first eight letters occur 193 times and the rest 192; "wz" is
    // row 25, the last of the letter words.
    EXPECT_EQ(rows.front(), (NgramRow{u"wa", 193}));
    EXPECT_EQ(rows[25], (NgramRow{u"wz", 192}));
    EXPECT_EQ(rows.back().m_nCount, 1u);
}

TEST(CountNgrams, CancelLeavesNothingAndClosesProgress) {
    // Scripted to cancel at its second check: the call returns false, the earlier result is gone
    // as well, and the progress is closed.
    CScriptedProgress progress(2);
    CNgramCounts out;
    CQuietProgress quiet;
    EXPECT_TRUE(CountNgrams(CStringArray{u"stale"}, 1, out, quiet));
    EXPECT_FALSE(CountNgrams(CStringArray{u"a b", u"b c", u"c d"}, 1, out, progress));
    EXPECT_TRUE(out.Empty());
    EXPECT_EQ(progress.m_checks, 2);
    EXPECT_FALSE(progress.m_open);
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{CString(kNgramStatusText)});
}

// A match needs whole words in the same order, so "redshoes" and "bored shoes" never match "red".
// The return value is the number of rows left highlighted.
TEST(HighlightEntriesWithNgrams, WholeWordsOnly) {
    const CStringArray entries{u"red shoes", u"shoes red", u"redshoes", u"Red  Shoes sale", u"bored shoes", u""};
    struct Case {
        const char* name;
        CStringArray ngrams;
        std::vector<int> rows;
    } cases[] = {
        {"a pair", {u"red shoes"}, {0, 3}},
        {"a word, not inside other words", {u"red"}, {0, 1, 3}},
        {"typed in capitals and with extra blanks", {u" RED   SHOES "}, {0, 3}},
        {"several lengths at once", {u"sale", u"shoes red"}, {1, 3}},
        {"nothing selected clears every row", {}, {}},
        {"only blanks", {u"  "}, {}},
    };
    for (const Case& c : cases) {
        // Straight, and looked at first with progress (the window's pass).
        for (const bool withProgress : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withProgress ? ", with progress" : ""));
            CKeywordListModel list;
            list.FillUnrecorded(entries);
            list.RefreshItemCount();
            // "redshoes" matches none of the cases, so this flag must be cleared every time.
            list.SetSelected(2, true); // cleared unless it matches
            CQuietProgress quiet;
            EXPECT_EQ(HighlightEntriesWithNgrams(list, c.ngrams, withProgress ? &quiet : nullptr), int(c.rows.size()));
            std::vector<int> highlighted;
            for (int r = 0; r < list.GetItemCount(); ++r)
                if (list.IsSelected(r)) highlighted.push_back(r);
            EXPECT_EQ(highlighted, c.rows);
        }
    }
}

// A cancel on the last row still leaves every row as it was.
TEST(HighlightEntriesWithNgrams, CancelChangesNoRow) {
    CKeywordListModel list;
    list.FillUnrecorded(CStringArray{u"red shoes", u"blue shoes", u"red boots"});
    list.RefreshItemCount();
    list.SetSelected(1, true);
    const std::vector<std::uint8_t> before = list.HighlightFlags();
    CScriptedProgress progress(3);
    // Cancelling on the third and last row returns -1 with no flag changed, so the flags are only
    // written after every row has been checked.
    EXPECT_EQ(HighlightEntriesWithNgrams(list, {u"red"}, &progress), -1);
    EXPECT_EQ(list.HighlightFlags(), before);
    EXPECT_EQ(progress.m_checks, 3);
    EXPECT_FALSE(progress.m_open);
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{CString(kNgramHighlightStatusText)});
}

// Code-unit order of the texts, past the first twelve units too.
TEST(NgramTextOrder, OrdersTheRowsByTheirTexts) {
    CNgramCounts counts;
    CQuietProgress quiet;
    // "zeta" twice still makes one row. The two sixteen-unit words differ only in their last unit,
    // and "été" sorts after "zeta" because U+00E9 is above 'z'.
    ASSERT_TRUE(CountNgrams(CStringArray{u"zeta", u"zeta", u"alpha", u"abcdefghijklmnop", u"abcdefghijklmnoa",
                                         u"\u00E9t\u00E9", u"b"},
                            1, counts, quiet));
    std::vector<CString> texts;
    for (std::uint32_t row : NgramTextOrder(counts)) texts.emplace_back(counts.Text(row));
    EXPECT_EQ(texts, (std::vector<CString>{u"abcdefghijklmnoa", u"abcdefghijklmnop", u"alpha", u"b", u"zeta",
                                           u"\u00E9t\u00E9"}));
    EXPECT_TRUE(NgramTextOrder(CNgramCounts()).empty());
}

TEST(CommonWords, ListAndWhatItHides) {
    // Lines are trimmed, lines starting with '#' and blank lines are skipped, CR LF endings are
    // handled and "OF" matches "of". That leaves three words.
    const CCommonWords common(u"# common words\r\n  The \nfor\n\n#and\nOF\n");
    EXPECT_EQ(common.Size(), 3u);
    EXPECT_FALSE(common.Contains(u"and"));
    struct Case {
        const char16_t* ngram;
        bool hidden;
    } cases[] = {
        {u"the", true},     {u"shoes", false},        {u"for men", true},    {u"shoes for", true},
        {u"shoes for men", false}, {u"of the", true}, {u"theory", false},    {u"", false},
    };
    // As the cases show, an n-gram is hidden when its first or last word is common. A common word
    // only in the middle, as in "shoes for men", does not hide it, and "theory" is not "the".
    for (const Case& c : cases) EXPECT_EQ(common.Hides(c.ngram), c.hidden) << ToUtf8(c.ngram);
    EXPECT_FALSE(CCommonWords().Hides(u"the"));
}

} // namespace

namespace {

// Fields holding a comma or quote are wrapped in quotes, with inner quotes doubled. Fields
// starting with '=', '+', '-' or '@' get a leading apostrophe. The last argument is the share's
// denominator: 2 of 8 gives 25.00%.
TEST(NgramTableCsv, QuotesAndDefusesFormulas) {
    CNgramCounts counts;
    CQuietProgress quiet;
    ASSERT_TRUE(CountNgrams(CStringArray{u"red shoes", u"red, \"blue\"", u"=cmd|x", u"-sale red", u"@home", u"+red"}, 1, counts,
                            quiet));
    // The row indices in stored order, which the expected text shows to be count order, then
    // code-unit order.
    std::vector<std::uint32_t> all(counts.Size());
    for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_EQ(NgramTableCsv(counts, all, 8), u"n-gram,count,share\r\n"
                                              u"red,2,25.00%\r\n"
                                              u"\"\"\"blue\"\"\",1,12.50%\r\n"
                                              u"'+red,1,12.50%\r\n"
                                              u"'-sale,1,12.50%\r\n"
                                              u"'=cmd|x,1,12.50%\r\n"
                                              u"'@home,1,12.50%\r\n"
                                              u"\"red,\",1,12.50%\r\n"
                                              u"shoes,1,12.50%\r\n");
    // Only the rows asked for, in the order asked; an empty list has no share.
    EXPECT_EQ(NgramTableCsv(counts, {7, 0, 99}, 0), u"n-gram,count,share\r\nshoes,1,0.00%\r\nred,2,0.00%\r\n");
}

} // namespace
