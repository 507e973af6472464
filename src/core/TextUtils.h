#pragma once
// Splitting text into entries and joining entries into text.
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstddef>

// Wherever typed, imported or demo text becomes entries.
inline constexpr std::u16string_view kEntryDelimiters = u"\r\n\t";
// Typed word lists: entry delimiters plus semicolon and comma.
inline constexpr std::u16string_view kWordListDelimiters = u"\r\n\t;,";
// The status of splitting text into entries (and of reading it before).
inline constexpr std::u16string_view kExtractingDataStatus = u"Extracting Data...";

// Appends the tokens of `text` (up to its first zero character) to `target`:
// runs of delimiters collapse, no empty token, no trimming. Shows progress
// ("Extracting Data...") and stops at a cancel, the token just found then not
// appended. Returns the size of `target` afterwards.
std::size_t SplitTextToArray(std::u16string_view text, CStringArray& target, std::u16string_view delimiters,
                             IProgress& progress);
// The same tokens, without progress and without cancel.
std::size_t TokenizeText(std::u16string_view text, CStringArray& target, std::u16string_view delimiters);

// Appends every entry followed by `separator` to `target` ("Converting
// List..."); returns the length of `target` afterwards.
std::size_t JoinArrayToText(CPhraseView source, CString& target, std::u16string_view separator,
                            IProgress& progress);
// The same with ", " after every entry.
std::size_t JoinArrayToCommaText(CPhraseView source, CString& target, IProgress& progress);

// Words of a phrase: white space trimmed at both ends, only the first 256
// characters looked at, blanks alone separate, a run of blanks counts once.
int CountPhraseWords(std::u16string_view phrase);

// Words of a phrase as views into it: white space trimmed at both ends, then
// split at blanks, a run of blanks counting as one. Appends to `words`;
// returns its size afterwards.
std::size_t SplitPhraseWords(std::u16string_view phrase, std::vector<std::u16string_view>& words);
