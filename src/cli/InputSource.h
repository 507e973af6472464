#pragma once
// Where the list comes from: a file named with -i, or standard input. A
// streamed run reads it a piece at a time; every other run reads it whole.
// Errors are thrown as CliError with status 1, naming the input; so is an
// input that grows past what memory can hold ("input too large for memory"),
// as soon as it does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Gives back the memory of CInputBytes.
struct CInputRelease {
    std::size_t capacity = 0;
    void operator()(char* data) const;
};

// The bytes of an input, whole. A regular file read from its start is
// mapped, so its bytes are never copied; other input is read into memory.
// On Linux the pages are populated at once rather than faulted in 4 KB at a
// time, which is most of the cost of reading a large list on a virtual
// machine.
class CInputBytes {
public:
    std::string_view View() const { return {m_data.get(), m_size}; }

private:
    friend class CInputSource;
    // Maps a regular file of `size` bytes; false when the system refuses.
    // While mapped, the file shrinking ends the run with a message that
    // names it (see WatchMappedFile).
    bool Map(int fd, std::size_t size, const std::string& name);
    void Grow(std::size_t capacity);

    std::unique_ptr<char, CInputRelease> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

class CInputSource {
public:
    static CInputSource OpenFile(const std::string& path);
    static CInputSource StandardInput();
    CInputSource(CInputSource&& other) noexcept;
    CInputSource& operator=(CInputSource&&) = delete;
    ~CInputSource();
    // Lets go of the file once it is read: on Windows a file still open
    // cannot be replaced, and the output may be the same file.
    void Close();

    // As messages name it: the file name in quotes, or "standard input".
    const std::string& Name() const { return m_name; }
    bool IsRegularFile() const { return m_regular; }

    // Reads up to n bytes into p; 0 at the end of the input.
    std::size_t Read(char* p, std::size_t n);
    // Everything not read yet, after `prefix` (bytes already read from it).
    CInputBytes ReadRest(std::string_view prefix = {});
    // Throws "input too large for memory" when `bytes` of input would not
    // fit in the memory this process can still use.
    void CheckFits(std::uint64_t bytes);

private:
    CInputSource(int fd, bool own, std::string name);

    int m_fd;
    bool m_own;
    bool m_regular = false;
    std::uint64_t m_start = 0;    // where the descriptor stood when it was taken
    std::uint64_t m_fileSize = 0; // what is left from there
    std::uint64_t m_read = 0;    // bytes read so far
    std::uint64_t m_limit = 0;   // what memory can hold, found on first use
    std::string m_name;
};
