// Highlight by terms and by word count, invert, adding words and search and
// replace (in place and as copies) on 1M phrases.
#include "BenchProgress.h"
#include "KeywordGenerator.h"
#include "KeywordListModel.h"
#include "operations/AddWordsOperations.h"
#include "operations/HighlightOperations.h"
#include "operations/ReplaceOperations.h"

#include <benchmark/benchmark.h>

namespace {

// Built once on first use and shared by all benchmarks here, including those that refill a model
// from it.
const CStringArray& List1M() {
    static const CStringArray list = GenerateKeywordList(1'000'000);
    return list;
}

// A single model shared by the highlight benchmarks. SelectByTerms, SelectByWordCount and
// InvertSelection all start from whatever highlights the previous iteration or benchmark left.
CKeywordListModel& Model1M() {
    static CKeywordListModel model = [] {
        CKeywordListModel m;
        m.FillUnrecorded(List1M());
        m.RefreshItemCount();
        return m;
    }();
    return model;
}

// Always measured against the 1M source list, even when an operation grows or shrinks the model.
void ReportBytes(benchmark::State& state) {
    std::size_t units = 0;
    for (const CString& s : List1M()) units += s.size();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(units * 2));
}

// Range 0: term match mode.
void BM_SelectByTerms(benchmark::State& state) {
    CKeywordListModel& model = Model1M();
    const CStringArray terms{u"Shoes", u"cheap", u"car"};
    // Range 0 is passed straight through as the term match mode, so the two registrations differ
    // only in that mode.
    for (auto _ : state) benchmark::DoNotOptimize(SelectByTerms(model, 1, terms, int(state.range(0)), true));
    ReportBytes(state);
}
BENCHMARK(BM_SelectByTerms)->Arg(kHighlightAtStart)->Arg(kHighlightAnywhere)->Unit(benchmark::kMillisecond);

void BM_SelectByWordCount(benchmark::State& state) {
    CKeywordListModel& model = Model1M();
    for (auto _ : state) benchmark::DoNotOptimize(SelectByWordCount(model, 1, 3, kHighlightExactly, true));
    ReportBytes(state);
}
BENCHMARK(BM_SelectByWordCount)->Unit(benchmark::kMillisecond);

void BM_InvertSelection(benchmark::State& state) {
    CKeywordListModel& model = Model1M();
    // No bytes are reported here, so this benchmark shows time only.
    for (auto _ : state) benchmark::DoNotOptimize(InvertSelection(model));
}
BENCHMARK(BM_InvertSelection)->Unit(benchmark::kMillisecond);

// Runs `op` on a fresh copy of the 1M list; copying and freeing are not timed.
template <class Op>
void RunOnFreshList(benchmark::State& state, Op op) {
    // One model is reused across iterations. Refilling while paused replaces the previous
    // iteration's rows, so any freeing done by FillUnrecorded is untimed. Unlike RunOnCopy, there
    // is no separate free step.
    CKeywordListModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.FillUnrecorded(List1M());
        model.RefreshItemCount();
        state.ResumeTiming();
        op(model);
    }
    ReportBytes(state);
}

template <class Progress>
void BM_ModifyAddWordsAtStart(benchmark::State& state) {
    RunOnFreshList(state, [](CKeywordListModel& m) {
        // The progress object is built inside the timed lambda, so its construction counts toward
        // each iteration.
        Progress progress;
        benchmark::DoNotOptimize(ModifyAddWordsAtStart(m, u"buy ", progress));
    });
}
BENCHMARK(BM_ModifyAddWordsAtStart<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyAddWordsAtStart<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_ModifyAddWordsAtEnd(benchmark::State& state) {
    RunOnFreshList(state, [](CKeywordListModel& m) {
        Progress progress;
        benchmark::DoNotOptimize(ModifyAddWordsAtEnd(m, u" online", progress));
    });
}
BENCHMARK(BM_ModifyAddWordsAtEnd<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyAddWordsAtEnd<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_MultiplyAddWordsAtEnd(benchmark::State& state) {
    RunOnFreshList(state, [](CKeywordListModel& m) {
        Progress progress;
        // The model is passed both as source and as destination, so the multiplied entries land in
        // the same list.
        benchmark::DoNotOptimize(MultiplyAddWordsAtEnd(m, u" online", &m, progress));
    });
}
BENCHMARK(BM_MultiplyAddWordsAtEnd<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiplyAddWordsAtEnd<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_ModifySearchAndReplace(benchmark::State& state) {
    RunOnFreshList(state, [](CKeywordListModel& m) {
        Progress progress;
        benchmark::DoNotOptimize(ModifySearchAndReplace(m, u"shoes", u"sneakers", progress));
    });
}
BENCHMARK(BM_ModifySearchAndReplace<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifySearchAndReplace<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_MultiplyReplaceWords(benchmark::State& state) {
    RunOnFreshList(state, [](CKeywordListModel& m) {
        Progress progress;
        benchmark::DoNotOptimize(MultiplyReplaceWords(m, u"shoes", u"sneakers", &m, progress));
    });
}
BENCHMARK(BM_MultiplyReplaceWords<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiplyReplaceWords<CCountingProgress>)->Unit(benchmark::kMillisecond);

} // namespace
