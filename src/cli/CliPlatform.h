#pragma once
// What the command-line tool does differently on POSIX systems and on
// Windows: the arguments' encoding, the console, interruption and the
// process's own memory limits. CliPlatformPosix.cpp and
// CliPlatformWindows.cpp implement it; the file calls are the core's
// (SystemFiles.h).
#include <cstddef>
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

// True when `path` names one of the process's open descriptors, as
// /dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N and /proc/self/fd/N do;
// `fd` is then that descriptor (open or not). Such a file is read or written
// through the descriptor, at its position, as the shell does, not opened
// anew (which would replace a file standard output is appended to).
bool NamesDescriptor(const std::string& path, int& fd);
// A new descriptor for the same open file; -1 with `error` when `fd` is not
// open.
int DuplicateDescriptor(int fd, int& error);
// Where reading or writing goes on in the file; 0 when it cannot be told.
std::uint64_t DescriptorPosition(int fd);

// While a file is mapped at [begin, begin + size), the system ending the
// process because the file shrank (SIGBUS) becomes the one-line message
// "NAME changed while being read", the temporary output file removed and
// status 1.
void WatchMappedFile(const char* begin, std::size_t size, const std::string& name);
void UnwatchMappedFile(const char* begin);

// Writes the pieces in order, in as few system calls as the system allows.
bool WritePieces(int fd, const std::vector<std::string_view>& pieces, int& error);
