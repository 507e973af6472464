#pragma once
// Putting a typed word or phrase before or after every entry, in place or as
// added copies. The text is used as typed: no blank is put between it and
// the entry.
#include "KeywordListModel.h"
#include "Progress.h"
#include "operations/MatchTypeOperations.h" // kBroadTrimSet: entries are trimmed as for broad match
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>

// At most this much of the text before and of the text after is used.
inline constexpr std::size_t kAddedTextMax = 120;
// At most this much of the trimmed entry is kept.
inline constexpr std::size_t kTrimmedEntryMax = 256;

// One result: the first 120 characters of `before`, the first 256 of the
// entry trimmed by `trimSet` at both ends, the first 120 of `after`.
CString BuildAddedWordsEntry(std::u16string_view entry, std::u16string_view before, std::u16string_view after,
                             std::u16string_view trimSet);

// Replaces every entry by its result, first to last ("Adding Words...").
// A cancel leaves the entries after the current one as they were. Returns
// the number of entries; an empty array returns 0 without progress.
// With `changes`, the old texts of the entries it changed are added to it.
std::size_t AddWordsToEntries(CEditablePhrases arr, std::u16string_view before, std::u16string_view after,
                              std::u16string_view trimSet, IProgress& progress, CPhrasesChanged* changes = nullptr);
// Appends the result of every entry, last to first, so the copies follow the
// entries in reverse order. A cancel keeps the copies made so far. Returns
// the number of entries afterwards.
std::size_t AddWordsAsCopies(CStringArray& arr, std::u16string_view before, std::u16string_view after,
                             std::u16string_view trimSet, IProgress& progress);
// The copies AddWordsAsCopies appends, in the order it appends them.
CStringArray AddedWordsCopies(CPhraseView arr, std::u16string_view before, std::u16string_view after,
                              std::u16string_view trimSet, IProgress& progress);

// Modify > "Add Words At Start...": the word goes in front of every entry of
// `list`. An empty word is not refused: the entries are then only trimmed
// and cut to 256 characters. An empty list is left alone. Returns the number
// of entries.
std::size_t ModifyAddWordsAtStart(CKeywordListModel& list, std::u16string_view word, IProgress& progress);
// Modify > "Add Words At End...": the word goes after every entry; an empty
// word changes nothing.
std::size_t ModifyAddWordsAtEnd(CKeywordListModel& list, std::u16string_view word, IProgress& progress);
// Multiply > "Add Words At Start..." / "...At End...": the copies of
// `current`'s entries with the word are added after its entries, and `target`
// (the list of the current tab, or nullptr when no tab is valid) receives
// the result and its item count. Returns the size of the result.
std::size_t MultiplyAddWordsAtStart(CKeywordListModel& current, std::u16string_view word, CKeywordListModel* target,
                                    IProgress& progress);
std::size_t MultiplyAddWordsAtEnd(CKeywordListModel& current, std::u16string_view word, CKeywordListModel* target,
                                  IProgress& progress);
