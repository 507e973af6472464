#pragma once
// Writing the result: UTF-8 on standard output, or the program's export
// format in a file. Errors are thrown as CliError with status 1, naming the
// file.
#include "StringTypes.h"

#include <string>

// A buffered writer on a file descriptor; entries are encoded straight into
// its buffer, so no second copy of the whole list is built.
class CByteSink {
public:
    CByteSink(int fd, std::string name);
    ~CByteSink();
    CByteSink(const CByteSink&) = delete;
    CByteSink& operator=(const CByteSink&) = delete;
    void Append(const char* data, std::size_t size);
    // Entry followed by the separator, as UTF-8 (unpaired surrogates become U+FFFD).
    void AppendUtf8(std::u16string_view entry, std::string_view separator);
    // Entry followed by the separator, as UTF-16 little-endian.
    void AppendUtf16(std::u16string_view entry, std::u16string_view separator);
    void Flush();

private:
    char* Reserve(std::size_t size);

    int m_fd;
    std::string m_name; // for messages
    // Mapped, not taken from the heap: a large heap request after an
    // operation freed a million entries would first make the allocator sort
    // all of them back into its free lists.
    char* m_buffer;
    std::size_t m_used = 0;
};

// Writes entries in UTF-8 to standard output.
void WriteUtf8(const CStringArray& entries, bool comma);

// The file of -o: written to a temporary file beside it and renamed over it
// only by Commit, so that a failed run leaves an existing file untouched. The
// temporary file is removed when the object dies uncommitted, and also when
// the process is interrupted.
class COutputFile {
public:
    explicit COutputFile(std::string path);
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // The export format: byte-order mark FF FE, then every entry followed by
    // CR LF (or ", "), in UTF-16 little-endian.
    void Write(const CStringArray& entries, bool comma);
    void Commit();

private:
    std::string m_name; // as given, for messages
    std::string m_path; // where it goes, links followed
    std::string m_tempPath;
    int m_fd = -1;
};
