#pragma once
// The stored form of a keyword list, and of the window's small state, in
// memory: a fixed header, the phrases as UTF-8 each behind its length, and
// the highlight flags as a bitmap.
//
//   offset  size  field
//        0     8  magic "QLSTORE" 0x1A
//        8     4  format version (1)
//       12     4  kind: 1 list, 2 window state
//       16     8  number of phrases
//       24     8  bytes of the phrase section
//       32     8  bytes of the section after it (the bitmap, or the state)
//       40     4  CRC-32C of both sections
//       44     4  CRC-32C of bytes 0-43
//
// Whatever a later version changes, it keeps the magic, the version field and
// the checksum of bytes 0-43 at offset 44, so that a file of a newer format is
// told apart from one whose version field is damaged.
//
// All numbers are little-endian. A phrase is its byte length as an unsigned
// LEB128 number followed by its UTF-8 bytes, so tabs and line breaks inside a
// phrase survive; an unpaired surrogate is kept as its own three-byte form, so
// every UTF-16 string comes back exactly. Bit r % 8 of bitmap byte r / 8 is
// the flag of row r.
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint32_t kListImageVersion = 1;
inline constexpr std::size_t kListImageHeaderSize = 48;

enum class ListImageKind : std::uint32_t { List = 1, WindowState = 2 };

// What is wrong with a stored image, in the order they are checked.
enum class ListImageError {
    None,
    Truncated,     // shorter than its header says
    NotAStore,     // no magic: some other file
    NewerVersion,  // a sound header of a later version of the format
    Damaged,       // a checksum or a length does not fit
    WrongKind,     // a valid image of the other kind
    TooLarge,      // does not fit in memory
};
// A sentence for a message box ("the saved file is damaged").
std::string DescribeListImageError(ListImageError error);

// The sections of an image, as written. The phrase section is kept in
// chunks so that growing it never moves what is already encoded.
struct CListImage {
    ListImageKind kind = ListImageKind::List;
    std::uint64_t count = 0;
    std::vector<std::string> text;
    std::string extra;

    std::uint64_t TextBytes() const;
    // The header for these sections (their checksum included).
    std::string Header() const;
};

// Encodes a list row by row, so that a caller that must not stop for long can
// spread the work over several calls. The arrays must not change between calls.
class CListImageBuilder {
public:
    explicit CListImageBuilder(std::size_t rows);

    // Encodes up to `maxRows` further rows of `phrases` with their flags
    // (missing flags count as off). Returns true once every row is done.
    bool Add(CPhraseView phrases, const std::vector<std::uint8_t>& flags, std::size_t maxRows);
    bool Done() const { return m_next >= m_rows; }
    std::size_t RowsDone() const { return m_next; }
    CListImage Take();

private:
    std::size_t m_rows;
    std::size_t m_next = 0;
    CListImage m_image;
};

// The whole list at once.
CListImage EncodeListImage(CPhraseView phrases, const std::vector<std::uint8_t>& flags);
// The window state: the current tab.
CListImage EncodeWindowStateImage(int currentTab);

// The header fields an image declares; the sizes are checked against
// `fileSize` before anything is allocated from them.
struct CListImageHeader {
    std::uint32_t version = 0;
    ListImageKind kind = ListImageKind::List;
    std::uint64_t count = 0;
    std::uint64_t textBytes = 0;
    std::uint64_t extraBytes = 0;
    std::uint32_t payloadCrc = 0;
};
ListImageError ParseListImageHeader(std::string_view header, std::uint64_t fileSize, CListImageHeader& out);

// Decodes a whole image (header and sections). On failure the outputs are
// left empty.
ListImageError DecodeListImage(std::string_view bytes, CPhraseStore& phrases, std::vector<std::uint8_t>& flags);
ListImageError DecodeWindowStateImage(std::string_view bytes, int& currentTab);

// The entries that lie whole before the cut of a list image cut short (one
// DecodeListImage finds Truncated, with its header whole and sound), in
// order, without their flags (the bitmap comes last). False, with nothing
// in `phrases`, for any other image. Nothing but their structure vouches for
// them: the checksum covers the whole payload.
// `declared` receives the number of entries the header declares.
bool DecodeTruncatedListImage(std::string_view bytes, CPhraseStore& phrases, std::uint64_t* declared = nullptr);
