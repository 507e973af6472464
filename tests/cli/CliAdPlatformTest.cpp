// The ad-platform hand-off through the built tool: the keyword rule check
// with its counts on standard error, and the bulk-upload CSV written instead
// of the list, to standard output and to a file.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

// The UTF-8 byte-order mark that every CSV output in these tests begins with, whether it goes to
// standard output or to a file.
const std::string kBom = "\xEF\xBB\xBF";

// One entry per rule broken, and two that pass.
const std::string kMixedList = "red shoes\n"
                               "[blue shoes]\n" +
                               std::string(81, 'a') + "\n"
                               "a b c d e f g h i j k\n"
                               "shoes \xC2\xA9 sale\n"
                               "\"red shoes\n";

TEST(CommandLineCheck, HighlightsExactlyTheFailingEntriesAndCountsThemPerRule) {
    // A highlight made before is replaced, not added to.
    const CliRun run = RunCli({"--highlighted", "highlight-all", "check"}, kMixedList);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string(81, 'a') + "\na b c d e f g h i j k\nshoes \xC2\xA9 sale\n\"red shoes\n");
    // One count per rule on standard error, with the first refused character and its code point
    // named.
    EXPECT_EQ(run.err, "4 entries break a rule: 1 longer than 80 characters, 1 with more than 10 words, "
                       "1 with characters the platforms refuse (first: \xC2\xA9 U+00A9), 1 with broken match-type marks.\n");

    // Without --highlighted the list goes out as it came in.
    const CliRun whole = RunCli({"check"}, kMixedList);
    EXPECT_EQ(whole.out, kMixedList);
    // check writes the same summary whether or not --highlighted narrows the output.
    EXPECT_EQ(whole.err, run.err);

    // The highlight serves the commands after it.
    EXPECT_EQ(RunCli({"check", "delete-highlighted"}, kMixedList).out, "red shoes\n[blue shoes]\n");

    // Both entries pass, so nothing is highlighted, and with --highlighted the output is empty.
    const CliRun clean = RunCli({"--highlighted", "check"}, "red shoes\n-[blue shoes]\n");
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "All 2 entries pass the ad platforms' keyword rules.\n");
}

// Each row holds the tool's options, the list fed on standard input, and the CSV expected after
// the mark.
struct CsvCase {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    std::string expected; // after the byte-order mark
};

void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CommandLineCsvTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CommandLineCsvTest, WritesTheBulkUploadFile) {
    const CsvCase& c = GetParam();
    const CliRun run = RunCli(c.options, c.input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kBom + c.expected);

    // A file gets the same bytes (not the UTF-16 of the list export).
    CTempDir dir;
    // -o and its path go before the row's options; the tool then writes nothing to standard
    // output.
    std::vector<std::string> toFile = {"-o", dir.File("keywords.csv")};
    toFile.insert(toFile.end(), c.options.begin(), c.options.end());
    const CliRun written = RunCli(toFile, c.input);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadBytes(dir.File("keywords.csv")), kBom + c.expected);
}

// One entry of each marked form: broad, phrase in quotes and exact in brackets, then the same
// three as negatives with a leading '-'.
const std::string kMarkedList = "red shoes\n\"red shoes\"\n[red shoes]\n-red\n-\"red\"\n-[red]\n";

// Marked entries keep their own match type and only unmarked ones take --match-type, so "blue
// shoes" in quotes stays Phrase. A field holding a comma or quote is quoted with its quotes
// doubled: Sale, "Big" becomes "Sale, ""Big""". In the second format a Format Version row follows
// the header, and both the broad and phrase negatives come out as Phrase.
const CsvCase kCsvCases[] = {
    {"GoogleFromMarks",
     {"--csv", "google", "--campaign", "Summer", "--ad-group", "Shoes"},
     kMarkedList,
     "Campaign,Ad group,Keyword,Criterion Type\r\n"
     "Summer,Shoes,red shoes,Broad\r\n"
     "Summer,Shoes,red shoes,Phrase\r\n"
     "Summer,Shoes,red shoes,Exact\r\n"
     "Summer,Shoes,red,Negative Broad\r\n"
     "Summer,Shoes,red,Negative Phrase\r\n"
     "Summer,Shoes,red,Negative Exact\r\n"},
    {"MicrosoftFromMarks",
     {"--csv", "microsoft", "--campaign", "Summer", "--ad-group", "Shoes"},
     kMarkedList,
     "Type,Status,Id,Parent Id,Campaign,Ad Group,Client Id,Modified Time,Keyword,Match Type,Name\r\n"
     "Format Version,,,,,,,,,,6.0\r\n"
     "Keyword,Active,,,Summer,Shoes,,,red shoes,Broad,\r\n"
     "Keyword,Active,,,Summer,Shoes,,,red shoes,Phrase,\r\n"
     "Keyword,Active,,,Summer,Shoes,,,red shoes,Exact,\r\n"
     "Ad Group Negative Keyword,Active,,,Summer,Shoes,,,red,Phrase,\r\n"
     "Ad Group Negative Keyword,Active,,,Summer,Shoes,,,red,Phrase,\r\n"
     "Ad Group Negative Keyword,Active,,,Summer,Shoes,,,red,Exact,\r\n"},
    {"UnmarkedTakeTheMatchTypeGiven",
     {"--csv", "google", "--match-type", "exact", "--campaign", "C", "--ad-group", "G"},
     "red shoes\n\"blue shoes\"\n-red\n",
     "Campaign,Ad group,Keyword,Criterion Type\r\n"
     "C,G,red shoes,Exact\r\n"
     "C,G,blue shoes,Phrase\r\n"
     "C,G,red,Negative Exact\r\n"},
    {"NamesAndKeywordsQuotedWhereNeeded",
     {"--csv", "google", "--campaign", "Sale, \"Big\"", "--ad-group", "Caf\xC3\xA9"},
     "caf\xC3\xA9 au lait\na,b\n",
     "Campaign,Ad group,Keyword,Criterion Type\r\n"
     "\"Sale, \"\"Big\"\"\",Caf\xC3\xA9,caf\xC3\xA9 au lait,Broad\r\n"
     "\"Sale, \"\"Big\"\"\",Caf\xC3\xA9,\"a,b\",Broad\r\n"},
    {"OnlyTheHighlighted",
     {"--highlighted", "--csv", "google", "--campaign", "C", "--ad-group", "G", "highlight-terms", "start", "b"},
     "a\nb\n",
     "Campaign,Ad group,Keyword,Criterion Type\r\n"
     "C,G,b,Broad\r\n"},
    {"AfterTheCommands",
     {"--csv", "google", "--campaign", "C", "--ad-group", "G", "multiply-negative"},
     "red\n",
     "Campaign,Ad group,Keyword,Criterion Type\r\n"
     "C,G,red,Broad\r\n"
     "C,G,red,Negative Broad\r\n"},
    {"EmptyListHeaderOnly", {"--csv", "google", "--campaign", "C", "--ad-group", "G"}, "",
     "Campaign,Ad group,Keyword,Criterion Type\r\n"},
};

// Rows are named after their name field, for example
// Formats/CommandLineCsvTest.WritesTheBulkUploadFile/EmptyListHeaderOnly.
INSTANTIATE_TEST_SUITE_P(Formats, CommandLineCsvTest, testing::ValuesIn(kCsvCases),
                         [](const testing::TestParamInfo<CsvCase>& row) { return row.param.name; });

TEST(CommandLineCsv, EntriesBreakingTheRulesAreWrittenAndCounted) {
    // Two of the three entries break a rule, yet all three rows are written and the exit code
    // stays 0; only the count on standard error tells.
    const CliRun run = RunCli({"--csv", "google", "--campaign", "C", "--ad-group", "G"}, "ok\nnot ok!\n[bad\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kBom +
                           "Campaign,Ad group,Keyword,Criterion Type\r\n"
                           "C,G,ok,Broad\r\n"
                           "C,G,not ok!,Broad\r\n"
                           "C,G,[bad,Broad\r\n");
    EXPECT_EQ(run.err, "quillet-cli: 2 entries break the ad platforms' keyword rules; written all the same\n");
}

} // namespace
