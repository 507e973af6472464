// The edits of a keyword list that carry each highlight with its entry, and
// taking them back and doing them again from their change records. Every
// edit is one linear pass over the rows.
#include "KeywordListModel.h"

#include "PhraseSort.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace {

bool TestBit(const std::vector<std::uint64_t>& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1u; }
void SetBit(std::vector<std::uint64_t>& bits, std::size_t i) { bits[i / 64] |= std::uint64_t(1) << (i % 64); }

} // namespace

void CKeywordListModel::Record(CListChange change) {
    if (m_recording) m_recording->push_back(std::move(change));
}

void CKeywordListModel::ReorderRows(std::vector<std::uint32_t> order) {
    if (order.size() != m_arKeywords.size() || order.size() != m_highlight.size()) return;
    ApplyOrder(order, false);
    if (m_recording) Record(CRowsReordered{std::move(order)});
    NotifyRows();
}

void CKeywordListModel::ApplyOrder(const std::vector<std::uint32_t>& order, bool inverse) {
    ApplyRowOrder(m_arKeywords, order, inverse);
    if (m_selectedCount > 0) ApplyRowOrder(m_highlight, order, inverse);
}

std::size_t CKeywordListModel::RemoveRows(const std::vector<std::uint8_t>& remove) {
    const std::size_t n = std::min({m_arKeywords.size(), m_highlight.size(), remove.size()});
    std::size_t w = 0;
    while (w < n && !remove[w]) ++w;
    if (w == n) return 0;
    CRowsRemoved record;
    const std::size_t rows = m_arKeywords.size();
    for (std::size_t r = w; r < rows; ++r) {
        if (r < n && remove[r]) {
            m_selectedCount -= m_highlight[r];
            if (m_recording) {
                if (m_highlight[r]) {
                    record.m_flags.resize(record.m_rows.size() / 64 + 1, 0);
                    SetBit(record.m_flags, record.m_rows.size());
                }
                record.m_rows.push_back(std::uint32_t(r));
                record.m_phrases.push_back(std::move(m_arKeywords[r]));
            }
            continue;
        }
        m_arKeywords[w] = std::move(m_arKeywords[r]);
        m_highlight[w] = m_highlight[r];
        ++w;
    }
    const std::size_t removed = rows - w;
    m_arKeywords.resize(w);
    m_highlight.resize(w);
    if (m_recording) {
        record.m_flags.resize((record.m_rows.size() + 63) / 64, 0);
        Record(std::move(record));
    }
    NotifyItemCount();
    return removed;
}

void CKeywordListModel::AppendRows(CStringArray rows) {
    if (rows.empty()) return;
    const std::size_t old = m_arKeywords.size();
    if (m_arKeywords.empty()) {
        m_arKeywords = std::move(rows);
    } else {
        m_arKeywords.reserve(old + rows.size());
        std::move(rows.begin(), rows.end(), std::back_inserter(m_arKeywords));
    }
    m_highlight.resize(m_arKeywords.size(), 0);
    if (m_recording) Record(CRowsAppended{std::uint32_t(old), {}, std::uint32_t(m_arKeywords.size() - old)});
    NotifyItemCount();
}

void CKeywordListModel::ReplaceRows(CStringArray rows) {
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

void CKeywordListModel::CommitPhraseChanges(CPhrasesChanged changes) {
    if (changes.Empty()) return;
    if (m_recording) Record(std::move(changes));
    NotifyRows();
}

// ---- Undo and redo -------------------------------------------------------

void CKeywordListModel::RollBackTo(std::size_t mark) {
    if (!m_recording) return;
    while (m_recording->size() > mark) {
        Undo(m_recording->back());
        m_recording->pop_back();
    }
}

void CKeywordListModel::Undo(CListChange& change) {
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
    const std::size_t old = std::min<std::size_t>(c.m_oldCount, m_arKeywords.size());
    c.m_phrases.assign(std::make_move_iterator(m_arKeywords.begin() + std::ptrdiff_t(old)),
                       std::make_move_iterator(m_arKeywords.end()));
    for (std::size_t r = old; r < m_highlight.size(); ++r) m_selectedCount -= m_highlight[r];
    m_arKeywords.resize(old);
    m_highlight.resize(old);
    NotifyItemCount();
}

void CKeywordListModel::RedoAppend(CRowsAppended& c) {
    CStringArray rows;
    rows.swap(c.m_phrases);
    m_arKeywords.reserve(m_arKeywords.size() + rows.size());
    std::move(rows.begin(), rows.end(), std::back_inserter(m_arKeywords));
    m_highlight.resize(m_arKeywords.size(), 0);
    NotifyItemCount();
}

void CKeywordListModel::UndoRemove(CRowsRemoved& c) {
    // Merge from the back: each kept row moves at most once.
    const std::size_t k = c.m_rows.size();
    const std::size_t n = m_arKeywords.size();
    m_arKeywords.resize(n + k);
    m_highlight.resize(n + k, 0);
    std::size_t read = n;
    std::size_t p = k;
    for (std::size_t w = n + k; w-- > 0 && p > 0;) {
        if (w == c.m_rows[p - 1]) {
            --p;
            m_arKeywords[w] = std::move(c.m_phrases[p]);
            const bool on = TestBit(c.m_flags, p);
            m_highlight[w] = on ? 1 : 0;
            m_selectedCount += on;
        } else {
            --read;
            m_arKeywords[w] = std::move(m_arKeywords[read]);
            m_highlight[w] = m_highlight[read];
        }
    }
    CStringArray().swap(c.m_phrases);
    std::vector<std::uint64_t>().swap(c.m_flags);
    NotifyItemCount();
}

void CKeywordListModel::RedoRemove(CRowsRemoved& c) {
    const std::size_t k = c.m_rows.size();
    if (k == 0) return;
    c.m_phrases.resize(k);
    c.m_flags.assign((k + 63) / 64, 0);
    const std::size_t n = m_arKeywords.size();
    std::size_t w = c.m_rows[0];
    std::size_t p = 0;
    for (std::size_t r = w; r < n; ++r) {
        if (p < k && r == c.m_rows[p]) {
            c.m_phrases[p] = std::move(m_arKeywords[r]);
            if (m_highlight[r]) {
                SetBit(c.m_flags, p);
                --m_selectedCount;
            }
            ++p;
            continue;
        }
        m_arKeywords[w] = std::move(m_arKeywords[r]);
        m_highlight[w] = m_highlight[r];
        ++w;
    }
    m_arKeywords.resize(w);
    m_highlight.resize(w);
    NotifyItemCount();
}

void CKeywordListModel::SwapPhrases(CPhrasesChanged& c) {
    const std::size_t n = m_arKeywords.size();
    for (std::size_t i = 0; i < c.m_rows.size(); ++i)
        if (c.m_rows[i] < n) m_arKeywords[c.m_rows[i]].swap(c.m_texts[i]);
    NotifyRows();
}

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
    CStringArray().swap(c.m_phrases);
    std::vector<std::uint8_t>().swap(c.m_flags);
    m_selectedCount = int(std::count(m_highlight.begin(), m_highlight.end(), std::uint8_t(1)));
    NotifyItemCount();
}

void CKeywordListModel::RedoClear(CListCleared& c) {
    c.m_phrases.swap(m_arKeywords);
    c.m_flags.swap(m_highlight);
    m_arKeywords.clear();
    m_highlight.clear();
    m_selectedCount = 0;
    NotifyItemCount();
}
