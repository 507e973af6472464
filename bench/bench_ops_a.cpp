// Deletions, clean passes and match-type transforms on 1M phrases, each with
// a quiet and a counting progress object (the counting one shows what the
// per-entry progress calls cost).
#include "BenchProgress.h"
#include "KeywordGenerator.h"
#include "KeywordListModel.h"
#include "operations/CleanOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/MatchTypeOperations.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Built once on the first call and shared by every benchmark in this file. The first call is the
// argument to RunOnCopy, outside the timed loop, so generating the phrases is never timed.
const CStringArray& Phrases1M() {
    static const CStringArray list = GenerateKeywordList(1'000'000);
    return list;
}

// The same phrases as users paste them: brackets or quotes around some,
// runs of blanks and doubled letters in others.
const CStringArray& DirtyPhrases1M() {
    // Copies the clean list and alters entries by index modulo 4. Index 0 is wrapped in brackets.
    // Index 1 gets two leading blanks, quotes and a trailing blank. Index 2 gets two more blanks
    // at its first blank, so "red shoes" becomes "red   shoes". Index 3 stays as it is.
    static const CStringArray list = [] {
        CStringArray dirty = Phrases1M();
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            CString& s = dirty[i];
            switch (i % 4) {
            case 0: s = u"[" + s + u"]"; break;
            case 1: s = u"  \"" + s + u"\" "; break;
            case 2: {
                const std::size_t blank = s.find(u' ');
                // A one-word phrase has no blank, so find returns npos and the entry is left
                // unchanged.
                if (blank != CString::npos) s.insert(blank, u"  ");
                break;
            }
            default: break;
            }
        }
        return dirty;
    }();
    return list;
}

// Bytes are counted as two per code unit, because the strings are 16-bit. A list with 10 code
// units in total counts 20 bytes per iteration.
void ReportBytes(benchmark::State& state, const CStringArray& list) {
    std::size_t units = 0;
    for (const CString& s : list) units += s.size();
    // The iteration count is widened to int64 before the multiplication so that large lists times
    // many iterations cannot overflow.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(units * 2));
    state.counters["entries"] = double(list.size());
}

// Runs `op` on a fresh copy of `source`; copying and freeing are not timed.
template <class Progress, class Op>
void RunOnCopy(benchmark::State& state, const CStringArray& source, Op op) {
    // Each operation edits the array in place, so every iteration needs a fresh copy. After one
    // deletion pass there would be nothing left to delete.
    for (auto _ : state) {
        state.PauseTiming();
        CStringArray copy = source;
        Progress progress;
        state.ResumeTiming();
        // DoNotOptimize on the returned value keeps the compiler from dropping a call whose array
        // is thrown away.
        benchmark::DoNotOptimize(op(copy, progress));
        state.PauseTiming();
        // Emptying the copy while paused moves the cost of freeing 1M strings out of the timing.
        // The destructor that runs at the end of the iteration then frees an empty array.
        copy = CStringArray();
        state.ResumeTiming();
    }
    // Throughput is reported against the input list, not against what remains after the operation.
    ReportBytes(state, source);
}

template <class Progress>
void BM_DeleteEntriesWithTermsAnywhere(benchmark::State& state) {
    RunOnCopy<Progress>(state, Phrases1M(), [](CStringArray& a, IProgress& p) {
        // Terms are separated by CR LF, giving three terms here.
        return DeleteEntriesWithTerms(a, u"cheap\r\nfree shipping\r\nlondon", kTermAnywhere, p);
    });
}
BENCHMARK(BM_DeleteEntriesWithTermsAnywhere<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEntriesWithTermsAnywhere<CCountingProgress>)->Unit(benchmark::kMillisecond);

// A negative keyword list of 200 terms with varied first letters, most of
// which occur nowhere. Range 1: all terms start with the same letter (the
// worst case for grouping terms by their first character).
void BM_DeleteEntriesWith200Terms(benchmark::State& state) {
    CString words;
    for (int i = 0; i < 200; ++i) {
        // Range 1 nonzero puts 't' first on every term. Otherwise the first letter cycles through
        // a to z, so i = 27 gives "berm27".
        const char first = state.range(1) ? 't' : char('a' + i % 26);
        const std::string t = first + std::string("erm") + std::to_string(i);
        // The terms are plain ASCII, so widening each byte to a 16-bit unit keeps the text
        // unchanged.
        words += CString(t.begin(), t.end()) + u"\r\n";
    }
    // The last two terms have no trailing CR LF, which makes 202 terms in all.
    words += u"cheap\r\nlondon";
    const int mode = int(state.range(0));
    RunOnCopy<CQuietProgress>(state, Phrases1M(), [&words, mode](CStringArray& a, IProgress& p) {
        return DeleteEntriesWithTerms(a, words, mode, p);
    });
}
BENCHMARK(BM_DeleteEntriesWith200Terms)
    ->Args({kTermAtStart, 0})
    ->Args({kTermInMiddle, 0})
    ->Args({kTermAnywhere, 0})
    ->Args({kTermAnywhere, 1})
    ->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_DeleteEntriesByWordCount(benchmark::State& state) {
    RunOnCopy<Progress>(state, Phrases1M(), [](CStringArray& a, IProgress& p) {
        return DeleteEntriesByWordCount(a, 3, kWordsMoreThan, p);
    });
}
BENCHMARK(BM_DeleteEntriesByWordCount<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEntriesByWordCount<CCountingProgress>)->Unit(benchmark::kMillisecond);

void BM_RemoveDuplicateEntries(benchmark::State& state) {
    // RemoveDuplicateEntries takes no progress object, so only the quiet variant is registered.
    RunOnCopy<CQuietProgress>(state, Phrases1M(), [](CStringArray& a, IProgress&) { return RemoveDuplicateEntries(a); });
}
BENCHMARK(BM_RemoveDuplicateEntries)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_RemoveCharacters(benchmark::State& state) {
    // The default set of the unwanted characters dialog, with CR, LF and tab.
    RunOnCopy<Progress>(state, DirtyPhrases1M(), [](CStringArray& a, IProgress& p) {
        // The set also holds CR, LF and tab, besides the punctuation.
        return RemoveCharacters(a, u"`~,.<>/;:'\"[]}{|\\()_*^&%#!+=-?\n\r\t", p);
    });
}
BENCHMARK(BM_RemoveCharacters<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveCharacters<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_RemoveTerms(benchmark::State& state) {
    RunOnCopy<Progress>(state, Phrases1M(), [](CStringArray& a, IProgress& p) {
        // "buy " keeps its trailing blank as part of the term.
        return RemoveTerms(a, u"cheap\r\nbuy \r\nonline", p);
    });
}
BENCHMARK(BM_RemoveTerms<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveTerms<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_CollapseRepeatedSpaces(benchmark::State& state) {
    RunOnCopy<Progress>(state, DirtyPhrases1M(),
                        [](CStringArray& a, IProgress& p) { return CollapseRepeatedSpaces(a, p); });
}
BENCHMARK(BM_CollapseRepeatedSpaces<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseRepeatedSpaces<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_CollapseRepeatedCharacters(benchmark::State& state) {
    RunOnCopy<Progress>(state, DirtyPhrases1M(),
                        [](CStringArray& a, IProgress& p) { return CollapseRepeatedCharacters(a, p); });
}
BENCHMARK(BM_CollapseRepeatedCharacters<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseRepeatedCharacters<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_TrimCharacters(benchmark::State& state) {
    RunOnCopy<Progress>(state, DirtyPhrases1M(),
                        [](CStringArray& a, IProgress& p) { return TrimCharacters(a, kWrapTrimSet, p); });
}
BENCHMARK(BM_TrimCharacters<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimCharacters<CCountingProgress>)->Unit(benchmark::kMillisecond);

template <class Progress>
void BM_WrapEntries(benchmark::State& state) {
    RunOnCopy<Progress>(state, DirtyPhrases1M(), [](CStringArray& a, IProgress& p) {
        return WrapEntries(a, kExactMatchOpen, kExactMatchClose, kWrapTrimSet, p);
    });
}
BENCHMARK(BM_WrapEntries<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapEntries<CCountingProgress>)->Unit(benchmark::kMillisecond);

// The whole Broad Match + command: trim, mark, refresh.
template <class Progress>
void BM_ModifyBroadMatchPlus(benchmark::State& state) {
    // The model is built and filled while paused, so only the command itself is timed, progress
    // object included.
    for (auto _ : state) {
        state.PauseTiming();
        CKeywordListModel list;
        list.FillUnrecorded(DirtyPhrases1M());
        list.RefreshItemCount();
        Progress progress;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunModifyBroadMatchPlus(list, u"red, shoes\r\ncheap London", progress));
        state.PauseTiming();
        // Refilling with an empty array while paused leaves the model without rows before its
        // destructor runs inside the timing.
        list.FillUnrecorded(CStringArray());
        state.ResumeTiming();
    }
    // Bytes are counted from the dirty input, which is the list the command actually received.
    ReportBytes(state, DirtyPhrases1M());
}
BENCHMARK(BM_ModifyBroadMatchPlus<CQuietProgress>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyBroadMatchPlus<CCountingProgress>)->Unit(benchmark::kMillisecond);

} // namespace
