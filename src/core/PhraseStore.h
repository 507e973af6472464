#pragma once
// The phrases of a list kept compactly: their text in a few large blocks and
// one 8-byte record per row, so that a list of millions of phrases costs a
// handful of allocations instead of one per phrase, and is freed in a few
// calls. Reordering and removing rows move records, never text; the text of
// a removed or changed phrase stays behind as dead text until Compact()
// writes the live text afresh.
//
// A record packs where its phrase lies and how long it is:
//   bits  0..23  length in UTF-16 code units (kLongLength: the length is
//                kept as 4 code units just before the text)
//   bits 24..47  offset of the text in its block, in code units
//   bits 48..63  block number
#include "StringTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

class CPhraseView;

using PhraseRecord = std::uint64_t;

namespace phrase_record {

inline constexpr std::uint64_t kLengthBits = 24;
inline constexpr std::uint64_t kOffsetBits = 24;
inline constexpr std::uint64_t kLongLength = (std::uint64_t(1) << kLengthBits) - 1;
inline constexpr std::uint64_t kOffsetMask = (std::uint64_t(1) << kOffsetBits) - 1;
inline constexpr std::size_t kLongPrefix = 4; // code units holding a long phrase's length

inline PhraseRecord Make(std::size_t block, std::size_t offset, std::size_t length) {
    return (std::uint64_t(block) << (kLengthBits + kOffsetBits)) | (std::uint64_t(offset) << kLengthBits) |
           (length < kLongLength ? std::uint64_t(length) : kLongLength);
}

inline const char16_t* Text(PhraseRecord r, const char16_t* const* bases) {
    return bases[r >> (kLengthBits + kOffsetBits)] + ((r >> kLengthBits) & kOffsetMask);
}

inline std::u16string_view Decode(PhraseRecord r, const char16_t* const* bases) {
    std::size_t length = std::size_t(r & kLongLength);
    if (length == 0) return {};
    const char16_t* text = Text(r, bases);
    if (length == kLongLength) {
        std::uint64_t whole;
        std::memcpy(&whole, text - kLongPrefix, sizeof whole);
        length = std::size_t(whole);
    }
    return {text, length};
}

} // namespace phrase_record

// Walks the phrases of a view or a store: a plain array's strings, or a
// store's records.
class CPhraseIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string_view;

    CPhraseIterator() = default;
    CPhraseIterator(const CString* first, const PhraseRecord* records, const char16_t* const* bases, std::size_t i)
        : m_first(first), m_records(records), m_bases(bases), m_i(i) {}
    std::u16string_view operator*() const { return At(m_i); }
    std::u16string_view operator[](difference_type d) const { return At(std::size_t(difference_type(m_i) + d)); }
    CPhraseIterator& operator++() { ++m_i; return *this; }
    CPhraseIterator operator++(int) { CPhraseIterator t = *this; ++m_i; return t; }
    CPhraseIterator& operator--() { --m_i; return *this; }
    CPhraseIterator operator--(int) { CPhraseIterator t = *this; --m_i; return t; }
    CPhraseIterator& operator+=(difference_type d) { m_i = std::size_t(difference_type(m_i) + d); return *this; }
    CPhraseIterator& operator-=(difference_type d) { m_i = std::size_t(difference_type(m_i) - d); return *this; }
    friend CPhraseIterator operator+(CPhraseIterator a, difference_type d) { return a += d; }
    friend CPhraseIterator operator+(difference_type d, CPhraseIterator a) { return a += d; }
    friend CPhraseIterator operator-(CPhraseIterator a, difference_type d) { return a -= d; }
    friend difference_type operator-(CPhraseIterator a, CPhraseIterator b) { return difference_type(a.m_i) - difference_type(b.m_i); }
    friend bool operator==(CPhraseIterator a, CPhraseIterator b) { return a.m_i == b.m_i; }
    friend auto operator<=>(CPhraseIterator a, CPhraseIterator b) { return a.m_i <=> b.m_i; }

private:
    std::u16string_view At(std::size_t i) const {
        return m_records ? phrase_record::Decode(m_records[i], m_bases) : std::u16string_view(m_first[i]);
    }
    // The view's own pointers, so that an iterator outlives the view it came from.
    const CString* m_first = nullptr;
    const PhraseRecord* m_records = nullptr;
    const char16_t* const* m_bases = nullptr;
    std::size_t m_i = 0;
};

class CPhraseStore {
public:
    CPhraseStore() = default;
    // From a list of texts, as tests and small records write them.
    CPhraseStore(std::initializer_list<std::u16string_view> phrases);
    explicit CPhraseStore(const CPhraseView& phrases);
    // A copy holds only the live text, in row order.
    CPhraseStore(const CPhraseStore& other);
    CPhraseStore& operator=(const CPhraseStore& other);
    CPhraseStore(CPhraseStore&& other) noexcept;
    CPhraseStore& operator=(CPhraseStore&& other) noexcept;
    ~CPhraseStore();

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    std::u16string_view operator[](std::size_t row) const { return phrase_record::Decode(m_rows[row], m_bases.data()); }
    CPhraseIterator begin() const { return {nullptr, m_rows.data(), m_bases.data(), 0}; }
    CPhraseIterator end() const { return {nullptr, m_rows.data(), m_bases.data(), m_rows.size()}; }

    // Adds a row at the end.
    void Append(std::u16string_view text) { m_rows.push_back(StoreText(text)); }
    void Append(const CPhraseView& phrases);
    // Adds the rows of `other` at the end; takes its storage whole when this
    // store is empty.
    void Append(CPhraseStore&& other);
    // Gives row `row` a new text; the old one becomes dead text (or is
    // overwritten where it lies when the new one is not longer).
    void Set(std::size_t row, std::u16string_view text);
    // Drops the rows from `rows` on; their text becomes dead.
    void Truncate(std::size_t rows);
    // Drops the records from `rows` on without touching their text (their
    // rows were moved down or forgotten already); with no row left, frees
    // the text too.
    void DropRecords(std::size_t rows);
    // Frees everything (a large store on a thread of its own).
    void Clear();
    void swap(CPhraseStore& other) noexcept;
    // Room for `rows` more records; grows by at least half, so that appending
    // block after block stays linear.
    void ReserveRows(std::size_t rows) {
        const std::size_t wanted = m_rows.size() + rows;
        if (wanted > m_rows.capacity()) m_rows.reserve(std::max(wanted, m_rows.capacity() + m_rows.capacity() / 2));
    }

    // The records themselves, for the model's edits that move rows. Moving
    // and dropping records is fine (never two rows on one record: Set may
    // write over a text where it lies); the text of a dropped record must be
    // reported with Forget().
    std::vector<PhraseRecord>& Records() { return m_rows; }
    const std::vector<PhraseRecord>& Records() const { return m_rows; }
    const char16_t* const* Bases() const { return m_bases.data(); }
    // Writes a text into the blocks and returns its record, without a row.
    PhraseRecord StoreText(std::u16string_view text);
    // The text of `record` is no longer referred to by any row.
    void Forget(PhraseRecord record) { m_deadUnits += phrase_record::Decode(record, m_bases.data()).size(); }

    // Whether enough text is dead that writing the live text afresh pays.
    bool WantsCompaction() const;
    // Writes the live text afresh in row order into new blocks.
    void Compact();

    // Bytes held: records and blocks.
    std::size_t Bytes() const;
    // Code units of text held in blocks, live or dead.
    std::size_t UsedUnits() const { return m_usedUnits; }
    std::size_t DeadUnits() const { return m_deadUnits; }

    CStringArray ToArray() const;

private:
    // A run of text; full-size ones are mapped from the system where it can.
    struct Block {
        char16_t* text = nullptr;
        std::size_t capacity = 0;
        std::size_t used = 0;
        bool mapped = false;

        explicit Block(std::size_t units);
        Block(Block&& o) noexcept;
        Block& operator=(Block&& o) noexcept;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block();
    };
    // Frees everything on this thread.
    void FreeHere();
    char16_t* Room(std::size_t units, std::size_t& block, std::size_t& offset);
    void AddBlock(std::size_t units);

    std::vector<PhraseRecord> m_rows;
    std::vector<Block> m_blocks;
    // m_blocks[i]'s text, kept apart so that a reader needs one array.
    std::vector<const char16_t*> m_bases;
    std::size_t m_usedUnits = 0;
    std::size_t m_deadUnits = 0;
};

inline void swap(CPhraseStore& a, CPhraseStore& b) noexcept { a.swap(b); }
