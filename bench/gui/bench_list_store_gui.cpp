// The kept lists in the real main window, with 1M and 10M phrases in List-A:
//  - the longest pause of the window's thread while a changed list is written
//    in the background (a 1 ms timer watches the event loop), against the
//    same loop with nothing to write, and the time until the list is stored;
//  - the save at exit (the window waits for it);
//  - the restore at start: the time until the window is shown and until the
//    list is back, and the longest pause of the window's thread meanwhile,
//    against creating the window with an empty store.
// Run with --benchmark_filter=Window.
#include "KeywordGenerator.h"
#include "app/ListAutoSave.h"
#include "app/QuilletDlg.h"
#include "store/ListStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

const CStringArray& Phrases(std::size_t count) {
    static std::map<std::size_t, CStringArray> lists;
    CStringArray& list = lists[count];
    if (list.empty()) list = GenerateKeywordList(count);
    return list;
}

struct Watch {
    double longestGapMs = 0;
    double totalMs = 0;
};

// Runs the event loop until `done`, measuring the longest time between two
// turns (seen by a 1 ms timer) and the whole time.
Watch RunLoopUntil(const std::function<bool()>& done) {
    Watch watch;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        watch.longestGapMs = std::max(watch.longestGapMs, double(now - last) / 1e6);
        last = now;
    });
    tick.start();
    while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    watch.totalMs = double(clock.nsecsElapsed()) / 1e6;
    return watch;
}

// A window keeping its lists in a folder of its own, List-A filled.
struct StoreWindow {
    QTemporaryDir data;
    std::unique_ptr<CQuilletDlg> dlg;

    explicit StoreWindow(std::size_t rows) {
        dlg = std::make_unique<CQuilletDlg>();
        dlg->SetListStoreFolder(Folder());
        dlg->Create();
        CKeywordListModel& model = dlg->KeywordList(0).Model();
        model.FillUnrecorded(Phrases(rows));
        model.RefreshItemCount();
        model.UpdateHighlight([](std::size_t r, bool) { return r % 2 == 0; });
        dlg->ListAutoSave()->SetDelay(0);
        RunLoopUntil([this] { return dlg->ListAutoSave()->IsIdle(); });
    }
    fs::path Folder() const { return fs::path(data.path().toStdString()) / "Quillet"; }
    CListAutoSave& AutoSave() { return *dlg->ListAutoSave(); }
    // A change of one flag: the whole list is written again.
    void Change() {
        CKeywordListModel& model = dlg->KeywordList(0).Model();
        model.SetSelected(1, !model.IsSelected(1));
    }
};

void BM_WindowBackgroundSave(benchmark::State& state) {
    StoreWindow window(std::size_t(state.range(0)));
    Watch worst;
    for (auto _ : state) {
        window.Change();
        const Watch w = RunLoopUntil([&] { return window.AutoSave().IsIdle(); });
        worst.longestGapMs = std::max(worst.longestGapMs, w.longestGapMs);
        worst.totalMs = std::max(worst.totalMs, w.totalMs);
    }
    // The same loop as long again with nothing to write: the machine's own pauses.
    QElapsedTimer idle;
    idle.start();
    const Watch baseline = RunLoopUntil([&] { return idle.elapsed() > qint64(worst.totalMs) + 50; });
    state.counters["longest_pause_ms"] = worst.longestGapMs;
    state.counters["baseline_pause_ms"] = baseline.longestGapMs;
    state.counters["longest_slice_ms"] = window.AutoSave().LongestSliceMs();
    state.counters["until_stored_ms"] = worst.totalMs;
}
BENCHMARK(BM_WindowBackgroundSave)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowExitSave(benchmark::State& state) {
    StoreWindow window(std::size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        window.Change();
        state.ResumeTiming();
        window.dlg->SaveListsNow();
    }
}
BENCHMARK(BM_WindowExitSave)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowRestore(benchmark::State& state) {
    const std::size_t rows = std::size_t(state.range(0));
    QTemporaryDir stored, empty;
    const fs::path folder = fs::path(stored.path().toStdString());
    std::vector<std::uint8_t> flags(rows);
    for (std::size_t r = 0; r < rows; r += 2) flags[r] = 1;
    if (!CListStore(folder).WriteList("List-A", EncodeListImage(Phrases(rows), flags)).ok) {
        state.SkipWithError("cannot write the list");
        return;
    }
    double emptyMs = 0, shownMs = 0, backMs = 0, pauseMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The window alone, with nothing stored.
            QElapsedTimer clock;
            clock.start();
            CQuilletDlg dlg;
            dlg.SetListStoreFolder(fs::path(empty.path().toStdString()));
            dlg.Create();
            emptyMs = double(clock.nsecsElapsed()) / 1e6;
        }
        auto dlg = std::make_unique<CQuilletDlg>();
        dlg->SetListStoreFolder(folder);
        state.ResumeTiming();
        // Until the window is shown, then until List-A is back (the loop
        // runs meanwhile, as the window's would).
        QElapsedTimer clock;
        clock.start();
        dlg->Create();
        shownMs = double(clock.nsecsElapsed()) / 1e6;
        const Watch watch = RunLoopUntil([&] { return !dlg->IsListRestoring(0); });
        backMs = double(clock.nsecsElapsed()) / 1e6;
        pauseMs = watch.longestGapMs;
        state.PauseTiming();
        if (dlg->KeywordList(0).GetItemCount() != int(rows)) state.SkipWithError("not restored");
        dlg.reset();
        state.ResumeTiming();
    }
    state.counters["empty_window_ms"] = emptyMs;
    state.counters["window_shown_ms"] = shownMs;
    state.counters["list_back_ms"] = backMs;
    state.counters["longest_pause_ms"] = pauseMs;
}
BENCHMARK(BM_WindowRestore)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
