#pragma once
// The commands of quillet-cli: each one runs one command of the program on
// the current list, through the core, exactly as the program's handler does.
#include "KeywordListModel.h"
#include "Progress.h"
#include "StringTypes.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What kind of value an argument takes; the parser checks it before any
// command runs, so a typo never leaves a half-processed list behind.
enum class ArgKind {
    Text,    // used exactly as given; "@FILE" reads it from a file
    Mode,    // start | end | middle | anywhere
    Compare, // less | exactly | more
    Integer, // a whole signed 32-bit number
    SortKey, // asc | desc | words-asc | words-desc
    Kinds,   // letters m, s, d, k, or "-" for none
    ListFile, // a list file, read and split into entries as the input is
};

struct ArgSpec {
    ArgKind kind;
    std::string_view name; // as the help shows it: TERMS, N, ...
    // The values an Integer may take.
    int min = INT_MIN;
    int max = INT_MAX;
};

// One parsed argument: the text for Text, the number for the others, the
// entries for a ListFile (shared, as parsed commands are copied). `file`:
// the file the text or the entries are read from once the whole command
// line has been checked.
struct ArgValue {
    CString text;
    int number = 0;
    std::shared_ptr<const CStringArray> entries;
    std::string file;
};

// Bits of a KINDS argument.
enum : int { kKindMissing = 1, kKindSwapped = 2, kKindDuplicate = 4, kKindKeyboard = 8 };
// Values of a SortKey argument.
enum : int { kSortAsc = 0, kSortDesc = 1, kSortWordsAsc = 2, kSortWordsDesc = 3 };

// The one list the commands work on, and where progress and messages go.
struct CommandContext {
    CKeywordListModel& list;
    IProgress& progress;
    std::FILE* messages;
};

using CommandHandler = void (*)(CommandContext&, std::span<const ArgValue>);

// A command's byte path for a run with these arguments (see ByteKernels.h);
// nullptr where the arguments need the core for every entry.
class CByteKernel;
using ByteKernelFactory = std::unique_ptr<CByteKernel> (*)(std::span<const ArgValue>);

// How far a command looks: at each entry alone (its result for an entry
// depends on that entry only, so the list can be processed a block at a
// time), or at the whole list (sorting, duplicates, highlight, appending).
enum class Scope { WholeList, PerEntry };

struct CommandSpec {
    std::string_view name;
    std::vector<ArgSpec> args;
    std::string_view help;
    CommandHandler run;
    Scope scope = Scope::WholeList;
    // Per-entry commands may have a byte path for their ASCII entries; those
    // without one run through the core for every entry, which gives the same
    // result more slowly.
    ByteKernelFactory bytes = nullptr;
};

const std::vector<CommandSpec>& CommandTable();
// The command of that name, or nullptr.
const CommandSpec* FindCommand(std::string_view name);
