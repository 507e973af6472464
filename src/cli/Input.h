#pragma once
// Reading the input list: the whole input in memory, then entries as the
// program's import makes them (decoded as a text file is, split at CR, LF
// and tab). Errors are thrown as CliError with status 1, naming the file.
#include "Progress.h"
#include "StringTypes.h"

#include <memory>
#include <string>
#include <string_view>

// Gives back the memory of CInputBytes.
struct CInputRelease {
    std::size_t capacity = 0;
    void operator()(char* data) const;
};

// The bytes of the input, whole. A regular file is mapped, so its bytes are
// never copied; other input is read into memory. On Linux the pages are
// populated at once rather than faulted in 4 KB at a time, which is most of
// the cost of reading a large list on a virtual machine.
class CInputBytes {
public:

    static CInputBytes ReadFile(const std::string& path);
    static CInputBytes ReadStdin();

    std::string_view View() const { return {m_data.get(), m_size}; }

private:
    static CInputBytes ReadAll(int fd, const std::string& name);
    // Maps a regular file of `size` bytes; false when the system refuses.
    bool Map(int fd, std::size_t size);
    void Grow(std::size_t capacity);

    std::unique_ptr<char, CInputRelease> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// How the input is decoded, decided over the whole input as a text file is
// read: UTF-16 little-endian after FF FE, else UTF-8 when the whole text is
// valid UTF-8 (a leading byte-order mark dropped), else Windows-1252.
enum class TextEncoding { Utf16Le, Utf8, Windows1252 };

struct CInputText {
    // The bytes of the text: no byte-order mark, nothing from the first zero
    // character on, and for UTF-16 a whole number of code units.
    std::string_view bytes;
    TextEncoding encoding = TextEncoding::Utf8;
};

CInputText ClassifyInput(std::string_view bytes);

// The whole content of a small file (an @FILE argument).
std::string ReadFileBytes(const std::string& path);

// Appends the entries of the input to `entries`. With `fast` set, an input
// that is plain ASCII (the usual keyword list) is split straight from its
// bytes, so the whole text never exists twice in memory; this gives the same
// entries as decoding it whole, but shows no progress, so callers that show
// progress pass false.
void LoadEntries(std::string_view bytes, CStringArray& entries, IProgress& progress, bool fast);
