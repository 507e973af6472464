// Combining lists (1,000 × 1,000 × 10 = 10M phrases) into a phrase store
// against a minimal hand-written nested loop into an array of strings, with
// the bytes each phrase costs (the heap's count for the array; the store's
// own count of records and blocks, as its blocks are mapped from the system
// and a freed store leaves on a thread of its own, which would blur a
// resident-memory figure); and word n-gram counting over 1M phrases for 1, 2
// and 3 words.
#include "BenchProgress.h"
#include "KeywordGenerator.h"
#include "operations/CombineListsOperations.h"
#include "operations/NgramOperations.h"

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Heap bytes in use, allocator overhead included; 0 where unknown.
double HeapBytesInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

// Three parts of single shopping words: 1,000, 1,000 and 10 entries.
const std::vector<CStringArray>& Parts() {
    static const std::vector<CStringArray> parts = [] {
        std::vector<CStringArray> p;
        p.push_back(GenerateKeywordListWithWords(1000, 1, 1));
        p.push_back(GenerateKeywordListWithWords(1000, 1, 2));
        p.push_back(GenerateKeywordListWithWords(10, 1, 3));
        return p;
    }();
    return parts;
}

template <class Phrases>
void Report(benchmark::State& state, const Phrases& result, double heapBytes) {
    std::size_t chars = 0;
    for (std::u16string_view s : result) chars += s.size();
    const double n = double(result.size());
    state.counters["phrases"] = n;
    state.counters["avg_chars"] = result.empty() ? 0.0 : double(chars) / n;
    state.counters["bytes_per_phrase"] = result.empty() ? 0.0 : heapBytes / n;
}

template <class Progress>
void BM_CombineLists10M(benchmark::State& state) {
    std::vector<CombinePart> parts;
    for (const CStringArray& p : Parts()) parts.push_back(MakeCombinePart(p));
    const CombineOptions options; // a blank between the parts
    for (auto _ : state) {
        Progress progress;
        CPhraseStore result;
        CombineParts(parts, options, result, progress);
        state.PauseTiming();
        Report(state, result, double(result.Bytes()));
        { CPhraseStore discard = std::move(result); } // freeing is not the operation's time
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CombineLists10M<CQuietProgress>)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CombineLists10M<CCountingProgress>)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the loop anyone would write first.
void BM_NestedLoopBaseline10M(benchmark::State& state) {
    const std::vector<CStringArray>& p = Parts();
    for (auto _ : state) {
        const double before = HeapBytesInUse();
        CStringArray result;
        for (const CString& a : p[0])
            for (const CString& b : p[1])
                for (const CString& c : p[2]) result.push_back(a + u" " + b + u" " + c);
        state.PauseTiming();
        Report(state, result, HeapBytesInUse() - before);
        { CStringArray discard = std::move(result); }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NestedLoopBaseline10M)->Unit(benchmark::kMillisecond)->Iterations(3);

const CStringArray& Phrases1M() {
    static const CStringArray list = GenerateKeywordList(1'000'000);
    return list;
}

void BM_Ngrams1M(benchmark::State& state) {
    const CStringArray& phrases = Phrases1M();
    std::size_t distinct = 0;
    for (auto _ : state) {
        CQuietProgress quiet;
        CNgramCounts counts;
        CountNgrams(phrases, int(state.range(0)), counts, quiet);
        state.PauseTiming();
        distinct = counts.Size();
        { CNgramCounts discard = std::move(counts); }
        state.ResumeTiming();
    }
    state.counters["phrases"] = double(phrases.size());
    state.counters["distinct"] = double(distinct);
}
BENCHMARK(BM_Ngrams1M)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
