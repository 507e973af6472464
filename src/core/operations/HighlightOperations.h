#pragma once
// Highlighting rows of a keyword list: all, none, inverted, by terms or by
// number of words. Only the highlight flags change, never an entry; every
// operation is one pass over the rows and tells the view once.
#include "KeywordListModel.h"
#include "StringTypes.h"

#include <vector>

// Term match modes (where the first occurrence of a term must stand).
inline constexpr int kHighlightAtStart = 0;
inline constexpr int kHighlightAtEnd = 1;
inline constexpr int kHighlightInMiddle = 2;
inline constexpr int kHighlightAnywhere = 3;

// Word count comparisons.
inline constexpr int kHighlightLessThan = 0;
inline constexpr int kHighlightExactly = 1;
inline constexpr int kHighlightMoreThan = 2;

// Clears every highlight; returns how many rows were highlighted.
int SelectNone(CKeywordListModel& model);
// Highlights every row; returns the number of rows.
int SelectAll(CKeywordListModel& model);
// Flips every row; returns how many rows became highlighted.
int InvertSelection(CKeywordListModel& model);
// Appends the highlighted rows in ascending order; returns the size of `out`.
int GetSelectedIndices(const CKeywordListModel& model, std::vector<unsigned>& out);

// Highlights each row whose text in `column` holds one of the terms at the
// place `mode` names; A-Z are folded on both sides and only a term's first
// occurrence decides. Rows without a match are cleared when `clearOthers`.
// A column outside the list or an unknown mode changes nothing. Returns the
// number of highlighted rows afterwards.
int SelectByTerms(CKeywordListModel& model, int column, const CStringArray& terms, int mode, bool clearOthers);
// Highlights each row whose text in `column` has fewer than, exactly or more
// than `n` words (CountPhraseWords); otherwise as SelectByTerms.
int SelectByWordCount(CKeywordListModel& model, int column, int n, int cmp, bool clearOthers);

// The Highlight menu's "Entries That Contain" word commands: the words
// dialog's text is split at CR, LF, tab, semicolon and comma, and exactly the
// rows whose entry matches become highlighted. No terms clears every row.
int HighlightEntriesWithTerms(CKeywordListModel& model, std::u16string_view wordsText, int mode);
// The "'N' Words" commands: exactly the rows whose entry matches stay highlighted.
int HighlightEntriesByWordCount(CKeywordListModel& model, int n, int cmp);
