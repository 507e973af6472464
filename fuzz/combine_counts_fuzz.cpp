// Combining lists: for any parts (a list may be chosen twice, entries may be
// empty), separator and options, the count made before the run is exactly
// what the run makes (an upper bound with the repeat-word filter), it never
// wraps past 64 bits, the phrases are those of a plain nested loop in the
// same order, and a cancel keeps a beginning of them.
#include "FuzzSupport.h"

#include "TextUtils.h"
#include "operations/CombineListsOperations.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>

namespace {

// Runs that would make more than this are only counted, not made, so that
// every input stays quick.
constexpr std::uint64_t kMadeAtMost = 20000;

// True when a word (A-Z folded) occurs twice among the words of the entries.
bool RepeatsWord(const std::vector<std::u16string_view>& entries) {
    std::set<CString> seen;
    for (std::u16string_view e : entries) {
        std::vector<std::u16string_view> words;
        SplitPhraseWords(e, words);
        for (std::u16string_view w : words) {
            CString folded(w);
            for (char16_t& c : folded)
                if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
            if (!seen.insert(folded).second) return true;
        }
    }
    return false;
}

// What the run must make: every order of the parts that gives a different
// sequence of parts, in the order of the permutations, each walked by a
// plain odometer.
CStringArray Expected(const std::vector<CombinePart>& parts, const CombineOptions& options) {
    CStringArray out;
    if (parts.empty()) return out;
    std::vector<std::size_t> order(parts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::set<std::vector<CombinePart>> seen;
    do {
        std::vector<CombinePart> sequence;
        for (std::size_t i : order) sequence.push_back(parts[i]);
        if (!seen.insert(sequence).second) continue;
        if (std::any_of(sequence.begin(), sequence.end(), [](const CombinePart& p) { return p.empty(); })) continue;
        std::vector<std::size_t> digit(sequence.size(), 0);
        for (;;) {
            std::vector<std::u16string_view> chosen;
            CString phrase;
            for (std::size_t i = 0; i < sequence.size(); ++i) {
                if (i) phrase += options.m_strSeparator;
                phrase += sequence[i][digit[i]];
                chosen.push_back(sequence[i][digit[i]]);
            }
            if (!options.m_bSkipRepeatedWords || !RepeatsWord(chosen)) out.push_back(std::move(phrase));
            std::size_t level = sequence.size();
            while (level > 0 && ++digit[level - 1] == sequence[level - 1].size()) digit[--level] = 0;
            if (level == 0) break;
        }
    } while (options.m_bAllOrders && std::next_permutation(order.begin(), order.end()));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    const int partCount = in.Range(0, CombineListsSettings::kMaxParts);
    CombineOptions options;
    options.m_bAllOrders = in.Bool();
    options.m_bSkipRepeatedWords = in.Bool();
    const std::uint8_t cancelAt = in.Byte();
    std::vector<std::uint8_t> choices;
    for (int i = 0; i < partCount; ++i) choices.push_back(in.Byte());
    options.m_strSeparator = in.Text();
    // Up to three lists; parts choose among them, so one list may be chosen
    // twice, and some entries are empty.
    std::vector<CStringArray> lists;
    for (int i = 0; i < 3; ++i) lists.push_back(SplitLines(in.Text()));
    lists.push_back(SplitLines(in.RestText()));
    std::vector<CombinePart> parts;
    for (std::uint8_t choice : choices) parts.push_back(MakeCombinePart(lists[choice % lists.size()]));
    for (const CombinePart& p : parts)
        for (std::u16string_view e : p) FUZZ_CHECK(!e.empty(), "a part holds no empty entry");

    const CombineCount count = CountCombinations(parts, options);
    FUZZ_CHECK(!FormatCombineCount(count).empty(), "the count has a text");
    // The exact number, in 128 bits: the count is it, or says it does not fit.
    const std::size_t orders = DistinctPartOrders(parts, options.m_bAllOrders).size();
    FUZZ_CHECK(count.m_nOrders == orders, "the orders are counted");
    unsigned __int128 exact = parts.empty() ? 0 : orders;
    for (const CombinePart& p : parts) {
        exact *= p.size();
        // Kept just past 64 bits, so that further parts cannot overflow 128.
        exact = std::min<unsigned __int128>(exact, (unsigned __int128)1 << 64);
    }
    if (exact > std::numeric_limits<std::uint64_t>::max()) {
        FUZZ_CHECK(!count.m_nPhrases, "a count past 64 bits is reported, not wrapped");
        FUZZ_CHECK(ToGeneratedCount(count).Overflowed(), "an overflowed count is refused by the memory check");
        return 0;
    }
    FUZZ_CHECK(count.m_nPhrases && *count.m_nPhrases == std::uint64_t(exact), "the count is the product");
    if (*count.m_nPhrases > kMadeAtMost) return 0;

    const CStringArray expected = Expected(parts, options);
    CScriptedProgress progress;
    CPhraseStore store{u"kept"};
    FUZZ_CHECK(CombineParts(parts, options, store, progress), "a run without cancel completes");
    CStringArray made = store.ToArray();
    CheckProgressPairs(progress, "combining run");
    FUZZ_CHECK(made.front() == u"kept", "what the list held stays in front");
    made.erase(made.begin());
    FUZZ_CHECK(made == expected, "the phrases are the nested loop's, in its order");
    FUZZ_CHECK(made.size() <= *count.m_nPhrases, "the count is never below what is made");
    if (!options.m_bSkipRepeatedWords) {
        FUZZ_CHECK(made.size() == *count.m_nPhrases, "the count is what is made");
        std::uint64_t units = 0;
        for (const CString& p : made) units += p.size();
        FUZZ_CHECK(units == count.m_nUnits, "the length of all phrases is known before");
    }
    for (const CString& p : made) FUZZ_CHECK(!p.empty(), "no phrase is empty");

    // A cancel at some check keeps a beginning of the full result.
    if (progress.m_checks > 0) {
        CScriptedProgress cancelling(1 + cancelAt % progress.m_checks);
        CPhraseStore partStore;
        const bool completed = CombineParts(parts, options, partStore, cancelling);
        const CStringArray part = partStore.ToArray();
        CheckProgressPairs(cancelling, "cancelled run");
        FUZZ_CHECK(part.size() <= made.size() && std::equal(part.begin(), part.end(), made.begin()),
                   "a cancel keeps what was made, in order");
        FUZZ_CHECK(!completed && cancelling.m_checks == 1 + cancelAt % progress.m_checks, "a cancel stops at once");
    }
    return 0;
}
