/*
 * Reads rows and their highlights, sets highlights and relays every change to the view for the
 * keyword list model, and sorts plain arrays and lists. The highlight setters keep m_highlight and
 * m_selectedCount in step and record the flipped rows as a CFlagsToggled when a sink is set. Each
 * change ends in a Notify method: it calls the listener at once, or, while a pass owns the list,
 * stores the news in the pending fields until SetOwnedByPass(false) delivers it on the GUI thread.
 * The list sorts compute a permutation and pass it to ReorderRows, so each highlight moves with
 * its phrase.
 */
#include "KeywordListModel.h"

#include "CharClass.h"
#include "PhraseSort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

// Only phrases, flags and the selected count are copied; the listener, recording sink, observer,
// ownership and pending news start at their defaults. Assignment copies the same three and then
// notifies this model's own listener of the count.
CKeywordListModel::CKeywordListModel(const CKeywordListModel& other)
    : m_arKeywords(other.m_arKeywords), m_highlight(other.m_highlight), m_selectedCount(other.m_selectedCount) {}

CKeywordListModel& CKeywordListModel::operator=(const CKeywordListModel& other) {
    if (this == &other) return *this;
    m_arKeywords = other.m_arKeywords;
    m_highlight = other.m_highlight;
    m_selectedCount = other.m_selectedCount;
    NotifyItemCount();
    return *this;
}

void CKeywordListModel::FillUnrecorded(CPhraseStore phrases) {
    // The flags are then resized to the new phrase count; existing flags keep their row positions.
    m_arKeywords = std::move(phrases);
    RefreshItemCount();
    NotifyRows();
}

void CKeywordListModel::SwapPhrasesUnrecorded(CPhraseStore& other) {
    m_arKeywords.swap(other);
    RefreshItemCount();
    NotifyRows();
}

void CKeywordListModel::SwapPhrasesUnrecorded(CStringArray& other) {
    // The caller receives the current phrases as an array before the stores are swapped.
    CPhraseStore theirs(other);
    other = m_arKeywords.ToArray();
    SwapPhrasesUnrecorded(theirs);
}

void CKeywordListModel::SetItemCount(int count) {
    // Negative counts become 0. When the list shrinks, the cut rows' flags are taken off the
    // selected count before the resize drops them: going from 5 rows to 3 with rows 3 and 4
    // highlighted lowers the count by 2.
    if (count < 0) count = 0;
    const int old = GetItemCount();
    if (count < old) {
        for (int r = count; r < old; ++r) m_selectedCount -= m_highlight[std::size_t(r)];
    }
    m_highlight.resize(std::size_t(count), 0);
    NotifyItemCount();
}

bool CKeywordListModel::IsSelected(int row) const {
    return row >= 0 && row < GetItemCount() && m_highlight[std::size_t(row)] != 0;
}

int CKeywordListModel::GetNextSelected(int after) const {
    const int n = GetItemCount();
    // No highlighted row means no scan. after = -1 starts the search at row 0.
    if (m_selectedCount == 0) return -1;
    const int start = after < 0 ? 0 : after + 1;
    if (start >= n) return -1;
    const auto end = m_highlight.begin() + n;
    const auto hit = std::find(m_highlight.begin() + start, end, std::uint8_t(1));
    return hit == end ? -1 : int(hit - m_highlight.begin());
}

void CKeywordListModel::SetSelected(int row, bool on) {
    if (row < 0 || row >= GetItemCount()) return;
    SetSelectedRange(row, row, on);
}

// The range is clamped to [0, n-1]; a range wholly outside the rows ends with first > last and
// does nothing. The toggle record spans the 64-row words from first/64 to last/64: first 70 and
// last 130 give m_firstWord 1 and 2 words. Bits are set only for rows whose flag really changed,
// so undo and redo flip exactly those rows; nothing is recorded or reported when no flag changed.
void CKeywordListModel::SetSelectedRange(int first, int last, bool on) {
    const int n = GetItemCount();
    if (first < 0) first = 0;
    if (last >= n) last = n - 1;
    if (first > last) return;
    const std::uint8_t v = on ? 1 : 0;
    CFlagsToggled toggles;
    if (m_recording) {
        toggles.m_firstWord = std::uint32_t(first / 64);
        toggles.m_bits.assign(std::size_t(last / 64 - first / 64 + 1), 0);
    }
    bool changed = false;
    for (int r = first; r <= last; ++r) {
        std::uint8_t& f = m_highlight[std::size_t(r)];
        if (f == v) continue;
        m_selectedCount += int(v) - int(f);
        f = v;
        changed = true;
        if (m_recording) toggles.m_bits[std::size_t(r / 64) - toggles.m_firstWord] |= std::uint64_t(1) << (r % 64);
    }
    if (!changed) return;
    if (m_recording) Record(std::move(toggles));
    // The range as asked: one notification however scattered the changes.
    NotifyHighlight(first, last);
}

std::u16string_view CKeywordListModel::PhraseRowText(std::u16string_view phrase) {
    // A phrase of exactly 256 units stays whole; one of 257 or more is cut to its first 255.
    return phrase.size() > kRowTextWhole ? phrase.substr(0, kRowTextShown) : phrase;
}

std::u16string_view CKeywordListModel::GetPhraseRowText(int row) const {
    if (row < 0 || std::size_t(row) >= m_arKeywords.size()) return {};
    return PhraseRowText(m_arKeywords[std::size_t(row)]);
}

// Column 0 shows the one-based row number, with its ASCII digits widened into the CString; column
// 1 shows the clipped phrase; any other column is empty.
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
    // out is not cleared first, so the result counts entries it held before the call as well.
    const std::size_t n = std::min(m_highlight.size(), m_arKeywords.size());
    if (m_selectedCount > 0) {
        for (std::size_t r = 0; r < n; ++r)
            if (m_highlight[r]) out.emplace_back(m_arKeywords[r]);
    }
    return int(out.size());
}

void CKeywordListModel::NotifyRowsChanged() { NotifyRows(); }

// ---- Notifications ---------------------------------------------------------

void CKeywordListModel::Changed() {
    // The change count rises even while a pass owns the list, but the observer is called only when
    // no pass does; SetOwnedByPass calls it once when the list is handed back.
    m_changeCount.fetch_add(1, std::memory_order_acq_rel);
    if (!IsOwnedByPass() && m_changeObserver) m_changeObserver();
}

void CKeywordListModel::NotifyItemCount() {
    if (IsOwnedByPass()) {
        m_pendingCount = true;
    } else if (m_listener) {
        m_listener->OnItemCountChanged(GetItemCount());
    }
    Changed();
}

void CKeywordListModel::NotifyRows() {
    if (IsOwnedByPass()) {
        m_pendingRows = true;
    } else if (m_listener) {
        m_listener->OnRowsChanged();
    }
    Changed();
}

void CKeywordListModel::NotifyHighlight(int first, int last) {
    if (IsOwnedByPass()) {
        // While a pass owns the list, the pending range widens to cover every reported range; -1
        // means nothing is pending.
        m_pendingFirst = m_pendingFirst < 0 ? first : std::min(m_pendingFirst, first);
        m_pendingLast = std::max(m_pendingLast, last);
    } else if (m_listener) {
        m_listener->OnHighlightChanged(first, last);
    }
    Changed();
}

void CKeywordListModel::SetOwnedByPass(bool owned) {
    // On taking, the listener is told before the flag is set, so it may still read the list; on
    // handing back, it is told after the flag is cleared.
    if (owned == IsOwnedByPass()) return;
    if (owned) {
        if (m_listener) m_listener->OnOwnedByPass(true);
        m_ownedByPass.store(true, std::memory_order_release);
        return;
    }
    m_ownedByPass.store(false, std::memory_order_release);
    if (m_listener) m_listener->OnOwnedByPass(false);
    // The pass is over: deliver, on this (the GUI) thread, what it changed.
    const bool count = std::exchange(m_pendingCount, false);
    const bool rows = std::exchange(m_pendingRows, false);
    const int first = std::exchange(m_pendingFirst, -1);
    const int last = std::exchange(m_pendingLast, -1);
    const std::optional<std::pair<int, bool>> sorted = std::exchange(m_pendingSort, std::nullopt);
    if (m_listener) {
        if (count) m_listener->OnItemCountChanged(GetItemCount());
        if (rows) m_listener->OnRowsChanged();
        if (first >= 0 && first < GetItemCount())
            m_listener->OnHighlightChanged(first, std::min(last, GetItemCount() - 1));
        if (sorted) m_listener->OnRowsSorted(sorted->first, sorted->second);
    }
    if ((count || rows || first >= 0) && m_changeObserver) m_changeObserver();
}

void CKeywordListModel::NotifyRowsSorted(int column, bool ascending) {
    if (IsOwnedByPass()) {
        m_pendingSort = {column, ascending};
    } else if (m_listener) {
        m_listener->OnRowsSorted(column, ascending);
    }
}

// ---- Sorting ---------------------------------------------------------------

int SortPhrases(CStringArray& arr, bool ascending, bool caseSensitive) {
    // The last argument of SortPhraseArray asks whether to fold case, so it gets the negation of
    // caseSensitive.
    SortPhraseArray(arr, !caseSensitive, ascending, false);
    return int(arr.size());
}

int SortListPhrases(CKeywordListModel& list, bool ascending, bool caseSensitive) {
    // With fewer than two rows nothing is reordered, recorded or reported.
    if (list.PhraseCount() >= 2)
        list.ReorderRows(SortPhraseOrder(list.Phrases(), !caseSensitive, ascending, false).m_order);
    return int(list.PhraseCount());
}

int SortWordCountKey(std::u16string_view phrase) { return CountBlankSeparatedWords(phrase); }

// Counting sort: start[k+1] first counts key k, and the prefix sum then turns start[k] into the
// first slot for key k. Descending maps k to 256-k, so larger counts come first and ties stay
// stable. Example: keys [2,0,2,1] give start [0,1,2,4] and order [1,3,0,2].
std::vector<std::uint32_t> WordCountOrder(CPhraseView arr, bool ascending) {
    // Keys lie in 0..256, so one counting pass orders the array in linear
    // time, and equal keys keep their order.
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
    std::vector<std::uint32_t> order(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) order[start[keys[i]]++] = std::uint32_t(i);
    return order;
}

int SortPhrasesByWordCount(CStringArray& arr, bool ascending) {
    // false applies the order forward: new position i takes old position order[i].
    ApplyRowOrder(arr, WordCountOrder(arr, ascending), false);
    return int(arr.size());
}

int SortListByWordCount(CKeywordListModel& list, bool ascending) {
    if (list.PhraseCount() >= 2) list.ReorderRows(WordCountOrder(list.Phrases(), ascending));
    return int(list.PhraseCount());
}
