#include "EntryReader.h"

#include "ByteScan.h"
#include "CharClass.h"
#include "SystemFiles.h"
#include "TextUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

constexpr unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Valid UTF-8 by the core's decoder, checked in pieces so that no second
// copy of the text is made. Pieces end just after an ASCII byte, where no
// sequence can go on, so the pieces are valid exactly when the whole is.
bool IsValidUtf8Text(std::string_view text) {
    constexpr std::size_t kPiece = std::size_t(64) << 10;
    CString scratch;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = std::min(text.size(), begin + kPiece);
        while (end < text.size() && Byte(text[end - 1]) >= 0x80) ++end;
        const std::string_view piece = text.substr(begin, end - begin);
        if (!bytescan::IsAscii(piece) && !DecodeUtf8(piece, scratch, true)) return false;
        begin = end;
    }
    return true;
}

// The entry delimiters (CR, LF, tab) as a table over bytes. They are ASCII,
// so in UTF-8 they never occur inside a longer sequence and the text can be
// split before it is decoded.
constexpr std::array<bool, 256> kDelimiterByte = [] {
    std::array<bool, 256> table{};
    for (char16_t c : kEntryDelimiters) table[c] = true;
    return table;
}();

constexpr bool IsDelimiterUnit(char16_t c) { return c < 256 && kDelimiterByte[c]; }

// Looks at the progress object every `chunk` bytes of text, at the end of an
// entry: often enough for Cancel to answer at once, and never per byte.
class CChunkedProgress {
public:
    CChunkedProgress(IProgress& progress, std::size_t total, std::size_t chunk)
        : m_session(progress, kExtractingDataStatus), m_total(total), m_chunk(std::max<std::size_t>(chunk, 1)),
          m_next(m_chunk) {}
    // True when the user asked to stop.
    bool At(std::size_t done) {
        if (done < m_next) return false;
        m_next = done + m_chunk;
        return m_session.Step(ForwardProgressPos(done, m_total));
    }

private:
    CProgressSession m_session;
    std::size_t m_total, m_chunk, m_next;
};

// One entry of 8-bit text. ASCII reads the same in UTF-8 and Windows-1252,
// so widening each byte is the whole decoding, and that is the usual entry.
// Where the entries go: an array of strings, or a phrase store that copies
// each entry's text from a reused buffer.
struct CArraySink {
    CStringArray& entries;
    void Reserve(std::size_t lines) {
        if (entries.capacity() - entries.size() >= lines) return;
        entries.reserve(entries.size() + lines);
        AdviseLargePages(entries.data() + entries.size(), (entries.capacity() - entries.size()) * sizeof(CString));
    }
    CString& Buffer() { return entries.emplace_back(); }
    void Add() {}
};

struct CStoreSink {
    CPhraseStore& entries;
    CString buffer;
    void Reserve(std::size_t lines) { entries.ReserveRows(lines); }
    CString& Buffer() { return buffer; }
    void Add() { entries.Append(buffer); }
};

template <class Sink>
void AppendByteEntry(const unsigned char* begin, const unsigned char* end, bool ascii, TextEncoding encoding,
                     Sink& sink) {
    CString& entry = sink.Buffer();
    if (ascii) {
        entry.assign(begin, end);
    } else {
        const std::string_view bytes(reinterpret_cast<const char*>(begin), std::size_t(end - begin));
        entry.clear();
        // The text was found valid as a whole, so nothing is replaced here.
        if (encoding == TextEncoding::Windows1252) entry = DecodeWindows1252(bytes);
        else DecodeUtf8(bytes, entry, false);
    }
    sink.Add();
}

template <class Sink>
bool SplitByteText(std::string_view text, TextEncoding encoding, Sink& entries, CChunkedProgress& progress) {
    // One entry a line is the usual shape: room for them at once spares the
    // array its repeated growing.
    entries.Reserve(bytescan::CountLineFeeds(text) + 1);

    const auto* const base = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = base + text.size();
    const auto* p = base;
    for (;;) {
        while (p < end && kDelimiterByte[*p]) ++p;
        if (p == end) return true;
        const auto* const start = p;
        unsigned char any = 0;
        while (p < end && !kDelimiterByte[*p]) any |= *p++;
        AppendByteEntry(start, p, any < 0x80, encoding, entries);
        if (progress.At(std::size_t(p - base))) return false;
    }
}

// UTF-16 code units, kept as they are (an unpaired surrogate included), as
// the text file decoding keeps them.
template <class Sink>
bool SplitUtf16Text(std::string_view text, bool bigEndian, Sink& entries, CChunkedProgress& progress) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t units = text.size() / 2;
    const unsigned low = bigEndian ? 1 : 0;
    const auto unit = [bytes, low](std::size_t i) {
        return char16_t(bytes[2 * i + low] | (bytes[2 * i + (1 - low)] << 8));
    };
    std::size_t i = 0;
    for (;;) {
        while (i < units && IsDelimiterUnit(unit(i))) ++i;
        if (i == units) return true;
        const std::size_t start = i;
        while (i < units && !IsDelimiterUnit(unit(i))) ++i;
        CString& entry = entries.Buffer();
        entry.resize(i - start);
        if (!bigEndian && std::endian::native == std::endian::little) {
            std::memcpy(entry.data(), bytes + 2 * start, 2 * entry.size());
        } else {
            for (std::size_t k = 0; k < entry.size(); ++k) entry[k] = unit(start + k);
        }
        entries.Add();
        if (progress.At(2 * i)) return false;
    }
}

std::string ErrnoText(int err, const char* fallback) {
    return err != 0 ? std::generic_category().message(err) : std::string(fallback);
}

CEntryReadResult Failure(std::string reason) { return {EEntryRead::Failed, std::move(reason)}; }

constexpr char kTooLarge[] = "The file is too large to read into memory.";

// Closes the descriptor when reading ends, however it ends.
class CReadDescriptor {
public:
    explicit CReadDescriptor(int fd) : m_fd(fd) {}
    ~CReadDescriptor() {
        int ignored = 0;
        if (m_fd >= 0) CloseDescriptor(m_fd, ignored);
    }
    CReadDescriptor(const CReadDescriptor&) = delete;
    CReadDescriptor& operator=(const CReadDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

void Grow(CFileBytes& bytes, std::size_t& capacity, std::size_t wanted) {
    auto data = std::make_unique_for_overwrite<char[]>(wanted);
    AdviseLargePages(data.get(), wanted);
    if (bytes.size > 0) std::memcpy(data.get(), bytes.data.get(), bytes.size);
    bytes.data = std::move(data);
    capacity = wanted;
}

} // namespace

CTextStart DetectTextStart(std::string_view head) {
    const auto byte = [&head](std::size_t i) { return Byte(head[i]); };
    if (head.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) return {2, true, false};
    if (head.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) return {2, true, true};
    if (head.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return {3, false, false};
    head = head.substr(0, std::min(head.size(), kEncodingProbeBytes) & ~std::size_t(1));
    if (head.find('\0') == std::string_view::npos) return {};
    // Without a mark: UTF-16 when line ends and blanks have their zero byte
    // on one side only, or when most characters are ASCII with it there. A
    // zero byte here and there in 8-bit text (a damaged file) fits neither
    // and is reported as what it is.
    struct Side {
        std::size_t ascii = 0, separators = 0;
    } le, be;
    const auto count = [](Side& side, unsigned char c) {
        ++side.ascii;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') ++side.separators;
    };
    for (std::size_t p = 0; p < head.size(); p += 2) {
        const unsigned char a = byte(p), b = byte(p + 1);
        if (a != 0 && b == 0) count(le, a);
        if (a == 0 && b != 0) count(be, b);
    }
    const std::size_t units = head.size() / 2;
    const auto looksLike = [units](const Side& side, const Side& other) {
        return (side.separators >= 2 && other.separators == 0) ||
               (side.ascii >= 2 && 2 * side.ascii >= units && 4 * other.ascii <= side.ascii);
    };
    if (looksLike(le, be)) return {0, true, false};
    if (looksLike(be, le)) return {0, true, true};
    return {};
}

ETextFault FindTextFault(std::string_view text, bool utf16, std::size_t& offset) {
    if (!utf16) {
        offset = text.find('\0');
        return offset == std::string_view::npos ? ETextFault::None : ETextFault::ZeroByte;
    }
    const std::size_t whole = text.size() & ~std::size_t(1);
    for (std::size_t p = 0; p < whole; p += 2)
        if ((text[p] | text[p + 1]) == 0) {
            offset = p;
            return ETextFault::ZeroCharacter;
        }
    offset = whole;
    return whole == text.size() ? ETextFault::None : ETextFault::HalfCharacter;
}

std::string TextFaultText(ETextFault fault, std::uint64_t offset) {
    const std::string at = " at byte offset " + std::to_string(offset);
    switch (fault) {
    case ETextFault::ZeroByte: return "zero byte" + at + " (not text in UTF-8, UTF-16 or Windows-1252)";
    case ETextFault::ZeroCharacter: return "zero character" + at + " (not text in UTF-16)";
    case ETextFault::HalfCharacter: return "UTF-16 text ends in half a character" + at;
    case ETextFault::None: break;
    }
    return {};
}

CInputText ClassifyInput(std::string_view bytes, bool atStart) {
    const CTextStart start = atStart ? DetectTextStart(bytes.substr(0, kEncodingProbeBytes)) : CTextStart{};
    CInputText in;
    in.bytes = bytes.substr(start.markBytes);
    std::size_t offset = 0;
    in.fault = FindTextFault(in.bytes, start.utf16, offset);
    if (in.fault != ETextFault::None) {
        in.bytes = in.bytes.substr(0, offset);
        in.faultOffset = start.markBytes + offset;
    }
    if (start.utf16)
        in.encoding = start.Utf16Encoding();
    else
        in.encoding = IsValidUtf8Text(in.bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    return in;
}

namespace {

template <class Sink>
bool SplitInto(const CInputText& text, Sink& sink, IProgress& progress, std::size_t chunkBytes) {
    CChunkedProgress chunks(progress, text.bytes.size(), chunkBytes);
    if (IsUtf16(text.encoding))
        return SplitUtf16Text(text.bytes, text.encoding == TextEncoding::Utf16Be, sink, chunks);
    return SplitByteText(text.bytes, text.encoding, sink, chunks);
}

template <class Entries>
CEntryReadResult ReadFileInto(const std::filesystem::path& path, Entries& entries, IProgress& progress,
                              std::size_t chunkBytes) {
    CFileBytes bytes;
    CEntryReadResult result = ReadWholeFile(path, bytes, progress, chunkBytes);
    if (result.outcome != EEntryRead::Done) return result;
    try {
        const CInputText text = ClassifyInput(bytes.View());
        // Never a list cut short without a word: nothing is read.
        if (text.fault != ETextFault::None)
            return Failure("The text cannot be read: " + TextFaultText(text.fault, text.faultOffset) + ".");
        if (!SplitInputEntries(text, entries, progress, chunkBytes))
            return {EEntryRead::Cancelled, {}};
    } catch (const std::bad_alloc&) {
        return Failure(kTooLarge);
    } catch (const std::length_error&) {
        return Failure(kTooLarge);
    }
    return result;
}

} // namespace

bool SplitInputEntries(const CInputText& text, CStringArray& entries, IProgress& progress, std::size_t chunkBytes) {
    CArraySink sink{entries};
    return SplitInto(text, sink, progress, chunkBytes);
}

bool SplitInputEntries(const CInputText& text, CPhraseStore& entries, IProgress& progress, std::size_t chunkBytes) {
    CStoreSink sink{entries, {}};
    return SplitInto(text, sink, progress, chunkBytes);
}

CEntryReadResult ReadWholeFile(const std::filesystem::path& path, CFileBytes& bytes, IProgress& progress,
                               std::size_t chunkBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Failure("It is a folder, not a file.");
    int err = 0;
    const CReadDescriptor fd(OpenForReading(path, err));
    if (fd.Get() < 0) return Failure(ErrnoText(err, "The file cannot be opened."));
    CDescriptorKind kind;
    if (!DescribeDescriptor(fd.Get(), kind, err)) return Failure(ErrnoText(err, "The file cannot be read."));

    chunkBytes = std::max<std::size_t>(chunkBytes, 1);
    CProgressSession session(progress, kExtractingDataStatus);
    bytes = CFileBytes{};
    try {
        if (kind.size > std::uint64_t(SIZE_MAX) - 1) return Failure(kTooLarge);
        // One byte more than the size, so that the end is seen without
        // growing; a file that grew meanwhile is read on to its end.
        std::size_t capacity = 0;
        Grow(bytes, capacity, std::size_t(kind.size) + 1);
        for (;;) {
            if (bytes.size == capacity) {
                if (capacity > SIZE_MAX / 2) return Failure(kTooLarge);
                Grow(bytes, capacity, std::max<std::size_t>(2 * capacity, std::size_t(64) << 10));
            }
            const std::size_t want = std::min(chunkBytes, capacity - bytes.size);
            const std::ptrdiff_t got = ReadFromDescriptor(fd.Get(), bytes.data.get() + bytes.size, want, err);
            if (got < 0) return Failure(ErrnoText(err, "The file cannot be read."));
            if (got == 0) break;
            bytes.size += std::size_t(got);
            if (session.Step(ForwardProgressPos(bytes.size, std::max<std::size_t>(capacity - 1, bytes.size))))
                return {EEntryRead::Cancelled, {}};
        }
    } catch (const std::bad_alloc&) {
        return Failure(kTooLarge);
    }
    return {EEntryRead::Done, {}};
}

CEntryReadResult ReadFileEntries(const std::filesystem::path& path, CStringArray& entries, IProgress& progress,
                                 std::size_t chunkBytes) {
    return ReadFileInto(path, entries, progress, chunkBytes);
}

CEntryReadResult ReadFileEntries(const std::filesystem::path& path, CPhraseStore& entries, IProgress& progress,
                                 std::size_t chunkBytes) {
    return ReadFileInto(path, entries, progress, chunkBytes);
}
