#include "KeywordListModel.h"

#include "CharClass.h"
#include "PhraseSort.h"

#include <algorithm>
#include <array>
#include <cstdint>

void CKeywordListModel::SetItemCount(int count) {
    if (count < 0) count = 0;
    const int old = GetItemCount();
    if (count < old) {
        for (int r = count; r < old; ++r) m_selectedCount -= m_highlight[std::size_t(r)];
    }
    m_highlight.resize(std::size_t(count), 0);
    if (m_listener) m_listener->OnItemCountChanged(count);
}

bool CKeywordListModel::IsSelected(int row) const {
    return row >= 0 && row < GetItemCount() && m_highlight[std::size_t(row)] != 0;
}

int CKeywordListModel::GetNextSelected(int after) const {
    const int n = GetItemCount();
    if (m_selectedCount == 0) return -1;
    const int start = after < 0 ? 0 : after + 1;
    if (start >= n) return -1;
    const auto end = m_highlight.begin() + n;
    const auto hit = std::find(m_highlight.begin() + start, end, std::uint8_t(1));
    return hit == end ? -1 : int(hit - m_highlight.begin());
}

void CKeywordListModel::SetSelected(int row, bool on) {
    if (row < 0 || row >= GetItemCount()) return;
    std::uint8_t& f = m_highlight[std::size_t(row)];
    if ((f != 0) == on) return;
    f = on ? 1 : 0;
    m_selectedCount += on ? 1 : -1;
    if (m_listener) m_listener->OnHighlightChanged(row, row);
}

void CKeywordListModel::SetSelectedRange(int first, int last, bool on) {
    const int n = GetItemCount();
    if (first < 0) first = 0;
    if (last >= n) last = n - 1;
    if (first > last) return;
    const std::uint8_t v = on ? 1 : 0;
    for (int r = first; r <= last; ++r) {
        std::uint8_t& f = m_highlight[std::size_t(r)];
        m_selectedCount += int(v) - int(f);
        f = v;
    }
    if (m_listener) m_listener->OnHighlightChanged(first, last);
}

void CKeywordListModel::CommitHighlight() {
    int count = 0;
    for (std::uint8_t& f : m_highlight) {
        f = f ? 1 : 0;
        count += f;
    }
    m_selectedCount = count;
    if (m_listener && !m_highlight.empty()) m_listener->OnHighlightChanged(0, GetItemCount() - 1);
}

std::u16string_view CKeywordListModel::PhraseRowText(std::u16string_view phrase) {
    return phrase.size() > kRowTextWhole ? phrase.substr(0, kRowTextShown) : phrase;
}

std::u16string_view CKeywordListModel::GetPhraseRowText(int row) const {
    if (row < 0 || std::size_t(row) >= m_arKeywords.size()) return {};
    return PhraseRowText(m_arKeywords[std::size_t(row)]);
}

CString CKeywordListModel::GetRowText(int row, int column) const {
    if (row < 0 || std::size_t(row) >= m_arKeywords.size()) return {};
    if (column == 0) {
        const std::string digits = std::to_string(row + 1);
        return CString(digits.begin(), digits.end());
    }
    if (column == 1) return CString(GetPhraseRowText(row));
    return {};
}

int CKeywordListModel::GetHighlightedEntries(CStringArray& out) const {
    const std::size_t n = std::min(m_highlight.size(), m_arKeywords.size());
    if (m_selectedCount > 0) {
        for (std::size_t r = 0; r < n; ++r)
            if (m_highlight[r]) out.push_back(m_arKeywords[r]);
    }
    return int(out.size());
}

void CKeywordListModel::NotifyRowsChanged() {
    if (m_listener) m_listener->OnRowsChanged();
}

int SortPhrases(CStringArray& arr, bool ascending, bool caseSensitive) {
    SortPhraseArray(arr, !caseSensitive, ascending, false);
    return int(arr.size());
}

int SortWordCountKey(std::u16string_view phrase) { return CountBlankSeparatedWords(phrase); }

int SortPhrasesByWordCount(CStringArray& arr, bool ascending) {
    // Keys lie in 0..256, so one counting pass orders the array in linear
    // time; equal keys may end in any order, as with any unstable sort.
    constexpr std::size_t kKeys = 257;
    std::vector<std::uint16_t> keys(arr.size());
    std::array<std::size_t, kKeys + 1> start{};
    for (std::size_t i = 0; i < arr.size(); ++i) {
        // After an earlier sort the phrases lie scattered over the heap.
        if (i + 4 * kSortPrefetchAhead < arr.size()) PrefetchForRead(arr[i + 4 * kSortPrefetchAhead].data());
        int k = SortWordCountKey(arr[i]);
        if (!ascending) k = int(kKeys) - 1 - k;
        keys[i] = std::uint16_t(k);
        ++start[std::size_t(k) + 1];
    }
    for (std::size_t k = 1; k <= kKeys; ++k) start[k] += start[k - 1];
    CStringArray sorted(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) sorted[start[keys[i]]++] = std::move(arr[i]);
    arr.swap(sorted);
    return int(arr.size());
}
