#pragma once
// What one edit of a keyword list changed, kept so that it can be taken back
// and done again. Every command reduces to a few of these primitives; each
// holds only what changed, never a copy of the list, the texts in the same
// compact form as the list's own (PhraseStore.h):
//
//   rows appended      the old row count (the rows themselves while undone)
//   rows removed       their positions, phrases and highlight flags
//   phrases changed    their positions and the other version of their text
//   rows reordered     the order (4 bytes per row)
//   flags toggled      one bit per row of the changed range
//   list cleared       the phrases and flags that were there
//
// Undo and redo swap state between the list and the record: an undone
// append moves the appended phrases into the record so that redo can put
// them back, an undone removal moves the phrases back into the list, and so on.
#include "PhraseStore.h"
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

// m_count rows were appended (unhighlighted) after row m_oldCount - 1.
// While undone, m_phrases holds them.
struct CRowsAppended {
    std::uint32_t m_oldCount = 0;
    CPhraseStore m_phrases;
    std::uint32_t m_count = 0;
};

// The rows at m_rows (ascending, positions before the removal) were removed.
// While done, m_phrases and m_flags (one bit per removed row) hold them.
struct CRowsRemoved {
    std::vector<std::uint32_t> m_rows;
    CPhraseStore m_phrases;
    std::vector<std::uint64_t> m_flags;
};

// The phrases at m_rows (ascending) changed; m_texts holds the version that
// is not in the list (the old texts while done, the new ones while undone).
struct CPhrasesChanged {
    std::vector<std::uint32_t> m_rows;
    CPhraseStore m_texts;

    bool Empty() const { return m_rows.empty(); }
    void Add(std::size_t row, std::u16string_view text) {
        m_rows.push_back(std::uint32_t(row));
        m_texts.Append(text);
    }
};

// The rows were reordered: new row i is old row m_order[i].
struct CRowsReordered {
    std::vector<std::uint32_t> m_order;
};

// The highlight of some rows flipped: bit b of m_bits[w] stands for row
// 64 * (m_firstWord + w) + b. Undo and redo are the same flip.
struct CFlagsToggled {
    std::uint32_t m_firstWord = 0;
    std::vector<std::uint64_t> m_bits;

    bool Empty() const { return m_bits.empty(); }
    // Flips the toggles of `other` into these (two flips of a row cancel).
    void Merge(const CFlagsToggled& other);
};

// Every row was removed; while done, m_phrases and m_flags hold them.
struct CListCleared {
    CPhraseStore m_phrases;
    std::vector<std::uint8_t> m_flags;
};

using CListChange = std::variant<CRowsAppended, CRowsRemoved, CPhrasesChanged, CRowsReordered, CFlagsToggled, CListCleared>;
using CListChanges = std::vector<CListChange>;

// Whether the record can be taken back (undo) / done again (redo) on a list
// of `rows` rows; when it can, `rows` becomes the row count afterwards. A
// record that does not fit its list is never applied.
bool ChangeFits(const CListChange& change, std::size_t& rows, bool undo);

// Bytes a record keeps alive, its strings' storage included.
std::size_t ChangeBytes(const CListChange& change);
std::size_t ChangeBytes(const CListChanges& changes);
