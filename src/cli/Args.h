#pragma once
// The command line of quillet-cli: options first, then commands with a fixed
// number of arguments each, so no separators are needed.
#include "Commands.h"
#include "operations/AdPlatformCsv.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum : int { kExitOk = 0, kExitFileError = 1, kExitUsage = 2 };

// An error for the person at the keyboard: one line, and the exit status.
class CliError : public std::runtime_error {
public:
    CliError(int exitCode, const std::string& message) : std::runtime_error(message), m_nExitCode(exitCode) {}
    int ExitCode() const { return m_nExitCode; }

private:
    int m_nExitCode;
};

struct CliCommand {
    const CommandSpec* spec = nullptr;
    std::vector<ArgValue> args;
};

struct CliOptions {
    std::string inputPath;  // empty (or "-" on the command line): standard input
    std::string outputPath; // empty (or "-" on the command line): standard output
    bool highlighted = false;
    bool comma = false;
    bool progress = false;
    bool help = false;
    bool version = false;
    // With --csv: the bulk-upload CSV of an ad platform's editor is written
    // instead of the text list.
    std::optional<CAdPlatformCsvOptions> csv;
    std::vector<CliCommand> commands;
};

// The options, in the order --help lists them; the parser, the help, the
// manual page made from it and the shell completions all come from here.
enum class OptionId { Input, Output, Highlighted, Comma, Csv, Campaign, AdGroup, MatchType, Progress, Help, Version };
// What an option's value is, for the completions.
enum class ValueKind { None, File, Format, MatchType, Name };
struct OptionSpec {
    OptionId id;
    char shortName;             // 0 when it has none
    std::string_view longName;  // without the leading "--"
    ValueKind value;
    std::string_view valueName; // as the help shows it: FILE, FORMAT, ...
    std::string_view help;
};
const std::vector<OptionSpec>& OptionTable();

// The words an argument of that kind takes, in the order of their numbers;
// empty for kinds that are not a choice of words.
std::vector<std::string_view> ArgChoices(ArgKind kind);

// Parses argv[1..] in the GNU manner: "-i FILE", "-iFILE", "--input FILE"
// and "--input=FILE" alike, "-" for standard input or output, "--" ending
// the options. The whole command line is checked first (status 2 for a
// usage error); only then are the files that arguments name read (status 1
// when one cannot be). Stops at --help or --version.
CliOptions ParseCommandLine(int argc, const char* const* argv);

// A file name (or any value) as messages show it: in single quotes, with a
// quote or a control character spelled as the shell would read it back
// ('it'\''s', 'a'$'\n''b').
std::string QuoteName(std::string_view name);

// The whole argument as a signed 32-bit integer: "12abc" and "" are not
// integers; "99999999999" is one, but out of range.
enum class IntParse { Ok, NotInteger, OutOfRange };
IntParse ParseInt32(std::string_view text, int& value);

// The text of a Text argument: "@FILE" is the file's content (UTF-8, whole),
// "@@..." stands for the argument without its first "@".
CString TextArgument(std::string_view arg);

// An option as the help names it: "-i, --input=FILE".
std::string OptionTerm(const OptionSpec& o);
// The --help text; every line fits in 80 columns.
std::string UsageText();
