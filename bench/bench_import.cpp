// The window's import of a UTF-8 list of 1M and 10M lines, generated in the
// run: the CPU time (user + system, getrusage) of the whole path the window
// takes on its worker thread (read the file, split it into entries, append
// them to the list), against the path it took before (decode the whole file
// into one UTF-16 text, then split that) measured in the same run.
#include "CharClass.h"
#include "EntryReader.h"
#include "KeywordGenerator.h"
#include "KeywordListModel.h"
#include "Progress.h"
#include "SharedProgress.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct CCpu {
    double user = 0, system = 0, faults = 0;
    double Total() const { return user + system; }
    CCpu operator-(const CCpu& o) const { return {user - o.user, system - o.system, faults - o.faults}; }
};

CCpu CpuNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // the import is the only thing the child does
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime), double(usage.ru_minflt + usage.ru_majflt)};
}

// The list file of `lines` lines (about 22 bytes each, CR LF), written once
// per run into the temporary folder and removed at exit.
class CListFile {
public:
    explicit CListFile(std::size_t lines)
        : m_path(fs::temp_directory_path() /
                 ("quillet-bench-import-" + std::to_string(lines) + "-" + std::to_string(std::random_device{}()) + ".txt")) {
        // Written by a child process, so that this process's heap stays
        // small and clean for the children that import it.
        const pid_t child = fork();
        if (child == 0) {
            std::ofstream out(m_path, std::ios::binary);
            // A million lines at a time, so that 10M never sit in memory twice.
            constexpr std::size_t kBatch = 1'000'000;
            for (std::size_t done = 0; done < lines; done += kBatch) {
                const CStringArray batch =
                    GenerateKeywordList(std::min(kBatch, lines - done), 42 + std::uint32_t(done / kBatch));
                const std::string bytes = ToUtf8(JoinLines(batch));
                out.write(bytes.data(), std::streamsize(bytes.size()));
            }
            out.close();
            _exit(out ? 0 : 1);
        }
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
    }
    ~CListFile() {
        std::error_code ec;
        fs::remove(m_path, ec);
    }
    CListFile(const CListFile&) = delete;
    CListFile& operator=(const CListFile&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& ListFile(std::size_t lines) {
    static std::map<std::size_t, std::unique_ptr<CListFile>> files;
    auto& file = files[lines];
    if (!file) file = std::make_unique<CListFile>(lines);
    return file->Path();
}

struct CImportResult {
    CCpu used;
    std::size_t rows = 0;
};

// The import the window runs on its worker thread: read, split, append to
// the list, with its progress going to the object the window's pass reports
// to. Measured up to the list holding the entries: freeing it is no part of
// an import (the child process ends without freeing it).
CImportResult MeasureImport(const fs::path& path, bool reader) {
    CImportResult result;
    CKeywordListModel list;
    CSharedProgress shared;
    CCancelLatch latch(shared);
    const CCpu before = CpuNow();
    CStringArray entries;
    if (reader) {
        if (ReadFileEntries(path, entries, latch).outcome != EEntryRead::Done) return result;
    } else {
        CString text;
        ReadTextFile(path, text);
        SplitTextToArray(text, entries, kEntryDelimiters, latch);
    }
    list.AppendRows(std::move(entries));
    result.used = CpuNow() - before;
    result.rows = list.Phrases().size();
    return result;
}

// Runs the import in a child process, so that every measurement starts from
// the same memory state (a fresh process's heap, as in a window that just
// started) rather than from the millions of entries freed by the one before.
// The child measures its own CPU time around the import and sends it back.
bool ImportInChild(const fs::path& path, bool reader, CCpu& used, std::size_t& rows) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        // On a worker thread, as the window runs it: its memory comes from
        // that thread's own arena.
        CImportResult result;
        std::thread([&] { result = MeasureImport(path, reader); }).join();
        const bool sent = write(fds[1], &result, sizeof result) == ssize_t(sizeof result);
        _exit(sent && result.rows > 0 ? 0 : 1);
    }
    close(fds[1]);
    CImportResult result;
    const bool got = read(fds[0], &result, sizeof result) == ssize_t(sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    used = result.used;
    rows = result.rows;
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Range 0: lines; range 1: 0 for the old path, 1 for the reader.
void BM_ImportCpu(benchmark::State& state) {
    const std::size_t lines = std::size_t(state.range(0));
    const bool reader = state.range(1) != 0;
    const fs::path& path = ListFile(lines);
    state.SetLabel(reader ? "reader" : "decode whole, then split");
    double best = 1e9;
    CCpu sum;
    std::size_t rows = 0;
    for (auto _ : state) {
        CCpu used;
        if (!ImportInChild(path, reader, used, rows)) {
            state.SkipWithError("the import failed");
            break;
        }
        state.SetIterationTime(used.Total());
        best = std::min(best, used.Total());
        sum.user += used.user;
        sum.system += used.system;
        sum.faults += used.faults;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_s_best"] = best;
    state.counters["cpu_s_mean"] = sum.Total() / n;
    state.counters["user_s_mean"] = sum.user / n;
    state.counters["sys_s_mean"] = sum.system / n;
    state.counters["page_faults"] = sum.faults / n;
    state.counters["rows"] = double(rows);
    state.counters["file_MB"] = double(fs::file_size(path)) / 1e6;
}

BENCHMARK(BM_ImportCpu)
    ->ArgsProduct({{1'000'000}, {0, 1}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCpu)
    ->ArgsProduct({{10'000'000}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
