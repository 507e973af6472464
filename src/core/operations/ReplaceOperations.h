#pragma once
// Search and replace inside the entries: case-sensitive substring search,
// no notion of words, the texts used exactly as typed.
#include "KeywordListModel.h"
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>

// Status line of both passes. The menu item is written "Search && Replace..."
// for the menu's mnemonic rule; the status line shows one ampersand, and our
// progress dialog shows its text literally.
inline constexpr std::u16string_view kSearchReplaceStatus = u"Search & Replace...";

// Replaces the occurrences of `find` in `s` from left to right; each search
// starts after the previous occurrence, so they never overlap, and the
// inserted text is not searched again. Returns the number replaced; an empty
// `find` replaces nothing.
std::size_t ReplaceAllOccurrences(CString& s, std::u16string_view find, std::u16string_view replace);

// Replaces in every entry, first to last; only entries that changed are
// written. A cancel leaves the entries after the current one as they were.
// Returns the number of entries; an empty array returns 0 without progress.
// With `changes`, the old texts of the entries it changed are added to it.
std::size_t ReplaceInEntries(CEditablePhrases arr, std::u16string_view find, std::u16string_view replace,
                             IProgress& progress, CPhrasesChanged* changes = nullptr);
// Appends, after the pass, the changed copy of every entry that contains
// `find`, in entry order; after a cancel the copies found so far are
// appended. Returns the number of entries afterwards.
std::size_t ReplaceAsCopies(CStringArray& arr, std::u16string_view find, std::u16string_view replace,
                            IProgress& progress);
// The copies ReplaceAsCopies appends.
CStringArray ReplacedCopies(CPhraseView arr, std::u16string_view find, std::u16string_view replace,
                            IProgress& progress);

// Modify > "Search && Replace...": replaces in `list`'s entries in place. An
// empty list is left alone. Returns the number of entries.
std::size_t ModifySearchAndReplace(CKeywordListModel& list, std::u16string_view find, std::u16string_view replace,
                                   IProgress& progress);
// Multiply > "Replace Words and Duplicate...": the changed copies of
// `current`'s entries are added after its entries, and `target` (the list of
// the current tab, or nullptr when no tab is valid) receives the result and
// its item count. Returns the size of the result.
std::size_t MultiplyReplaceWords(CKeywordListModel& current, std::u16string_view find, std::u16string_view replace,
                                 CKeywordListModel* target, IProgress& progress);
