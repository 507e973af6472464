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
    std::string inputPath;  // empty: standard input
    std::string outputPath; // empty: standard output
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

// Parses argv[1..]; throws CliError (status 2 for usage, 1 for an @FILE that
// cannot be read). Stops at --help or --version.
CliOptions ParseCommandLine(int argc, const char* const* argv);

// The whole argument as a signed 32-bit integer: "12abc" and "" are not
// integers; "99999999999" is one, but out of range.
enum class IntParse { Ok, NotInteger, OutOfRange };
IntParse ParseInt32(std::string_view text, int& value);

// The text of a Text argument: "@FILE" is the file's content (UTF-8, whole),
// "@@..." stands for the argument without its first "@".
CString TextArgument(std::string_view arg);

std::string UsageText();
