// Generators whose result could not fit in memory are refused before they
// make anything: the count in one line, the error status, the output file
// untouched.
#include "CliRunner.h"

#include "MemoryBudget.h"
#include "operations/MisspellOperations.h"

#include <gtest/gtest.h>

namespace {

std::string WordsLine(int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += (i ? " w" : "w") + std::to_string(i);
    return line + "\n";
}

// One refused run: status 1, nothing on standard output, one line on
// standard error holding `message`, and an existing output file as it was.
void ExpectRefused(const std::vector<std::string>& command, const std::string& input, const std::string& message) {
    CTempDir dir;
    const std::string out = dir.File("list.txt");
    WriteBytes(out, "old content");
    std::vector<std::string> args = {"-o", out};
    args.insert(args.end(), command.begin(), command.end());
    const CliRun run = RunCli(args, input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(ReadBytes(out), "old content");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"list.txt"});
}

TEST(GeneratorCeiling, RecombiningTwentyWordsIsRefusedWithTheCount) {
    ExpectRefused({"recombine", "20"}, WordsLine(20),
                  "quillet-cli: Recombining these phrases would make 2,432,902,008,176,640,000 phrases");
    // Past 64 bits the count says so instead of wrapping round.
    ExpectRefused({"highlight-all", "recombine-highlighted", "40"}, WordsLine(40),
                  "would make more than 18,446,744,073,709,551,615 phrases, more than the memory available");
}

TEST(GeneratorCeiling, MisspellingALongLineIsRefusedWithTheCount) {
    std::string line;
    while (line.size() < 100 * 1024) line += "running shoes for men 2024 ";
    const CStringArray phrases = {CString(line.begin(), line.end())};
    const GeneratedCount count = CountMisspellings(phrases, MisspellFlags{});
    if (count.m_nBytes <= CMemoryBudget::ProcessLimitBytes())
        GTEST_SKIP() << "this machine holds the " << FormatByteSize(count.m_nBytes) << " of these misspellings";
    ExpectRefused({"misspell", "msdk"}, line + "\n",
                  "quillet-cli: Creating these misspellings would make " + FormatPhraseCount(count.m_nPhrases) +
                      " phrases (about " + FormatByteSize(count.m_nBytes) + ")");
}

TEST(GeneratorCeiling, CombiningTwoLargeListsIsRefusedWithTheCount) {
    // 200,000 × 200,000 = 4e10 phrases: over a terabyte.
    std::string list;
    for (int i = 0; i < 200000; ++i) list += "w" + std::to_string(i) + "\n";
    CTempDir files;
    WriteBytes(files.File("b.txt"), list);
    if (StoredPhrasesBytes(40'000'000'000ull, 13) <= CMemoryBudget::ProcessLimitBytes())
        GTEST_SKIP() << "this machine holds 40,000,000,000 combined phrases";
    ExpectRefused({"combine", " ", files.File("b.txt")}, list,
                  "quillet-cli: Combining these lists would make 40,000,000,000 phrases (about ");
}

TEST(GeneratorCeiling, RunsThatFitAreMade) {
    const CliRun recombined = RunCli({"recombine", "3"}, "a b c\n");
    EXPECT_EQ(recombined.exitCode, 0) << recombined.err;
    EXPECT_EQ(recombined.out, "a b c\na c b\nb a c\nb c a\nc a b\nc b a\n");
    const CliRun misspelled = RunCli({"misspell", "m"}, "ab\n");
    EXPECT_EQ(misspelled.exitCode, 0) << misspelled.err;
    EXPECT_EQ(misspelled.out, "ab\nab\nb\na\n");
}

} // namespace
