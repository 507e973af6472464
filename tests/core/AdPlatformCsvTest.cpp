/*
 * Checks the ad-platform CSV export, from single fields up to whole files. AppendCsvField escapes
 * one field. MapKeywordForCsv splits an entry's notation into a negative flag, a match type and a
 * bare keyword. CsvMatchColumns turns flag and type into each platform's column values, and
 * BuildAdPlatformCsv joins all of these into file bytes while driving a progress object. The byte
 * tests pin the UTF-8 byte-order mark, the CRLF row ends and each platform's header, and the last
 * tests pin a cancelled build and the name lookups.
 */
#include "ScriptedProgress.h"
#include "operations/AdPlatformCsv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts each case from an empty buffer, so the comparison sees only the bytes of one field.
std::string Field(std::string_view utf8) {
    std::string out;
    AppendCsvField(out, utf8);
    return out;
}

// A field is quoted only when it holds a comma, a double quote, CR or LF, and an inner quote is
// doubled, so a lone quote becomes four characters. Empty, padded and non-ASCII fields pass
// unchanged, and leading or trailing blanks alone do not cause quoting.
TEST(AdPlatformCsv, FieldsAreQuotedOnlyWhereRfc4180AsksForIt) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"red shoes", "red shoes"},
        {"", ""},
        {"red, blue", "\"red, blue\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"café 東京", "café 東京"},
        {" padded ", " padded "},
    };
    for (const Case& c : cases) EXPECT_EQ(Field(c.in), c.out) << c.in;
}

// Marks on the entry win over the choice for unmarked entries, and that choice changes only
// entries with no quotes or brackets. A leading minus becomes the negative flag and is dropped
// from the keyword, while plus signs stay in it. An entry whose marks do not close, such as an
// opening quote alone, counts as unmarked and keeps its quote in the keyword.
TEST(AdPlatformCsv, MatchTypeComesFromTheMarksOrTheChoiceForUnmarkedEntries) {
    using M = KeywordMatchType;
    using U = UnmarkedMatchType;
    struct Case {
        CString entry;
        U unmarked;
        bool negative;
        M type;
        CString keyword;
    } cases[] = {
        {u"red shoes", U::FromMarks, false, M::Broad, u"red shoes"},
        {u"\"red shoes\"", U::FromMarks, false, M::Phrase, u"red shoes"},
        {u"[red shoes]", U::FromMarks, false, M::Exact, u"red shoes"},
        {u"-red shoes", U::FromMarks, true, M::Broad, u"red shoes"},
        {u"-\"red shoes\"", U::FromMarks, true, M::Phrase, u"red shoes"},
        {u"-[red shoes]", U::FromMarks, true, M::Exact, u"red shoes"},
        {u"+red +shoes", U::FromMarks, false, M::Broad, u"+red +shoes"},
        {u"red shoes", U::Exact, false, M::Exact, u"red shoes"},
        {u"-red shoes", U::Phrase, true, M::Phrase, u"red shoes"},
        {u"\"red shoes\"", U::Exact, false, M::Phrase, u"red shoes"},
        {u"[red shoes]", U::Broad, false, M::Exact, u"red shoes"},
        {u"\"broken", U::Exact, false, M::Exact, u"\"broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry.begin(), c.entry.end()) + " / " + std::to_string(int(c.unmarked)));
        const CCsvKeyword row = MapKeywordForCsv(c.entry, c.unmarked);
        EXPECT_EQ(row.negative, c.negative);
        EXPECT_EQ(row.type, c.type);
        EXPECT_EQ(row.keyword, c.keyword);
    }
}

// Google Ads Editor leaves the type column empty and writes negatives as "Negative" before the
// match type. Microsoft Advertising marks negatives in the type column and writes a negative broad
// as Phrase.
TEST(AdPlatformCsv, ColumnValuesPerPlatform) {
    using M = KeywordMatchType;
    const auto g = AdPlatformFormat::GoogleAdsEditor;
    const auto m = AdPlatformFormat::MicrosoftAdvertising;
    struct Case {
        AdPlatformFormat format;
        bool negative;
        M type;
        std::string_view typeColumn, matchColumn;
    } cases[] = {
        {g, false, M::Broad, "", "Broad"},
        {g, false, M::Phrase, "", "Phrase"},
        {g, false, M::Exact, "", "Exact"},
        {g, true, M::Broad, "", "Negative Broad"},
        {g, true, M::Phrase, "", "Negative Phrase"},
        {g, true, M::Exact, "", "Negative Exact"},
        {m, false, M::Broad, "Keyword", "Broad"},
        {m, false, M::Phrase, "Keyword", "Phrase"},
        {m, false, M::Exact, "Keyword", "Exact"},
        // That platform has no broad negatives.
        {m, true, M::Broad, "Ad Group Negative Keyword", "Phrase"},
        {m, true, M::Phrase, "Ad Group Negative Keyword", "Phrase"},
        {m, true, M::Exact, "Ad Group Negative Keyword", "Exact"},
    };
    for (const Case& c : cases) {
        const CCsvMatchColumns columns = CsvMatchColumns(c.format, c.negative, c.type);
        EXPECT_EQ(columns.type, c.typeColumn) << c.matchColumn;
        EXPECT_EQ(columns.matchType, c.matchColumn);
    }
}

// Covers a broad entry, a phrase whose keyword needs CSV quoting, a negative exact whose keyword
// holds quotes, and non-ASCII letters.
const CStringArray kSmallList{u"red shoes", u"\"blue, green\"", u"-[say \"hi\"]", u"crème brûlée"};

TEST(AdPlatformCsv, GoogleAdsEditorFileBytes) {
    CAdPlatformCsvOptions options;
    options.format = AdPlatformFormat::GoogleAdsEditor;
    options.campaign = u"Spring, 2026";
    options.adGroup = u"Shoes";
    std::string out;
    CScriptedProgress progress;
    ASSERT_TRUE(BuildAdPlatformCsv(kSmallList, options, progress, out));
    // The keyword column holds the bare keyword with CSV escaping. The final e is written as its
    // own \x65 literal because a hex escape would otherwise swallow a following e.
    EXPECT_EQ(out,
              "\xEF\xBB\xBF"
              "Campaign,Ad group,Keyword,Criterion Type\r\n"
              "\"Spring, 2026\",Shoes,red shoes,Broad\r\n"
              "\"Spring, 2026\",Shoes,\"blue, green\",Phrase\r\n"
              "\"Spring, 2026\",Shoes,\"say \"\"hi\"\"\",Negative Exact\r\n"
              "\"Spring, 2026\",Shoes,cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65,Broad\r\n");
    // One status text and one destroy mean the progress was shown and closed once for the whole
    // pass.
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Converting List..."});
    EXPECT_EQ(progress.m_destroys, 1);
}

TEST(AdPlatformCsv, MicrosoftAdvertisingFileBytes) {
    CAdPlatformCsvOptions options;
    options.format = AdPlatformFormat::MicrosoftAdvertising;
    options.campaign = u"Spring";
    options.adGroup = u"Ad \"A\"";
    // With Exact as the choice for unmarked entries, red shoes and -red come out Exact, while
    // -"blue" keeps the Phrase given by its quotes.
    options.unmarked = UnmarkedMatchType::Exact;
    std::string out;
    CQuietProgress quiet;
    ASSERT_TRUE(BuildAdPlatformCsv(CStringArray{u"red shoes", u"-red", u"-\"blue\""}, options, quiet, out));
    // Every row has eleven columns. The Format Version row puts 6.0 in the Name column, and
    // keyword rows leave Id, Parent Id, Client Id, Modified Time and Name empty.
    EXPECT_EQ(out,
              "\xEF\xBB\xBF"
              "Type,Status,Id,Parent Id,Campaign,Ad Group,Client Id,Modified Time,Keyword,Match Type,Name\r\n"
              "Format Version,,,,,,,,,,6.0\r\n"
              "Keyword,Active,,,Spring,\"Ad \"\"A\"\"\",,,red shoes,Exact,\r\n"
              "Ad Group Negative Keyword,Active,,,Spring,\"Ad \"\"A\"\"\",,,red,Exact,\r\n"
              "Ad Group Negative Keyword,Active,,,Spring,\"Ad \"\"A\"\"\",,,blue,Phrase,\r\n");
}

TEST(AdPlatformCsv, CancelReportsAnUnfinishedFileAndAnEmptyListGivesTheHeader) {
    CAdPlatformCsvOptions options;
    options.campaign = u"C";
    options.adGroup = u"G";
    std::string out;
    CScriptedProgress cancelFirst(1);
    // Scripted with 1, the progress cancels the build, which then returns false.
    EXPECT_FALSE(BuildAdPlatformCsv(kSmallList, options, cancelFirst, out));

    CScriptedProgress untouched;
    // The same out buffer is reused yet must hold only the header afterwards, so a build keeps
    // nothing an earlier one wrote. With no format set, the Google header is written, and an empty
    // list never creates a progress.
    ASSERT_TRUE(BuildAdPlatformCsv({}, options, untouched, out));
    EXPECT_EQ(out, "\xEF\xBB\xBF" "Campaign,Ad group,Keyword,Criterion Type\r\n");
    EXPECT_EQ(untouched.m_creates, 0);
}

TEST(AdPlatformCsv, NamesOfFormatsAndMatchTypes) {
    // Names are compared exactly: a capitalised or longer name gives nullptr, which is why the
    // first lookup is asserted non-null before it is dereferenced.
    ASSERT_NE(FindAdPlatformFormat("google"), nullptr);
    EXPECT_EQ(FindAdPlatformFormat("google")->format, AdPlatformFormat::GoogleAdsEditor);
    EXPECT_EQ(FindAdPlatformFormat("microsoft")->format, AdPlatformFormat::MicrosoftAdvertising);
    EXPECT_EQ(FindAdPlatformFormat("Google"), nullptr);
    EXPECT_EQ(FindUnmarkedMatchType("from-marks")->type, UnmarkedMatchType::FromMarks);
    EXPECT_EQ(FindUnmarkedMatchType("exact")->type, UnmarkedMatchType::Exact);
    EXPECT_EQ(FindUnmarkedMatchType("exactly"), nullptr);
}

} // namespace
