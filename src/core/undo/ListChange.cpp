#include "undo/ListChange.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <variant>

namespace {

std::size_t ArrayBytes(const CPhraseStore& a) { return a.Bytes(); }

template <class T>
std::size_t VectorBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

} // namespace

void CFlagsToggled::Merge(const CFlagsToggled& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    const std::uint32_t first = std::min(m_firstWord, other.m_firstWord);
    const std::size_t end = std::max(m_firstWord + m_bits.size(), other.m_firstWord + other.m_bits.size());
    std::vector<std::uint64_t> bits(end - first, 0);
    for (std::size_t w = 0; w < m_bits.size(); ++w) bits[m_firstWord - first + w] ^= m_bits[w];
    for (std::size_t w = 0; w < other.m_bits.size(); ++w) bits[other.m_firstWord - first + w] ^= other.m_bits[w];
    m_firstWord = first;
    m_bits.swap(bits);
}

std::size_t ChangeBytes(const CListChange& change) {
    return std::visit(
        [](const auto& c) -> std::size_t {
            using T = std::decay_t<decltype(c)>;
            std::size_t bytes = sizeof(CListChange);
            if constexpr (std::is_same_v<T, CRowsAppended>) {
                bytes += ArrayBytes(c.m_phrases);
            } else if constexpr (std::is_same_v<T, CRowsRemoved>) {
                bytes += VectorBytes(c.m_rows) + ArrayBytes(c.m_phrases) + VectorBytes(c.m_flags);
            } else if constexpr (std::is_same_v<T, CPhrasesChanged>) {
                bytes += VectorBytes(c.m_rows) + ArrayBytes(c.m_texts);
            } else if constexpr (std::is_same_v<T, CRowsReordered>) {
                bytes += VectorBytes(c.m_order);
            } else if constexpr (std::is_same_v<T, CFlagsToggled>) {
                bytes += VectorBytes(c.m_bits);
            } else {
                bytes += ArrayBytes(c.m_phrases) + VectorBytes(c.m_flags);
            }
            return bytes;
        },
        change);
}

std::size_t ChangeBytes(const CListChanges& changes) {
    std::size_t bytes = changes.capacity() * sizeof(CListChange);
    for (const CListChange& c : changes) bytes += ChangeBytes(c) - sizeof(CListChange);
    return bytes;
}

namespace {

// The highest row a flip touches, or -1 for none.
long long LastToggledRow(const CFlagsToggled& t) {
    for (std::size_t w = t.m_bits.size(); w-- > 0;) {
        if (t.m_bits[w] == 0) continue;
        const int top = 63 - std::countl_zero(t.m_bits[w]);
        return (long long)(std::size_t(t.m_firstWord) + w) * 64 + top;
    }
    return -1;
}

bool RowsBelow(const std::vector<std::uint32_t>& rows, std::size_t limit) {
    // Kept ascending: the last is the largest.
    return rows.empty() || rows.back() < limit;
}

} // namespace

bool ChangeFits(const CListChange& change, std::size_t& rows, bool undo) {
    return std::visit(
        [&](const auto& c) -> bool {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, CRowsAppended>) {
                if (undo) {
                    if (std::size_t(c.m_oldCount) + c.m_count != rows) return false;
                    rows = c.m_oldCount;
                } else {
                    if (c.m_oldCount != rows || c.m_phrases.size() != c.m_count) return false;
                    rows += c.m_count;
                }
                return true;
            } else if constexpr (std::is_same_v<T, CRowsRemoved>) {
                const std::size_t k = c.m_rows.size();
                if (undo) {
                    if (c.m_phrases.size() != k || !RowsBelow(c.m_rows, rows + k)) return false;
                    rows += k;
                } else {
                    if (k > rows || !RowsBelow(c.m_rows, rows)) return false;
                    rows -= k;
                }
                return true;
            } else if constexpr (std::is_same_v<T, CPhrasesChanged>) {
                return c.m_texts.size() == c.m_rows.size() && RowsBelow(c.m_rows, rows);
            } else if constexpr (std::is_same_v<T, CRowsReordered>) {
                return c.m_order.size() == rows;
            } else if constexpr (std::is_same_v<T, CFlagsToggled>) {
                return LastToggledRow(c) < (long long)rows;
            } else {
                if (undo) {
                    if (rows != 0 || c.m_flags.size() != c.m_phrases.size()) return false;
                    rows = c.m_phrases.size();
                } else {
                    rows = 0;
                }
                return true;
            }
        },
        change);
}
