#include "KeywordListModel.h"

#include "CharClass.h"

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

namespace {

// Sorting keeps, per phrase, 12 code units from some offset packed
// big-endian into three 64-bit words, so most comparisons are integer
// compares on contiguous memory instead of a walk through two strings on the
// heap.
constexpr std::size_t kKeyWords = 3;
constexpr std::size_t kKeyUnits = kKeyWords * 4;

struct SortItem {
    std::uint64_t key[kKeyWords];
    std::uint32_t index;
    std::uint32_t length;
};

struct KeyLess {
    bool operator()(const SortItem& a, const SortItem& b) const {
        if (a.key[0] != b.key[0]) return a.key[0] < b.key[0];
        if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
        return a.key[2] < b.key[2];
    }
};

bool KeyEqual(const SortItem& a, const SortItem& b) {
    return a.key[0] == b.key[0] && a.key[1] == b.key[1] && a.key[2] == b.key[2];
}
// Ranges this small are finished by comparing the phrases themselves.
constexpr std::size_t kSmallRange = 24;
constexpr std::size_t kPrefetchAhead = 8;

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

template <bool Fold>
char16_t SortUnit(char16_t c) {
    if constexpr (Fold) return FoldAZ(c);
    return c;
}

// Units past the end count as 0; phrases that then tie are told apart by length.
template <bool Fold>
void LoadKey(SortItem& item, const CString& s, std::size_t offset) {
    const std::size_t n = s.size();
    const char16_t* p = s.data();
    if (offset + kKeyUnits <= n) {
        p += offset;
        for (std::size_t w = 0; w < kKeyWords; ++w, p += 4)
            item.key[w] = (std::uint64_t(SortUnit<Fold>(p[0])) << 48) | (std::uint64_t(SortUnit<Fold>(p[1])) << 32) |
                          (std::uint64_t(SortUnit<Fold>(p[2])) << 16) | std::uint64_t(SortUnit<Fold>(p[3]));
        return;
    }
    for (std::size_t w = 0; w < kKeyWords; ++w) {
        std::uint64_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t i = offset + w * 4 + k;
            word = (word << 16) | (i < n ? SortUnit<Fold>(p[i]) : 0u);
        }
        item.key[w] = word;
    }
}

template <bool Fold>
int CompareFrom(const CString& a, const CString& b, std::size_t offset) {
    const std::size_t na = a.size(), nb = b.size();
    const std::size_t n = na < nb ? na : nb;
    for (std::size_t i = offset; i < n; ++i) {
        const char16_t x = SortUnit<Fold>(a[i]);
        const char16_t y = SortUnit<Fold>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Sorts the phrases' indices ascending: by key, then ranges of equal keys by
// the next units, until every range is ordered. The result orders the
// phrases exactly as a comparison of whole phrases would; phrases that
// compare equal may end in any order.
template <bool Fold>
void SortItemsAscending(const CStringArray& arr, std::vector<SortItem>& items) {
    struct Range {
        std::size_t begin, end, offset;
    };
    std::vector<Range> pending{{0, items.size(), 0}};
    while (!pending.empty()) {
        const Range r = pending.back();
        pending.pop_back();
        SortItem* const first = items.data() + r.begin;
        SortItem* const last = items.data() + r.end;
        if (r.end - r.begin <= kSmallRange) {
            const std::size_t offset = r.offset;
            std::sort(first, last, [&arr, offset](const SortItem& a, const SortItem& b) {
                return CompareFrom<Fold>(arr[a.index], arr[b.index], offset) < 0;
            });
            continue;
        }
        if (r.offset > 0) {
            // The phrases are now visited in key order, scattered over the
            // heap: ask for them a few items ahead.
            const std::size_t count = r.end - r.begin;
            for (std::size_t i = 0; i < count; ++i) {
                if (i + kPrefetchAhead < count) Prefetch(arr[first[i + kPrefetchAhead].index].data() + r.offset);
                if (i + 2 * kPrefetchAhead < count) Prefetch(&arr[first[i + 2 * kPrefetchAhead].index]);
                LoadKey<Fold>(first[i], arr[first[i].index], r.offset);
            }
        }
        std::sort(first, last, KeyLess{});

        // Within a run of equal keys, phrases that end inside the key are
        // prefixes of the longer ones: shorter first. The longer ones go on
        // with the next units.
        const std::size_t ends = r.offset + kKeyUnits;
        for (SortItem* run = first; run != last;) {
            SortItem* runEnd = run + 1;
            while (runEnd != last && KeyEqual(*runEnd, *run)) ++runEnd;
            if (runEnd - run > 1) {
                SortItem* longer = std::partition(run, runEnd, [ends](const SortItem& it) { return it.length <= ends; });
                std::sort(run, longer, [](const SortItem& a, const SortItem& b) { return a.length < b.length; });
                if (runEnd - longer > 1)
                    pending.push_back({std::size_t(longer - items.data()), std::size_t(runEnd - items.data()), ends});
            }
            run = runEnd;
        }
    }
}

template <bool Fold>
void SortByText(CStringArray& arr, bool ascending) {
    const std::size_t n = arr.size();
    std::vector<SortItem> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 4 * kPrefetchAhead < n) Prefetch(arr[i + 4 * kPrefetchAhead].data());
        items[i].index = std::uint32_t(i);
        items[i].length = std::uint32_t(std::min<std::size_t>(arr[i].size(), UINT32_MAX));
        LoadKey<Fold>(items[i], arr[i], 0);
    }
    SortItemsAscending<Fold>(arr, items);
    // Descending is the ascending order read backwards.
    CStringArray sorted;
    sorted.reserve(n);
    if (!ascending) std::reverse(items.begin(), items.end());
    for (std::size_t j = 0; j < n; ++j) {
        if (j + 2 * kPrefetchAhead < n) Prefetch(&arr[items[j + 2 * kPrefetchAhead].index]);
        sorted.push_back(std::move(arr[items[j].index]));
    }
    arr.swap(sorted);
}

} // namespace

int SortPhrases(CStringArray& arr, bool ascending, bool caseSensitive) {
    if (arr.size() < 2) return int(arr.size());
    if (arr.size() > UINT32_MAX) {
        // Beyond what the index fields hold: sort the phrases themselves.
        const auto less = [caseSensitive](const CString& a, const CString& b) {
            return caseSensitive ? a < b : CompareFoldedAZ(a, b) < 0;
        };
        if (ascending)
            std::sort(arr.begin(), arr.end(), less);
        else
            std::sort(arr.begin(), arr.end(), [&less](const CString& a, const CString& b) { return less(b, a); });
        return int(arr.size());
    }
    if (caseSensitive)
        SortByText<false>(arr, ascending);
    else
        SortByText<true>(arr, ascending);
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
        if (i + 4 * kPrefetchAhead < arr.size()) Prefetch(arr[i + 4 * kPrefetchAhead].data());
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
