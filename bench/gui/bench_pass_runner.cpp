// What a user feels during "Duplicate Entries" on a big list: run on the GUI
// thread the window is frozen for the whole pass; run as a pass on a worker
// thread the event loop keeps turning. Both in the same run, on 1M and 7M
// generated phrases: the pass's wall time and the longest pause between two
// turns of a 5 ms GUI timer (the window's longest freeze).
#include "GuiPauseWatch.h"
#include "KeywordGenerator.h"
#include "commands/PassRunner.h"
#include "common/ProgressDlg.h"
#include "core/operations/DeleteOperations.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const CStringArray& Phrases(std::size_t n) {
    static CStringArray million = GenerateKeywordList(1'000'000);
    static CStringArray seven;
    if (n <= million.size()) return million;
    if (seven.empty()) seven = GenerateKeywordList(7'000'000);
    return seven;
}

// Range 0: rows; range 1: 1 = off the GUI thread.
void BM_DuplicateRemovalGuiPause(benchmark::State& state) {
    const CStringArray& phrases = Phrases(std::size_t(state.range(0)));
    const bool offThread = state.range(1) != 0;
    double longestGapMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CKeywordListModel list;
        list.FillUnrecorded(phrases);
        list.RefreshItemCount();
        CProgressDlg progress;
        CommandContext ctx{{&list}, 0, nullptr, progress};
        ctx.passesOffThread = offThread;
        CGuiPauseWatch watch;
        state.ResumeTiming();
        watch.Start();
        // On the GUI thread as the command ran before: no progress, no events.
        RunPass(ctx, {&list}, [&](IProgress& p) {
            benchmark::DoNotOptimize(RunDeleteDuplicates(list, offThread ? &p : nullptr).after);
        });
        // The freeze of a pass on the GUI thread ends with the pass.
        const double gap = watch.Stop();
        state.PauseTiming();
        longestGapMs = std::max(longestGapMs, gap);
        list = CKeywordListModel();
        state.ResumeTiming();
    }
    state.counters["longest_gui_pause_ms"] = longestGapMs;
}
BENCHMARK(BM_DuplicateRemovalGuiPause)
    ->ArgsProduct({{1'000'000, 7'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

} // namespace
