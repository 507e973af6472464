#include "PhraseSort.h"

#include "CharClass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
constexpr std::size_t kPrefetchAhead = kSortPrefetchAhead;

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
// With `sameAsNext`, also marks (by final position) every phrase that equals
// the one after it; the sort learns that on its way at no extra cost.
template <bool Fold>
void SortItemsAscending(const CStringArray& arr, std::vector<SortItem>& items, std::vector<std::uint8_t>* sameAsNext) {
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
            // All phrases of a range share their first `offset` units.
            if (sameAsNext)
                for (SortItem* it = first; it + 1 < last; ++it)
                    if (CompareFrom<Fold>(arr[it->index], arr[(it + 1)->index], offset) == 0)
                        (*sameAsNext)[std::size_t(it - items.data())] = 1;
            continue;
        }
        if (r.offset > 0) {
            // The phrases are now visited in key order, scattered over the
            // heap: ask for them a few items ahead.
            const std::size_t count = r.end - r.begin;
            for (std::size_t i = 0; i < count; ++i) {
                if (i + kPrefetchAhead < count) PrefetchForRead(arr[first[i + kPrefetchAhead].index].data() + r.offset);
                if (i + 2 * kPrefetchAhead < count) PrefetchForRead(&arr[first[i + 2 * kPrefetchAhead].index]);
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
                // Among these, neighbours of equal length are equal phrases.
                if (sameAsNext)
                    for (SortItem* it = run; it + 1 < longer; ++it)
                        if (it->length == (it + 1)->length) (*sameAsNext)[std::size_t(it - items.data())] = 1;
                if (runEnd - longer > 1)
                    pending.push_back({std::size_t(longer - items.data()), std::size_t(runEnd - items.data()), ends});
            }
            run = runEnd;
        }
    }
}

template <bool Fold>
void SortByText(CStringArray& arr, bool ascending, bool keepLastOfEqual) {
    const std::size_t n = arr.size();
    std::vector<SortItem> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 4 * kPrefetchAhead < n) PrefetchForRead(arr[i + 4 * kPrefetchAhead].data());
        items[i].index = std::uint32_t(i);
        items[i].length = std::uint32_t(std::min<std::size_t>(arr[i].size(), UINT32_MAX));
        LoadKey<Fold>(items[i], arr[i], 0);
    }
    std::vector<std::uint8_t> sameAsNext;
    if (keepLastOfEqual) sameAsNext.assign(n, 0);
    SortItemsAscending<Fold>(arr, items, keepLastOfEqual ? &sameAsNext : nullptr);
    // Descending is the ascending order read backwards.
    if (!ascending) std::reverse(items.begin(), items.end());
    CStringArray sorted;
    sorted.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        if (j + 2 * kPrefetchAhead < n) PrefetchForRead(&arr[items[j + 2 * kPrefetchAhead].index]);
        if (!keepLastOfEqual || !sameAsNext[j]) sorted.push_back(std::move(arr[items[j].index]));
    }
    arr.swap(sorted);
}

// Beyond what the index fields hold: sort the phrases themselves.
void SortLargeArray(CStringArray& arr, bool fold, bool ascending, bool keepLastOfEqual) {
    const auto compare = [fold](const CString& a, const CString& b) {
        return fold ? CompareFoldedAZ(a, b) : a.compare(b);
    };
    if (ascending)
        std::sort(arr.begin(), arr.end(), [&](const CString& a, const CString& b) { return compare(a, b) < 0; });
    else
        std::sort(arr.begin(), arr.end(), [&](const CString& a, const CString& b) { return compare(a, b) > 0; });
    if (!keepLastOfEqual) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (i + 1 < arr.size() && compare(arr[i], arr[i + 1]) == 0) continue;
        if (out != i) arr[out] = std::move(arr[i]);
        ++out;
    }
    arr.resize(out);
}

} // namespace

void SortPhraseArray(CStringArray& arr, bool fold, bool ascending, bool keepLastOfEqual) {
    if (!ascending) keepLastOfEqual = false;
    if (arr.size() < 2) return;
    if (arr.size() > UINT32_MAX) {
        SortLargeArray(arr, fold, ascending, keepLastOfEqual);
        return;
    }
    if (fold)
        SortByText<true>(arr, ascending, keepLastOfEqual);
    else
        SortByText<false>(arr, ascending, keepLastOfEqual);
}
