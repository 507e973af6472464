#pragma once
// Reading a list from the bytes of a text file: how the bytes are decoded,
// and the entries split straight from the bytes at CR, LF and tab, so that
// the whole text is never decoded at once. The entries are exactly those of
// DecodeTextBytes followed by SplitTextToArray with the entry delimiters.
// The window's import and the command-line tool both read through here.
#include "Progress.h"
#include "StringTypes.h"
#include "TextFile.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

// `atStart` false: the bytes continue a text whose start (and byte-order
// mark) was seen before, so FF FE and EF BB BF are only characters.
CInputText ClassifyInput(std::string_view bytes, bool atStart = true);

// How many bytes are read, or split, between two looks at the progress
// object (its position, and whether the user asked to stop).
inline constexpr std::size_t kEntryReadChunkBytes = std::size_t(1) << 20;

// Appends the entries of `text` to `entries`, showing progress as
// "Extracting Data...". False when the user asked to stop; the entries
// appended by then are to be dropped.
bool SplitInputEntries(const CInputText& text, CStringArray& entries, IProgress& progress,
                       std::size_t chunkBytes = kEntryReadChunkBytes);

// The bytes of a whole file, not initialised before they are read.
struct CFileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};

enum class EEntryRead { Done, Cancelled, Failed };

struct CEntryReadResult {
    EEntryRead outcome = EEntryRead::Failed;
    std::string reason; // why it failed, in words a message box can show (UTF-8)
};

// Reads the whole file in reads of `chunkBytes`, with the reasons of
// ReadTextFileChecked when it cannot. Reports progress as it goes.
CEntryReadResult ReadWholeFile(const std::filesystem::path& path, CFileBytes& bytes, IProgress& progress,
                               std::size_t chunkBytes = kEntryReadChunkBytes);

// Reads the file and appends its entries: what an import does. On Failed or
// Cancelled, the entries appended by then are to be dropped.
CEntryReadResult ReadFileEntries(const std::filesystem::path& path, CStringArray& entries, IProgress& progress,
                                 std::size_t chunkBytes = kEntryReadChunkBytes);
