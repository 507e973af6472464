#pragma once
// Sorting phrases by text, shared by the sort commands and duplicate removal.
//
// The order is total: phrases by code units (after folding A-Z to a-z when
// asked), a prefix first, and phrases that compare equal by their position,
// so the result is the same however many threads did the work.
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The result of sorting: new position i takes old position m_order[i].
struct CPhraseOrder {
    std::vector<std::uint32_t> m_order;
    // With keepLastOfEqual: by new position, 1 for each phrase equal to the
    // one after it (those are the duplicates to drop).
    std::vector<std::uint8_t> m_drop;
    std::size_t m_dropCount = 0;
    // The sort was stopped before it finished: m_order is empty.
    bool m_cancelled = false;
};

// Called between the stages of a long sort with the position reached
// (0-100 over the sort's own share); true stops the sort.
using SortStep = std::function<bool(int pos)>;

// Orders `arr` ascending or descending (descending is the ascending order
// read backwards). With `keepLastOfEqual` (ascending only), marks each run
// of equal neighbours but its last phrase in m_drop, as if every phrase
// equal to its successor had been removed from the end backwards. Uses up
// to MaxSortThreads() threads. At most UINT32_MAX phrases.
CPhraseOrder SortPhraseOrder(CPhraseView arr, bool fold, bool ascending, bool keepLastOfEqual,
                             const SortStep& step = {});

// Sorts `arr` in place as SortPhraseOrder orders it, dropping the marked
// duplicates with `keepLastOfEqual`.
void SortPhraseArray(CStringArray& arr, bool fold, bool ascending, bool keepLastOfEqual);

// Threads a sort may use (default: the processor's, at most 2). Benchmarks
// set 1 to measure the single-threaded sort.
int MaxSortThreads();
void SetMaxSortThreads(int threads);

// Moves v[order[i]] to position i (inverse: v[i] to position order[i]),
// using a scratch array; with `parallel`, on two threads for long arrays.
template <class T>
void ApplyRowOrder(std::vector<T>& v, const std::vector<std::uint32_t>& order, bool inverse);

// Asks the processor to fetch memory that a pass over scattered phrases will
// read soon.
inline void PrefetchForRead(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}
inline constexpr std::size_t kSortPrefetchAhead = 8;

// Runs a(0, mid) and b(mid, n) over [0, n), on two threads when n is large
// and two threads are allowed, else one after the other.
void SplitInTwo(std::size_t n, const std::function<void(std::size_t, std::size_t)>& part);

template <class T>
void ApplyRowOrder(std::vector<T>& v, const std::vector<std::uint32_t>& order, bool inverse) {
    const std::size_t n = order.size();
    std::vector<T> out(n);
    SplitInTwo(n, [&](std::size_t begin, std::size_t end) {
        if (inverse) {
            for (std::size_t i = begin; i < end; ++i) out[order[i]] = std::move(v[i]);
        } else {
            for (std::size_t i = begin; i < end; ++i) {
                if (i + kSortPrefetchAhead < end) PrefetchForRead(&v[order[i + kSortPrefetchAhead]]);
                out[i] = std::move(v[order[i]]);
            }
        }
    });
    v.swap(out);
}
