// Misspellings and word recombination over 100k phrases, quiet and with a
// progress object that counts its calls.
#include "BenchProgress.h"
#include "KeywordGenerator.h"
#include "operations/MisspellOperations.h"
#include "operations/RecombineOperations.h"

#include <benchmark/benchmark.h>

namespace {

// Both lists are built once per process on first use, outside every timed loop.
const CStringArray& Phrases100k() {
    static const CStringArray list = GenerateKeywordList(100'000);
    return list;
}

// Every phrase here has three words, which gives the recombination step a fixed input shape.
const CStringArray& ThreeWordPhrases100k() {
    static const CStringArray list = GenerateKeywordListWithWords(100'000, 3);
    return list;
}

// Adds up the 16-bit code units of every phrase in the store.
std::size_t TotalChars(CPhraseView list) {
    std::size_t n = 0;
    for (std::u16string_view s : list) n += s.size();
    return n;
}

template <class Progress>
void BM_Misspell100k(benchmark::State& state) {
    // The source model is filled once per benchmark run, before the loop, and the request points
    // at it for every iteration.
    CKeywordListModel source;
    source.FillUnrecorded(Phrases100k());
    source.RefreshItemCount();
    MisspellRequest request; // all entries, every kind of error
    request.m_pSourceList = &source;
    std::size_t outCount = 0, outChars = 0;
    for (auto _ : state) {
        Progress progress;
        CPhraseStore result = MisspellRun(request, progress);
        // Only the last iteration's counts survive into the counters.
        outCount = result.size();
        state.PauseTiming();
        // Counting characters and freeing the result both happen while paused, so only MisspellRun
        // and the size query are timed.
        outChars = TotalChars(result);
        { CPhraseStore discard = std::move(result); } // freeing is not the operation's time
        state.ResumeTiming();
    }
    state.counters["phrases_in"] = double(source.Phrases().size());
    state.counters["phrases_out"] = double(outCount);
    state.counters["chars_out"] = double(outChars);
}
BENCHMARK(BM_Misspell100k<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Misspell100k<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_Recombine100k(benchmark::State& state) {
    CKeywordListModel source;
    source.FillUnrecorded(ThreeWordPhrases100k());
    source.RefreshItemCount();
    RecombineRequest request; // all entries, the default limit of 5 words
    request.m_pSourceList = &source;
    std::size_t outCount = 0, outChars = 0;
    for (auto _ : state) {
        Progress progress;
        // The third argument is passed as an empty braced value.
        CPhraseStore result = RecombineRun(request, progress, {});
        outCount = result.size();
        state.PauseTiming();
        outChars = TotalChars(result);
        { CPhraseStore discard = std::move(result); }
        state.ResumeTiming();
    }
    state.counters["phrases_in"] = double(source.Phrases().size());
    state.counters["phrases_out"] = double(outCount);
    state.counters["chars_out"] = double(outChars);
}
BENCHMARK(BM_Recombine100k<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recombine100k<CCountingProgress>)->Unit(benchmark::kMillisecond);

} // namespace
