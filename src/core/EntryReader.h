#pragma once
// Reading a list from the bytes of a text file: how the bytes are decoded,
// and the entries split straight from the bytes at CR, LF and tab, so that
// the whole text is never decoded at once. The entries are exactly those of
// DecodeTextBytes followed by SplitTextToArray with the entry delimiters.
// The window's import and the command-line tool both read through here.
#include "PhraseStore.h"
#include "Progress.h"
#include "StringTypes.h"
#include "TextFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// How the input is decoded, decided as a text file is read: UTF-16 after
// its byte-order mark (FF FE little-endian, FE FF big-endian) or, without
// one, when the zero bytes of the first kEncodingProbeBytes fall in the odd
// (little-endian) or even (big-endian) places of ASCII characters; else
// UTF-8 when the whole text is valid UTF-8 (a leading byte-order mark
// dropped), else Windows-1252.
enum class TextEncoding { Utf16Le, Utf16Be, Utf8, Windows1252 };

inline constexpr std::size_t kEncodingProbeBytes = 4096;

inline bool IsUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// The UTF-16 code unit at byte `p` of the text (p + 1 inside it).
inline char16_t Utf16UnitAt(std::string_view bytes, std::size_t p, bool bigEndian) {
    const auto first = static_cast<unsigned char>(bytes[p]), second = static_cast<unsigned char>(bytes[p + 1]);
    return bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
}

// What the first bytes of an input say: the length of its byte-order mark,
// and whether it is UTF-16 (and in which order). `head` is the start of the
// input, kEncodingProbeBytes of it when it is that long.
struct CTextStart {
    std::size_t markBytes = 0;
    bool utf16 = false;
    bool bigEndian = false;
    TextEncoding Utf16Encoding() const { return bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le; }
};
CTextStart DetectTextStart(std::string_view head);

// Bytes that no text holds. A text file never has a zero character, so one
// means the file is not text as it was taken to be (or is damaged); a UTF-16
// file of an odd length ends in half a character.
enum class ETextFault { None, ZeroByte, ZeroCharacter, HalfCharacter };

struct CInputText {
    // The bytes of the text: no byte-order mark, nothing from a fault on,
    // and for UTF-16 a whole number of code units.
    std::string_view bytes;
    TextEncoding encoding = TextEncoding::Utf8;
    ETextFault fault = ETextFault::None;
    std::size_t faultOffset = 0; // where the fault is, in bytes from the start of the input given
};

// `atStart` false: the bytes continue an 8-bit text whose start (and
// byte-order mark) was seen before, so FF FE and EF BB BF are only
// characters.
CInputText ClassifyInput(std::string_view bytes, bool atStart = true);

// The first fault of `text` (bytes without a byte-order mark; 8-bit text
// unless `utf16`) as an offset into it, or ETextFault::None. Cheap: a search
// for zero bytes.
ETextFault FindTextFault(std::string_view text, bool utf16, std::size_t& offset);

// A fault in words for a message, after "cannot read FILE: ": "a zero byte
// at byte 3 (this is not a text file, or not in UTF-8, UTF-16 or
// Windows-1252)". `offset` counts from the start of the file.
std::string TextFaultText(ETextFault fault, std::uint64_t offset);

// How many bytes are read, or split, between two looks at the progress
// object (its position, and whether the user asked to stop).
inline constexpr std::size_t kEntryReadChunkBytes = std::size_t(1) << 20;

// Appends the entries of `text` to `entries`, showing progress as
// "Extracting Data...". False when the user asked to stop; the entries
// appended by then are to be dropped.
bool SplitInputEntries(const CInputText& text, CStringArray& entries, IProgress& progress,
                       std::size_t chunkBytes = kEntryReadChunkBytes);
// The same into a compact store, one copy of each entry's text.
bool SplitInputEntries(const CInputText& text, CPhraseStore& entries, IProgress& progress,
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
CEntryReadResult ReadFileEntries(const std::filesystem::path& path, CPhraseStore& entries, IProgress& progress,
                                 std::size_t chunkBytes = kEntryReadChunkBytes);
