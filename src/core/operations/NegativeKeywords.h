#pragma once
// Negative keywords: an entry becomes its negative form by a leading "-"
// before the whole entry, so that the match-type marks stay inside it
// (-"red shoes", -[red shoes], -red shoes).
#include "KeywordListModel.h"
#include "Progress.h"
#include "StringTypes.h"

#include <cstddef>

inline constexpr std::u16string_view kNegativeKeywordsStatus = u"Making Negative Keywords...";
inline constexpr char16_t kNegativeMark = u'-';

// An entry that already starts with "-" is negative; an empty entry has no
// negative form. Both are left alone.
bool HasNegativeForm(std::u16string_view entry);
bool MakeNegativeInPlace(CString& entry);

// Modify > "Negative Keywords": every entry becomes its negative form, first
// to last; a cancel leaves the entries after the current one as they were.
// Returns the number of entries changed. An empty list shows no progress.
std::size_t ModifyNegativeKeywords(CKeywordListModel& list, IProgress& progress);
// The same on a bare array.
std::size_t MakeNegativeKeywords(CEditablePhrases arr, IProgress& progress, CPhrasesChanged* changes = nullptr);

// Multiply > "Negative Keywords": the negative forms of the entries of
// `current` are appended to `target` (the list of the current tab, or
// nullptr when no tab is valid: nothing is added) in list order, and nothing
// else happens to the list. Entries without a negative form add no copy. A
// cancel keeps the copies made so far. Returns the number of copies added.
std::size_t MultiplyNegativeKeywords(const CKeywordListModel& current, CKeywordListModel* target,
                                     IProgress& progress);
// The same on a bare array, appending to itself.
std::size_t AppendNegativeKeywords(CStringArray& arr, IProgress& progress);
