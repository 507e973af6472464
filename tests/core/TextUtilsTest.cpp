#include "ScriptedProgress.h"
#include "TextUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitTextToArray, CollapsesDelimiterRunsAndKeepsBlanks) {
    struct Case {
        CString text;
        CStringArray entries;
    } cases[] = {
        {u"a\r\n\r\nb\r\n", {u"a", u"b"}},
        {u"\r\n\t\r", {}},
        {u"red shoes\tblue shoes", {u"red shoes", u"blue shoes"}},
        {u" red shoes ", {u" red shoes "}},
        {u"   ", {u"   "}},
        {u"a\nb", {u"a", u"b"}},
        {CString(u"a\nb\0c\nd", 7), {u"a", u"b"}}, // the text ends at its first zero
    };
    for (const Case& c : cases) {
        CStringArray out;
        CScriptedProgress progress;
        EXPECT_EQ(SplitTextToArray(c.text, out, kEntryDelimiters, progress), c.entries.size());
        EXPECT_EQ(out, c.entries);
        EXPECT_EQ(progress.m_creates, 1);
        EXPECT_EQ(progress.m_destroys, 1);
        CStringArray quiet;
        TokenizeText(c.text, quiet, kEntryDelimiters);
        EXPECT_EQ(quiet, c.entries);
    }
}

TEST(SplitTextToArray, AppendsAndCountsWhatWasThere) {
    CStringArray out{u"1", u"2", u"3"};
    CQuietProgress quiet;
    EXPECT_EQ(SplitTextToArray(u"x\ny", out, kEntryDelimiters, quiet), 5u);
}

TEST(SplitTextToArray, ReportsOffsetsAndCancelDropsTheTokenJustFound) {
    CScriptedProgress progress(2); // the second check answers cancel
    CStringArray out;
    // tokens start at 0, 2, 4, 6 of 8 characters
    EXPECT_EQ(SplitTextToArray(u"a\nb\nc\nd\n", out, kEntryDelimiters, progress), 2u);
    EXPECT_EQ(out, (CStringArray{u"a", u"b"}));
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 25, 50}));
    EXPECT_EQ(progress.m_statusTexts, (std::vector<std::u16string>{u"Extracting Data..."}));
}

TEST(JoinArrayToText, SeparatorFollowsEveryEntry) {
    CQuietProgress quiet;
    CString text;
    EXPECT_EQ(JoinArrayToText(CStringArray{u"a", u"b"}, text, u"\r\n", quiet), 6u);
    EXPECT_EQ(text, u"a\r\nb\r\n");
    CString comma;
    EXPECT_EQ(JoinArrayToCommaText(CStringArray{u"a", u"b"}, comma, quiet), 6u);
    EXPECT_EQ(comma, u"a, b, ");
}

TEST(JoinArrayToText, EmptyArrayOpensNoProgressAndCancelKeepsWholeEntries) {
    CScriptedProgress none;
    CString text;
    EXPECT_EQ(JoinArrayToText(CStringArray{}, text, u"\r\n", none), 0u);
    EXPECT_EQ(none.m_creates, 0);

    CScriptedProgress cancel(2);
    CString partial;
    JoinArrayToText(CStringArray{u"a", u"b", u"c", u"d"}, partial, u"\r\n", cancel);
    EXPECT_EQ(partial, u"a\r\nb\r\n");
    EXPECT_EQ(cancel.m_positions, (std::vector<int>{0, 0, 25}));
    EXPECT_EQ(cancel.m_statusTexts, (std::vector<std::u16string>{u"Converting List..."}));
    EXPECT_EQ(cancel.m_destroys, 1);
}

TEST(CountPhraseWords, Table) {
    struct Case {
        CString phrase;
        int words;
    } cases[] = {
        {u"", 0}, {u"   ", 0}, {u"shoes", 1}, {u"red shoes", 2}, {u"red   shoes", 2},
        {u"  red shoes  ", 2}, {u"red\tshoes", 1}, {u"\tred shoes\r\n", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(CountPhraseWords(c.phrase), c.words);
    CString longPhrase;
    for (int i = 0; i < 100; ++i) longPhrase += u"ab ";
    EXPECT_EQ(CountPhraseWords(longPhrase), 86);
}

} // namespace
