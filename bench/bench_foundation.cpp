// Split, join, both sorts and case conversion on 1M phrases.
#include "BenchProgress.h"
#include "CaseConversion.h"
#include "KeywordGenerator.h"
#include "KeywordListModel.h"
#include "TextUtils.h"

#include <benchmark/benchmark.h>

namespace {

const CStringArray& List1M() {
    static const CStringArray list = GenerateKeywordList(1'000'000);
    return list;
}

template <class Progress>
void BM_Split(benchmark::State& state) {
    const CString text = JoinLines(List1M());
    // The entries of the previous run are freed outside the timed part.
    CStringArray out;
    for (auto _ : state) {
        state.PauseTiming();
        CStringArray().swap(out);
        state.ResumeTiming();
        Progress progress;
        benchmark::DoNotOptimize(SplitTextToArray(text, out, kEntryDelimiters, progress));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}
BENCHMARK(BM_Split<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_Join(benchmark::State& state) {
    const CStringArray& list = List1M(); // made before the timed part
    for (auto _ : state) {
        Progress progress;
        CString text;
        benchmark::DoNotOptimize(JoinArrayToText(list, text, u"\r\n", progress));
    }
}
BENCHMARK(BM_Join<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Join<CCountingProgress>)->Unit(benchmark::kMillisecond);

void BM_SortPhrases(benchmark::State& state) {
    const bool caseSensitive = state.range(0) != 0;
    // The copy is made and freed outside the timed part.
    CStringArray copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = List1M();
        state.ResumeTiming();
        SortPhrases(copy, true, caseSensitive);
    }
}
BENCHMARK(BM_SortPhrases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortPhrasesByWordCount(benchmark::State& state) {
    // The copy is made and freed outside the timed part.
    CStringArray copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = List1M();
        state.ResumeTiming();
        SortPhrasesByWordCount(copy, true);
    }
}
BENCHMARK(BM_SortPhrasesByWordCount)->Unit(benchmark::kMillisecond);

// Mode 0 lower, 1 upper, 2 first letters upper.
template <class Progress>
void BM_ChangeCase(benchmark::State& state) {
    const int mode = int(state.range(0));
    // The copy is made and freed outside the timed part.
    CStringArray copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = List1M();
        state.ResumeTiming();
        Progress progress;
        benchmark::DoNotOptimize(ChangeCase(copy, mode, progress));
    }
}
BENCHMARK(BM_ChangeCase<CQuietProgress>)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeCase<CCountingProgress>)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same phrases with every letter a-z moved to Cyrillic, so that each
// character goes through the Unicode tables; compare with BM_ChangeCase.
const CStringArray& ListCyrillic1M() {
    static const CStringArray list = [] {
        CStringArray out = List1M();
        for (CString& s : out)
            for (char16_t& c : s)
                if (c >= u'a' && c <= u'z') c = char16_t(0x0430 + (c - u'a'));
        return out;
    }();
    return list;
}

void BM_ChangeCaseCyrillic(benchmark::State& state) {
    const int mode = int(state.range(0));
    CStringArray copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = ListCyrillic1M();
        state.ResumeTiming();
        CQuietProgress progress;
        benchmark::DoNotOptimize(ChangeCase(copy, mode, progress));
    }
}
BENCHMARK(BM_ChangeCaseCyrillic)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
