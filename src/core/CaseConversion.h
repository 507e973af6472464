#pragma once
// Changing the letter case of every entry. Only A-Z and a-z change; accented
// and other letters stay as they are.
#include "Progress.h"
#include "StringTypes.h"

#include <cstddef>

enum ECaseMode : int {
    kCaseLower = 0,      // every letter lower case
    kCaseUpper = 1,      // every letter upper case
    kCaseFirstUpper = 2, // first letter of each word upper case, the others lower case
};

// Words start at the first character and after each blank; in this mode only
// the first 256 characters of an entry are looked at.
inline constexpr std::size_t kFirstUpperLimit = 256;

// Converts one entry in place.
void ChangeEntryCase(CString& entry, int mode);

// Converts every entry, first to last ("Changing Case..."). A cancel leaves
// the entries up to the current one converted and the rest unchanged.
// Returns the number of entries; an empty array or an unknown mode returns at
// once without progress.
std::size_t ChangeCase(CStringArray& arr, int mode, IProgress& progress);
