// The list view at 10,000,000 rows: changing the item count, scrolling to the
// end, highlighting every other row, selecting all and repainting must each
// stay far below 50 ms, and the view must not grow with the row count.
#include "KeywordGenerator.h"
#include "core/HeapTuning.h"
#include "lists/InputKeywordList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// One row count is used by every benchmark in this file.
constexpr int kRows = 10'000'000;

// Reads the second field of /proc/self/statm, the number of resident pages, and multiplies it by a
// fixed 4096 bytes per page. If the file cannot be read, resident stays 0.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// One shown window with one list holding 10M phrases, built on first use.
struct Fixture {
    // The window is declared before the list, so members are destroyed in reverse order and the
    // list goes before its parent window.
    QWidget window;
    CInputKeywordList list;

    Fixture() {
        window.resize(640, 480);
        list.SetRegistrySection("Bench List");
        list.CreateList(&window);
        list.setGeometry(0, 0, 640, 480);
        window.show();
        // Rows are filled only after the window is shown, so the view sees a jump from 0 to 10M
        // rows.
        list.Model().FillUnrecorded(GenerateKeywordList(kRows));
        list.RefreshItemCount();
        Settle();
    }
    // processEvents handles pending layout and update events. repaint then paints synchronously,
    // so painting costs fall inside whichever section called Settle.
    void Settle() {
        QApplication::processEvents();
        list.viewport()->repaint();
    }
};

// Built on the first call, outside the first benchmark's loop, so the 10M generation is untimed.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_SetItemCount10M(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        // Resetting to 0 rows while paused makes the timed part measure exactly the 0 to 10M
        // change.
        f.list.Model().SetItemCount(0);
        f.Settle();
        state.ResumeTiming();
        f.list.RefreshItemCount(); // 0 -> 10M rows
        f.Settle();
    }
    if (f.list.GetItemCount() != kRows) state.SkipWithError("wrong item count");
}
BENCHMARK(BM_SetItemCount10M)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScrollToEnd10M(benchmark::State& state) {
    Fixture& f = Shared();
    QScrollBar* bar = f.list.verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(0);
        f.Settle();
        state.ResumeTiming();
        bar->setValue(bar->maximum());
        f.Settle();
    }
    // The check passes only when the top row lies between kRows − 100 and kRows − 2. For example,
    // 9,999,950 passes, while 9,999,999 or 9,999,899 fail.
    if (f.list.TopRow() + 1 >= kRows || f.list.TopRow() < kRows - 100) state.SkipWithError("not at the end");
}
BENCHMARK(BM_ScrollToEnd10M)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HighlightEveryOtherRow10M(benchmark::State& state) {
    Fixture& f = Shared();
    CKeywordListModel& model = f.list.Model();
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing every highlight while paused gives each timed pass the full 5,000,000 changes.
        model.SetSelectedRange(0, kRows - 1, false);
        f.Settle();
        state.ResumeTiming();
        model.UpdateHighlight([](std::size_t r, bool) { return r % 2 == 0; });
        f.Settle();
    }
    // Even row indices from 0 to 9,999,998 give exactly kRows / 2 highlighted rows.
    if (model.GetSelectedCount() != kRows / 2) state.SkipWithError("wrong highlight count");
}
BENCHMARK(BM_HighlightEveryOtherRow10M)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectAllByKey10M(benchmark::State& state) {
    Fixture& f = Shared();
    CKeywordListModel& model = f.list.Model();
    for (auto _ : state) {
        state.PauseTiming();
        model.SetSelectedRange(0, kRows - 1, false);
        f.Settle();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        // sendEvent delivers Ctrl+A synchronously, so the selection is done before Settle runs.
        QApplication::sendEvent(&f.list, &press);
        f.Settle();
    }
    if (model.GetSelectedCount() != kRows) state.SkipWithError("not all highlighted");
}
BENCHMARK(BM_SelectAllByKey10M)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Repaint10M(benchmark::State& state) {
    Fixture& f = Shared();
    // Scrolling to the middle happens once, untimed, so each repaint draws rows far from both
    // ends.
    f.list.verticalScrollBar()->setValue(f.list.verticalScrollBar()->maximum() / 2);
    for (auto _ : state) f.list.viewport()->repaint();
}
BENCHMARK(BM_Repaint10M)->Unit(benchmark::kMillisecond);

// What the view itself costs per row: the growth of the process when a list
// view shows 10M rows, less the growth of a model alone (its flags).
void BM_ViewMemoryPerRow(benchmark::State& state) {
    long modelOnly = 0, withView = 0;
    for (auto _ : state) {
        {
            // The bare model lives in its own scope, so its memory is released before the view's
            // growth is measured.
            CKeywordListModel bare;
            const long before = ResidentBytes();
            bare.SetItemCount(kRows);
            modelOnly = ResidentBytes() - before;
        }
        {
            QWidget window;
            window.resize(640, 480);
            CInputKeywordList list;
            list.SetRegistrySection("Bench List");
            list.CreateList(&window);
            list.setGeometry(0, 0, 640, 480);
            window.show();
            QApplication::processEvents();
            list.viewport()->repaint();
            const long before = ResidentBytes();
            list.Model().SetItemCount(kRows);
            QApplication::processEvents();
            // QScrollBar clamps setValue to its maximum, so kRows scrolls to the last page.
            list.verticalScrollBar()->setValue(kRows);
            list.viewport()->repaint();
            withView = ResidentBytes() - before;
        }
    }
    state.counters["model_bytes"] = double(modelOnly);
    state.counters["model_and_view_bytes"] = double(withView);
    // Subtracting the model-only growth leaves what the view adds. A difference of 40,000,000
    // bytes gives 4 bytes per row.
    state.counters["view_bytes_per_row"] = double(withView - modelOnly) / kRows;
}
BENCHMARK(BM_ViewMemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The order matters. Heap tuning comes before the heavy allocations, the settings folder and
// platform are set before QApplication reads them, and the application exists before any fixture
// builds widgets.
int main(int argc, char** argv) {
    // The heap the program runs with; QUILLET_BENCH_PLAIN_HEAP=1 measures the
    // C library's defaults instead.
    if (qEnvironmentVariableIsEmpty("QUILLET_BENCH_PLAIN_HEAP")) TuneHeapAtStart();
    // The folder is removed when main returns, together with anything the lists wrote into it.
    QTemporaryDir config; // never the user's own settings
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
