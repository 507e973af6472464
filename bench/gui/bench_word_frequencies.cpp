// What a user feels in "Word Frequencies" on 1M generated phrases: the
// longest pause between two turns of a 5 ms GUI timer (the window's longest
// freeze) and the wall time of switching to three-word phrases, of
// "Highlight Entries" with the five most frequent words selected, and of a
// header click that sorts the three-word table by its words or by its count
// upwards. Counting and highlighting run as passes on a worker thread
// (range 1 = 1) or, as before they were passes, on the GUI thread under the
// progress window (range 1 = 0).
#include "GuiPauseWatch.h"
#include "KeywordGenerator.h"
#include "common/ProgressDlg.h"
#include "controls/NgramTableModel.h"
#include "dialogs/WordFrequencyDlg.h"

#include "PlatformProfile.h"
#include "Profile.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

enum Action : int { kThreeWords = 0, kHighlight = 1, kSortByWords = 2, kSortByCountUp = 3 };

const CStringArray& Million() {
    static const CStringArray phrases = GenerateKeywordList(1'000'000);
    return phrases;
}

// Range 0: the action; range 1: 1 = passes off the GUI thread.
void BM_WordFrequencyGuiPause(benchmark::State& state) {
    const auto action = Action(state.range(0));
    const bool offThread = state.range(1) != 0;
    CMemoryProfile profile;
    SetAppProfile(&profile);
    CKeywordListModel list;
    list.FillUnrecorded(Million());
    list.RefreshItemCount();
    double longestGapMs = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CProgressDlg progress;
        CWordFrequencyDlg dlg(progress);
        dlg.m_lists[0] = &list;
        dlg.m_bPassesOffThread = offThread;
        dlg.Create(); // counts the single words
        QApplication::processEvents();
        auto* words = dlg.Item<QComboBox>(IDC_FREQ_WORDS);
        if (action == kSortByWords || action == kSortByCountUp) words->setCurrentIndex(2);
        if (action == kHighlight) {
            QItemSelectionModel* selection = dlg.Table()->selectionModel();
            for (int r = 0; r < 5; ++r)
                selection->select(dlg.Model().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QApplication::processEvents();
        CGuiPauseWatch watch;
        state.ResumeTiming();
        watch.Start();
        switch (action) {
        case kThreeWords: words->setCurrentIndex(2); break;
        case kHighlight: dlg.Item<QPushButton>(IDC_FREQ_HIGHLIGHT)->click(); break;
        case kSortByWords: dlg.Table()->sortByColumn(CNgramTableModel::kText, Qt::AscendingOrder); break;
        case kSortByCountUp: dlg.Table()->sortByColumn(CNgramTableModel::kCount, Qt::AscendingOrder); break;
        }
        // The table lays out and paints what it now shows.
        QApplication::processEvents();
        const double gap = watch.Stop();
        state.PauseTiming();
        longestGapMs = std::max(longestGapMs, gap);
        rows = std::size_t(dlg.Model().rowCount());
        list.UpdateHighlight([](std::size_t, bool) { return false; });
        state.ResumeTiming();
    }
    SetAppProfile(nullptr);
    state.counters["longest_gui_pause_ms"] = longestGapMs;
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WordFrequencyGuiPause)
    ->ArgsProduct({{kThreeWords, kHighlight, kSortByWords, kSortByCountUp}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

} // namespace
