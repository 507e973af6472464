// What undo costs on 1M realistic phrases: the bytes each step keeps and the
// time its undo and its redo take; and the sorts behind duplicate removal
// and the sort commands on one thread against two, on 1M and 7M phrases.
#include "KeywordGenerator.h"
#include "KeywordListModel.h"
#include "PhraseSort.h"
#include "Progress.h"
#include "operations/DeleteOperations.h"
#include "operations/MatchTypeOperations.h"
#include "undo/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

const CStringArray& List(std::size_t rows) {
    static const CStringArray list1M = GenerateKeywordList(1'000'000);
    if (rows == 1'000'000) return list1M;
    static const CStringArray list7M = GenerateKeywordList(7'000'000);
    return list7M;
}

using Edit = std::function<void(CKeywordListModel&)>;

// Range 0: which step. Every iteration records the step on a fresh 1M list,
// then times its undo and its redo.
void BM_UndoRedoStep(benchmark::State& state) {
    static CQuietProgress quiet;
    static const std::vector<std::pair<const char*, Edit>> steps = {
        {"phrase match in place", [](CKeywordListModel& l) { RunModifyPhraseMatch(l, quiet); }},
        {"delete duplicates", [](CKeywordListModel& l) { RunDeleteDuplicates(l); }},
        {"sort", [](CKeywordListModel& l) { SortListPhrases(l, true, false); }},
        {"multiply phrase match", [](CKeywordListModel& l) { RunMultiplyPhraseMatch(l, &l, quiet); }},
        {"highlight half", [](CKeywordListModel& l) { l.UpdateHighlight([](std::size_t r, bool) { return r % 2 == 0; }); }},
        {"append 100k", [](CKeywordListModel& l) {
             l.AppendRows(CStringArray(List(1'000'000).begin(), List(1'000'000).begin() + 100'000));
         }},
    };
    const auto& [name, edit] = steps.at(std::size_t(state.range(0)));
    state.SetLabel(name);
    double undoMs = 0, redoMs = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CKeywordListModel list;
        list.FillUnrecorded(List(1'000'000));
        list.RefreshItemCount();
        CUndoStep step;
        list.BeginRecording(&step.m_changes);
        edit(list);
        list.EndRecording();
        bytes = double(ChangeBytes(step.m_changes));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        step.Undo(list);
        const auto t1 = std::chrono::steady_clock::now();
        step.Redo(list);
        const auto t2 = std::chrono::steady_clock::now();
        undoMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        redoMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        list = CKeywordListModel(); // freed outside the timing
        state.ResumeTiming();
    }
    state.counters["step_MB"] = bytes / (1024.0 * 1024.0);
    state.counters["undo_ms"] = undoMs;
    state.counters["redo_ms"] = redoMs;
}
BENCHMARK(BM_UndoRedoStep)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

// Range 0: rows; range 1: threads; range 2: 1 = the duplicate-removal order.
void BM_SortOrderThreads(benchmark::State& state) {
    const CStringArray& list = List(std::size_t(state.range(0)));
    const bool duplicates = state.range(2) != 0;
    const int before = MaxSortThreads();
    SetMaxSortThreads(int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(SortPhraseOrder(list, true, true, duplicates).m_order.data());
    SetMaxSortThreads(before);
}
BENCHMARK(BM_SortOrderThreads)
    ->ArgsProduct({{1'000'000, 7'000'000}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The whole "Duplicate Entries" pass on a list. Range 0: rows; range 1: threads.
void BM_DeleteDuplicatesThreads(benchmark::State& state) {
    const int before = MaxSortThreads();
    SetMaxSortThreads(int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        CKeywordListModel list;
        list.FillUnrecorded(List(std::size_t(state.range(0))));
        list.RefreshItemCount();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunDeleteDuplicates(list).after);
        state.PauseTiming();
        list = CKeywordListModel();
        state.ResumeTiming();
    }
    SetMaxSortThreads(before);
}
BENCHMARK(BM_DeleteDuplicatesThreads)
    ->ArgsProduct({{1'000'000, 7'000'000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
