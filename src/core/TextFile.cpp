/*
 * Converts file bytes to UTF-16 text and back. Reading classifies the bytes with ClassifyInput and
 * fails on the fault it reports. It then decodes the bytes as UTF-16 in either byte order or as
 * strict UTF-8, with Windows-1252 as the fallback. Writing encodes the text first;
 * WriteFileBytesChecked then resolves the target, refuses a write-protected file, and opens,
 * writes and commits a CReplacingFile in that order. Failures come back as a CFileResult with a
 * message, which ReadTextFile and WriteTextFile drop.
 */
#include "TextFile.h"

#include "CharClass.h"
#include "EntryReader.h"
#include "FileWriteTarget.h"
#include "SystemFiles.h"

#include <cerrno>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>


namespace fs = std::filesystem;

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

CFileResult Failure(std::string reason) { return CFileResult{false, std::move(reason)}; }

std::string ErrnoText(int err, const char* fallback) {
    return err != 0 ? std::generic_category().message(err) : std::string(fallback);
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    CString scratch;
    return DecodeUtf8(bytes, scratch, true);
}

CString DecodeWindows1252(std::string_view bytes) {
    CString out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = Byte(bytes[i]);
        // Only 0x80-0x9F go through the table, at index c - 0x80; every other byte is its own code
        // point, so 0xE9 gives U+00E9.
        out[i] = (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : char16_t(c);
    }
    return out;
}

bool EncodeWindows1252(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (char16_t c : text) {
        // ASCII and 0xA0-0xFF map to the same byte; anything else must be found in the table, and
        // its index plus 0x80 is the byte.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(char(c));
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == c) found = k;
        // A character in neither range nor the table stops here, with `out` holding the bytes so
        // far.
        if (found < 0) return false;
        out.push_back(char(0x80 + found));
    }
    return true;
}

namespace {

CString DecodeInput(const CInputText& in) {
    if (IsUtf16(in.encoding)) {
        const std::size_t units = in.bytes.size() / 2;
        // `low` is the position of the low byte in each pair: for big-endian, bytes 00 41 give
        // U+0041. units = size / 2 drops an odd last byte.
        const std::size_t low = in.encoding == TextEncoding::Utf16Be ? 1 : 0;
        CString out(units, u'\0');
        for (std::size_t i = 0; i < units; ++i)
            out[i] = char16_t(Byte(in.bytes[2 * i + low]) | (Byte(in.bytes[2 * i + 1 - low]) << 8));
        return out;
    }
    CString out;
    // UTF-8 that fails the strict decode is read again from the start as Windows-1252, as is any
    // other 8-bit classification.
    if (in.encoding == TextEncoding::Utf8 && DecodeUtf8(in.bytes, out, true)) return out;
    return DecodeWindows1252(in.bytes);
}

} // namespace

CString DecodeTextBytes(std::string_view bytes) { return DecodeInput(ClassifyInput(bytes)); }

std::string EncodeUtf16LeWithBom(std::u16string_view text) {
    // Two bytes per code unit follow the two-byte mark; surrogates are copied as they are, paired
    // or not.
    std::string out(2 + 2 * text.size(), '\0');
    out[0] = char(0xFF);
    out[1] = char(0xFE);
    char* p = out.data() + 2;
    for (char16_t c : text) {
        *p++ = char(c & 0xFF);
        *p++ = char(c >> 8);
    }
    return out;
}

CFileResult ReadTextFileChecked(const fs::path& path, CString& target) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Failure("It is a folder, not a file.");
    // errno is cleared, so a failed open that sets no errno gets the fallback message rather than
    // an old error.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure(ErrnoText(errno, "The file cannot be opened."));
    try {
        std::string bytes;
        // The size only lets one large read happen; on an error or a size of 0 the chunk loop
        // below reads everything.
        const std::uintmax_t size = fs::file_size(path, ec);
        if (!ec && size > 0) {
            if (size > bytes.max_size()) return Failure("The file is too large to read into memory.");
            bytes.resize(std::size_t(size));
            in.read(bytes.data(), std::streamsize(size));
            // gcount trims the buffer when the file holds fewer bytes than its size said.
            bytes.resize(std::size_t(in.gcount()));
        }
        // Whatever the size said, read on to the end (the file may have grown,
        // or report no size at all).
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, std::size_t(in.gcount()));
        // Reaching the end sets eof and fail but not bad, so only bad means a read error.
        if (in.bad()) return Failure(ErrnoText(errno, "The file cannot be read."));
        const CInputText text = ClassifyInput(bytes);
        if (text.fault != ETextFault::None)
            return Failure("The text cannot be read: " + TextFaultText(text.fault, text.faultOffset) + ".");
        // `target` is assigned only here, after every check has passed, so a failed read leaves it
        // unchanged.
        target = DecodeInput(text);
    } catch (const std::bad_alloc&) {
        return Failure("The file is too large to read into memory.");
    } catch (const std::length_error&) {
        return Failure("The file is too large to read into memory.");
    }
    return CFileResult{true, {}};
}

std::size_t ReadTextFile(const fs::path& path, CString& target) {
    // A failure and an empty file both return 0; only the Checked form tells them apart.
    return ReadTextFileChecked(path, target) ? target.size() : 0;
}

CFileResult WriteTextFileChecked(const fs::path& path, std::u16string_view text) {
    return WriteTextFileChecked(path, text, ETextFileEncoding::Utf16LeWithBom);
}

CFileResult WriteTextFileChecked(const fs::path& path, std::u16string_view text, ETextFileEncoding encoding) {
    std::string bytes;
    try {
        switch (encoding) {
        case ETextFileEncoding::Utf8: bytes = ToUtf8(text); break;
        case ETextFileEncoding::Utf8WithBom:
            bytes.reserve(kUtf8ByteOrderMark.size() + text.size());
            bytes.append(kUtf8ByteOrderMark);
            AppendUtf8(bytes, text);
            break;
        // Any value other than the two UTF-8 forms writes the program's own UTF-16 form.
        default: bytes = EncodeUtf16LeWithBom(text); break;
        }
    } catch (const std::bad_alloc&) {
        return Failure("There is not enough memory to write the file.");
    }
    return WriteFileBytesChecked(path, bytes);
}

CFileResult WriteFileBytesChecked(const fs::path& path, std::string_view bytes) {
    // Only a regular file, or a name with no file yet, is written: a named
    // pipe, a device or anything else at the name is refused as it is.
    const CWriteTarget target = ResolveWriteTarget(path);
    // Any kind other than Replace fails with the reason ResolveWriteTarget gave.
    if (target.kind != EWriteTarget::Replace) return Failure(target.reason);

    // Asked before opening, because replacing by rename needs only the folder's permission and
    // would go through on a read-only file.
    if (IsWriteProtectedFile(target.path)) return Failure("The file is read-only.");

    CReplacingFile file;
    int err = 0;
    if (!file.Open(target.path, err)) return Failure(ErrnoText(err, "The file cannot be created."));
    if (!WriteToDescriptor(file.Descriptor(), bytes, err)) return Failure(ErrnoText(err, "The file cannot be written."));
    // Commit is reached only after every byte is written; each failure before it returns without
    // calling it.
    if (!file.Commit(err)) return Failure(ErrnoText(err, "The file cannot be written."));
    return CFileResult{true, {}};
}

bool WriteTextFile(const fs::path& path, std::u16string_view text) { return bool(WriteTextFileChecked(path, text)); }

fs::path GetProgramFolderPath() {
    const fs::path program = RunningProgramPath();
    // With no parent, for example the empty path returned when the system does not say, the result
    // is the root separator alone, "/" on POSIX.
    if (!program.has_parent_path()) return fs::path(std::string(1, char(fs::path::preferred_separator)));
    // Appending an empty name adds the trailing separator: /usr/bin/tool gives /usr/bin/.
    return program.parent_path() / "";
}

CString GetProgramFolder() { return GetProgramFolderPath().u16string(); }
