#pragma once
// One keyword list without its window: the phrases, one highlight flag per
// row and the item count the view shows. The list view draws from this model
// and sends clicks and keys to it; it keeps no selection of its own.
#include "StringTypes.h"

#include <cstdint>
#include <vector>

// Told when rows appear or vanish and when highlight flags change, so that a
// view can repaint. Bulk changes report one range, never one call per row.
class IRowStateListener {
public:
    virtual ~IRowStateListener() = default;
    virtual void OnItemCountChanged(int count) = 0;
    virtual void OnHighlightChanged(int firstRow, int lastRow) = 0;
    // The phrases changed without a change of the row count (a transform pass).
    virtual void OnRowsChanged() = 0;
};

class CKeywordListModel {
public:
    static constexpr int kColumnCount = 2;
    // Phrases longer than this are shown, and matched, as their first kRowTextShown characters.
    static constexpr std::size_t kRowTextWhole = 256;
    static constexpr std::size_t kRowTextShown = 255;

    // The phrases of the list in display order; operations edit it directly
    // and then restore the item count with RefreshItemCount.
    CStringArray m_arKeywords;

    // Row state.
    int GetItemCount() const { return int(m_highlight.size()); }
    // Rows added start unhighlighted; rows cut off take their flags with them.
    void SetItemCount(int count);
    void RefreshItemCount() { SetItemCount(int(m_arKeywords.size())); }
    int GetSelectedCount() const { return m_selectedCount; }
    bool IsSelected(int row) const;
    // The first highlighted row after `after` (-1: from the start), or -1.
    int GetNextSelected(int after) const;
    void SetSelected(int row, bool on);
    // Sets rows [first, last] to `on` and reports the range once.
    void SetSelectedRange(int first, int last, bool on);
    // Flags as one byte per row (0 or 1), for passes over all rows; call
    // CommitHighlight afterwards so the count and the view follow.
    std::vector<std::uint8_t>& HighlightFlags() { return m_highlight; }
    const std::vector<std::uint8_t>& HighlightFlags() const { return m_highlight; }
    void CommitHighlight();

    // Text of a row and column as the view shows it; empty for rows outside
    // the phrase array (the view may paint while the array shrinks).
    CString GetRowText(int row, int column) const;
    // Column 1 text without a copy.
    std::u16string_view GetPhraseRowText(int row) const;
    static std::u16string_view PhraseRowText(std::u16string_view phrase);

    // Appends the highlighted phrases in row order; returns the output's size.
    int GetHighlightedEntries(CStringArray& out) const;

    // Tells the view that phrases changed in place (no change of count).
    void NotifyRowsChanged();

    void SetListener(IRowStateListener* listener) { m_listener = listener; }

private:
    std::vector<std::uint8_t> m_highlight;
    int m_selectedCount = 0;
    IRowStateListener* m_listener = nullptr;
};

// Sorts in place by text: code units compared as unsigned numbers, or after
// folding A-Z to a-z. Equal phrases may end in any order. Returns the size.
int SortPhrases(CStringArray& arr, bool ascending, bool caseSensitive);
// Sorts in place by SortWordCountKey. Returns the size.
int SortPhrasesByWordCount(CStringArray& arr, bool ascending);
// Word count used for sorting: only blanks separate, the phrase is not
// trimmed and only its first 256 characters count.
int SortWordCountKey(std::u16string_view phrase);
