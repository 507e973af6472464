// What one list of realistic phrases costs in a process of its own, so that
// resident memory is not blurred by other benchmarks: memory per entry after
// filling the list, the time of the commands that touch every row, and the
// time that freeing the list takes. Prints one line per figure:
//   quillet-listprobe ROWS [ROUNDS [COMMAND]]
// With COMMAND only that command runs. The heap is tuned as the window tunes
// it, unless QUILLET_BENCH_PLAIN_HEAP is set (to compare the two).
// Filling goes in blocks of 64k phrases, as an import hands them over, so
// that what stays resident is the list's own storage.
#include "CaseConversion.h"
#include "HeapTuning.h"
#include "KeywordGenerator.h"
#include "KeywordListModel.h"
#include "Progress.h"
#include "operations/DeleteOperations.h"
#include "operations/MatchTypeOperations.h"
#include "operations/ReplaceOperations.h"
#include "undo/UndoHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Fill(CKeywordListModel& list, std::size_t rows) {
    constexpr std::size_t kBlock = 65536;
    for (std::size_t done = 0; done < rows; done += kBlock) {
        CStringArray block = GenerateKeywordList(std::min(kBlock, rows - done), std::uint32_t(42 + done / kBlock));
        list.AppendRows(std::move(block));
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string only = argc > 3 ? argv[3] : "";
    const bool plainHeap = std::getenv("QUILLET_BENCH_PLAIN_HEAP") != nullptr;
    if (!plainHeap) TuneHeapAtStart();
    CQuietProgress quiet;

    // The generator's vocabulary and the first block's buffers count as the
    // empty program.
    { CKeywordListModel warm; Fill(warm, 65536); }
    const long before = ResidentKb();
    CKeywordListModel list;
    const double fill = Seconds([&] { Fill(list, rows); });
    list.RefreshItemCount();
    const long after = ResidentKb();
    std::printf("rows %zu\nheap %s\n", rows, plainHeap ? "plain" : "tuned");
    std::printf("fill_s %.3f\n", fill);
    std::printf("resident_bytes_per_entry %.1f\n", double(after - before) * 1024.0 / double(rows));

    struct Op {
        const char* name;
        std::function<void(CKeywordListModel&)> run;
    };
    const std::vector<Op> ops = {
        {"sort", [](CKeywordListModel& l) { SortListPhrases(l, true, false); }},
        {"sort_by_words", [](CKeywordListModel& l) { SortListByWordCount(l, false); }},
        {"delete_duplicates", [](CKeywordListModel& l) { RunDeleteDuplicates(l); }},
        {"lowercase", [&](CKeywordListModel& l) { RunChangeCase(l, 0, quiet); }},
        {"replace", [&](CKeywordListModel& l) { ModifySearchAndReplace(l, u"shoes", u"boots", quiet); }},
        {"phrase_match", [&](CKeywordListModel& l) { RunModifyPhraseMatch(l, quiet); }},
        {"delete_terms", [&](CKeywordListModel& l) { RunDeleteEntriesWithTerms(l, u"cheap", 0, quiet); }},
        {"multiply_phrase_match", [&](CKeywordListModel& l) { RunMultiplyPhraseMatch(l, &l, quiet); }},
        {"highlight_half", [](CKeywordListModel& l) { l.UpdateHighlight([](std::size_t r, bool) { return r % 2 == 0; }); }},
    };
    // Each command on a fresh copy, recorded as the window records it; the
    // best of the rounds, then its undo and redo.
    for (const Op& op : ops) {
        if (!only.empty() && only != op.name) continue;
        double best = 1e9, undo = 1e9, redo = 1e9;
        for (int r = 0; r < rounds; ++r) {
            CKeywordListModel copy(list);
            copy.RefreshItemCount();
            CUndoStep step;
            copy.BeginRecording(&step.m_changes);
            best = std::min(best, Seconds([&] { op.run(copy); }));
            copy.EndRecording();
            undo = std::min(undo, Seconds([&] { step.Undo(copy); }));
            redo = std::min(redo, Seconds([&] { step.Redo(copy); }));
        }
        std::printf("%s_s %.3f\n%s_undo_s %.3f\n%s_redo_s %.3f\n", op.name, best, op.name, undo, op.name, redo);
    }

    // Freeing a whole list, as Delete All without undo or exit does.
    const double freeing = Seconds([&] { list = CKeywordListModel(); });
    std::printf("free_s %.4f\n", freeing);
    std::printf("resident_after_free_mb %.1f\n", double(ResidentKb()) / 1024.0);
    return 0;
}
