// Every command run through the built tool on small lists: one table of
// command lines with the exact standard output they must give.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The name also names the test, the arguments follow the tool path, the
// input goes to standard input, and expected must equal standard output byte for byte, line feeds
// included.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string expected;
};

// Failure messages show a row by its name instead of dumping its strings.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public testing::TestWithParam<CommandCase> {};

// Each row needs exit status 0, with standard error printed if not. The output check is exact, so
// a missing or extra final LF fails the row.
TEST_P(CommandLineTest, WritesExpectedList) {
    const CommandCase& c = GetParam();
    const CliRun run = RunCli(c.args, c.input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.expected);
}

// Inputs are UTF-8 on standard input; lines may end in LF or CR LF.
const CommandCase kCommandCases[] = {
    // Reading: entries split at CR, LF and tab, runs collapse, blanks kept.
    {"NoCommandCopiesEntries", {}, "b\r\n\r\n a \n\tc\t\n", "b\n a \nc\n"},
    {"EmptyInputGivesNothing", {"lowercase"}, "", ""},
    {"CommaForm", {"--comma"}, "a\nb, c\n", "a, b, c, "},

    // Delete
    {"DeleteAll", {"delete-all"}, "a\nb\n", ""},
    {"DeleteHighlighted", {"highlight-terms", "start", "red", "delete-highlighted"},
     "red shoes\nblue shoes\nred car\n", "blue shoes\n"},
    {"DeleteDuplicatesSortsAndKeepsOne", {"delete-duplicates"}, "shoes\nred\nshoes\nblue\nred\n",
     "blue\nred\nshoes\n"},
    {"DeleteTermsAnywhereIsCaseSensitive", {"delete-terms", "anywhere", "cheap"},
     "cheap shoes\ncheapest flights\nCheap shoes\n", "Cheap shoes\n"},
    {"DeleteTermsAtEnd", {"delete-terms", "end", "shoes"}, "red shoes\nshoes\nshoes red\nred shoes sale\n",
     "shoes red\nred shoes sale\n"},
    {"DeleteTermsAtStartTwoLines", {"delete-terms", "start", "shoes\nred"}, "shoes\nshoestring\nred car\nblue shoes\n",
     "blue shoes\n"},
    {"DeleteTermsInMiddle", {"delete-terms", "middle", "shoes"}, "shoes\nred shoes\nred shoes sale\n",
     "shoes\nred shoes\n"},
    {"DeleteTermsTrailingBlankMatters", {"delete-terms", "end", "shoes "}, "red shoes\nshoes \n", "red shoes\n"},
    {"DeleteWordsMore", {"delete-words", "more", "2"}, "red running shoes\nred shoes\nshoes\n", "red shoes\nshoes\n"},
    {"DeleteWordsLess", {"delete-words", "less", "2"}, "red shoes\nshoes\n   \nred running shoes\n",
     "red shoes\nred running shoes\n"},
    {"DeleteWordsExactlyIgnoresOuterBlanks", {"delete-words", "exactly", "+2"},
     "  red   shoes  \nred shoes x\nred\n", "red shoes x\nred\n"},

    // Clean
    {"RemoveChars", {"remove-chars", ",."}, "shoes, red.\nt-shirt\n", "shoes red\nt-shirt\n"},
    {"RemoveCharsKeepsEmptyEntry", {"remove-chars", "ab"}, "ab\nabc\n", "\nc\n"},
    {"RemoveTermsThenCollapseSpaces", {"remove-terms", "cheap\nbuy", "collapse-spaces"}, "buy cheap shoes\n",
     " shoes\n"},
    {"RemoveTermsNoRescan", {"remove-terms", "ab"}, "aabb\n", "ab\n"},
    {"CollapseSpaces", {"collapse-spaces"}, "  red   shoes \n x\n", " red shoes \n x\n"},
    {"CollapseChars", {"collapse-chars"}, "balloon\nbookkeeper\n1000\nAa\n", "balon\nbokeper\n10\nAa\n"},
    {"TrimChars", {"trim-chars", "\"[]"}, "[red shoes]\nred [shoes] sale\n\"[]\"\n", "red shoes\nred [shoes] sale\n\n"},

    // Highlight (seen through --highlighted)
    {"HighlightTermsCommaSplitsKeepsBlank", {"--highlighted", "highlight-terms", "start", "red, blue"},
     "red shoes\nblue shoes\nshoes\n", "red shoes\n"},
    {"HighlightTermsIgnoresCase", {"--highlighted", "highlight-terms", "start", "SHOES"}, "shoes sale\nred shoes\n",
     "shoes sale\n"},
    {"HighlightTermsEndAndMiddle", {"--highlighted", "highlight-terms", "end", "car", "highlight-invert"},
     "used car\nOscar\ncar rental car\nscary\n", "car rental car\nscary\n"},
    {"HighlightTermsMiddle", {"--highlighted", "highlight-terms", "middle", "car"}, "car\nscary\nOscar\n", "scary\n"},
    {"HighlightWords", {"--highlighted", "highlight-words", "exactly", "2"}, " red  shoes \nx\na b c\n",
     " red  shoes \n"},
    {"HighlightAllAndNone", {"--highlighted", "highlight-all", "highlight-none"}, "a\nb\n", ""},
    // Sorts carry each highlight with its entry.
    {"SortKeepsTheHighlightWithItsEntry", {"--highlighted", "highlight-terms", "start", "cheap", "sort", "desc"},
     "cheap shoes\nred shoes\nzebra\n", "cheap shoes\n"},
    {"WordSortKeepsTheHighlightWithItsEntry",
     {"--highlighted", "highlight-terms", "start", "one", "sort", "words-desc"}, "one\ntwo words\nthree more words\n",
     "one\n"},
    {"HighlightAll", {"--highlighted", "highlight-words", "more", "5", "highlight-all"}, "a\nb\n", "a\nb\n"},
    {"HighlightInvert", {"--highlighted", "highlight-terms", "anywhere", "x", "highlight-invert"},
     "x1\nb\nx3\nd\ne\n", "b\nd\ne\n"},

    // Modify
    {"PhraseMatch", {"phrase-match"}, "red shoes\n[red shoes]\nred +shoes\n",
     "\"red shoes\"\n\"red shoes\"\n\"red shoes\"\n"},
    {"ExactMatchTwice", {"exact-match", "exact-match"}, "\"red shoes\"\n", "[red shoes]\n"},
    {"BroadMatch", {"broad-match"}, "[+red +shoes]\n\"red shoes\"\nsay \"hi\" now\n",
     "red shoes\nred shoes\nsay \"hi\" now\n"},
    {"BroadPlus", {"broad-plus", "red, shoes"}, "cheap red shoes\n\"Red Shoes\"\nred,shoes\n+red  shoes\nshoes+\n",
     "cheap +red +shoes\n+Red +Shoes\n+red +shoes\n+red +shoes\nshoes+\n"},
    {"BroadPlusDropsEntriesWithoutWords", {"broad-plus", "+red"}, "cheap,  blue; shoes\n , ,\nred car\n",
     "cheap blue shoes\n+red car\n"},
    {"AddStartAsTyped", {"add-start", "buy "}, "red shoes\n[x]\n", "buy red shoes\nbuy x\n"},
    {"AddEndTrimsQuotes", {"add-end", " sale"}, "\"red shoes\"\n", "red shoes sale\n"},
    {"AddStartEmptyOnlyTrims", {"add-start", ""}, "[red shoes]\n", "red shoes\n"},
    {"AddEndEmptyChangesNothing", {"add-end", ""}, "[red shoes]\n", "[red shoes]\n"},
    {"Replace", {"replace", "shoe", "boot"}, "red shoes\nshoelace\nShoes\n", "red boots\nbootlace\nShoes\n"},
    {"ReplaceLeftToRightNoRescan", {"replace", "aa", "b", "replace", "b", "bb"}, "aaa\n", "bba\n"},
    {"ReplaceWithEmpty", {"replace", " shoes", ""}, "red shoes\n", "red\n"},
    {"Lowercase", {"lowercase"}, "Red SHOES \xC3\x89" "COLE\n", "red shoes \xC3\xA9" "cole\n"},
    {"Uppercase", {"uppercase"}, "stra\xC3\x9F" "e caf\xC3\xA9\n", "STRA\xC3\x9F" "E CAF\xC3\x89\n"},
    {"FirstUpper", {"first-upper"}, "buy CHEAP shoes\niPhone case\nt-shirt\no'neil\n  red\n[red shoes]\n",
     "Buy Cheap Shoes\nIphone Case\nT-shirt\nO'neil\n  Red\n[Red Shoes]\n"},
    {"SortAscIgnoresCase", {"sort", "asc"}, "b\nA\nc\n_x\nZebra\n", "_x\nA\nb\nc\nZebra\n"},
    {"SortDesc", {"sort", "desc"}, "b\nA\nc\n", "c\nb\nA\n"},
    {"SortWordsAsc", {"sort", "words-asc"}, "a b c\na\na b\n", "a\na b\na b c\n"},
    {"SortWordsDesc", {"sort", "words-desc"}, "a b\na b c\na\n", "a b c\na b\na\n"},

    // Multiply: the current list is the target
    {"MultiplyPhrase", {"multiply-phrase"}, "red shoes\nBlue Shoes\n",
     "\"Blue Shoes\"\n\"red shoes\"\nBlue Shoes\nred shoes\n"},
    {"MultiplyExact", {"multiply-exact"}, "[red shoes]\nred shoes\n", "[red shoes]\nred shoes\n"},
    {"MultiplyAddEnd", {"multiply-add-end", " online"}, "a\nb\nc\n", "a\nb\nc\nc online\nb online\na online\n"},
    {"MultiplyAddStartEmpty", {"multiply-add-start", ""}, "a\nb\n", "a\nb\nb\na\n"},
    {"MultiplyReplace", {"multiply-replace", "shoes", "sneakers"}, "red shoes\nblue boots\nshoes shoes\n",
     "red shoes\nblue boots\nshoes shoes\nred sneakers\nsneakers sneakers\n"},
    {"MisspellMissing", {"misspell", "m"}, "ab\n", "ab\nab\nb\na\n"},
    {"MisspellSwappedEqual", {"misspell", "s"}, "ll\n", "ll\nll\nll\n"},
    {"MisspellAllKinds", {"misspell", "kdsm"}, "a\n", "a\na\naa\ns\nz\nq\nw\n"},
    {"MisspellKeyboardSkipsDigits", {"misspell", "k"}, "42\n", "42\n42\n"},
    {"MisspellNone", {"misspell", "-"}, "x y\n", "x y\nx y\n"},
    {"MisspellHighlighted", {"highlight-terms", "start", "ab", "misspell-highlighted", "m"}, "ab\ncd\n",
     "ab\ncd\nab\nb\na\n"},
    {"RecombineReplacesList", {"recombine", "3"}, "a b c\nw x y z\n",
     "a b c\na c b\nb a c\nb c a\nc a b\nc b a\n"},
    {"RecombineSeparators", {"recombine", "5"}, "buy:cheap.shoes\n",
     "buy cheap shoes\nbuy shoes cheap\ncheap buy shoes\ncheap shoes buy\nshoes buy cheap\nshoes cheap buy\n"},
    {"RecombineRepeatedWords", {"recombine", "3"}, "red red car\n",
     "red red car\nred car red\nred red car\nred car red\ncar red red\ncar red red\n"},
    {"RecombineZeroEmpties", {"recombine", "0"}, "a b\n", ""},
    {"RecombineNegativeEmpties", {"recombine", "-1"}, "a b\n", ""},
    {"MultiplyNegativeAppendsInListOrder", {"multiply-negative"}, "b\n-a\n\"c d\"\n[e]\n",
     "b\n-a\n\"c d\"\n[e]\n-b\n-\"c d\"\n-[e]\n"},
    {"NegativeKeepsMarksAndNegatives", {"negative"}, "red shoes\n\"red shoes\"\n[red shoes]\n-red\n\xC3\xA9t\xC3\xA9\n",
     "-red shoes\n-\"red shoes\"\n-[red shoes]\n-red\n-\xC3\xA9t\xC3\xA9\n"},
    {"RecombineHighlightedAppends", {"highlight-terms", "start", "a", "recombine-highlighted", "2"}, "a b\nc d\n",
     "a b\nc d\na b\nb a\n"},
};

// Each row's name becomes the test name, so it must be unique and hold only letters, digits and
// underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Commands, CommandLineTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& row) { return row.param.name; });

// Duplicates are found here without regard to case: a/A and B/b form two pairs, so two entries go
// and three stay, sorted.
TEST(CommandLine, DuplicateMessagesGoToStandardError) {
    CliRun run = RunCli({"delete-duplicates"}, "a\nB\nb\nc\nA\n");
    EXPECT_EQ(run.exitCode, 0);
    // The message must match exactly, trailing blanks and LF included.
    EXPECT_EQ(run.err, "2 duplicates removed.    \n");
    // Which of the case variants stays is not defined; the order is.
    ASSERT_EQ(run.out.size(), 6u);
    EXPECT_TRUE(run.out[0] == 'a' || run.out[0] == 'A');
    EXPECT_TRUE(run.out[2] == 'b' || run.out[2] == 'B');
    // c had no twin, so its entry is checked whole.
    EXPECT_EQ(run.out.substr(4), "c\n");

    // The run is reused for an input without duplicates; sorting still happens, so b, a comes out
    // as a, b, and the other message is given.
    run = RunCli({"delete-duplicates"}, "b\na\n");
    EXPECT_EQ(run.err, "No duplicates found    \n");
    EXPECT_EQ(run.out, "a\nb\n");
}

// Standard error goes to a file here, so --progress must draw nothing and the stream stays empty
// even though two passes run. The output shows that both passes did their work: A is lowered and
// the x entry is deleted.
TEST(CommandLine, ProgressDrawsNothingWhenStandardErrorIsNoTerminal) {
    const CliRun run = RunCli({"--progress", "lowercase", "delete-terms", "anywhere", "x"}, "A\nx\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "a\n");
    EXPECT_EQ(run.err, "");
}

// Standard error is a pseudo-terminal here; where none can be opened, which is always the case on
// Windows, the test is skipped instead of failing.
TEST(CommandLine, ProgressBarOnTerminal) {
    const std::optional<CliRun> terminal = RunCliWithTerminal({"--progress", "replace", "a", "b&c"}, "a\nb\n");
    if (!terminal) GTEST_SKIP() << "no pseudo-terminal on this system";
    const CliRun& run = *terminal;
    EXPECT_EQ(run.exitCode, 0);
    // The '&' in the replacement text is copied literally into the entry.
    EXPECT_EQ(run.out, "b&c\nb\n");
    // A one-line bar with percent and the status text of each pass, cleared
    // at the end of the pass.
    EXPECT_NE(run.err.find("% Extracting Data..."), std::string::npos) << run.err;
    // Each pass shows its own status text after a percentage; searching with the "% " prefix pins
    // the bar format, not only the text.
    EXPECT_NE(run.err.find("% Search & Replace..."), std::string::npos) << run.err;
    // No LF anywhere: the bar is redrawn in place on a single line.
    EXPECT_EQ(run.err.find('\n'), std::string::npos) << run.err;
    // It ends with a carriage return and the ANSI erase-to-end-of-line sequence, so the line is
    // left blank once the pass ends.
    EXPECT_TRUE(run.err.ends_with("\r\x1b[K")) << run.err;
    // Without --progress nothing is drawn.
    EXPECT_EQ(RunCliWithTerminal({"replace", "a", "b"}, "a\n")->err, "");
}

TEST(CommandLine, HelpListsEveryCommandAndVersionAnswers) {
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Each usage form is searched with two blanks before it and one after. That way "recombine MAX
    // " cannot be found inside "recombine-highlighted MAX", and the argument placeholders shown in
    // help are checked along with the names.
    for (const char* name :
         {"delete-all", "delete-highlighted", "delete-duplicates", "delete-terms MODE TERMS", "delete-words CMP N",
          "remove-chars SET", "remove-terms TERMS", "collapse-spaces", "collapse-chars", "trim-chars SET",
          "highlight-terms MODE TERMS", "highlight-words CMP N", "highlight-invert", "highlight-all", "highlight-none",
          "phrase-match", "exact-match", "broad-match", "broad-plus WORDS", "add-start TEXT", "add-end TEXT",
          "replace FIND REPLACE", "lowercase", "uppercase", "first-upper", "sort KEY", "multiply-phrase",
          "multiply-exact", "multiply-add-start TEXT", "multiply-add-end TEXT", "multiply-replace FIND REPLACE",
          "misspell KINDS", "misspell-highlighted KINDS", "recombine MAX", "recombine-highlighted MAX",
          "check", "negative", "multiply-negative"})
        EXPECT_NE(help.out.find(std::string("  ") + name + " "), std::string::npos) << name;
    // The short option must give the same help text byte for byte.
    EXPECT_EQ(RunCli({"-h"}).out, help.out);

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind from position 0 can match only at the start, so this checks a prefix: the version text
    // begins with "quillet-cli ", and the rest of it is not checked.
    EXPECT_EQ(version.out.rfind("quillet-cli ", 0), 0u);
}

} // namespace
