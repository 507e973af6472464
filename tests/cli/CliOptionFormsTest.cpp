// The tool's options in the GNU manner: every spelling of an option gives
// the same run; file names in messages stay readable whatever they hold; the
// help fits in 80 columns; and the shell completions, written from the same
// tables, offer what the command line takes at each place.
#include "Args.h"
#include "CliRunner.h"
#include "Completions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// One row of the parameterized test: each spelling is a list of option words put before the same
// commands, and every spelling must give the same standard output.
struct FormCase {
    const char* name;
    std::vector<std::vector<std::string>> spellings; // "%in" stands for a list file holding "b\na\n"
    std::vector<std::string> commands;
    std::string expected; // empty: the same as the first spelling, which writes something
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class OptionFormsTest : public testing::TestWithParam<FormCase> {};

// Every run gets the same standard input "b\na\n", so spellings without -i read the same list from
// standard input that the others read from the file.
TEST_P(OptionFormsTest, EverySpellingGivesTheSameRun) {
    const FormCase& c = GetParam();
    CTempDir dir;
    const std::string in = dir.File("in.txt");
    WriteBytes(in, "b\na\n");
    std::string expected = c.expected;
    for (const std::vector<std::string>& spelling : c.spellings) {
        std::vector<std::string> args;
        // `a` is taken by value, so the replacement edits a copy and not the row; only the first
        // "%in" in a word is replaced, e.g. "--input=%in" becomes "--input=" followed by the
        // temporary file's path.
        for (std::string a : spelling) {
            if (const std::size_t at = a.find("%in"); at != std::string::npos) a.replace(at, 3, in);
            args.push_back(a);
        }
        // Commands follow the options; the whole line is joined into `shown` so that a failing
        // assertion names the exact spelling tried.
        args.insert(args.end(), c.commands.begin(), c.commands.end());
        std::string shown;
        for (const std::string& a : args) shown += " " + a;
        SCOPED_TRACE(shown);
        const CliRun run = RunCli(args, "b\na\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // With no expected text, the first spelling's output becomes the reference. The check
        // after it refuses an empty reference, so a row whose first spelling prints nothing fails
        // instead of matching every empty output.
        if (expected.empty()) expected = run.out;
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(run.out, expected);
    }
}

// Rows with no commands and no expected text check only agreement between spellings: a value such
// as "-C" or "-G" after an option is taken as that option's value, and "--campaign=a=b" gives the
// same run as "--campaign a=b".
const FormCase kFormCases[] = {
    {"Input", {{"-i", "%in"}, {"-i%in"}, {"--input", "%in"}, {"--input=%in"}}, {"sort", "asc"}, "a\nb\n"},
    {"StandardInput", {{}, {"-i", "-"}, {"-i-"}, {"--input=-"}, {"--input", "-"}}, {"sort", "asc"}, "a\nb\n"},
    {"StandardOutputInUtf8", {{}, {"-o", "-"}, {"-o-"}, {"--output=-"}, {"--output", "-"}}, {"sort", "asc"},
     "a\nb\n"},
    {"DoubleDashEndsOptions", {{"--"}, {"-i", "%in", "--"}, {"--highlighted", "--"}}, {"highlight-all", "sort", "asc"},
     "a\nb\n"},
    {"ValuesThatLookLikeOptions", {{"--campaign", "-C", "--csv", "google", "--ad-group=-G"},
                                   {"--campaign=-C", "--csv=google", "--ad-group", "-G"}},
     {}, ""},
    {"ValueWithEqualsSign", {{"--csv=microsoft", "--campaign=a=b", "--ad-group=G", "--match-type=exact"},
                             {"--csv", "microsoft", "--campaign", "a=b", "--ad-group", "G", "--match-type", "exact"}},
     {}, ""},
    {"FlagsAnywhereBeforeCommands", {{"--comma", "-i", "%in"}, {"-i%in", "--comma"}}, {"sort", "asc"}, "a, b, "},
};

// Each row's name becomes the test's name, so names must stay unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Forms, OptionFormsTest, testing::ValuesIn(kFormCases),
                         [](const testing::TestParamInfo<FormCase>& row) { return row.param.name; });

TEST(OptionForms, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--highlighted=yes"}, "option --highlighted takes no value"},
        {{"--input"}, "option --input needs a file name"},
        {{"--output="}, "option --output needs a file name"},
        {{"-o"}, "option -o needs a file name"},
        {{"--csv"}, "option --csv needs a format"},
        {{"-x"}, "unknown option '-x'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--", "--highlighted"}, "options go before the first command, got '--highlighted' after one"},
        {{"-"}, "unknown command '-'"},
    };
    // Every usage error exits with status 2 and writes exactly one line, "quillet-cli: " and the
    // message. Only messages starting with "unknown" gain the pointer to --help.
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args, "a\n");
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, "quillet-cli: " + c.message + (c.message.starts_with("unknown") ? " (see quillet-cli --help)\n" : "\n"));
    }
}

// The cases show the rules QuoteName follows. A name is put in single quotes. An apostrophe closes
// the quotes, is escaped, and reopens them. Control characters go in $'...' with C escapes. A name
// made only of a control character has no empty '' around it. UTF-8 bytes are kept as they are.
TEST(FileNames, QuotedSoThatTheyStayReadable) {
    const std::pair<std::string, std::string> cases[] = {
        {"list.txt", "'list.txt'"},
        {"", "''"},
        {"it's.txt", "'it'\\''s.txt'"},
        {"a\nb", "'a'$'\\n''b'"},
        {"tab\there", "'tab'$'\\t''here'"},
        {"\x01", "$'\\001'"},
        {"caf\xC3\xA9 list", "'caf\xC3\xA9 list'"},
    };
    for (const auto& [name, quoted] : cases) EXPECT_EQ(QuoteName(name), quoted) << name;
    // In a message, on one line.
    const CliRun run = RunCli({"-i", "/nonexistent/it's\nnew.txt"});
    // The system's reason differs (Windows refuses a line feed in a name outright).
    EXPECT_TRUE(run.err.starts_with("quillet-cli: cannot read '/nonexistent/it'\\''s'$'\\n''new.txt': ")) << run.err;
    // The line feed in the name must not reach the message unquoted; the only newline is the one
    // that ends the message.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
#if !defined(_WIN32)
    // The system's reason is compared only where it is the POSIX text for a missing file.
    EXPECT_TRUE(run.err.ends_with(": No such file or directory\n")) << run.err;
#endif
}

TEST(Help, FitsIn80ColumnsAndNamesEveryOption) {
    const std::string help = RunCli({"--help"}).out;
    std::istringstream lines(help);
    // size() counts bytes, so any non-ASCII character in the help uses more than one of the 80.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    // Each option must start an indented line, found as a line feed, two spaces and its
    // OptionTerm.
    for (const OptionSpec& o : OptionTable()) EXPECT_NE(help.find("\n  " + OptionTerm(o)), std::string::npos) << o.longName;
}

#if !defined(_WIN32)
// What the bash completion offers for the words typed so far (the last one
// being completed), sorted.
std::string BashCompletes(const std::vector<std::string>& words) {
    // Writes the generated bash script to a file, then runs bash with the script as $0 and the
    // words as positional arguments. COMP_WORDS is set to the words and COMP_CWORD to the index of
    // the last one, _quillet_cli is called, and COMPREPLY is printed one entry a line, sorted in
    // byte order because of LC_ALL=C.
    CTempDir dir;
    const std::string script = dir.File("quillet-cli.bash"), result = dir.File("result");
    WriteBytes(script, *CompletionScript("bash"));
    std::string command = "bash -c 'source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(( $# - 1 )); _quillet_cli; "
                          "printf \"%s\\n\" \"${COMPREPLY[@]}\" | LC_ALL=C sort' '" + script + "'";
    for (const std::string& w : words) command += " '" + w + "'";
    command += " > '" + result + "'";
    // A failed bash gives a text that no case expects, so the case fails instead of passing as an
    // empty offer.
    if (std::system(command.c_str()) != 0) return "(bash failed)";
    std::string out = ReadBytes(result);
    // An empty COMPREPLY still prints one line feed (printf with no arguments), which becomes a
    // space and is trimmed to ""; two entries such as words-asc and words-desc become "words-asc
    // words-desc".
    std::replace(out.begin(), out.end(), '\n', ' ');
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

TEST(Completions, BashOffersWhatTheCommandLineTakes) {
    // Fixture("") is the fixtures folder followed by "/", so a partial name in it like "utf16"
    // completes to a full path.
    const std::string fixtures = Fixture("");
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::string offered;
    } cases[] = {
        {"first command", {"quillet-cli", "sor"}, "sort"},
        {"options", {"quillet-cli", "--hi"}, "--highlighted"},
        {"mode words", {"quillet-cli", "delete-terms", ""}, "anywhere end middle start"},
        {"a text takes anything", {"quillet-cli", "delete-terms", "start", ""}, ""},
        {"the next command", {"quillet-cli", "delete-terms", "start", "x", "lower"}, "lowercase"},
        {"sort keys", {"quillet-cli", "sort", "words-"}, "words-asc words-desc"},
        {"formats", {"quillet-cli", "--csv", ""}, "google microsoft"},
        {"formats after = in one word", {"quillet-cli", "--csv=m"}, "--csv=microsoft"},
        {"formats after = as bash splits it", {"quillet-cli", "--csv", "=", "m"}, "microsoft"},
        {"formats right after =", {"quillet-cli", "--csv", "="}, "google microsoft"},
        {"commands after --csv=FORMAT", {"quillet-cli", "--csv", "=", "google", "sor"}, "sort"},
        {"match types", {"quillet-cli", "--match-type", "p"}, "phrase"},
        {"an option's value is skipped", {"quillet-cli", "-i", "sort", "so"}, "sort"},
        {"no options after a command", {"quillet-cli", "lowercase", "--hi"}, ""},
        {"none after --", {"quillet-cli", "--", "--hi"}, ""},
        {"list file", {"quillet-cli", "combine", " ", fixtures + "utf16"}, fixtures + "utf16le.txt"},
        {"@FILE", {"quillet-cli", "add-end", "@" + fixtures + "suff"}, "@" + fixtures + "suffix.txt"},
        {"@FILE as bash splits it", {"quillet-cli", "add-end", "@", fixtures + "suff"}, "@" + fixtures + "suffix.txt"},
        {"a command after @FILE split", {"quillet-cli", "add-end", "@", "x", "sor"}, "sort"},
        {"input file after =", {"quillet-cli", "--input=" + fixtures + "utf8-"}, "--input=" + fixtures + "utf8-bom.txt"},
    };
    // The split forms ("--csv", "=", "m" and "@", name) hand the completer the separate words a
    // bash command line may arrive as, and the offer must match the one-word form.
    for (const Case& c : cases) EXPECT_EQ(BashCompletes(c.words), c.offered) << c.name;
}
#endif

// Checks only that each name occurs somewhere in each script's text, found as a substring.
TEST(Completions, EveryShellNamesEveryCommandAndOption) {
    for (const char* shell : {"bash", "zsh", "fish"}) {
        const std::optional<std::string> script = CompletionScript(shell);
        ASSERT_TRUE(script) << shell;
        for (const CommandSpec& cmd : CommandTable())
            EXPECT_NE(script->find(std::string(cmd.name)), std::string::npos) << shell << " " << cmd.name;
        for (const OptionSpec& o : OptionTable())
            EXPECT_NE(script->find(std::string(o.longName)), std::string::npos) << shell << " " << o.longName;
    }
    // A shell with no script gives no value rather than an empty script.
    EXPECT_FALSE(CompletionScript("tcsh"));
}

} // namespace
