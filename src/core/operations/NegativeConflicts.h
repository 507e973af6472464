#pragma once
// Negative keyword conflicts: which keywords of a list a list of negative
// keywords blocks, by the rules the ad platforms apply to negatives.
//
// Both sides are read in the program's notation: "phrase", [exact], bare =
// broad. A negative may carry the leading "-" of its negative form
// (-"red shoes", -[red shoes], -red shoes); it is dropped. A "+" before a
// word (broad match modifier) is not part of the word, on either side.
//
// A negative is matched against the words of the keyword, whatever the
// keyword's own match type: the keyword's marks are stripped and its text
// taken as the search it is meant to serve first. A negative that blocks
// that search is a conflict for every match type (an exact keyword loses all
// its traffic, a phrase or broad one its own search); negatives that only
// block some of the wider searches of a phrase or broad keyword are what
// negatives are for and are not reported.
//
//   exact  [a b]   blocks a keyword whose words are a b, in that order, and nothing else
//   phrase "a b"   blocks a keyword containing a b next to each other in that order
//   broad  a b     blocks a keyword containing a and b in any order
//
// Words are separated by white space; they match after simple case folding
// (Unicode's, "Straße" = "STRASSE" does not hold, "ΣΟΦΟΣ" = "σοφος" does)
// and never as close variants: no plurals, misspellings or stripped
// punctuation ("shoe" does not block "shoes", "mens" not "men's"). A word
// written twice in a broad negative must occur twice in the keyword.
//
// Rows of the keyword list that are themselves negatives (leading "-") are
// not keywords and are never blocked. Negatives without words ("-", "",
// "[]", blanks) block nothing and are counted.
//
// The search is linear in the size of both lists: the negatives are indexed
// by their words, never compared with every keyword.
#include "PhraseView.h"
#include "Progress.h"
#include "StringTypes.h"
#include "AdPlatformRules.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::u16string_view kNegativeConflictsStatus = u"Finding Negative Conflicts...";

// The case folding of the matching: Unicode's simple case folding (one code
// point to one code point), built from the simple case mappings. Checked
// against the Unicode Character Database's CaseFolding.txt when written: it
// puts code points into the same classes as its C and S mappings.
char32_t FoldCaseSimple(char32_t c);

// An entry as the matching reads it: its match type and its folded words.
struct CMatchTerm {
    bool negative = false; // written with a leading "-"
    KeywordMatchType type = KeywordMatchType::Broad;
    CStringArray words;
    bool operator==(const CMatchTerm&) const = default;
};
CMatchTerm ParseMatchTerm(std::u16string_view entry);

// Whether `negative` blocks `keyword`, by comparing the two directly: the
// rules in their plainest form, for tests and the benchmark's baseline.
bool NegativeBlocksKeyword(std::u16string_view negative, std::u16string_view keyword);

// The blocked keywords, in row order, each with the negatives blocking it in
// their order (indices into the negatives; each negative once per keyword).
class CNegativeConflicts {
public:
    std::size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    // Row of the i-th blocked keyword in the keyword list.
    std::uint32_t Row(std::size_t i) const { return m_rows[i]; }
    std::span<const std::uint32_t> Negatives(std::size_t i) const {
        return std::span<const std::uint32_t>(m_negatives).subspan(m_starts[i], m_starts[i + 1] - m_starts[i]);
    }
    // Keyword-negative pairs in all.
    std::size_t PairCount() const { return m_negatives.size(); }
    // Negatives without words, which block nothing.
    std::size_t EmptyNegatives() const { return m_emptyNegatives; }

    void Clear() { *this = CNegativeConflicts(); }
    // Filled by the search: a blocked row and its negatives, rows ascending.
    void Add(std::uint32_t row, std::span<const std::uint32_t> negatives);
    void SetEmptyNegatives(std::size_t n) { m_emptyNegatives = n; }

private:
    std::vector<std::uint32_t> m_rows;
    std::vector<std::uint32_t> m_starts{0};
    std::vector<std::uint32_t> m_negatives;
    std::size_t m_emptyNegatives = 0;
};

// Finds every keyword of `keywords` that a negative of `negatives` blocks
// ("Finding Negative Conflicts...": progress after each negative indexed and
// twice per keyword, as the keywords are read and then matched). Returns
// false when cancelled; `out` is then empty. Lists of four billion entries
// or more are refused (std::length_error).
bool FindNegativeConflicts(CPhraseView keywords, CPhraseView negatives, CNegativeConflicts& out,
                           IProgress& progress);

// One line per blocked keyword and negative blocking it: the keyword and the
// negative as written, joined by a tab, in keyword order, then negative
// order; in a store, as there may be millions.
CPhraseStore NegativeConflictLines(CPhraseView keywords, CPhraseView negatives, const CNegativeConflicts& conflicts);

// The outcome in a sentence, for a list of `keywords` rows: "2 of 5
// entries are blocked by negatives (3 pairs)." or "No entry is blocked by
// the negatives.", followed by the number of negatives without words.
CString NegativeConflictsMessage(const CNegativeConflicts& conflicts, std::size_t keywords);
