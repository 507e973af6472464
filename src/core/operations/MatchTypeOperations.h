#pragma once
// Converting entries between the match types of search advertising: phrase
// match in double quotes, exact match in square brackets, broad match bare,
// and broad match with a "+" before the words that must occur.
#include "KeywordListModel.h"
#include "Progress.h"
#include "StringTypes.h"

#include <cstddef>

inline constexpr std::u16string_view kWrappingDataStatus = u"Wrapping Data...";
inline constexpr std::u16string_view kPlusSign = u"+";
inline constexpr char16_t kPhraseMatchOpen = u'"';
inline constexpr char16_t kPhraseMatchClose = u'"';
inline constexpr char16_t kExactMatchOpen = u'[';
inline constexpr char16_t kExactMatchClose = u']';
// Stripped from both ends before an entry is wrapped.
inline constexpr std::u16string_view kWrapTrimSet = u"\r\n\t \"[];'`";
// Stripped from both ends for the broad forms: the wrap set without line feed.
inline constexpr std::u16string_view kBroadTrimSet = u"[]\"\r\t ;'`";
// Split the words the user wants marked, and the words of an entry.
inline constexpr std::u16string_view kMarkedWordDelimiters = u" ,;\r\n\t+";
inline constexpr std::u16string_view kEntryWordDelimiters = u" ,;\r\n\t";
// A wrapped entry keeps at most this many characters between its pair.
inline constexpr std::size_t kWrapMaxLength = 256;

// Texts of the dialog that asks for the words to mark.
inline constexpr std::u16string_view kBroadMatchPlusCaption = u"Google Broad Match +";
inline constexpr std::u16string_view kBroadMatchPlusPrompt =
    u"Please enter all the words that should have a + appended at start. Separate each word with a space or comma.";

// Forward pass: trims the characters of `trimSet` from both ends, keeps at
// most the first kWrapMaxLength characters and puts `open` before and `close`
// after. Returns the number of entries; an empty array returns at once.
// With `changes`, the old texts of the entries it changed are added to it.
int WrapEntries(CEditablePhrases arr, char16_t open, char16_t close, std::u16string_view trimSet,
                IProgress& progress, CPhrasesChanged* changes = nullptr);

// Rebuilds every entry from its words joined by single blanks, with "+"
// before each word that equals one of the words of `text` ignoring the case
// of A-Z (unless it already starts with "+"); entries without words are
// dropped. With no word in `text` nothing changes. No progress, no cancel.
// Returns the number of entries afterwards.
int MarkBroadMatchWords(CStringArray& arr, std::u16string_view text);

// The command handlers of the Modify and Multiply menus, after their empty
// guard (repeated here) and, for broad match +, after the words dialog ended
// with OK. Each highlight stays with its entry.
//
// Modify: every entry becomes its phrase / exact / broad form in place.
int RunModifyPhraseMatch(CKeywordListModel& list, IProgress& progress);
int RunModifyExactMatch(CKeywordListModel& list, IProgress& progress);
int RunModifyBroadMatch(CKeywordListModel& list, IProgress& progress);
// Broad match +: removes entries without words (with their highlight).
int RunModifyBroadMatchPlus(CKeywordListModel& list, std::u16string_view words, IProgress& progress);
// Multiply: wraps a copy of `list`, appends it to `target` (the list of the
// current tab, or nullptr when no valid tab is selected: then nothing is
// added), removes duplicates from `target` and sets its item count. Returns
// the size of `target` afterwards (that of `list` when there is no target).
int RunMultiplyPhraseMatch(const CKeywordListModel& list, CKeywordListModel* target, IProgress& progress);
int RunMultiplyExactMatch(const CKeywordListModel& list, CKeywordListModel* target, IProgress& progress);
