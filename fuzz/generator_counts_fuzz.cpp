// The counts the generators make before they run: for any phrases, flags and
// word limit they are exactly what the run makes, they saturate instead of
// wrapping, and a run is refused exactly when its count does not fit.
#include "FuzzSupport.h"

#include "KeywordListModel.h"
#include "operations/GeneratorCeiling.h"
#include "operations/MisspellOperations.h"
#include "operations/RecombineOperations.h"

#include <limits>

namespace {

// Runs that would make more than this are only counted, not made, so that
// every input stays quick.
constexpr std::uint64_t kMadeAtMost = std::uint64_t(8) << 20;

GeneratedCount Measured(const CStringArray& phrases, std::size_t from = 0) {
    GeneratedCount count;
    for (std::size_t i = from; i < phrases.size(); ++i) count.Add(1, phrases[i].size());
    return count;
}

// A budget around the count, so that both sides of the limit occur.
CMemoryBudget BudgetNear(const GeneratedCount& count, std::uint8_t choice) {
    const std::uint64_t bytes = count.m_nBytes;
    switch (choice % 4) {
    case 0: return CMemoryBudget(bytes);
    case 1: return CMemoryBudget(bytes == 0 ? 0 : bytes - 1);
    case 2: return CMemoryBudget(std::numeric_limits<std::uint64_t>::max());
    default: return CMemoryBudget(std::uint64_t(choice) << 12);
    }
}

// Runs `run` under `budget`: refused exactly when the count does not fit,
// and then before the pass makes anything.
template <class Run>
bool RunsWithin(const GeneratedCount& count, const CMemoryBudget& budget, Run run) {
    const bool fits = !count.Overflowed() && budget.Fits(count.m_nBytes);
    if (fits && count.m_nBytes > kMadeAtMost) return false;
    CScriptedProgress progress;
    try {
        run(progress);
    } catch (const CGeneratorTooLarge& refused) {
        FUZZ_CHECK(!fits, "a run that fits is never refused");
        FUZZ_CHECK(refused.Count() == count, "the refusal states the count");
        FUZZ_CHECK(progress.m_checks == 0, "a refused run makes nothing");
        CheckProgressPairs(progress, "refused run");
        return false;
    }
    FUZZ_CHECK(fits, "a run that does not fit is refused");
    CheckProgressPairs(progress, "generating run");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    const std::uint8_t kinds = in.Byte();
    const MisspellFlags flags{(kinds & 1) != 0, (kinds & 2) != 0, (kinds & 4) != 0, (kinds & 8) != 0};
    const std::uint8_t limitChoice = in.Byte();
    // Mostly small limits, sometimes any number at all.
    const int maxWords = limitChoice < 0xF0 ? int(limitChoice % 10) - 1 : in.Int32();
    const std::uint8_t budgetChoice = in.Byte();
    CKeywordListModel list;
    list.FillUnrecorded(SplitLines(in.RestText()));
    list.RefreshItemCount();
    const CStringArray& phrases = list.Phrases().ToArray();

    const GeneratedCount misspellings = CountMisspellings(phrases, flags);
    FUZZ_CHECK(misspellings.m_nPhrases >= phrases.size(), "every phrase is kept with its variants");
    const CMemoryBudget misspellBudget = BudgetNear(misspellings, budgetChoice);
    CStringArray made;
    if (RunsWithin(misspellings, misspellBudget, [&](IProgress& progress) {
            MisspellRequest request;
            request.m_pSourceList = &list;
            request.m_flags = flags;
            request.m_pBudget = &misspellBudget;
            made = MisspellRun(request, progress).ToArray();
        }))
        FUZZ_CHECK(Measured(made) == misspellings, "misspellings are counted as made");

    const GeneratedCount orders = CountRecombinations(phrases, maxWords);
    const CMemoryBudget recombineBudget = BudgetNear(orders, budgetChoice);
    if (RunsWithin(orders, recombineBudget, [&](IProgress& progress) {
            RecombineRequest request;
            request.m_pSourceList = &list;
            request.m_nMaxWords = maxWords;
            request.m_pBudget = &recombineBudget;
            // "No" keeps the limit as given, so the count above is the run's.
            made = RecombineRun(request, progress, [] { return int(kRecombineAnswerNo); }).ToArray();
        }))
        FUZZ_CHECK(Measured(made) == orders, "recombinations are counted as made");
    return 0;
}
