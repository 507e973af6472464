// Saving and restoring a stored list of 1M and 10M phrases: the encoding the
// window does (in slices) on its own thread, the whole save with the flush to
// the disk, and the restore at start. Run with --benchmark_filter=ListStore.
#include "StoreBenchData.h"
#include "store/ListStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A folder of its own, removed when the benchmarks end.
struct BenchFolderHolder {
    fs::path path = fs::temp_directory_path() / ("quillet-bench-store-" + std::to_string(std::random_device{}()));
    BenchFolderHolder() { fs::create_directories(path); }
    ~BenchFolderHolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

fs::path BenchFolder() {
    static const BenchFolderHolder folder;
    return folder.path;
}

// Processor time of the calling thread: what a slice costs the window's
// thread itself, apart from the time other processes take the processor.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The window's snapshot: the same builder, fed in batches of 4096 rows (the
// window checks its 8 ms budget after each batch); the longest batch, by the
// clock and by the thread's own processor time.
void BM_ListStoreSnapshot(benchmark::State& state) {
    const StoreBenchList& list = BenchStoredList(std::size_t(state.range(0)));
    double longestBatch = 0, longestBatchCpu = 0;
    for (auto _ : state) {
        CListImageBuilder builder(list.phrases.size());
        bool done = false;
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ThreadCpuMs();
            done = builder.Add(list.phrases, list.flags, 4096);
            longestBatchCpu = std::max(longestBatchCpu, ThreadCpuMs() - startCpu);
            longestBatch = std::max(longestBatch,
                                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                        .count());
        }
        CListImage image = builder.Take();
        benchmark::DoNotOptimize(image.count);
    }
    state.counters["longest_batch_ms"] = longestBatch;
    state.counters["longest_batch_cpu_ms"] = longestBatchCpu;
}
BENCHMARK(BM_ListStoreSnapshot)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The whole save: snapshot, checksum, write, flush, rename.
void BM_ListStoreSave(benchmark::State& state) {
    const StoreBenchList& list = BenchStoredList(std::size_t(state.range(0)));
    CListStore store(BenchFolder());
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const CFileResult result = store.WriteList("List-A", EncodeListImage(list.phrases, list.flags));
        if (!result.ok) state.SkipWithError(result.reason.c_str());
    }
    bytes = fs::file_size(store.ListPath("List-A"));
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_ListStoreSave)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The write alone, as the worker thread does it.
void BM_ListStoreWriteOnly(benchmark::State& state) {
    const StoreBenchList& list = BenchStoredList(std::size_t(state.range(0)));
    CListStore store(BenchFolder());
    const CListImage image = EncodeListImage(list.phrases, list.flags);
    for (auto _ : state) {
        const CFileResult result = store.WriteList("List-A", image);
        if (!result.ok) state.SkipWithError(result.reason.c_str());
    }
}
BENCHMARK(BM_ListStoreWriteOnly)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The restore at start: read, check, decode (the file is in the page cache).
void BM_ListStoreRestore(benchmark::State& state) {
    const StoreBenchList& list = BenchStoredList(std::size_t(state.range(0)));
    CListStore store(BenchFolder());
    if (!store.WriteList("List-R", EncodeListImage(list.phrases, list.flags)).ok) {
        state.SkipWithError("cannot write");
        return;
    }
    for (auto _ : state) {
        CListLoad load = store.ReadList("List-R");
        if (load.outcome != CListLoad::Outcome::Restored || load.phrases.size() != list.phrases.size())
            state.SkipWithError("restore failed");
        // The restored list is freed outside the timed part.
        state.PauseTiming();
        load.phrases.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListStoreRestore)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace
