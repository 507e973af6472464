#pragma once
// Sorting phrases by text, shared by the sort commands and duplicate removal.
#include "StringTypes.h"

#include <cstddef>

// Orders `arr` by code units compared as unsigned numbers (after folding A-Z
// to a-z when `fold`), a prefix first; phrases that compare equal may end in
// any order. With `keepLastOfEqual` (ascending only) each run of equal
// neighbours is cut down to its last phrase, as if every phrase equal to its
// successor had been removed from the end backwards.
void SortPhraseArray(CStringArray& arr, bool fold, bool ascending, bool keepLastOfEqual);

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
