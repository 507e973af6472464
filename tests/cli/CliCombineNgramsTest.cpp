// The list-building commands through the built tool: combine with a second
// list read from a file, the word-sequence counts, and the keywords that a
// file of negatives blocks.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace std::string_literals;

struct BuildCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // name, bytes
    std::vector<std::string> args; // "%NAME" stands for the file NAME
    std::string input;
    std::string expected;
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ListBuildingTest : public testing::TestWithParam<BuildCase> {};

TEST_P(ListBuildingTest, WritesExpectedList) {
    const BuildCase& c = GetParam();
    CTempDir dir;
    for (const auto& [name, bytes] : c.files) WriteBytes(dir.File(name), bytes);
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(a.starts_with("%") ? dir.File(a.substr(1)) : a);
    const CliRun run = RunCli(args, c.input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
}

const BuildCase kBuildCases[] = {
    // combine: the list's entries in order, the file's entries changing fastest.
    {"CombineOdometerOrder", {{"b", "red\nblue\n"}}, {"combine", " ", "%b"}, "buy\ncheap\n",
     "buy red\nbuy blue\ncheap red\ncheap blue\n"},
    {"CombineChainedGivesThreeParts", {{"b", "red\nblue\n"}, {"c", "shoes\nboots\n"}},
     {"combine", " ", "%b", "combine", " ", "%c"}, "buy\ncheap\n",
     "buy red shoes\nbuy red boots\nbuy blue shoes\nbuy blue boots\n"
     "cheap red shoes\ncheap red boots\ncheap blue shoes\ncheap blue boots\n"},
    {"CombineSeparatorAsTyped", {{"b", "x\ny\n"}}, {"combine", " + ", "%b", "combine", "", "%b"}, "a\n",
     "a + xx\na + xy\na + yx\na + yy\n"},
    {"CombineSkipsEmptyEntries", {{"b", "1\n2\n"}}, {"remove-chars", "ab", "combine", "-", "%b"}, "ab\nc\n",
     "c-1\nc-2\n"},
    {"CombineSkipsBlankEntriesOfFile", {{"b", "x\n   \n \t\r\ny\n"}}, {"combine", " ", "%b"}, "a\n", "a x\na y\n"},
    {"CombineFileReadAsInput", {{"u16", "\xFF\xFE" "r\0e\0d\0\r\0\n\0\xE9\0t\0\xE9\0"s}}, {"combine", " ", "%u16"},
     "hot\n", "hot red\nhot \xC3\xA9t\xC3\xA9\n"},
    {"CombineLeavesNothingHighlighted", {{"b", "x\n"}}, {"--highlighted", "highlight-all", "combine", " ", "%b"},
     "a\n", ""},

    // ngrams: count descending, then text in code-unit order; once per entry.
    {"NgramsSingleWordsOncePerEntryCaseFolded", {}, {"ngrams", "1", "0"},
     "Red shoes red\nred boots\nBlue SHOES\n", "red\t2\nshoes\t2\nblue\t1\nboots\t1\n"},
    {"NgramsPairsAcrossBlankRuns", {}, {"ngrams", "2", "0"}, "  cheap   red shoes \ncheap red boots\n",
     "cheap red\t2\nred boots\t1\nred shoes\t1\n"},
    {"NgramsTriplesTopK", {}, {"ngrams", "3", "1"}, "a b c d\nb c d\nb c d e\n", "b c d\t3\n"},
    {"NgramsKAboveDistinctKeepsAll", {}, {"ngrams", "1", "100"}, "x y\n", "x\t1\ny\t1\n"},
    {"NgramsFoldOnlyAToZ", {}, {"ngrams", "1", "0"}, "\xC3\x89" "cole\n\xC3\xA9" "cole\nzoo\n",
     "zoo\t1\n\xC3\x89" "cole\t1\n\xC3\xA9" "cole\t1\n"},
    {"NgramsEntriesShorterThanN", {}, {"ngrams", "2", "0"}, "red\n\nshoes\n", ""},
    {"NgramsOfCombinedList", {{"b", "shoes\nboots\n"}}, {"combine", " ", "%b", "ngrams", "1", "2"},
     "red\nblue\n", "blue\t2\nboots\t2\n"},
};

INSTANTIATE_TEST_SUITE_P(Build, ListBuildingTest, testing::ValuesIn(kBuildCases),
                         [](const testing::TestParamInfo<BuildCase>& row) { return row.param.name; });

TEST(ListBuilding, FileIsReadBeforeAnyCommandRuns) {
    // A missing second file stops the run before the first combine is made,
    // and the output file stays as it was.
    CTempDir dir;
    WriteBytes(dir.File("b"), "x\n");
    WriteBytes(dir.File("out"), "old");
    const CliRun run =
        RunCli({"-o", dir.File("out"), "combine", " ", dir.File("b"), "combine", " ", dir.File("missing")}, "a\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot read '" + dir.File("missing") + "'"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(dir.File("out")), "old");
}

TEST(ListBuilding, ConflictsWritesKeywordAndBlockingNegativePerLine) {
    // The negatives file is read as the input is (UTF-16 here); each
    // keyword as written, then each negative blocking it as written, in
    // list order; keywords that nothing blocks and negative rows of the list
    // are left out; the counts go to standard error.
    CTempDir dir;
    const std::string negatives = "\xFF\xFE" "-\0[\0r\0e\0d\0]\0\r\0\n\0"       // -[red]
                                  "\"\0S\0H\0O\0E\0S\0 \0s\0a\0l\0e\0\"\0\r\0\n\0" // "SHOES sale"
                                  "c\0h\0e\0a\0p\0\r\0\n\0"                           // cheap
                                  "[\0]\0"s;                                               // no words
    WriteBytes(dir.File("neg"), negatives);
    const CliRun run = RunCli({"conflicts", dir.File("neg")},
                              "red\n[Red]\ncheap shoes sale\n\"shoes sale\"\nsale shoes\n-cheap\n+cheap +red\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "red\t-[red]\n[Red]\t-[red]\ncheap shoes sale\t\"SHOES sale\"\ncheap shoes sale\tcheap\n"
                       "\"shoes sale\"\t\"SHOES sale\"\n+cheap +red\tcheap\n");
    EXPECT_EQ(run.err, "5 of 7 entries are blocked by negatives (6 pairs). 1 negative has no words and blocks "
                       "nothing.\n");
}

TEST(ListBuilding, ConflictsWithoutBlockedKeywordsLeavesNothing) {
    CTempDir dir;
    WriteBytes(dir.File("neg"), "[red shoes]\nshoe\n");
    const CliRun run = RunCli({"conflicts", dir.File("neg")}, "red shoes sale\nshoes\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No entry is blocked by the negatives.\n");
}

} // namespace
