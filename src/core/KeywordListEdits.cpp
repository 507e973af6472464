// The edits of a keyword list that carry each highlight with its entry, and
// taking them back and doing them again from their change records. Every
// edit is one linear pass over the rows.
#include "KeywordListModel.h"

#include "PhraseSort.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Bit i sits in word i/64 at position i%64, so bit 70 is bit 6 of word 1; the vector must already
// hold that word.
bool TestBit(const std::vector<std::uint64_t>& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1u; }
void SetBit(std::vector<std::uint64_t>& bits, std::size_t i) { bits[i / 64] |= std::uint64_t(1) << (i % 64); }

} // namespace

// Without a sink the change is dropped, so edits made outside a recording leave nothing to undo.
void CKeywordListModel::Record(CListChange change) {
    if (m_recording) m_recording->push_back(std::move(change));
}

// An order whose length differs from the phrase count or the flag count is ignored, with no record
// and no repaint. The order is moved into the record after it is applied, so Redo applies it
// forward and Undo applies its inverse.
void CKeywordListModel::ReorderRows(std::vector<std::uint32_t> order) {
    if (order.size() != m_arKeywords.size() || order.size() != m_highlight.size()) return;
    ApplyOrder(order, false);
    if (m_recording) Record(CRowsReordered{std::move(order)});
    NotifyRows();
}

void CKeywordListModel::ApplyOrder(const std::vector<std::uint32_t>& order, bool inverse) {
    ApplyRowOrder(m_arKeywords.Records(), order, inverse);
    // With no row highlighted every flag is 0, and any permutation of zeros leaves them unchanged,
    // so the flags are only permuted when some are set.
    if (m_selectedCount > 0) ApplyRowOrder(m_highlight, order, inverse);
}

// n is the smallest of the three sizes, so mask bytes past the rows are ignored and rows past the
// mask are kept. The leading scan finds the first row to remove; everything before it stays in
// place, and when no row goes the method returns 0 without recording or notifying.
std::size_t CKeywordListModel::RemoveRows(const std::vector<std::uint8_t>& remove) {
    std::vector<PhraseRecord>& records = m_arKeywords.Records();
    const std::size_t n = std::min({records.size(), m_highlight.size(), remove.size()});
    std::size_t w = 0;
    while (w < n && !remove[w]) ++w;
    if (w == n) return 0;
    CRowsRemoved record;
    const std::size_t rows = records.size();
    // Stable compaction: r reads every row from the first removed one on, and w is where the next
    // kept row goes, so kept rows keep their relative order.
    for (std::size_t r = w; r < rows; ++r) {
        if (r < n && remove[r]) {
            m_selectedCount -= m_highlight[r];
            if (m_recording) {
                if (m_highlight[r]) {
                    // The flag words grow only when a highlighted row is removed, just far enough
                    // to hold its bit; for example, the removed row with index 64 in m_rows needs
                    // 2 words.
                    record.m_flags.resize(record.m_rows.size() / 64 + 1, 0);
                    SetBit(record.m_flags, record.m_rows.size());
                }
                // m_rows gets the removed rows' old indices in increasing order, which UndoRemove
                // and RedoRemove rely on.
                record.m_rows.push_back(std::uint32_t(r));
                record.m_phrases.Append(m_arKeywords[r]);
            }
            m_arKeywords.Forget(records[r]);
            continue;
        }
        records[w] = records[r];
        m_highlight[w] = m_highlight[r];
        ++w;
    }
    const std::size_t removed = rows - w;
    m_arKeywords.DropRecords(w);
    m_highlight.resize(w);
    if (m_recording) {
        // This sets the flag words to exactly (k+63)/64, so a record with no highlighted rows
        // still has zeroed words for all k removed rows.
        record.m_flags.resize((record.m_rows.size() + 63) / 64, 0);
        Record(std::move(record));
    }
    CompactIfWorthIt();
    NotifyItemCount();
    return removed;
}

void CKeywordListModel::AppendRows(CPhraseStore rows) {
    if (rows.empty()) return;
    const std::size_t old = m_arKeywords.size();
    const std::size_t count = rows.size();
    m_arKeywords.Append(std::move(rows));
    m_highlight.resize(m_arKeywords.size(), 0);
    // Only the old count and the added count are kept; the phrases field stays empty until
    // UndoAppend fills it from the list.
    if (m_recording) Record(CRowsAppended{std::uint32_t(old), {}, std::uint32_t(count)});
    NotifyItemCount();
}

void CKeywordListModel::ReplaceRows(CPhraseStore rows) {
    // The current phrases and flags are swapped into the clear record, leaving the list empty. The
    // clear is recorded before the append, so undo takes the append back first and then restores
    // the cleared rows into an empty list. When rows is empty, AppendRows returns before
    // notifying, so the count is reported here.
    if (!m_arKeywords.empty() || !m_highlight.empty()) {
        CListCleared cleared;
        cleared.m_phrases.swap(m_arKeywords);
        cleared.m_flags.swap(m_highlight);
        m_selectedCount = 0;
        if (m_recording) Record(std::move(cleared));
        if (rows.empty()) NotifyItemCount();
    }
    AppendRows(std::move(rows));
}

void CKeywordListModel::CompactIfWorthIt() {
    // A pass's thread may take the time; the window's thread never waits for it.
    if (IsOwnedByPass() && m_arKeywords.WantsCompaction()) m_arKeywords.Compact();
}

void CKeywordListModel::CommitPhraseChanges(CPhrasesChanged changes) {
    // An empty set of changes is neither recorded nor repainted.
    if (changes.Empty()) return;
    if (m_recording) Record(std::move(changes));
    NotifyRows();
}

// ---- Undo and redo -------------------------------------------------------

void CKeywordListModel::RollBackTo(std::size_t mark) {
    // Without a sink nothing was recorded. Each record is undone while it is still in the sink and
    // is then popped, last first. Undo records nothing itself, so the loop ends.
    if (!m_recording) return;
    while (m_recording->size() > mark) {
        Undo(m_recording->back());
        m_recording->pop_back();
    }
}

void CKeywordListModel::Undo(CListChange& change) {
    // Phrase changes and toggles use the same routine in both directions because each is its own
    // inverse: a text swap or a bit flip done twice restores the list. Any other alternative goes
    // to UndoClear.
    std::visit(
        [this](auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, CRowsAppended>) UndoAppend(c);
            else if constexpr (std::is_same_v<T, CRowsRemoved>) UndoRemove(c);
            else if constexpr (std::is_same_v<T, CPhrasesChanged>) SwapPhrases(c);
            else if constexpr (std::is_same_v<T, CRowsReordered>) {
                ApplyOrder(c.m_order, true);
                NotifyRows();
            } else if constexpr (std::is_same_v<T, CFlagsToggled>) ApplyToggles(c);
            else UndoClear(c);
        },
        change);
}

void CKeywordListModel::Redo(CListChange& change) {
    // Mirrors Undo: reorders apply forward, and the remaining alternative goes to RedoClear.
    std::visit(
        [this](auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, CRowsAppended>) RedoAppend(c);
            else if constexpr (std::is_same_v<T, CRowsRemoved>) RedoRemove(c);
            else if constexpr (std::is_same_v<T, CPhrasesChanged>) SwapPhrases(c);
            else if constexpr (std::is_same_v<T, CRowsReordered>) {
                ApplyOrder(c.m_order, false);
                NotifyRows();
            } else if constexpr (std::is_same_v<T, CFlagsToggled>) ApplyToggles(c);
            else RedoClear(c);
        },
        change);
}

void CKeywordListModel::UndoAppend(CRowsAppended& c) {
    // old is clamped to the current size. The appended phrases are copied back into the record so
    // that RedoAppend can append them again, and their rows' flags are taken off the selected
    // count before they are cut.
    const std::size_t old = std::min<std::size_t>(c.m_oldCount, m_arKeywords.size());
    c.m_phrases = CPhraseStore(Phrases().Slice(old, m_arKeywords.size() - old));
    for (std::size_t r = old; r < m_highlight.size(); ++r) m_selectedCount -= m_highlight[r];
    m_arKeywords.Truncate(old);
    m_highlight.resize(old);
    CompactIfWorthIt();
    NotifyItemCount();
}

void CKeywordListModel::RedoAppend(CRowsAppended& c) {
    m_arKeywords.Append(std::move(c.m_phrases)); // leaves the record's store empty
    m_highlight.resize(m_arKeywords.size(), 0);
    NotifyItemCount();
}

// Writes from slot n+k-1 downward. When w equals the next pending removed index, taken from the
// back, the saved phrase and flag go there; otherwise the next kept row moves down from read.
// Example: [A,C] after B was removed from row 1 gives n=2 and k=1. At w=2, C moves up from row 1;
// at w=1, B goes back; p reaches 0, so A is not touched. m_rows must be ascending and below n+k.
void CKeywordListModel::UndoRemove(CRowsRemoved& c) {
    // Merge from the back: each kept row moves at most once.
    std::vector<PhraseRecord>& records = m_arKeywords.Records();
    const std::size_t k = c.m_rows.size();
    const std::size_t n = records.size();
    records.resize(n + k);
    m_highlight.resize(n + k, 0);
    std::size_t read = n;
    std::size_t p = k;
    for (std::size_t w = n + k; w-- > 0 && p > 0;) {
        if (w == c.m_rows[p - 1]) {
            --p;
            records[w] = m_arKeywords.StoreText(c.m_phrases[p]);
            const bool on = TestBit(c.m_flags, p);
            m_highlight[w] = on ? 1 : 0;
            m_selectedCount += on;
        } else {
            --read;
            records[w] = records[read];
            m_highlight[w] = m_highlight[read];
        }
    }
    // The saved phrases and flags are released here; RedoRemove captures them again.
    c.m_phrases = CPhraseStore();
    std::vector<std::uint64_t>().swap(c.m_flags);
    NotifyItemCount();
}

// The same stable compaction as RemoveRows, driven by the sorted m_rows instead of a mask,
// starting at the first removed index. Example: m_rows {1,3} on 5 rows moves row 2 to slot 1 and
// row 4 to slot 2, leaving 3 rows.
void CKeywordListModel::RedoRemove(CRowsRemoved& c) {
    const std::size_t k = c.m_rows.size();
    if (k == 0) return;
    std::vector<PhraseRecord>& records = m_arKeywords.Records();
    c.m_phrases = CPhraseStore();
    c.m_phrases.ReserveRows(k);
    c.m_flags.assign((k + 63) / 64, 0);
    const std::size_t n = records.size();
    std::size_t w = c.m_rows[0];
    std::size_t p = 0;
    for (std::size_t r = w; r < n; ++r) {
        if (p < k && r == c.m_rows[p]) {
            c.m_phrases.Append(m_arKeywords[r]);
            m_arKeywords.Forget(records[r]);
            if (m_highlight[r]) {
                SetBit(c.m_flags, p);
                --m_selectedCount;
            }
            ++p;
            continue;
        }
        records[w] = records[r];
        m_highlight[w] = m_highlight[r];
        ++w;
    }
    m_arKeywords.DropRecords(w);
    m_highlight.resize(w);
    CompactIfWorthIt();
    NotifyItemCount();
}

// Each listed row takes the stored text, and the text it had goes into other. After the swap the
// record holds what was replaced, so applying it again reverses the edit. Rows past the end keep
// their stored text unchanged.
void CKeywordListModel::SwapPhrases(CPhrasesChanged& c) {
    const std::size_t n = m_arKeywords.size();
    CPhraseStore other;
    other.ReserveRows(c.m_rows.size());
    for (std::size_t i = 0; i < c.m_rows.size(); ++i) {
        const std::size_t row = c.m_rows[i];
        if (row >= n) {
            other.Append(c.m_texts[i]);
            continue;
        }
        other.Append(m_arKeywords[row]);
        m_arKeywords.Set(row, c.m_texts[i]);
    }
    c.m_texts.swap(other);
    CompactIfWorthIt();
    NotifyRows();
}

// Bits are counted from word m_firstWord, and each set bit flips one row; word &= word-1 clears
// the lowest set bit. Example: m_firstWord 2 with bit 3 of word 0 set gives row 131. Rows past the
// end are skipped. Rows come in increasing order, so first and last bound one reported span.
void CKeywordListModel::ApplyToggles(const CFlagsToggled& toggles) {
    const std::size_t n = m_highlight.size();
    int first = -1, last = -1;
    for (std::size_t w = 0; w < toggles.m_bits.size(); ++w) {
        std::uint64_t word = toggles.m_bits[w];
        while (word) {
            const int b = std::countr_zero(word);
            word &= word - 1;
            const std::size_t r = (std::size_t(toggles.m_firstWord) + w) * 64 + std::size_t(b);
            if (r >= n) continue;
            std::uint8_t& f = m_highlight[r];
            f ^= 1;
            m_selectedCount += f ? 1 : -1;
            if (first < 0) first = int(r);
            last = int(r);
        }
    }
    if (first >= 0) NotifyHighlight(first, last);
}

void CKeywordListModel::UndoClear(CListCleared& c) {
    // What followed the clear has been taken back already: the list is empty.
    m_arKeywords.swap(c.m_phrases);
    m_highlight.swap(c.m_flags);
    c.m_phrases = CPhraseStore();
    std::vector<std::uint8_t>().swap(c.m_flags);
    m_selectedCount = int(std::count(m_highlight.begin(), m_highlight.end(), std::uint8_t(1)));
    NotifyItemCount();
}

void CKeywordListModel::RedoClear(CListCleared& c) {
    // After the swap the list holds whatever the record held; resetting it afterwards leaves the
    // list empty either way.
    c.m_phrases.swap(m_arKeywords);
    c.m_flags.swap(m_highlight);
    m_arKeywords = CPhraseStore();
    m_highlight.clear();
    m_selectedCount = 0;
    NotifyItemCount();
}
