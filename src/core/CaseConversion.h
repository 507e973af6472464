#pragma once
// Changing the letter case of every entry with the simple case mappings of
// the Unicode Character Database (one code point to one code point).
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"
#include "undo/ListChange.h"

#include <cstddef>

enum ECaseMode : int {
    kCaseLower = 0,      // every letter lower case
    kCaseUpper = 1,      // every letter upper case
    kCaseFirstUpper = 2, // first letter of each word in title case, the others lower case
};

// Words start at the first character, after each blank, and after a
// match-type mark (double quote, "[", "+", "-") that itself stands at the
// start of a word, so that "[red shoes]" and "+red +shoes" get capitals. In
// this mode only the first 256 code units of an entry are looked at.
inline constexpr std::size_t kFirstUpperLimit = 256;

// Converts one entry in place. Its length in UTF-16 units stays the same
// unless a mapping crosses the edge of the Basic Multilingual Plane.
void ChangeEntryCase(CString& entry, int mode);

// Converts every entry, first to last ("Changing Case..."). A cancel leaves
// the entries up to the current one converted and the rest unchanged.
// Returns the number of entries; an empty array or an unknown mode returns at
// once without progress.
// With `changes`, the old texts of the entries it changed are added to it.
std::size_t ChangeCase(CEditablePhrases arr, int mode, IProgress& progress, CPhrasesChanged* changes = nullptr);

class CKeywordListModel;
// The case commands on a list: the pass, kept for undo while the list
// records, and the repaint.
std::size_t RunChangeCase(CKeywordListModel& list, int mode, IProgress& progress);
