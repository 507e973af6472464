// What the progress dialog costs a fast pass: the same 10-million-entry
// transform (copy, fold A-Z, store back) with a quiet progress and with the
// real dialog on screen. The dialog must stay under 10 % extra.
#include "CharClass.h"
#include "KeywordGenerator.h"
#include "Progress.h"
#include "common/ProgressDlg.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t kEntries = 10'000'000;

// One million phrases stand for ten million: entry k of the pass is phrase
// k mod 1M, so the work per entry is realistic without 10M strings in memory.
CStringArray& Phrases() {
    static CStringArray phrases = GenerateKeywordList(1'000'000);
    return phrases;
}

std::size_t TransformPass(IProgress& progress) {
    CStringArray& list = Phrases();
    CProgressSession session(progress, u"Changing Case...");
    std::size_t done = 0;
    for (std::size_t k = 0; k < kEntries; ++k) {
        CString& entry = list[k % list.size()];
        CString copy = entry;
        FoldAZInPlace(copy);
        entry = std::move(copy);
        ++done;
        if (session.Step(ForwardProgressPos(k, kEntries))) break;
    }
    return done;
}

void BM_TransformPass10M_Quiet(benchmark::State& state) {
    Phrases();
    for (auto _ : state) {
        CQuietProgress quiet;
        benchmark::DoNotOptimize(TransformPass(quiet));
    }
}
BENCHMARK(BM_TransformPass10M_Quiet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TransformPass10M_ProgressDlg(benchmark::State& state) {
    Phrases();
    long long pumps = 0;
    for (auto _ : state) {
        CProgressDlg dlg;
        benchmark::DoNotOptimize(TransformPass(dlg));
        pumps = dlg.PumpCount();
    }
    state.counters["event_pumps"] = double(pumps);
}
BENCHMARK(BM_TransformPass10M_ProgressDlg)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
