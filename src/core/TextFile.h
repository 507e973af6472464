#pragma once
// Reading and writing whole text files. Files are read as UTF-16 when they
// start with its byte-order mark or look like it (see EntryReader.h),
// otherwise as 8-bit text: UTF-8 when the bytes are valid UTF-8 (a leading
// EF BB BF is dropped), else Windows-1252. A zero character or half a
// UTF-16 character fails the read, with where it is. Files are written as UTF-16 little-endian with FF FE, through
// a temporary file renamed over the target, so a failed write never destroys
// the file it was replacing.
#include "StringTypes.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The outcome of a file operation: `reason` says why it failed, in words
// a message box can show (UTF-8); empty on success.
struct CFileResult {
    bool ok = false;
    std::string reason;
    explicit operator bool() const { return ok; }
};

// Reads the whole file into `target` (replaced). Returns the length of the
// text in characters; 0 when the file cannot be read or holds no text, and
// then `target` is left unchanged if the file could not be read at all.
std::size_t ReadTextFile(const std::filesystem::path& path, CString& target);
// The same with the reason of a failure. An empty file, or one whose text
// ends at once, is a success with an empty `target`.
CFileResult ReadTextFileChecked(const std::filesystem::path& path, CString& target);

// Writes FF FE and then the text's code units unchanged, through a
// temporary file that takes the target's place (see FileWriteTarget.h).
// False when the file could not be written; an existing file of that name is
// then left as it was. A target that is not a regular file (a named pipe, a
// device, a folder, ...) is refused, with what it is as the reason; so is a
// write-protected file ("The file is read-only.").
bool WriteTextFile(const std::filesystem::path& path, std::u16string_view text);
CFileResult WriteTextFileChecked(const std::filesystem::path& path, std::u16string_view text);
// Writes `bytes` as they are, through the same temporary file and rename.
CFileResult WriteFileBytesChecked(const std::filesystem::path& path, std::string_view bytes);

// How a text file is written: the program's own form (UTF-16 little-endian
// after FF FE), UTF-8 without a byte-order mark for other programs, or UTF-8
// after EF BB BF (the CSV files: spreadsheets take the mark as "UTF-8").
enum class ETextFileEncoding { Utf16LeWithBom, Utf8, Utf8WithBom };
// As above, in `encoding`; an unpaired surrogate becomes U+FFFD in UTF-8.
CFileResult WriteTextFileChecked(const std::filesystem::path& path, std::u16string_view text,
                                 ETextFileEncoding encoding);

// The decoding rules of ReadTextFile for bytes already in memory; the text
// ends where ReadTextFile would fail.
CString DecodeTextBytes(std::string_view bytes);
// FF FE followed by the code units, low byte first.
std::string EncodeUtf16LeWithBom(std::u16string_view text);
// The byte-order mark of UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// 8-bit text as Windows-1252; the five bytes that code page leaves undefined
// (81 8D 8F 90 9D) stand for the code points of the same value.
CString DecodeWindows1252(std::string_view bytes);
// The reverse; false (and `out` incomplete) when a character has no byte.
bool EncodeWindows1252(std::u16string_view text, std::string& out);
// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The folder of the running program with a trailing separator; the root
// separator alone when it cannot be found.
std::filesystem::path GetProgramFolderPath();
CString GetProgramFolder();
