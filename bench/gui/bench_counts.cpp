// The counts on the tabs and the line under the lists, in the real main
// window, with 10 and with 10,000,000 entries in List-A:
//  - Relabel: one row's highlight changes, then the tabs and the line are
//    relabelled (the line's text changes every time);
//  - ToggleUntilShown: the same change, then the event loop runs until the
//    line shows it (relabel, repaint of the row and of the line).
// Each pair must take the same time: the counts come from the list model's
// own counters, never from a walk over the rows.
// Run with --benchmark_filter=Counts.
#include "KeywordGenerator.h"
#include "app/QuilletDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One window per list size, built on first use and kept for the run.
CQuilletDlg& WindowWith(int rows) {
    static std::map<int, std::unique_ptr<CQuilletDlg>> windows;
    std::unique_ptr<CQuilletDlg>& dlg = windows[rows];
    if (!dlg) {
        dlg = std::make_unique<CQuilletDlg>();
        dlg->Create();
        CKeywordListModel& model = dlg->KeywordList(0).Model();
        model.FillUnrecorded(GenerateKeywordList(std::size_t(rows)));
        model.RefreshItemCount();
        QApplication::processEvents();
    }
    return *dlg;
}

void BM_CountsRelabel(benchmark::State& state) {
    CQuilletDlg& dlg = WindowWith(int(state.range(0)));
    CKeywordListModel& model = dlg.KeywordList(0).Model();
    const QLabel* line = dlg.Item<QLabel>(IDC_STATUS_COUNTS);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        model.SetSelected(0, on);
        dlg.UpdateCounts();
    }
    QApplication::processEvents();
    if (!line->text().startsWith(QLocale().toString(int(state.range(0))))) state.SkipWithError("line not updated");
}
BENCHMARK(BM_CountsRelabel)->Arg(10)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

void BM_CountsToggleUntilShown(benchmark::State& state) {
    CQuilletDlg& dlg = WindowWith(int(state.range(0)));
    CKeywordListModel& model = dlg.KeywordList(0).Model();
    const QLabel* line = dlg.Item<QLabel>(IDC_STATUS_COUNTS);
    bool on = false;
    for (auto _ : state) {
        on = !on;
        model.SetSelected(0, on);
        const bool wantsHighlight = on;
        while (line->text().contains(QStringLiteral("highlighted")) != wantsHighlight) QApplication::processEvents();
    }
    if (dlg.KeywordList(0).GetItemCount() != state.range(0)) state.SkipWithError("wrong item count");
}
BENCHMARK(BM_CountsToggleUntilShown)->Arg(10)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
