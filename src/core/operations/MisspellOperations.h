#pragma once
// Misspelled variants of keyword phrases ("Add Misspelled Words..."), and the
// pieces the two generating dialogs (misspellings and word recombination)
// share: where their phrases come from and how the result reaches a list.
#include "GeneratorCeiling.h"
#include "KeywordListModel.h"
#include "MemoryBudget.h"
#include "Profile.h"
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>

// ---- Shared by the generating dialogs ---------------------------------------

// The source choice of the radio group.
enum : int {
    kSourceHighlighted = 0, // the highlighted entries of the current list
    kSourceAllEntries = 1,  // all entries of the current list
    kSourceTyped = 2,       // the words typed into the dialog
};
inline constexpr int kGeneratorListCount = 6; // List-A .. List-F

// The phrases a run works on. For all entries this is the list's own array
// (no copy); otherwise `storage` is filled and returned. Typed text is split
// at "\r\n\t;," so a blank never splits a typed phrase. A choice outside 0-2,
// or a missing list for choices 0 and 1, gives no phrases.
CPhraseView GatherSourcePhrases(int sourceChoice, const CKeywordListModel* sourceList,
                                        std::u16string_view typedText, CStringArray& storage);

inline bool IsValidTargetListIndex(int index) { return index >= 0 && index < kGeneratorListCount; }

// Appends the result to the target list and sets its item count. A null
// target (the target index was outside List-A..List-F) changes nothing.
void AppendResultToTarget(CPhraseStore result, CKeywordListModel* target);

// ---- Misspellings -----------------------------------------------------------

inline constexpr std::u16string_view kMisspellStatusText = u"Creating Misspelled Words...";
// How a refused run is named in its message.
inline constexpr std::u16string_view kMisspellRefusalAction = u"Creating these misspellings";

// Letter or digit as the wide C library classifies it (Unicode classes);
// surrogate code units are neither.
bool IsLetterOrDigit(char16_t c);

// Appends the variants of `phrase` (never the phrase itself) to `dest`: per
// letter-or-digit position k, in this order, the phrase without k (unless
// that leaves nothing), with k and k+1 swapped, with k doubled, and with k
// replaced by each QWERTY neighbour (A-Z and a-z only). Returns how many
// variants were appended. `phrase` may point into `dest`.
int GenerateMisspellings(CStringArray& dest, std::u16string_view phrase, bool missing, bool swapped, bool duplicate,
                         bool keyboard);

struct MisspellFlags {
    bool m_bMissing = true;
    bool m_bSwapped = true;
    bool m_bDuplicate = true;
    bool m_bKeyboard = true;
};

// What MisspellPhrases makes for these phrases (each phrase and its
// variants), counted in one pass over the phrases without making any.
GeneratedCount CountMisspellings(CPhraseView phrases, const MisspellFlags& flags);

// Each phrase followed by its variants, under the progress session
// "Creating Misspelled Words..."; a cancel stops after the current phrase
// (which keeps its variants). The session opens also for no phrases.
CPhraseStore MisspellPhrases(CPhraseView phrases, const MisspellFlags& flags, IProgress& progress);

// What the "Create Misspellings" dialog hands over after reading its controls.
struct MisspellRequest {
    int m_nSource = kSourceAllEntries;
    const CKeywordListModel* m_pSourceList = nullptr;
    CString m_strTyped;
    MisspellFlags m_flags;
    // The memory the result may take; nullptr: what this process may still use.
    const CMemoryBudget* m_pBudget = nullptr;
};

// The work of the dialog's OK handler after the settings were written. A
// result that would not fit in the budget is refused before anything is
// made: CGeneratorTooLarge, stating the count.
CPhraseStore MisspellRun(const MisspellRequest& request, IProgress& progress);

// The dialog's stored choices, section "Settings". Values are kept as read;
// the dialog decides how to show one that is out of range.
struct MisspellSettings {
    int m_nSource = kSourceAllEntries;  // "Misspell Input"
    int m_bDuplicate = 1;               // "Duplicate Chars"
    int m_bSwapped = 1;                 // "Swapped Chars"
    int m_bMissing = 1;                 // "Missing Chars"
    int m_bKeyboard = 1;                // "Kbd Proximity"
    int m_nOutputList = 1;              // "Output List" (shared with Combine Words)

    void Load(IProfile& profile);
    void Save(IProfile& profile) const;
    MisspellFlags Flags() const;
};
