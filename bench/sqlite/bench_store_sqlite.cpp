// The other candidate for keeping the lists between runs, measured against
// the list files: SQLite in WAL mode with full syncing, once with a row per
// phrase and once with the list's encoded image as one blob. Built only where
// SQLite's development files are installed; the program does not use it.
// This program also holds the list files' benchmarks (bench_list_store), so
// that one run compares both: --benchmark_filter='(Sqlite|ListStore)(Save|Restore)'.
#include "StoreBenchData.h"
#include "store/ListImage.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Database {
    fs::path folder = fs::temp_directory_path() / ("quillet-bench-sqlite-" + std::to_string(std::random_device{}()));
    sqlite3* db = nullptr;

    Database() {
        fs::create_directories(folder);
        sqlite3_open((folder / "lists.db").string().c_str(), &db);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS list_a (phrase TEXT NOT NULL, flag INTEGER NOT NULL)");
        Exec("CREATE TABLE IF NOT EXISTS images (name TEXT PRIMARY KEY, image BLOB NOT NULL)");
    }
    ~Database() {
        sqlite3_close(db);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

Database& Db() {
    static Database db;
    return db;
}

bool SaveRows(const StoreBenchList& list) {
    sqlite3* db = Db().db;
    if (!Db().Exec("BEGIN IMMEDIATE") || !Db().Exec("DELETE FROM list_a")) return false;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO list_a (phrase, flag) VALUES (?, ?)", -1, &insert, nullptr);
    bool ok = insert != nullptr;
    for (std::size_t r = 0; ok && r < list.phrases.size(); ++r) {
        const CString& phrase = list.phrases[r];
        sqlite3_bind_text16(insert, 1, phrase.data(), int(phrase.size() * 2), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, list.flags[r]);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && Db().Exec("COMMIT");
    // The WAL is folded back into the database, as it would be before long.
    return ok && Db().Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool RestoreRows(StoreBenchList& out) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(Db().db, "SELECT phrase, flag FROM list_a ORDER BY rowid", -1, &select, nullptr);
    if (!select) return false;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(select, 0));
        const int bytes = sqlite3_column_bytes16(select, 0);
        out.phrases.emplace_back(text, std::size_t(bytes / 2));
        out.flags.push_back(std::uint8_t(sqlite3_column_int(select, 1)));
    }
    sqlite3_finalize(select);
    return true;
}

bool SaveBlob(const StoreBenchList& list) {
    const CListImage image = EncodeListImage(list.phrases, list.flags);
    std::string bytes = image.Header();
    for (const std::string& chunk : image.text) bytes += chunk;
    bytes += image.extra;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(Db().db, "INSERT OR REPLACE INTO images (name, image) VALUES ('List-A', ?)", -1, &insert,
                       nullptr);
    if (!insert) return false;
    sqlite3_bind_blob64(insert, 1, bytes.data(), bytes.size(), SQLITE_STATIC);
    const bool ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    return ok && Db().Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool RestoreBlob(StoreBenchList& out) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(Db().db, "SELECT image FROM images WHERE name = 'List-A'", -1, &select, nullptr);
    if (!select) return false;
    bool ok = false;
    if (sqlite3_step(select) == SQLITE_ROW) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const std::string_view bytes(data, std::size_t(sqlite3_column_bytes(select, 0)));
        CPhraseStore phrases;
        ok = DecodeListImage(bytes, phrases, out.flags) == ListImageError::None;
        out.phrases = phrases.ToArray();
    }
    sqlite3_finalize(select);
    return ok;
}

template <bool (*Save)(const StoreBenchList&)>
void BM_SqliteSave(benchmark::State& state) {
    const StoreBenchList& list = BenchStoredList(std::size_t(state.range(0)));
    for (auto _ : state)
        if (!Save(list)) state.SkipWithError(sqlite3_errmsg(Db().db));
    std::error_code ec;
    state.counters["db_MB"] = double(fs::file_size(Db().folder / "lists.db", ec)) / 1e6;
}

template <bool (*Save)(const StoreBenchList&), bool (*Restore)(StoreBenchList&)>
void BM_SqliteRestore(benchmark::State& state) {
    const StoreBenchList& list = BenchStoredList(std::size_t(state.range(0)));
    if (!Save(list)) state.SkipWithError(sqlite3_errmsg(Db().db));
    for (auto _ : state) {
        StoreBenchList back;
        if (!Restore(back) || back.phrases.size() != list.phrases.size()) state.SkipWithError("restore failed");
        state.PauseTiming();
        back = {};
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SqliteSave<SaveRows>)->Name("BM_SqliteSaveRows")->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRestore<SaveRows, RestoreRows>)
    ->Name("BM_SqliteRestoreRows")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSave<SaveBlob>)->Name("BM_SqliteSaveBlob")->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRestore<SaveBlob, RestoreBlob>)
    ->Name("BM_SqliteRestoreBlob")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
