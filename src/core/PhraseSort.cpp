#include "PhraseSort.h"

#include "CharClass.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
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
// Below this many phrases a second thread costs more than it saves.
constexpr std::size_t kParallelMin = 1 << 16;
// How many ranges a sorting thread finishes between two looks at the stop flag.
constexpr std::size_t kRangesPerPoll = 4096;

std::atomic<int> g_maxSortThreads{0};

template <bool Fold>
char16_t SortUnit(char16_t c) {
    if constexpr (Fold) return FoldAZ(c);
    return c;
}

// Units past the end count as 0; phrases that then tie are told apart by length.
template <bool Fold>
void LoadKey(SortItem& item, std::u16string_view s, std::size_t offset) {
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
int CompareFrom(std::u16string_view a, std::u16string_view b, std::size_t offset) {
    const std::size_t na = a.size(), nb = b.size();
    const std::size_t n = na < nb ? na : nb;
    for (std::size_t i = offset; i < n; ++i) {
        const char16_t x = SortUnit<Fold>(a[i]);
        const char16_t y = SortUnit<Fold>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Sorts the items [first, last) ascending: by key, then ranges of equal keys
// by the next units, until every range is ordered; phrases that compare
// equal by their index. The result orders the phrases exactly as a
// comparison of whole phrases would.
// With `sameAsNext` (aligned with `first`), also marks every phrase that
// equals the one after it; the sort learns that on its way at no extra cost.
// Every kRangesPerPoll ranges it calls poll() (when given) and gives up once
// `stop` is set.
template <bool Fold>
void SortItemsAscending(CPhraseView arr, SortItem* items, SortItem* itemsEnd, std::uint8_t* sameAsNext,
                        std::atomic<bool>& stop, const std::function<void()>& poll) {
    struct Range {
        std::size_t begin, end, offset;
    };
    std::vector<Range> pending{{0, std::size_t(itemsEnd - items), 0}};
    std::size_t ranges = 0;
    while (!pending.empty()) {
        if (++ranges % kRangesPerPoll == 0) {
            if (poll) poll();
            if (stop.load(std::memory_order_relaxed)) return;
        }
        const Range r = pending.back();
        pending.pop_back();
        SortItem* const first = items + r.begin;
        SortItem* const last = items + r.end;
        if (r.end - r.begin <= kSmallRange) {
            const std::size_t offset = r.offset;
            std::sort(first, last, [&arr, offset](const SortItem& a, const SortItem& b) {
                const int c = CompareFrom<Fold>(arr[a.index], arr[b.index], offset);
                return c < 0 || (c == 0 && a.index < b.index);
            });
            // All phrases of a range share their first `offset` units.
            if (sameAsNext)
                for (SortItem* it = first; it + 1 < last; ++it)
                    if (CompareFrom<Fold>(arr[it->index], arr[(it + 1)->index], offset) == 0)
                        sameAsNext[std::size_t(it - items)] = 1;
            continue;
        }
        if (r.offset > 0) {
            // The phrases are now visited in key order, scattered over the
            // heap: ask for them a few items ahead.
            const std::size_t count = r.end - r.begin;
            for (std::size_t i = 0; i < count; ++i) {
                if (i + kPrefetchAhead < count) PrefetchForRead(arr[first[i + kPrefetchAhead].index].data() + r.offset);
                if (i + 2 * kPrefetchAhead < count) PrefetchForRead(arr.RowAddress(first[i + 2 * kPrefetchAhead].index));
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
                std::sort(run, longer, [](const SortItem& a, const SortItem& b) {
                    return a.length < b.length || (a.length == b.length && a.index < b.index);
                });
                // Among these, neighbours of equal length are equal phrases.
                if (sameAsNext)
                    for (SortItem* it = run; it + 1 < longer; ++it)
                        if (it->length == (it + 1)->length) sameAsNext[std::size_t(it - items)] = 1;
                if (runEnd - longer > 1)
                    pending.push_back({std::size_t(longer - items), std::size_t(runEnd - items), ends});
            }
            run = runEnd;
        }
    }
}

// True when the phrase of `item` (its key still the one at offset 0) sorts
// before `pivot`, whose key at offset 0 is `pivotKey`.
template <bool Fold>
bool SortsBefore(CPhraseView arr, const SortItem& item, const SortItem& pivotKey, std::u16string_view pivot) {
    if (!KeyEqual(item, pivotKey)) return KeyLess{}(item, pivotKey);
    return CompareFrom<Fold>(arr[item.index], pivot, kKeyUnits) < 0;
}

// Splits the items into those before a middle phrase and the rest, so that
// the two parts can be sorted on their own threads and simply follow each
// other. Phrases equal to the middle one all go to the second part, so runs
// of equal phrases never straddle the cut. Returns the cut.
template <bool Fold>
std::size_t PartitionAtMiddlePhrase(CPhraseView arr, std::vector<SortItem>& items) {
    const std::size_t n = items.size();
    // The middle of an evenly spread sample stands in for the median.
    constexpr std::size_t kSample = 257;
    std::vector<std::uint32_t> sample;
    for (std::size_t k = 0; k < kSample; ++k) sample.push_back(items[k * (n - 1) / (kSample - 1)].index);
    std::sort(sample.begin(), sample.end(), [&arr](std::uint32_t a, std::uint32_t b) {
        const int c = CompareFrom<Fold>(arr[a], arr[b], 0);
        return c < 0 || (c == 0 && a < b);
    });
    const std::u16string_view pivot = arr[sample[kSample / 2]];
    SortItem pivotKey{};
    LoadKey<Fold>(pivotKey, pivot, 0);

    const auto before = [&](const SortItem& it) { return SortsBefore<Fold>(arr, it, pivotKey, pivot); };
    std::size_t cuts[2] = {0, 0};
    const std::size_t mid = n / 2;
    SplitInTwo(n, [&](std::size_t begin, std::size_t end) {
        SortItem* cut = std::partition(items.data() + begin, items.data() + end, before);
        cuts[begin == 0 ? 0 : 1] = std::size_t(cut - items.data());
    });
    // [before | rest][before | rest] -> [before before | rest rest]
    std::rotate(items.begin() + std::ptrdiff_t(cuts[0]), items.begin() + std::ptrdiff_t(mid),
                items.begin() + std::ptrdiff_t(cuts[1]));
    return cuts[0] + (cuts[1] - mid);
}

template <bool Fold>
CPhraseOrder SortByText(CPhraseView arr, bool ascending, bool keepLastOfEqual, const SortStep& step) {
    const std::size_t n = arr.size();
    CPhraseOrder result;
    std::vector<SortItem> items(n);
    SplitInTwo(n, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (i + 4 * kPrefetchAhead < end) PrefetchForRead(arr[i + 4 * kPrefetchAhead].data());
            items[i].index = std::uint32_t(i);
            items[i].length = std::uint32_t(std::min<std::size_t>(arr[i].size(), UINT32_MAX));
            LoadKey<Fold>(items[i], arr[i], 0);
        }
    });
    std::atomic<bool> stop{false};
    const auto cancelled = [&](int pos) {
        if (step && step(pos)) stop = true;
        return stop.load();
    };
    if (cancelled(10)) {
        result.m_cancelled = true;
        return result;
    }

    std::vector<std::uint8_t> sameAsNext;
    if (keepLastOfEqual) sameAsNext.assign(n, 0);
    std::uint8_t* marks = keepLastOfEqual ? sameAsNext.data() : nullptr;
    const std::function<void()> poll = [&] { cancelled(20); };
    if (n >= kParallelMin && MaxSortThreads() > 1) {
        const std::size_t cut = PartitionAtMiddlePhrase<Fold>(arr, items);
        if (cancelled(20)) {
            result.m_cancelled = true;
            return result;
        }
        SortItem* const base = items.data();
        std::thread helper([&] { SortItemsAscending<Fold>(arr, base, base + cut, marks, stop, {}); });
        SortItemsAscending<Fold>(arr, base + cut, base + n, marks ? marks + cut : nullptr, stop, poll);
        helper.join();
    } else {
        SortItemsAscending<Fold>(arr, items.data(), items.data() + n, marks, stop, poll);
    }
    if (cancelled(80)) {
        result.m_cancelled = true;
        return result;
    }

    result.m_order.resize(n);
    SplitInTwo(n, [&](std::size_t begin, std::size_t end) {
        // Descending is the ascending order read backwards.
        for (std::size_t j = begin; j < end; ++j) result.m_order[j] = items[ascending ? j : n - 1 - j].index;
    });
    if (keepLastOfEqual && ascending) {
        result.m_dropCount = std::size_t(std::count(sameAsNext.begin(), sameAsNext.end(), std::uint8_t(1)));
        result.m_drop = std::move(sameAsNext);
    }
    return result;
}

// Beyond what the index fields hold: sort the phrases themselves.
void SortLargeArray(CStringArray& arr, bool fold, bool ascending, bool keepLastOfEqual) {
    const auto compare = [fold](const CString& a, const CString& b) {
        return fold ? CompareFoldedAZ(a, b) : a.compare(b);
    };
    if (ascending)
        std::stable_sort(arr.begin(), arr.end(), [&](const CString& a, const CString& b) { return compare(a, b) < 0; });
    else
        std::stable_sort(arr.begin(), arr.end(), [&](const CString& a, const CString& b) { return compare(a, b) > 0; });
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

int MaxSortThreads() {
    const int set = g_maxSortThreads.load();
    if (set > 0) return set;
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

void SetMaxSortThreads(int threads) { g_maxSortThreads = threads; }

void SplitInTwo(std::size_t n, const std::function<void(std::size_t, std::size_t)>& part) {
    const std::size_t mid = n / 2;
    if (n < kParallelMin || MaxSortThreads() < 2) {
        part(0, mid);
        part(mid, n);
        return;
    }
    std::thread helper([&] { part(mid, n); });
    part(0, mid);
    helper.join();
}

CPhraseOrder SortPhraseOrder(CPhraseView arr, bool fold, bool ascending, bool keepLastOfEqual,
                             const SortStep& step) {
    if (!ascending) keepLastOfEqual = false;
    if (arr.size() < 2) {
        CPhraseOrder result;
        for (std::size_t i = 0; i < arr.size(); ++i) result.m_order.push_back(std::uint32_t(i));
        if (keepLastOfEqual) result.m_drop.assign(arr.size(), 0);
        return result;
    }
    return fold ? SortByText<true>(arr, ascending, keepLastOfEqual, step)
                : SortByText<false>(arr, ascending, keepLastOfEqual, step);
}

void SortPhraseArray(CStringArray& arr, bool fold, bool ascending, bool keepLastOfEqual) {
    if (!ascending) keepLastOfEqual = false;
    if (arr.size() < 2) return;
    if (arr.size() > UINT32_MAX) {
        SortLargeArray(arr, fold, ascending, keepLastOfEqual);
        return;
    }
    CPhraseOrder order = SortPhraseOrder(arr, fold, ascending, keepLastOfEqual);
    ApplyRowOrder(arr, order.m_order, false);
    if (order.m_dropCount == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < arr.size(); ++r)
        if (!order.m_drop[r]) {
            if (w != r) arr[w] = std::move(arr[r]);
            ++w;
        }
    arr.resize(w);
}
