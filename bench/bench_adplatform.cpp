// The hand-off to the ad platforms over 1M phrases: the keyword rule check
// against the plain word count (the cheapest pass that reads every
// character, as the baseline of the same run), and building and writing the
// bulk-upload CSV against the UTF-16 text export of the same list.
#include "BenchProgress.h"
#include "KeywordGenerator.h"
#include "TextFile.h"
#include "TextUtils.h"
#include "operations/AdPlatformCsv.h"
#include "operations/AdPlatformRules.h"
#include "operations/NegativeKeywords.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

const CStringArray& Phrases1M() {
    static const CStringArray list = GenerateKeywordList(1'000'000);
    return list;
}

// The same list with every fourth phrase in another script or with a sign,
// so the check leaves its ASCII path a quarter of the time.
const CStringArray& MixedPhrases1M() {
    static const CStringArray list = [] {
        CStringArray l = GenerateKeywordList(1'000'000, 7);
        const std::u16string_view extras[] = {u" café", u" 東京", u" ключ", u" 50%"};
        for (std::size_t i = 0; i < l.size(); i += 4) l[i] += extras[(i / 4) % 4];
        return l;
    }();
    return list;
}

std::size_t TotalChars(const CStringArray& list) {
    std::size_t n = 0;
    for (const CString& s : list) n += s.size() + 2;
    return n;
}

void BM_WordCountBaseline1M(benchmark::State& state) {
    const CStringArray& list = Phrases1M();
    for (auto _ : state) {
        long long words = 0;
        for (const CString& s : list) words += CountPhraseWords(s);
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(TotalChars(list)));
}
BENCHMARK(BM_WordCountBaseline1M)->Unit(benchmark::kMillisecond);

template <class Progress>
void RuleCheck(benchmark::State& state, const CStringArray& list) {
    std::vector<std::uint8_t> failing;
    std::size_t failed = 0;
    for (auto _ : state) {
        Progress progress;
        failed = CheckAdPlatformRules(list, progress, &failing).failing;
    }
    state.counters["failing"] = double(failed);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(TotalChars(list)));
}
void BM_RuleCheck1M(benchmark::State& state) { RuleCheck<CQuietProgress>(state, Phrases1M()); }
void BM_RuleCheck1MCountingProgress(benchmark::State& state) { RuleCheck<CCountingProgress>(state, Phrases1M()); }
void BM_RuleCheckMixedScripts1M(benchmark::State& state) { RuleCheck<CQuietProgress>(state, MixedPhrases1M()); }
BENCHMARK(BM_RuleCheck1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleCheck1MCountingProgress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleCheckMixedScripts1M)->Unit(benchmark::kMillisecond);

void BM_CollectRefusedCharacters1M(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CollectRefusedCharacters(MixedPhrases1M()));
}
BENCHMARK(BM_CollectRefusedCharacters1M)->Unit(benchmark::kMillisecond);

void BM_NegativeKeywordsInPlace1M(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CStringArray list = Phrases1M();
        state.ResumeTiming();
        CQuietProgress quiet;
        MakeNegativeKeywords(list, quiet);
        state.PauseTiming();
        { CStringArray discard = std::move(list); }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NegativeKeywordsInPlace1M)->Unit(benchmark::kMillisecond);

std::filesystem::path BenchFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

// The program's own text export of the same list: join, encode, write.
void BM_TextExportBaseline1M(benchmark::State& state) {
    const std::filesystem::path path = BenchFile("quillet-bench-txt-");
    for (auto _ : state) {
        CQuietProgress quiet;
        CString text;
        JoinArrayToText(Phrases1M(), text, u"\r\n", quiet);
        if (!WriteTextFileChecked(path, text)) state.SkipWithError("cannot write the file");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_TextExportBaseline1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvExport1M(benchmark::State& state) {
    const std::filesystem::path path = BenchFile("quillet-bench-csv-");
    CAdPlatformCsvOptions options;
    options.format = AdPlatformFormat(state.range(0));
    options.campaign = u"Spring sale";
    options.adGroup = u"Shoes, red";
    std::size_t bytes = 0;
    for (auto _ : state) {
        CQuietProgress quiet;
        std::string csv;
        BuildAdPlatformCsv(Phrases1M(), options, quiet, csv);
        bytes = csv.size();
        if (!WriteFileBytesChecked(path, csv)) state.SkipWithError("cannot write the file");
    }
    state.counters["bytes"] = double(bytes);
    std::filesystem::remove(path);
}
BENCHMARK(BM_CsvExport1M)->Arg(int(AdPlatformFormat::GoogleAdsEditor))->Arg(int(AdPlatformFormat::MicrosoftAdvertising))
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
