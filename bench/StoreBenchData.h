#pragma once
// The lists the storage benchmarks save and restore: realistic phrases with
// every other row highlighted, made once per size.
#include "KeywordGenerator.h"

#include <cstdint>
#include <map>
#include <vector>

struct StoreBenchList {
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
};

inline const StoreBenchList& BenchStoredList(std::size_t count) {
    static std::map<std::size_t, StoreBenchList> lists;
    StoreBenchList& list = lists[count];
    if (list.phrases.empty()) {
        list.phrases = GenerateKeywordList(count);
        list.flags.resize(count);
        for (std::size_t r = 0; r < count; r += 2) list.flags[r] = 1;
    }
    return list;
}
