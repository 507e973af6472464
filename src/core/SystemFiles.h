#pragma once
// The few calls on files and descriptors that differ between POSIX systems
// and Windows, in one place: SystemFilesPosix.cpp and SystemFilesWindows.cpp
// implement them. Descriptors are the C library's (on Windows the C
// runtime's, always in binary mode and never inherited by child processes).
// Failures return false or -1 with the error as an errno value.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A path from UTF-8 text (a command-line argument): the bytes as they are on
// POSIX systems, UTF-16 on Windows.
std::filesystem::path PathFromUtf8(std::string_view text);

int OpenForReading(const std::filesystem::path& path, int& error);
// An existing file written into as it is (a named pipe or a device).
int OpenForWritingInPlace(const std::filesystem::path& path, int& error);
bool CloseDescriptor(int fd, int& error);

// Reads up to `size` bytes; 0 at the end, -1 on failure (interrupted reads
// are retried).
std::ptrdiff_t ReadFromDescriptor(int fd, char* data, std::size_t size, int& error);
// Writes all the bytes, or fails.
bool WriteToDescriptor(int fd, std::string_view bytes, int& error);
// Puts the written data on the disk.
bool SyncDescriptor(int fd, int& error);

struct CDescriptorKind {
    bool regular = false;
    bool directory = false;
    std::uint64_t size = 0; // of a regular file
};
bool DescribeDescriptor(int fd, CDescriptorKind& kind, int& error);

// A hint that the memory from `data` on, not touched yet, is best backed by
// the system's large pages: a list of millions of entries then takes its
// memory in a few steps instead of one per 4 KB. Does nothing where the
// system has no such pages.
void AdviseLargePages(void* data, std::size_t size);

// A file the user may not change: no write permission for anyone (a
// read-only file, which binds even the super-user), none for this user, or
// the Windows read-only attribute. Replacing it by a rename needs only the
// folder's permission, so this is asked first. False when there is no file.
bool IsWriteProtectedFile(const std::filesystem::path& path);

// The full path of the running program, empty when the system does not say.
std::filesystem::path RunningProgramPath();

// Puts `from` (a file just written and closed) in place of `to` in one step,
// replacing a file that is there.
bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to, int& error);
