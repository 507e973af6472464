#pragma once
// Every combination of the entries of several lists ("Combine Lists..."):
// part 1 × part 2 × … joined with a separator, the way a keyword mixer builds
// "cheap red shoes" from "cheap / best" × "red / blue" × "shoes / boots".
// The count (and the memory it needs) is known before anything is made.
#include "KeywordListModel.h"
#include "MemoryBudget.h"
#include "GeneratorCeiling.h"
#include "Profile.h"
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

inline constexpr std::u16string_view kCombineListsStatusText = u"Combining Lists...";
// What a refused run is called in its message.
inline constexpr std::u16string_view kCombineListsAction = u"Combining these lists";

// The entries one part contributes, in list order, empty entries left out.
// The views point into the lists, which must not change while they are used.
using CombinePart = std::vector<std::u16string_view>;

// The non-empty entries of `phrases`, or of the highlighted rows only.
CombinePart MakeCombinePart(CPhraseView phrases);
CombinePart MakeCombinePart(const CKeywordListModel& list, bool highlightedOnly);

struct CombineOptions {
    CString m_strSeparator = u" ";
    // Also every other order of the parts; orders that give the same sequence
    // of parts (a list chosen twice) are made once.
    bool m_bAllOrders = false;
    // Leave out combinations in which a word occurs twice among the words
    // of the chosen entries (words split at blanks, A-Z folded).
    bool m_bSkipRepeatedWords = false;
};

// The orders of the parts that are made, as positions into `parts`: the given
// order first, then the other permutations of the positions in lexicographic
// order, each kept only when its sequence of parts (compared by their
// entries) differs from every order before it.
std::vector<std::vector<std::size_t>> DistinctPartOrders(const std::vector<CombinePart>& parts, bool allOrders);

// What a run would make, computed without making it.
struct CombineCount {
    std::vector<std::uint64_t> m_partSizes;
    std::uint64_t m_nOrders = 0;
    // Phrases made (without the repeat-word filter); nothing when the count
    // does not fit in 64 bits.
    std::optional<std::uint64_t> m_nPhrases;
    // Code units of all those phrases together (saturating).
    std::uint64_t m_nUnits = 0;
    // The repeat-word filter may make fewer than m_nPhrases.
    bool m_bUpperBound = false;

    // Memory the phrases take in a list (saturating; UINT64_MAX when the
    // count overflowed).
    std::uint64_t EstimatedBytes() const;
    bool FitsIn(const CMemoryBudget& budget) const { return m_nPhrases && budget.Fits(EstimatedBytes()); }
};

CombineCount CountCombinations(const std::vector<CombinePart>& parts, const CombineOptions& options);
// The same for the generators' memory check (EnsureGeneratedFits): phrases,
// UINT64_MAX when they do not fit in 64 bits, and bytes.
GeneratedCount ToGeneratedCount(const CombineCount& count);

// "2,713 × 120 × 35 = 11,394,600 phrases"; with several orders
// "(3 × 2 × 2) × 6 orders = 72 phrases"; a count past 64 bits reads
// "… = more than 18,446,744,073,709,551,615 phrases"; with the repeat-word
// filter "at most" stands before the count.
CString FormatCombineCount(const CombineCount& count);
// 1234567 -> "1,234,567".
CString FormatThousands(std::uint64_t n);

// Appends every combination to `dest`: for each order of DistinctPartOrders,
// the odometer order (the last part changes fastest), one entry of each part
// joined with the separator. Progress "Combining Lists..."; a cancel stops
// at once and keeps what was made. Returns false when cancelled. Memory
// exhaustion throws std::bad_alloc (check CountCombinations first).
bool CombineParts(const std::vector<CombinePart>& parts, const CombineOptions& options, CPhraseStore& dest,
                  IProgress& progress);

// The list holds `entries` and nothing else; no row is highlighted.
void ReplaceAllEntries(CKeywordListModel& list, CPhraseStore entries);

// The "Combine Lists" dialog's stored choices, section "Combine Lists".
// Stored values are outside input: anything out of range reads as the default.
struct CombineListsSettings {
    static constexpr int kMaxParts = 6;
    static constexpr int kNotUsed = -1;
    enum Separator : int { kBlank = 0, kNone = 1, kHyphen = 2, kTyped = 3 };
    // Above this many phrases the dialog asks before making them.
    static constexpr int kDefaultAskAbove = 5'000'000;

    // List index (0-5) of each part; parts 3-6 may be kNotUsed.
    int m_nParts[kMaxParts] = {0, 1, kNotUsed, kNotUsed, kNotUsed, kNotUsed};
    int m_bHighlightedOnly[kMaxParts] = {};
    int m_nSeparator = kBlank;
    CString m_strSeparatorText;
    int m_bAllOrders = 0;
    int m_bSkipRepeatedWords = 0;
    int m_nOutputList = 2;
    int m_bClearOutput = 0;
    int m_nAskAbove = kDefaultAskAbove;

    void Load(IProfile& profile);
    void Save(IProfile& profile) const;
    // The separator the choice stands for.
    CString SeparatorText() const;
};
