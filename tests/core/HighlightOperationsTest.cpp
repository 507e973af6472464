/*
 * Checks how the highlight operations change which rows of a keyword list model are highlighted:
 * all, none, invert, by typed terms under four match modes, and by word count. FillList fills a
 * model with entries and highlights the given rows, and HighlightedRows reads the highlighted rows
 * back in order. A CRowStateRecorder set as the model's listener records each highlight
 * notification as a first and last row, so tests can count notifications. Matching uses the row
 * text as shown, which is cut to 255 characters when an entry is longer than 256; in column 0 it
 * uses the 1-based row number.
 */
#include "RowStateRecorder.h"
#include "operations/HighlightOperations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Return values differ by operation. Inverting {0, 2} of five rows returns 3, the number
// highlighted afterwards. SelectNone returns the 3 rows it cleared. SelectAll returns 5.
TEST(HighlightOperations, NoneAllAndInvertChangeEveryRowInOneNotification) {
    CKeywordListModel model;
    FillList(model, {u"a", u"b", u"c", u"d", u"e"}, {0, 2});
    CRowStateRecorder view;
    model.SetListener(&view);

    EXPECT_EQ(InvertSelection(model), 3);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(model.GetSelectedCount(), 3);

    EXPECT_EQ(SelectNone(model), 3);
    EXPECT_EQ(model.GetSelectedCount(), 0);
    EXPECT_EQ(model.GetNextSelected(-1), -1);

    EXPECT_EQ(SelectAll(model), 5);
    EXPECT_EQ(model.GetSelectedCount(), 5);

    // Each of the three calls sends exactly one notification covering rows 0 to 4, even
    // SelectNone, which changed only three rows.
    EXPECT_EQ(view.m_highlightRanges, (std::vector<std::pair<int, int>>{{0, 4}, {0, 4}, {0, 4}}));
    EXPECT_TRUE(model.Phrases() == (CStringArray{u"a", u"b", u"c", u"d", u"e"}));
}

TEST(HighlightOperations, EmptyListAndNothingHighlighted) {
    CKeywordListModel model;
    // On an empty list all three operations return 0 and do nothing.
    EXPECT_EQ(SelectAll(model), 0);
    EXPECT_EQ(InvertSelection(model), 0);
    EXPECT_EQ(SelectNone(model), 0);
    FillList(model, {u"a", u"b"});
    EXPECT_EQ(SelectNone(model), 0);
    // Inverting with nothing highlighted highlights both rows; a second invert clears both and so
    // returns 0.
    EXPECT_EQ(InvertSelection(model), 2);
    EXPECT_EQ(InvertSelection(model), 0);
    EXPECT_EQ(model.GetSelectedCount(), 0);
}

TEST(HighlightOperations, GetSelectedIndicesAppendsInAscendingOrder) {
    CKeywordListModel model;
    FillList(model, {u"a", u"b", u"c", u"d", u"e"}, {4, 1, 3});
    // The 99 already in the vector shows that indices are appended, not written over; the return
    // value is the vector's new size.
    std::vector<unsigned> out{99};
    EXPECT_EQ(GetSelectedIndices(model, out), 4);
    EXPECT_EQ(out, (std::vector<unsigned>{99, 1, 3, 4}));

    SelectNone(model);
    EXPECT_EQ(GetSelectedIndices(model, out), 4); // nothing appended, old size returned
}

struct TermCase {
    const char* name;
    CStringArray entries;
    CStringArray terms;
    int mode;
    std::vector<int> highlighted;
};

TEST(SelectByTerms, MatchesTheFirstOccurrenceIgnoringCaseOfAZ) {
    // s300 has 300 characters, s256 has 256 and s257 has 257; each ends in "zq", so these strings
    // test whether the tail of a long entry is shown.
    const CString s300 = CString(298, u'x') + u"zq";
    const CString s256 = CString(254, u'x') + u"zq";
    const CString s257 = CString(255, u'x') + u"zq";
    // 252 + 3 + 45 = 300 characters; cutting to 255 shown characters ends the row exactly after
    // "end".
    const CString cutAfterEnd = CString(252, u'x') + u"end" + CString(45, u'y'); // row text ends with "end"
    const TermCase cases[] = {
        {"start ignores case", {u"shoes sale", u"red shoes", u"Shoes"}, {u"SHOES"}, kHighlightAtStart, {0, 2}},
        {"start inside a word", {u"Cars for sale", u"scar"}, {u"car"}, kHighlightAtStart, {0}},
        {"end", {u"used car", u"Oscar", u"car rental car", u"cars"}, {u"car"}, kHighlightAtEnd, {0, 1}},
        {"middle", {u"a car b", u"car b", u"a car", u"car", u"cart car", u"a car car"}, {u"car"},
         kHighlightInMiddle, {0, 5}},
        {"anywhere, no word boundaries", {u"scary movie", u"bus", u"CAR"}, {u"car"}, kHighlightAnywhere, {0, 2}},
        {"any term decides", {u"red shoes", u"blue shoes", u"green hat"}, {u"blue", u"red"}, kHighlightAtStart,
         {0, 1}},
        {"only A-Z fold", {u"\u00c4pfel", u"\u00e4pfel"}, {u"\u00e4"}, kHighlightAtStart, {1}},
        {"a term longer than the entry", {u"ca"}, {u"car"}, kHighlightAnywhere, {}},
        {"whole entry is start and end", {u"car"}, {u"car"}, kHighlightAtEnd, {0}},
        {"300 characters: the end is not shown", {s300}, {u"zq"}, kHighlightAnywhere, {}},
        {"256 characters are shown whole", {s256}, {u"zq"}, kHighlightAtEnd, {0}},
        {"257 characters show 255", {s257}, {u"zq"}, kHighlightAnywhere, {}},
        {"255 shown characters end the row", {cutAfterEnd}, {u"END"}, kHighlightAtEnd, {0}},
        {"emoji is two code units", {u"i \U0001F600 it", u"\U0001F600"}, {u"\U0001F600"}, kHighlightInMiddle, {0}},
        {"lone surrogate is a code unit", {u"\U0001F600x"}, {CString(1, char16_t(0xD83D))}, kHighlightAtStart,
         {0}},
    };
    // Only the first occurrence of a term counts. "car rental car" fails the end test because its
    // first "car" starts the text. "a car car" passes the middle test because its first "car" lies
    // inside.
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel model;
        FillList(model, c.entries);
        // Column 1 is the entry text and clear-others is on, so the return value equals the number
        // of matching rows.
        EXPECT_EQ(SelectByTerms(model, 1, c.terms, c.mode, true), int(c.highlighted.size()));
        EXPECT_EQ(HighlightedRows(model), c.highlighted);
    }
}

TEST(SelectByTerms, ClearOthersDecidesWhatHappensToRowsWithoutMatch) {
    CKeywordListModel model;
    FillList(model, {u"red shoes", u"blue shoes", u"red hat", u"green hat"}, {1, 2});
    // Without clear-others, rows 1 and 2 stay highlighted and "hat" adds row 3, so three rows are
    // highlighted and 3 is returned.
    EXPECT_EQ(SelectByTerms(model, 1, {u"hat"}, kHighlightAtEnd, false), 3);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SelectByTerms(model, 1, {u"red"}, kHighlightAtStart, true), 2);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{0, 2}));
    // No terms with clear-others clears every row.
    EXPECT_EQ(SelectByTerms(model, 1, {}, kHighlightAtStart, true), 0);
}

TEST(SelectByTerms, ColumnZeroMatchesTheRowNumber) {
    CKeywordListModel model;
    FillList(model, CStringArray(12, u"entry"));
    // Row numbers are 1-based, so "1" at the start matches rows showing 1, 10, 11 and 12, which
    // have indexes 0, 9, 10 and 11.
    EXPECT_EQ(SelectByTerms(model, 0, {u"1"}, kHighlightAtStart, true), 4);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{0, 9, 10, 11})); // rows "1", "10", "11", "12"
    EXPECT_EQ(SelectByTerms(model, 0, {u"2"}, kHighlightAtEnd, true), 2);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{1, 11}));
}

TEST(SelectByTerms, BadColumnOrModeChangesNothing) {
    struct {
        int column;
        int mode;
    } cases[] = {{-1, kHighlightAnywhere}, {2, kHighlightAnywhere}, {1, -1}, {1, 4}};
    for (const auto& c : cases) {
        CKeywordListModel model;
        FillList(model, {u"red", u"blue"}, {1});
        CRowStateRecorder view;
        model.SetListener(&view);
        // Each of these bad calls returns the current highlighted count, 1, leaves row 1
        // highlighted and sends no notification.
        EXPECT_EQ(SelectByTerms(model, c.column, {u"red"}, c.mode, true), 1);
        EXPECT_EQ(HighlightedRows(model), (std::vector<int>{1}));
        EXPECT_TRUE(view.m_highlightRanges.empty());
    }
}

TEST(SelectByTerms, OneViewNotificationPerPass) {
    CKeywordListModel model;
    FillList(model, {u"red", u"blue", u"red car"});
    CRowStateRecorder view;
    model.SetListener(&view);
    SelectByTerms(model, 1, {u"red"}, kHighlightAtStart, true);
    // A single range from row 0 to row 2 covers the whole list, though only rows 0 and 2 match.
    EXPECT_EQ(view.m_highlightRanges, (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST(HighlightEntriesWithTerms, SplitsTheTypedWords) {
    struct {
        const char* name;
        CString text;
        std::vector<int> highlighted;
    } cases[] = {
        {"comma and blank: the blank starts the next term", u"red, blue", {0}},
        {"two lines", u"red\r\nblue", {0, 1}},
        {"semicolons and tabs", u";red;;\tblue\t", {0, 1}},
        {"only delimiters: no terms, every row cleared", u"\r\n;,", {}},
        {"empty text", u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordListModel model;
        FillList(model, {u"red shoes", u"blue shoes", u"green shoes"}, {2});
        // The typed text is split at commas, semicolons, tabs and line breaks. A blank after a
        // comma stays at the front of the next term, so " blue" matches no row at the start. Rows
        // that do not match are cleared.
        EXPECT_EQ(HighlightEntriesWithTerms(model, c.text, kHighlightAtStart), int(c.highlighted.size()));
        EXPECT_EQ(HighlightedRows(model), c.highlighted);
    }
}

// Only blanks separate words: "red\tshoes" counts as one word and so falls under "less than 2".
// Leading, trailing and repeated blanks add no words, and "" and "   " count zero.
TEST(SelectByWordCount, CountsBlankSeparatedWordsOfTheRowText) {
    const CStringArray entries{u"red shoes", u"  red shoes  ", u"red   shoes", u"red\tshoes",
                               u"cheap red shoes", u"", u"   ", u"shoes"};
    struct {
        int n;
        int cmp;
        std::vector<int> highlighted;
    } cases[] = {
        {2, kHighlightExactly, {0, 1, 2}},
        {2, kHighlightLessThan, {3, 5, 6, 7}},
        {2, kHighlightMoreThan, {4}},
        {0, kHighlightExactly, {5, 6}},
        {-1, kHighlightMoreThan, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " cmp=" << c.cmp);
        CKeywordListModel model;
        FillList(model, entries, {5, 7}); // earlier highlight does not survive
        EXPECT_EQ(HighlightEntriesByWordCount(model, c.n, c.cmp), int(c.highlighted.size()));
        EXPECT_EQ(HighlightedRows(model), c.highlighted);
    }
}

TEST(SelectByWordCount, RowTextAndBadArguments) {
    CString longEntry;
    for (int i = 0; i < 100; ++i) longEntry += u"ab "; // 300 characters, 100 words
    CKeywordListModel model;
    FillList(model, {longEntry, u"a b"});
    // Row text is 255 characters: 85 words.
    EXPECT_EQ(SelectByWordCount(model, 1, 85, kHighlightExactly, true), 1);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{0}));
    // Column 0 shows the row number: one word.
    EXPECT_EQ(SelectByWordCount(model, 0, 1, kHighlightExactly, true), 2);
    // Without clear-others rows that do not match keep their state.
    EXPECT_EQ(SelectByWordCount(model, 1, 2, kHighlightMoreThan, false), 2);
    SelectNone(model);
    // After SelectNone only row 0 (85 words) has more than two words.
    EXPECT_EQ(SelectByWordCount(model, 1, 2, kHighlightMoreThan, false), 1);
    // Columns outside the two shown and these comparison values change nothing and return the
    // current count of 1.
    for (auto [column, cmp] : {std::pair{-1, 1}, {2, 1}, {1, 3}, {1, -1}})
        EXPECT_EQ(SelectByWordCount(model, column, 2, cmp, true), 1);
    EXPECT_EQ(HighlightedRows(model), (std::vector<int>{0}));
}

} // namespace
