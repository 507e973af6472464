#pragma once
// Cleaning the text of every entry without adding or removing entries:
// unwanted characters, unwanted terms, repeated blanks, repeated characters,
// leading and trailing characters.
//
// Each operation is a forward pass (entry 0 to n-1) under a progress session;
// a cancel leaves the entries up to the one just finished changed and the
// rest untouched. Each returns the number of entries (unchanged).
#include "KeywordListModel.h"
#include "Progress.h"
#include "StringTypes.h"
#include "TransformPass.h"

#include <cstddef>

inline constexpr std::u16string_view kRemovingCharactersStatus = u"Removing Characters...";
inline constexpr std::u16string_view kRemovingWordsStatus = u"Removing Words...";
inline constexpr std::u16string_view kRemovingDuplicateSpacesStatus = u"Removing Duplicate Spaces...";
inline constexpr std::u16string_view kRemovingDuplicateCharactersStatus = u"Removing Duplicate Characters...";
inline constexpr std::u16string_view kTrimmingEntriesStatus = u"Trimming Entries...";

// A character set this long or longer is refused: nothing changes.
inline constexpr std::size_t kMaxRemoveCharacterSet = 1000;
// Repeats are collapsed within the first this many characters of an entry;
// the characters after them are kept as they are, after the shortened head.
inline constexpr std::size_t kCollapseHeadLength = 256;

// Removes every occurrence of every character of `set`. A character outside
// the BMP (a surrogate pair in `set`) is removed whole and only where it
// stands whole, never as half of another character. An empty set runs
// the pass and changes nothing; a set of kMaxRemoveCharacterSet characters
// or more changes nothing and shows no progress.
//
// Each transform takes an optional record of the phrases it changes (their
// positions and old texts), which the list commands keep for undo.
int RemoveCharacters(CEditablePhrases arr, std::u16string_view set, IProgress& progress,
                     CPhrasesChanged* changes = nullptr);

// Removes every occurrence of each term (the lines of `wordsText`, split at
// CR, LF and tab), term after term: left to right without overlap, and text
// joined by a removal is not searched again for the same term. Case-sensitive.
int RemoveTerms(CEditablePhrases arr, std::u16string_view wordsText, IProgress& progress,
                CPhrasesChanged* changes = nullptr);

// Every run of blanks (U+0020) within the head becomes one blank.
int CollapseRepeatedSpaces(CEditablePhrases arr, IProgress& progress, CPhrasesChanged* changes = nullptr);

// Every run of one repeated code unit within the head becomes one.
int CollapseRepeatedCharacters(CEditablePhrases arr, IProgress& progress, CPhrasesChanged* changes = nullptr);

// Removes the longest tail, then the longest head, made of characters of
// `set` (pairs as in RemoveCharacters). An empty set changes nothing and
// shows no progress.
int TrimCharacters(CEditablePhrases arr, std::u16string_view set, IProgress& progress,
                   CPhrasesChanged* changes = nullptr);

// Single-entry forms of the transforms above, for callers with one phrase.
void CollapseRepeatedSpacesInPlace(CString& s);
void CollapseRepeatedCharactersInPlace(CString& s);

// The handlers of the Cleanup menu after their dialog (if any) ended with OK:
// run the pass on the list's phrases, then tell the view that rows changed.
int RunRemoveCharacters(CKeywordListModel& list, std::u16string_view set, IProgress& progress);
int RunRemoveTerms(CKeywordListModel& list, std::u16string_view wordsText, IProgress& progress);
int RunCollapseRepeatedSpaces(CKeywordListModel& list, IProgress& progress);
int RunCollapseRepeatedCharacters(CKeywordListModel& list, IProgress& progress);
int RunTrimCharacters(CKeywordListModel& list, std::u16string_view set, IProgress& progress);
