// Negative keyword conflicts: 1M keywords against 100k negatives through the
// word index, and the direct comparison of every pair (the loop anyone would
// write first) on a small list, with the indexed search on the same list.
#include "KeywordGenerator.h"
#include "operations/NegativeConflicts.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Negatives as an account collects them: words from the keywords'
// vocabulary mixed with words the keywords never use (one in three words
// is from the vocabulary), in all three match types, half of them written
// with the leading "-"; and a few single vocabulary words as broad
// negatives ("free", "used"), each of which blocks tens of thousands of
// keywords.
CStringArray GenerateNegatives(std::size_t count, std::uint32_t seed) {
    const CStringArray vocabulary = GenerateKeywordListWithWords(4000, 1, seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<std::size_t> pickVocabulary(0, vocabulary.size() - 1);
    std::uniform_int_distribution<int> pickOther(0, 49999);
    std::uniform_int_distribution<int> wordCount(1, 3);
    CStringArray negatives;
    negatives.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool single = i % 20000 == 0;
        const int words = single ? 1 : 1 + wordCount(rng);
        CString text;
        for (int w = 0; w < words; ++w) {
            if (w > 0) text += u' ';
            if (single || percent(rng) < 33) {
                text += vocabulary[pickVocabulary(rng)];
            } else {
                const std::string other = "zq" + std::to_string(pickOther(rng));
                text += CString(other.begin(), other.end());
            }
        }
        const int type = single ? 0 : percent(rng) % 3;
        if (type == 1) text = u"\"" + text + u"\"";
        if (type == 2) text = u"[" + text + u"]";
        if (percent(rng) < 50) text = u"-" + text;
        negatives.push_back(std::move(text));
    }
    return negatives;
}

void BM_NegativeConflicts(benchmark::State& state) {
    const CStringArray keywords = GenerateKeywordList(std::size_t(state.range(0)));
    const CStringArray negatives = GenerateNegatives(std::size_t(state.range(1)), 11);
    CNegativeConflicts out;
    for (auto _ : state) {
        CQuietProgress quiet;
        FindNegativeConflicts(keywords, negatives, out, quiet);
        benchmark::DoNotOptimize(out.PairCount());
    }
    state.counters["keywords"] = double(keywords.size());
    state.counters["negatives"] = double(negatives.size());
    state.counters["blocked"] = double(out.Size());
    state.counters["pairs"] = double(out.PairCount());
}
BENCHMARK(BM_NegativeConflicts)
    ->Args({1'000'000, 100'000})
    ->Args({2'000, 1'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_NegativeConflictsEveryPairBaseline(benchmark::State& state) {
    const CStringArray keywords = GenerateKeywordList(std::size_t(state.range(0)));
    const CStringArray negatives = GenerateNegatives(std::size_t(state.range(1)), 11);
    std::size_t pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        for (const CString& k : keywords)
            for (const CString& n : negatives) pairs += NegativeBlocksKeyword(n, k) ? 1 : 0;
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_NegativeConflictsEveryPairBaseline)->Args({2'000, 1'000})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
