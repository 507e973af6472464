#pragma once
// Writing the result: UTF-8 on standard output, or the program's export
// format in a file. Errors are thrown as CliError with status 1, naming the
// file.
#include "FileWriteTarget.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How entries are written: UTF-8 (standard output) or UTF-16 little-endian
// (the export format), each followed by a line end or by ", ".
struct OutputFormat {
    bool utf16 = false;
    bool comma = false;
};

// The bytes of an encoded block. Reused from block to block: it keeps its
// memory, and bytes it is about to overwrite are never cleared first.
class CByteBuffer {
public:
    // Room for `extra` more bytes after the used ones.
    char* Reserve(std::size_t extra);
    void Commit(std::size_t bytes) { m_size += bytes; }
    void Append(std::string_view bytes) {
        if (bytes.empty()) return;
        std::memcpy(Reserve(bytes.size()), bytes.data(), bytes.size());
        m_size += bytes.size();
    }
    void Clear() { m_size = 0; }
    std::size_t Size() const { return m_size; }
    std::string_view View() const { return {m_data.get(), m_size}; }
    void Swap(CByteBuffer& other) noexcept {
        m_data.swap(other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Appends the entries to `out` in the format; unpaired surrogates become
// U+FFFD in UTF-8. The byte-order mark is not part of it.
void EncodeEntries(CPhraseView entries, OutputFormat format, CByteBuffer& out);

// A writer on a file descriptor that writes what it is given at once, in
// full; the callers hand it encoded blocks.
class CByteSink {
public:
    CByteSink(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}
    void Write(std::string_view bytes);
    // The pieces in order, as few system calls as the system allows.
    void Write(const std::vector<std::string_view>& pieces);
    // The byte-order mark of the format, if it has one.
    void WriteStart(OutputFormat format);
    // The whole list, encoded a block at a time.
    void WriteEntries(CPhraseView entries, OutputFormat format);

private:
    int m_fd;
    std::string m_name; // for messages
};

// The file of -o. A regular file (or a new one) is written to a temporary
// file and put in its place only by Commit, so that a failed run leaves an
// existing file untouched; the temporary file has no name where the system
// allows, else it is removed when the object dies uncommitted and when the
// process is interrupted. A named pipe, a character device or a terminal is
// written into directly; so is a name for an open descriptor (/dev/stdout,
// /dev/fd/N, ...), through that descriptor at its position, whatever file it
// is. Anything else is refused.
class COutputFile {
public:
    explicit COutputFile(std::string path);
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Where the export format goes (byte-order mark FF FE, then every entry
    // followed by CR LF or ", ", in UTF-16 little-endian).
    int Descriptor() const { return m_streamFd >= 0 ? m_streamFd : m_file.Descriptor(); }
    const std::string& Name() const { return m_name; }
    void Commit();

private:
    std::string m_name; // as given, for messages
    CReplacingFile m_file;
    int m_streamFd = -1;
};
