#pragma once
// What the command-line tool does differently on POSIX systems and on
// Windows: the arguments' encoding, the console, interruption and the
// process's own memory limits. CliPlatformPosix.cpp and
// CliPlatformWindows.cpp implement it; the file calls are the core's
// (SystemFiles.h).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The arguments as UTF-8. On Windows they are taken from the wide command
// line, so that any character arrives intact whatever the code page; the
// console is switched to UTF-8 output there as well.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// True when the stream is an interactive terminal (a Windows console).
bool IsTerminal(std::FILE* stream);
// The terminal's width in columns, 80 when unknown.
int TerminalWidth(std::FILE* stream);
// Lets the terminal take the progress bar's escape sequences (a Windows
// console needs them switched on).
void PrepareTerminal(std::FILE* stream);

// From now on an interruption (Ctrl+C, or a termination signal) removes the
// named temporary output file before the process ends.
void RemoveOutputFileOnInterrupt();

// `available` bytes, less where the process's own limits (address space,
// data) are lower.
std::uint64_t WithinProcessLimits(std::uint64_t available);

// Writes the pieces in order, in as few system calls as the system allows.
bool WritePieces(int fd, const std::vector<std::string_view>& pieces, int& error);
