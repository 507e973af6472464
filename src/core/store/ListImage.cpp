#include "ListImage.h"

#include "Crc32c.h"

#include "CharClass.h"
#include "IdentityStrings.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr char kMagic[8] = {'Q', 'L', 'S', 'T', 'O', 'R', 'E', 0x1A};
// Phrase chunks start at this capacity; a longer phrase gets a chunk of its own size.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxLeb128Bytes = 10;

void PutLe(char* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

std::uint64_t GetLe(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

std::size_t Utf8Length(std::u16string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            n += 1;
        } else if (c < 0x800) {
            n += 2;
        } else if (IsHigh(c) && i + 1 < s.size() && IsLow(s[i + 1])) {
            n += 4;
            ++i;
        } else {
            n += 3; // the rest of the plane, and a surrogate without its partner
        }
    }
    return n;
}

char* PutUtf8(char* out, std::u16string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint32_t c = s[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (IsHigh(char16_t(c)) && i + 1 < s.size() && IsLow(s[i + 1])) {
            const std::uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (std::uint32_t(s[i + 1]) - 0xDC00);
            ++i;
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

char* PutLeb128(char* out, std::uint64_t v) {
    while (v >= 0x80) {
        *out++ = char(0x80 | (v & 0x7F));
        v >>= 7;
    }
    *out++ = char(v);
    return out;
}

// Reads a length; false when it runs past `end` or past 64 bits, or when it
// is longer than the writer makes it (a trailing zero group), so that every
// accepted image is exactly the one its list encodes to.
bool GetLeb128(const unsigned char*& p, const unsigned char* end, std::uint64_t& v) {
    v = 0;
    for (std::size_t i = 0; i < kMaxLeb128Bytes && p < end; ++i) {
        const unsigned char b = *p++;
        if (i == kMaxLeb128Bytes - 1 && b > 1) return false;
        v |= std::uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) return i == 0 || b != 0;
    }
    return false;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the bytes written by PutUtf8. False on anything it never writes
// (overlong forms, stray continuation bytes, code points above U+10FFFF).
bool GetUtf8(const unsigned char* p, const unsigned char* end, CString& out) {
    out.resize(std::size_t(end - p));
    char16_t* o = out.data();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *o++ = char16_t(b);
            ++p;
        } else if (b >= 0xC2 && b < 0xE0) {
            if (end - p < 2 || !IsContinuation(p[1])) return false;
            *o++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            if (end - p < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return false;
            const std::uint32_t c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (c < 0x800) return false;
            // A pair is written in its four-byte form, never as two halves.
            if (IsLow(char16_t(c)) && o > out.data() && IsHigh(o[-1])) return false;
            *o++ = char16_t(c);
            p += 3;
        } else if (b >= 0xF0 && b < 0xF5) {
            if (end - p < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return false;
            const std::uint32_t c =
                ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF) return false;
            *o++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *o++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            p += 4;
        } else {
            return false;
        }
    }
    out.resize(std::size_t(o - out.data()));
    return true;
}

std::uint32_t PayloadCrc(const CListImage& image) {
    std::uint32_t crc = 0;
    for (const std::string& chunk : image.text) crc = Crc32c(chunk, crc);
    return Crc32c(image.extra, crc);
}

} // namespace

std::string DescribeListImageError(ListImageError error) {
    switch (error) {
    case ListImageError::None: return "the saved file is in order";
    case ListImageError::Truncated: return "the saved file is incomplete";
    case ListImageError::NotAStore: return "the saved file is not a saved list";
    case ListImageError::NewerVersion: return "the saved file was written by a newer " + ToUtf8(GetDisplayName());
    case ListImageError::Damaged: return "the saved file is damaged";
    case ListImageError::WrongKind: return "the saved file holds something else than a list";
    case ListImageError::TooLarge: return "the saved list is too large for the memory available";
    }
    return "the saved file cannot be read";
}

std::uint64_t CListImage::TextBytes() const {
    std::uint64_t n = 0;
    for (const std::string& chunk : text) n += chunk.size();
    return n;
}

std::string CListImage::Header() const {
    std::string h(kListImageHeaderSize, '\0');
    std::memcpy(h.data(), kMagic, sizeof kMagic);
    PutLe(h.data() + 8, kListImageVersion, 4);
    PutLe(h.data() + 12, std::uint32_t(kind), 4);
    PutLe(h.data() + 16, count, 8);
    PutLe(h.data() + 24, TextBytes(), 8);
    PutLe(h.data() + 32, extra.size(), 8);
    PutLe(h.data() + 40, PayloadCrc(*this), 4);
    PutLe(h.data() + 44, Crc32c(h.data(), 44), 4);
    return h;
}

CListImageBuilder::CListImageBuilder(std::size_t rows) : m_rows(rows) {
    m_image.count = rows;
    m_image.extra.assign((rows + 7) / 8, '\0');
}

bool CListImageBuilder::Add(CPhraseView phrases, const std::vector<std::uint8_t>& flags, std::size_t maxRows) {
    const std::size_t stop = m_next + std::min(maxRows, m_rows - m_next);
    for (; m_next < stop; ++m_next) {
        // Rows the array no longer has are stored as empty phrases: the caller
        // learns of such a change and starts again, but the image stays whole.
        const std::u16string_view phrase = m_next < phrases.size() ? std::u16string_view(phrases[m_next]) : u"";
        const std::size_t bytes = Utf8Length(phrase);
        const std::size_t need = bytes + kMaxLeb128Bytes;
        if (m_image.text.empty() || m_image.text.back().capacity() - m_image.text.back().size() < need) {
            m_image.text.emplace_back();
            m_image.text.back().reserve(std::max(kChunkBytes, need));
        }
        std::string& chunk = m_image.text.back();
        const std::size_t at = chunk.size();
        chunk.resize(at + need);
        char* end = PutUtf8(PutLeb128(chunk.data() + at, bytes), phrase);
        chunk.resize(std::size_t(end - chunk.data()));
        if (m_next < flags.size() && flags[m_next]) m_image.extra[m_next / 8] |= char(1u << (m_next % 8));
    }
    return Done();
}

CListImage CListImageBuilder::Take() { return std::move(m_image); }

CListImage EncodeListImage(CPhraseView phrases, const std::vector<std::uint8_t>& flags) {
    CListImageBuilder builder(phrases.size());
    builder.Add(phrases, flags, phrases.size());
    return builder.Take();
}

CListImage EncodeWindowStateImage(int currentTab) {
    CListImage image;
    image.kind = ListImageKind::WindowState;
    image.extra.assign(4, '\0');
    PutLe(image.extra.data(), std::uint32_t(currentTab), 4);
    return image;
}

ListImageError ParseListImageHeader(std::string_view header, std::uint64_t fileSize, CListImageHeader& out) {
    if (header.size() < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        // A file cut short inside the magic is still a cut-short store.
        const std::size_t n = std::min(header.size(), sizeof kMagic);
        return std::memcmp(header.data(), kMagic, n) == 0 ? ListImageError::Truncated : ListImageError::NotAStore;
    }
    if (header.size() < kListImageHeaderSize) return ListImageError::Truncated;
    // Every version seals bytes 0-43 with the checksum at 44 (see the
    // header), so a newer file is told apart from a damaged version field.
    if (GetLe(header.data() + 44, 4) != Crc32c(header.data(), 44)) return ListImageError::Damaged;
    out.version = std::uint32_t(GetLe(header.data() + 8, 4));
    if (out.version > kListImageVersion) return ListImageError::NewerVersion;
    if (out.version == 0) return ListImageError::Damaged;
    const std::uint32_t kind = std::uint32_t(GetLe(header.data() + 12, 4));
    if (kind != std::uint32_t(ListImageKind::List) && kind != std::uint32_t(ListImageKind::WindowState))
        return ListImageError::Damaged;
    out.kind = ListImageKind(kind);
    out.count = GetLe(header.data() + 16, 8);
    out.textBytes = GetLe(header.data() + 24, 8);
    out.extraBytes = GetLe(header.data() + 32, 8);
    out.payloadCrc = std::uint32_t(GetLe(header.data() + 40, 4));
    // Sizes are outside input: they must add up to the file's own size
    // (without overflowing) before anything is allocated from them.
    if (fileSize < kListImageHeaderSize) return ListImageError::Truncated;
    const std::uint64_t room = fileSize - kListImageHeaderSize;
    if (out.textBytes > room || out.extraBytes > room - out.textBytes) return ListImageError::Truncated;
    if (out.textBytes + out.extraBytes != room) return ListImageError::Damaged;
    // Every phrase takes at least its one length byte.
    if (out.count > out.textBytes) return ListImageError::Damaged;
    if (out.kind == ListImageKind::List && out.extraBytes != (out.count + 7) / 8) return ListImageError::Damaged;
    if (out.kind == ListImageKind::WindowState && (out.count != 0 || out.textBytes != 0 || out.extraBytes != 4))
        return ListImageError::Damaged;
    return ListImageError::None;
}

namespace {

ListImageError CheckImage(std::string_view bytes, ListImageKind kind, CListImageHeader& header) {
    const ListImageError error = ParseListImageHeader(bytes.substr(0, kListImageHeaderSize), bytes.size(), header);
    if (error != ListImageError::None) return error;
    if (Crc32c(bytes.data() + kListImageHeaderSize, bytes.size() - kListImageHeaderSize) != header.payloadCrc)
        return ListImageError::Damaged;
    if (header.kind != kind) return ListImageError::WrongKind;
    return ListImageError::None;
}

ListImageError DecodePhrases(std::string_view bytes, const CListImageHeader& header, CPhraseStore& phrases,
                             std::vector<std::uint8_t>& flags) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + kListImageHeaderSize;
    const unsigned char* textEnd = p + header.textBytes;
    phrases.ReserveRows(std::size_t(header.count));
    CString phrase;
    for (std::uint64_t i = 0; i < header.count; ++i) {
        std::uint64_t length = 0;
        if (!GetLeb128(p, textEnd, length) || length > std::uint64_t(textEnd - p)) return ListImageError::Damaged;
        if (!GetUtf8(p, p + length, phrase)) return ListImageError::Damaged;
        phrases.Append(phrase);
        p += length;
    }
    if (p != textEnd) return ListImageError::Damaged;
    // The bits past the last row are never set.
    if (phrases.size() % 8 != 0 && (textEnd[phrases.size() / 8] >> (phrases.size() % 8)) != 0)
        return ListImageError::Damaged;
    flags.resize(phrases.size());
    for (std::size_t r = 0; r < flags.size(); ++r) flags[r] = std::uint8_t((textEnd[r / 8] >> (r % 8)) & 1);
    return ListImageError::None;
}

} // namespace

ListImageError DecodeListImage(std::string_view bytes, CPhraseStore& phrases, std::vector<std::uint8_t>& flags) {
    phrases.Clear();
    flags.clear();
    CListImageHeader header;
    ListImageError error = CheckImage(bytes, ListImageKind::List, header);
    if (error == ListImageError::None) {
        try {
            error = DecodePhrases(bytes, header, phrases, flags);
        } catch (const std::bad_alloc&) {
            error = ListImageError::TooLarge;
        } catch (const std::length_error&) {
            error = ListImageError::TooLarge;
        }
    }
    if (error != ListImageError::None) {
        phrases.Clear();
        std::vector<std::uint8_t>().swap(flags);
    }
    return error;
}

bool DecodeTruncatedListImage(std::string_view bytes, CPhraseStore& phrases, std::uint64_t* declared) {
    phrases.Clear();
    CListImageHeader header;
    // Only a whole, sealed header of a list of this version that the file
    // is too short for (the sizes it declares reach past the file's end).
    if (bytes.size() < kListImageHeaderSize) return false;
    const ListImageError error = ParseListImageHeader(bytes.substr(0, kListImageHeaderSize), bytes.size(), header);
    if (error != ListImageError::Truncated || header.version != kListImageVersion ||
        header.kind != ListImageKind::List)
        return false;
    if (declared) *declared = header.count;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + kListImageHeaderSize;
    const auto* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
    if (header.textBytes < std::uint64_t(end - p)) end = p + header.textBytes;
    try {
        CString phrase;
        while (phrases.size() < header.count) {
            std::uint64_t length = 0;
            if (!GetLeb128(p, end, length) || length > std::uint64_t(end - p) || !GetUtf8(p, p + length, phrase))
                break;
            p += length;
            phrases.Append(phrase);
        }
    } catch (const std::bad_alloc&) {
        phrases.Clear();
        return false;
    } catch (const std::length_error&) {
        phrases.Clear();
        return false;
    }
    return true;
}

ListImageError DecodeWindowStateImage(std::string_view bytes, int& currentTab) {
    CListImageHeader header;
    const ListImageError error = CheckImage(bytes, ListImageKind::WindowState, header);
    if (error != ListImageError::None) return error;
    const std::uint64_t tab = GetLe(bytes.data() + kListImageHeaderSize, 4);
    if (tab > 0x7FFFFFFF) return ListImageError::Damaged;
    currentTab = int(tab);
    return ListImageError::None;
}
