// Error paths and exit codes, encodings in and out, the output file and
// @FILE arguments, each through the built tool.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string message; // part of the one line on standard error
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CommandLineErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineErrorTest, ExitsWithOneLineMessage) {
    const ErrorCase& c = GetParam();
    const CliRun run = RunCli(c.args, "a b\n");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

const ErrorCase kErrorCases[] = {
    {"UnknownCommand", {"lowercase", "frobnicate"}, 2, "unknown command 'frobnicate'"},
    {"UnknownOption", {"--bogus", "lowercase"}, 2, "unknown option '--bogus'"},
    {"OptionAfterCommand", {"lowercase", "-o", "x"}, 2, "options go before the first command"},
    {"OptionWithoutValue", {"-i"}, 2, "option -i needs a file name"},
    {"MissingArgument", {"delete-words", "more"}, 2, "delete-words: missing argument N"},
    {"MissingBothArguments", {"replace"}, 2, "replace: missing argument FIND"},
    {"NotAnInteger", {"delete-words", "more", "abc"}, 2, "delete-words: N must be an integer, got 'abc'"},
    {"TrailingGarbage", {"highlight-words", "less", "12abc"}, 2, "highlight-words: N must be an integer, got '12abc'"},
    {"EmptyNumber", {"recombine", ""}, 2, "recombine: MAX must be an integer, got ''"},
    {"OutOfRange", {"recombine", "99999999999"}, 2, "recombine: MAX must be an integer from -2147483648 to 2147483647"},
    {"UnknownMode", {"delete-terms", "sideways", "x"}, 2,
     "delete-terms: MODE must be start, end, middle or anywhere, got 'sideways'"},
    {"UnknownComparison", {"delete-words", "fewer", "2"}, 2, "delete-words: CMP must be less, exactly or more"},
    {"UnknownSortKey", {"sort", "up"}, 2, "sort: KEY must be asc, desc, words-asc or words-desc, got 'up'"},
    {"UnknownKind", {"misspell", "mx"}, 2, "misspell: KINDS must be letters from m, s, d, k"},
    {"UsageErrorBeforeAnyWork", {"lowercase", "delete-words", "more"}, 2, "missing argument N"},
    {"UnknownCsvFormat", {"--csv", "bing", "--campaign", "C", "--ad-group", "G"}, 2,
     "--csv FORMAT must be google or microsoft, got 'bing'"},
    {"CsvWithoutFormat", {"--csv"}, 2, "option --csv needs a format"},
    {"CsvWithoutCampaign", {"--csv", "google", "--ad-group", "G"}, 2, "--csv needs --campaign NAME"},
    {"CsvBlankAdGroup", {"--csv", "google", "--campaign", "C", "--ad-group", "  "}, 2, "--csv needs --ad-group NAME"},
    {"UnknownMatchType", {"--csv", "google", "--campaign", "C", "--ad-group", "G", "--match-type", "loose"}, 2,
     "--match-type TYPE must be from-marks, broad, phrase or exact, got 'loose'"},
    {"CampaignWithoutCsv", {"--campaign", "C", "lowercase"}, 2, "--campaign only goes with --csv FORMAT"},
    {"CsvAndComma", {"--comma", "--csv", "google", "--campaign", "C", "--ad-group", "G"}, 2,
     "--comma and --csv cannot be used together"},
    {"MissingInputFile", {"-i", "/nonexistent/list.txt"}, 1, "cannot read '/nonexistent/list.txt'"},
    {"InputIsFolder", {"-i", "/"}, 1, "cannot read '/'"},
    {"MissingArgumentFile", {"remove-terms", "@/nonexistent/terms.txt"}, 1, "cannot read '/nonexistent/terms.txt'"},
    {"OutputFolderMissing", {"-o", "/nonexistent/out.txt"}, 1, "cannot write '/nonexistent/out.txt'"},
    {"CombineFileMissing", {"combine", " ", "/nonexistent/b.txt"}, 1, "cannot read '/nonexistent/b.txt'"},
    {"ConflictsFileMissing", {"conflicts", "/nonexistent/n.txt"}, 1, "cannot read '/nonexistent/n.txt'"},
    {"CombineFileIsFolder", {"combine", " ", "/"}, 1, "cannot read '/'"},
    {"CombineEmptyFileName", {"combine", " ", ""}, 2, "combine: FILE needs a file name"},
    {"CombineMissingFile", {"combine", "-"}, 2, "combine: missing argument FILE (usage: combine SEP FILE)"},
    {"NgramsTooManyWords", {"ngrams", "4", "0"}, 2, "ngrams: N must be an integer from 1 to 3, got '4'"},
    {"NgramsNoWords", {"ngrams", "0", "10"}, 2, "ngrams: N must be an integer from 1 to 3, got '0'"},
    {"NgramsNegativeCount", {"ngrams", "1", "-1"}, 2, "ngrams: K must be an integer from 0 to 2147483647, got '-1'"},
    {"NgramsCountNotInteger", {"ngrams", "1", "all"}, 2, "ngrams: K must be an integer, got 'all'"},
};

INSTANTIATE_TEST_SUITE_P(Errors, CommandLineErrorTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& row) { return row.param.name; });

TEST(OutputFile, ExistingFileUntouchedOnEveryError) {
    CTempDir dir;
    const std::string out = dir.File("list.txt");
    WriteBytes(out, "old content");
    const std::vector<std::vector<std::string>> failing = {
        {"-o", out, "lowercase", "delete-words", "more", "abc"},
        {"-o", out, "-i", dir.File("missing.txt"), "lowercase"},
        {"-o", out, "remove-terms", "@" + dir.File("missing-terms.txt")},
        {"-o", out, "lowercase", "nonsense"},
    };
    for (const auto& args : failing) {
        const CliRun run = RunCli(args, "A\n");
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(ReadBytes(out), "old content");
        // No temporary file is left beside it.
        EXPECT_EQ(dir.List(), std::vector<std::string>{"list.txt"});
    }
}

TEST(OutputFile, WritesExportFormatAndReplacesFile) {
    CTempDir dir;
    const std::string out = dir.File("list.txt");
    WriteBytes(out, "old content that is longer than the new one");
    const CliRun run = RunCli({"-o", out, "sort", "asc"}, "b\n\xE2\x82\xAC\na\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string expected("\xFF\xFE"
                               "a\0\r\0\n\0b\0\r\0\n\0\xAC\x20\r\0\n\0",
                               20);
    EXPECT_EQ(ReadBytes(out), expected);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"list.txt"});

    // The comma form and the highlighted entries, also in a file; an empty
    // result still replaces the file with an empty list.
    EXPECT_EQ(RunCli({"-o", out, "--comma", "--highlighted", "highlight-terms", "start", "a"}, "a\nb\nab\n").exitCode,
              0);
    EXPECT_EQ(ReadBytes(out), std::string("\xFF\xFE"
                                          "a\0,\0 \0a\0b\0,\0 \0",
                                          16));
    EXPECT_EQ(RunCli({"-o", out, "delete-all"}, "a\n").exitCode, 0);
    EXPECT_EQ(ReadBytes(out), "\xFF\xFE");
}

TEST(OutputFile, SameFileInAndOutAndLinksFollowed) {
    CTempDir dir;
    const std::string list = dir.File("list.txt");
    WriteBytes(list, "B\nA\n");
    EXPECT_EQ(RunCli({"-i", list, "-o", list, "lowercase"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(list), std::string("\xFF\xFE" "b\0\r\0\n\0a\0\r\0\n\0", 14));

#if !defined(_WIN32) // Unix-specific: links made by a program without privileges
    // Writing through a link replaces the file it points to and keeps the link.
    const std::string link = dir.File("link.txt");
    ASSERT_EQ(symlink(list.c_str(), link.c_str()), 0);
    EXPECT_EQ(RunCli({"-i", link, "-o", link, "sort", "asc"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(list), std::string("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"link.txt", "list.txt"}));
#endif
}

TEST(Encodings, Utf16RoundTripThroughOutputFile) {
    CTempDir dir;
    const std::string out = dir.File("copy.txt");
    // The fixture is in the export format already, so a copy is byte for byte the same.
    const CliRun run = RunCli({"-i", Fixture("utf16le.txt"), "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(out), ReadBytes(Fixture("utf16le.txt")));
    // And it reads back as the same entries.
    EXPECT_EQ(RunCli({"-i", out}).out, "red shoes\nCaf\xC3\xA9 \xE2\x82\xAC\n");
}

TEST(Encodings, InputsDecodedAsTheProgramReadsTextFiles) {
    // UTF-8 round trip through standard input and output.
    EXPECT_EQ(RunCli({}, "caf\xC3\xA9\n\xE2\x82\xAC 5\n").out, "caf\xC3\xA9\n\xE2\x82\xAC 5\n");
    // A UTF-8 byte-order mark is dropped.
    EXPECT_EQ(RunCli({"-i", Fixture("utf8-bom.txt")}).out, "caf\xC3\xA9\nred\n");
    // Not valid UTF-8: Windows-1252, where E9 is e acute and 80 the euro sign.
    EXPECT_EQ(RunCli({"-i", Fixture("cp1252.txt")}).out, "caf\xC3\xA9\n\xE2\x82\xAC sale\n");
    // The same through standard input.
    EXPECT_EQ(RunCli({}, ReadBytes(Fixture("cp1252.txt"))).out, "caf\xC3\xA9\n\xE2\x82\xAC sale\n");
    // An unpaired surrogate of a UTF-16 file is written as U+FFFD.
    EXPECT_EQ(RunCli({"-i", Fixture("lone-surrogate.txt")}).out, "a\xEF\xBF\xBD" "b\n");
}

TEST(Encodings, LargeInputGivesTheSameEntriesAsSmallOne) {
    // Several megabytes, so that the input is read and split in pieces:
    // delimiters of every kind around the piece boundaries, and one entry
    // longer than a piece.
    std::string input, expected;
    const char* const separators[] = {"\r\n", "\n", "\t", "\r\n\r\n", "\r", "\n\t\n"};
    for (int i = 0; input.size() < 3'500'000; ++i) {
        std::string entry = "phrase " + std::to_string(i) + std::string(std::size_t(i % 37), 'x');
        if (i == 20'000) entry.assign(1'500'000, 'y');
        input += entry + separators[i % 6];
        expected += entry + "\n";
    }
    const CliRun ascii = RunCli({}, input);
    EXPECT_EQ(ascii.exitCode, 0);
    EXPECT_TRUE(ascii.out == expected) << "ASCII input differs";
    // The same with one non-ASCII entry up front, which is decoded whole.
    const CliRun utf8 = RunCli({}, "\xC3\xA9\n" + input);
    EXPECT_TRUE(utf8.out == "\xC3\xA9\n" + expected) << "UTF-8 input differs";
}

TEST(ArgumentFiles, TextArgumentsReadFromFiles) {
    // Terms from a file: CR LF kept, so the terms split at them.
    EXPECT_EQ(RunCli({"remove-terms", "@" + Fixture("terms.txt")}, "buy cheap shoes\n").out, "  shoes\n");
    // The file is taken whole, its line end included.
    EXPECT_EQ(RunCli({"add-end", "@" + Fixture("suffix.txt")}, "red shoes\n").out, "red shoes sale\r\n\n");
    // UTF-8 content.
    EXPECT_EQ(RunCli({"delete-terms", "anywhere", "@" + Fixture("term-utf8.txt")}, "caf\xC3\xA9 noir\ntea\n").out,
              "tea\n");
    // "@@" stands for a literal "@"; a lone "@" inside a text is plain text.
    EXPECT_EQ(RunCli({"add-start", "@@home ", "add-end", " a@b"}, "x\n").out, "@home x a@b\n");
    // Texts are used exactly as given, newlines included.
    EXPECT_EQ(RunCli({"delete-terms", "anywhere", "red\nblue"}, "red car\nblue car\ngreen car\n").out, "green car\n");
}

} // namespace
