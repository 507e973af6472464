#pragma once
// The keyword rules that the big search-ad platforms publish, checked
// before a list leaves the program:
// - the notation is one leading "-" (a negative keyword), then one pair of
//   double quotes (phrase match) or square brackets (exact match) around the
//   whole rest; what remains is the keyword text;
// - at most 80 characters of keyword text, counted in code points;
// - at most 10 words, words being runs between blanks (U+0020, U+3000);
// - only letters and marks of any script, decimal digits, the two blanks and
//   # $ & _ - ' + . / : ; no blank at either end and never two in a row;
// - the notation is whole: a quote or bracket at one end needs its partner at
//   the other, and a "+" only starts a word and is followed by that word.
#include "KeywordListModel.h"
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr std::size_t kAdKeywordMaxLength = 80;
inline constexpr int kAdKeywordMaxWords = 10;
// The symbols allowed besides letters, marks, digits and the two blanks.
inline constexpr std::u16string_view kAdKeywordSymbols = u"#$&_-'+./:";
inline constexpr char16_t kIdeographicSpace = u'\u3000';
inline constexpr std::u16string_view kCheckingKeywordsStatus = u"Checking Keywords...";

enum class KeywordMatchType { Broad, Phrase, Exact };

// An entry split into its notation and its keyword text.
struct CKeywordNotation {
    bool negative = false;
    KeywordMatchType type = KeywordMatchType::Broad;
    // False when a quote or bracket stands at one end without its partner.
    bool marksWhole = true;
    std::u16string_view text; // a view into the entry
};
CKeywordNotation ParseKeywordNotation(std::u16string_view entry);

// The rules, as bits of a check result.
enum : unsigned {
    kAdRuleLength = 1,
    kAdRuleWords = 2,
    kAdRuleCharacters = 4,
    kAdRuleMarks = 8,
};

struct CKeywordRuleCheck {
    unsigned broken = 0; // kAdRule* bits
    // With kAdRuleCharacters: the first character at fault, a refused one
    // or a blank in the wrong place.
    char32_t firstRefused = 0;
};
// Checks one entry. An entry without keyword text (empty, or notation
// alone) counts as broken marks: the notation holds nothing. A quote or
// bracket left alone at an end counts as broken marks only, not also as a
// refused character.
CKeywordRuleCheck CheckKeywordRules(std::u16string_view entry);

// Letters and marks of any script, decimal digits, the two blanks and the
// symbols. Unpaired surrogates are not characters and are refused.
bool IsAdKeywordCharacter(char32_t c);

struct CAdPlatformCheckResult {
    std::size_t entries = 0; // entries checked
    std::size_t failing = 0; // entries that break at least one rule
    std::size_t tooLong = 0;
    std::size_t tooManyWords = 0;
    std::size_t refusedCharacters = 0;
    std::size_t brokenMarks = 0;
    std::optional<char32_t> firstRefused; // of the first entry with a character at fault
    bool cancelled = false;
};

// One forward pass over the entries ("Checking Keywords..."). `failing`,
// when given, receives one flag per entry (1: breaks a rule). A cancel stops
// after the current entry and sets `cancelled`; the counts are then partial.
// An empty array shows no progress.
CAdPlatformCheckResult CheckAdPlatformRules(CPhraseView entries, IProgress& progress,
                                            std::vector<std::uint8_t>* failing = nullptr);

// Highlight > "Check For Ad Platforms": after a complete pass exactly the
// entries that break a rule are highlighted; a cancelled pass leaves the
// highlight as it was.
CAdPlatformCheckResult RunCheckForAdPlatforms(CKeywordListModel& list, IProgress& progress);

// "All N entries pass ..." or "N entries break a rule: ..." with the count
// per rule and the first character at fault.
CString AdPlatformCheckMessage(const CAdPlatformCheckResult& result);
// A character as a message shows it: itself when it is visible, else U+XXXX.
CString DescribeCharacter(char32_t c);

// Every character the rules refuse that occurs in the keyword text of the
// entries, each once, in the order first met (one pass; the notation around
// an entry is not keyword text). Blanks are never refused characters.
CString CollectRefusedCharacters(CPhraseView entries);
