#pragma once
// Removing entries from a keyword list: all, highlighted, duplicates, entries
// with terms at a given place, entries by number of words.
//
// Deletion passes visit the entries from the last to the first, reporting
// progress and checking for cancel after each one, so a cancel leaves the
// tail processed and the head untouched. The removals themselves are done
// afterwards in one stable compaction, never by shifting the array per entry.
#include "KeywordListModel.h"
#include "Progress.h"
#include "StringTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// Term match modes: where the first occurrence of a term must lie.
enum TermMatchMode : int { kTermAtStart = 0, kTermAtEnd = 1, kTermInMiddle = 2, kTermAnywhere = 3 };
// Word count comparisons against N.
enum WordCountCompare : int { kWordsLessThan = 0, kWordsExactly = 1, kWordsMoreThan = 2 };

inline constexpr std::u16string_view kRemovingEntriesStatus = u"Removing Entries...";
inline constexpr std::u16string_view kRemovingDuplicatesStatus = u"Removing Duplicates...";
inline constexpr std::u16string_view kDeleteAllQuestion = u"Delete all input keywords?    ";
inline constexpr std::u16string_view kNoDuplicatesFound = u"No duplicates found    ";
// The phrase column of a list, the one duplicate removal leaves sorted.
inline constexpr int kPhraseColumn = 1;
// Follows the count of removed duplicates.
inline constexpr std::u16string_view kDuplicatesRemovedText = u" duplicates removed.    ";
// Captions of the word count dialog, indexed by WordCountCompare.
inline constexpr std::array<std::u16string_view, 3> kDeleteByWordCountCaptions = {
    u"Delete entries with less than 'N' words",
    u"Delete entries with exactly 'N' words",
    u"Delete entries with more than 'N' words",
};
// The "less than" deletion never offers fewer than this many words.
inline constexpr int kMinOfferedLessThanCount = 2;

// Sorts ascending ignoring the case of A-Z, then keeps, of each run of
// neighbours that are equal ignoring that case, only the last one. No
// progress, no cancel. Returns the number of entries afterwards.
int RemoveDuplicateEntries(CStringArray& arr);

// True when the first occurrence of `term` in `entry` (exact code units)
// lies where `mode` asks. Out-of-range modes never match.
bool TermMatches(std::u16string_view entry, std::u16string_view term, int mode);

// Removes the entries in which one of the terms (the lines of `wordsText`,
// split at CR, LF and tab) matches by `mode`. Returns at once, without
// progress, when the array is empty, there is no term or the mode is
// unknown. Returns the number of entries afterwards.
int DeleteEntriesWithTerms(CStringArray& arr, std::u16string_view wordsText, int mode, IProgress& progress);

// Removes the entries whose CountPhraseWords compares with n as `cmp` asks.
// Returns at once, without progress, for an empty array or an unknown
// comparison. Returns the number of entries afterwards.
int DeleteEntriesByWordCount(CStringArray& arr, int n, int cmp, IProgress& progress);

// Removes the entries of the highlighted rows in one pass (the rows left are
// unhighlighted). Returns the number of entries left.
int DeleteHighlightedEntries(CKeywordListModel& list);

// Removes every entry (after the user answered Yes to kDeleteAllQuestion).
void DeleteAllEntries(CKeywordListModel& list);

// Sorts the list as RemoveDuplicateEntries does and removes the same
// entries; each surviving entry keeps its own highlight. With `progress`
// the sort reports its stages ("Removing Duplicates...") and may be
// cancelled: then the list is left exactly as it was and false returned.
bool RemoveListDuplicates(CKeywordListModel& list, IProgress* progress = nullptr);

// What the duplicate command shows: the message text, and whether entries
// were removed. A cancelled run changed nothing and has no message.
struct DuplicateRemovalResult {
    int before = 0;
    int after = 0;
    bool refreshed = false;
    bool cancelled = false;
    CString message;
};
DuplicateRemovalResult RunDeleteDuplicates(CKeywordListModel& list, IProgress* progress = nullptr);

// The handlers of the term and word count deletions after their dialog ended
// with OK: run the pass and set the item count to the result. The term
// handler returns without a pass when the list is empty.
int RunDeleteEntriesWithTerms(CKeywordListModel& list, std::u16string_view wordsText, int mode,
                              IProgress& progress);
int RunDeleteEntriesByWordCount(CKeywordListModel& list, int n, int cmp, IProgress& progress);

// The duplicates message with its count, e.g. "2 duplicates removed.    ".
CString DuplicatesRemovedMessage(int count);

// Removes, in one stable pass, the entries whose flag is set; flags beyond
// the array are ignored and survivors keep their order.
void CompactRemoving(CStringArray& arr, const std::vector<std::uint8_t>& remove);
