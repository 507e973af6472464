#pragma once
// One keyword list without its window: the phrases, one highlight flag per
// row and the item count the view shows. The list view draws from this model
// and sends clicks and keys to it; it keeps no selection of its own.
//
// A highlight belongs to its entry: the edits below (reordering, removing,
// appending, replacing) carry each row's flag with its phrase, and while a
// change record is open they note what they changed so that it can be
// undone (undo/ListChange.h).
#include "PhraseView.h"
#include "StringTypes.h"
#include "undo/ListChange.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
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
    // A pass left the rows sorted by `column` (1: the phrases, 0: their word
    // counts) in that direction, so a sort indicator can show the new order.
    virtual void OnRowsSorted(int /*column*/, bool /*ascending*/) {}
    // A pass takes the list (told just before; the list may still be read
    // now) or hands it back (told just after, before the held-back news).
    virtual void OnOwnedByPass(bool /*owned*/) {}
};

class CKeywordListModel {
public:
    static constexpr int kColumnCount = 2;
    // Phrases longer than this are shown, and matched, as their first kRowTextShown characters.
    static constexpr std::size_t kRowTextWhole = 256;
    static constexpr std::size_t kRowTextShown = 255;

    CKeywordListModel() = default;
    CKeywordListModel(const CKeywordListModel& other);
    CKeywordListModel& operator=(const CKeywordListModel& other);

    // ---- Reading the phrases -------------------------------------------
    // The phrases in display order, as a view (valid until the next edit).
    CPhraseView Phrases() const { return m_arKeywords; }
    std::size_t PhraseCount() const { return m_arKeywords.size(); }
    bool Empty() const { return m_arKeywords.empty(); }
    std::u16string_view Phrase(std::size_t row) const { return m_arKeywords[row]; }
    // Bytes the phrases hold (records and text blocks).
    std::size_t PhraseBytes() const { return m_arKeywords.Bytes(); }

    // ---- Filling without a record ----------------------------------------
    // Only where nothing must be recorded (restoring kept lists at start,
    // loading the tool's input, tests): sets the phrases whole; the flags
    // stay on their row positions, rows added start unhighlighted. A list
    // attached to an undo history forgets its steps.
    void FillUnrecorded(CPhraseStore phrases);
    void FillUnrecorded(const CStringArray& phrases) { FillUnrecorded(CPhraseStore(phrases)); }
    void FillUnrecorded(std::initializer_list<std::u16string_view> phrases) { FillUnrecorded(CPhraseStore(phrases)); }
    // Swaps the phrases with `other` the same way (the tool runs a command
    // on a block of entries it owns).
    void SwapPhrasesUnrecorded(CPhraseStore& other);
    void SwapPhrasesUnrecorded(CStringArray& other);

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
    // Flags as one byte per row (0 or 1).
    const std::vector<std::uint8_t>& HighlightFlags() const { return m_highlight; }
    // Sets every row's flag to want(row, highlighted) in one pass and reports
    // the changed range once.
    template <class Want>
    void UpdateHighlight(Want want);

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
    // Tells the view that a pass sorted the rows (see IRowStateListener::OnRowsSorted).
    void NotifyRowsSorted(int column, bool ascending);

    // ---- Edits that keep each flag with its entry ----------------------
    // New row i is old row order[i] (a permutation of 0..n-1).
    void ReorderRows(std::vector<std::uint32_t> order);
    // Removes, in one stable compaction, the rows whose mask byte is set;
    // mask bytes beyond the rows are ignored. Returns how many went.
    std::size_t RemoveRows(const std::vector<std::uint8_t>& remove);
    // Appends unhighlighted rows.
    void AppendRows(CPhraseStore rows);
    void AppendRows(const CStringArray& rows) { AppendRows(CPhraseStore(rows)); }
    void AppendRows(std::initializer_list<std::u16string_view> rows) { AppendRows(CPhraseStore(rows)); }
    // Removes every row, then appends `rows`.
    void ReplaceRows(CPhraseStore rows);
    void ReplaceRows(const CStringArray& rows) { ReplaceRows(CPhraseStore(rows)); }
    void ReplaceRows(std::initializer_list<std::u16string_view> rows) { ReplaceRows(CPhraseStore(rows)); }
    // Removes every row (recorded like any other edit).
    void Clear() { ReplaceRows(CPhraseStore()); }
    // Changes phrases in place: pass(phrases, changes) may set any phrase of
    // the CEditablePhrases it is given and must first add the old text of
    // each phrase it changes to `changes` when that is not null (while the
    // list records). Returns what the pass returns; the view repaints.
    template <class Pass>
    int EditPhrasesInPlace(Pass pass);

    // ---- Change records ------------------------------------------------
    // While `sink` is set, every edit of this list appends its record to it.
    void BeginRecording(CListChanges* sink) { m_recording = sink; }
    void EndRecording() { m_recording = nullptr; }
    bool IsRecording() const { return m_recording != nullptr; }
    // Where the open record stands now (its number of edits), and taking
    // back, last first, every edit recorded since such a mark (a pass
    // cancelled in a later stage leaves the list as it found it).
    std::size_t RecordMark() const { return m_recording ? m_recording->size() : 0; }
    void RollBackTo(std::size_t mark);
    // Takes an edit back / does it again; nothing is recorded.
    void Undo(CListChange& change);
    void Redo(CListChange& change);

    // ---- Ownership by a pass -------------------------------------------
    // While a pass on another thread owns the list, nobody else reads it and
    // the listener is told nothing; what it would have been told is
    // delivered when the pass hands the list back (on the GUI thread).
    void SetOwnedByPass(bool owned);
    bool IsOwnedByPass() const { return m_ownedByPass.load(std::memory_order_acquire); }
    // Goes up with every change of phrases, rows or highlight: a cheap way
    // to tell whether the list changed since it was last looked at.
    std::uint64_t ChangeCount() const { return m_changeCount.load(std::memory_order_acquire); }
    // Called on the GUI thread after each change (after the pass for changes
    // made by a pass).
    void SetChangeObserver(std::function<void()> observer) { m_changeObserver = std::move(observer); }

    void SetListener(IRowStateListener* listener) { m_listener = listener; }

private:
    // A pass changed the phrases at changes.m_rows in place; `changes` holds
    // their old texts. Kept for undo when recording; the view repaints.
    void CommitPhraseChanges(CPhrasesChanged changes);
    void NotifyItemCount();
    void NotifyRows();
    void NotifyHighlight(int first, int last);
    void Changed();
    void Record(CListChange change);
    // Flips the rows of `toggles` and reports them.
    void ApplyToggles(const CFlagsToggled& toggles);
    void UndoAppend(CRowsAppended& c);
    void RedoAppend(CRowsAppended& c);
    void UndoRemove(CRowsRemoved& c);
    void RedoRemove(CRowsRemoved& c);
    void SwapPhrases(CPhrasesChanged& c);
    void ApplyOrder(const std::vector<std::uint32_t>& order, bool inverse);
    void UndoClear(CListCleared& c);
    void RedoClear(CListCleared& c);
    // Rewrites the phrases' live text when much of it is dead; only on a
    // pass's thread, never while the window waits.
    void CompactIfWorthIt();

    // The phrases of the list in display order; changed only by the edits
    // above, each of which records itself.
    CPhraseStore m_arKeywords;
    std::vector<std::uint8_t> m_highlight;
    int m_selectedCount = 0;
    IRowStateListener* m_listener = nullptr;
    CListChanges* m_recording = nullptr;
    std::function<void()> m_changeObserver;
    std::atomic<bool> m_ownedByPass{false};
    std::atomic<std::uint64_t> m_changeCount{0};
    // What the listener was not told while a pass owned the list.
    bool m_pendingCount = false;
    bool m_pendingRows = false;
    int m_pendingFirst = -1;
    int m_pendingLast = -1;
    std::optional<std::pair<int, bool>> m_pendingSort;
};

// The edits of a pass that may still be cancelled in a later stage: unless
// Keep() is called, the edits made on `list` while this lives are taken back
// when it ends. Records the list itself when nobody else does.
class CListAttempt {
public:
    explicit CListAttempt(CKeywordListModel& list) : m_list(list) {
        if (!list.IsRecording()) {
            m_own = true;
            list.BeginRecording(&m_local);
        }
        m_mark = list.RecordMark();
    }
    ~CListAttempt() {
        if (!m_kept) m_list.RollBackTo(m_mark);
        if (m_own) m_list.EndRecording();
    }
    CListAttempt(const CListAttempt&) = delete;
    CListAttempt& operator=(const CListAttempt&) = delete;
    void Keep() { m_kept = true; }

private:
    CKeywordListModel& m_list;
    CListChanges m_local;
    std::size_t m_mark = 0;
    bool m_own = false;
    bool m_kept = false;
};

template <class Pass>
int CKeywordListModel::EditPhrasesInPlace(Pass pass) {
    CPhrasesChanged changes;
    const int count = pass(CEditablePhrases(m_arKeywords), IsRecording() ? &changes : nullptr);
    CompactIfWorthIt();
    if (IsRecording()) CommitPhraseChanges(std::move(changes));
    else NotifyRows();
    return count;
}

template <class Want>
void CKeywordListModel::UpdateHighlight(Want want) {
    const std::size_t n = m_highlight.size();
    std::size_t first = n, last = 0;
    std::vector<std::uint64_t> bits;
    if (m_recording) bits.assign((n + 63) / 64, 0);
    int delta = 0;
    for (std::size_t r = 0; r < n; ++r) {
        const std::uint8_t old = m_highlight[r];
        const std::uint8_t now = want(r, old != 0) ? 1 : 0;
        if (now == old) continue;
        m_highlight[r] = now;
        delta += now ? 1 : -1;
        if (first == n) first = r;
        last = r;
        if (m_recording) bits[r / 64] |= std::uint64_t(1) << (r % 64);
    }
    if (first == n) return;
    m_selectedCount += delta;
    if (m_recording) {
        CFlagsToggled toggles;
        toggles.m_firstWord = std::uint32_t(first / 64);
        toggles.m_bits.assign(bits.begin() + std::ptrdiff_t(first / 64), bits.begin() + std::ptrdiff_t(last / 64 + 1));
        Record(std::move(toggles));
    }
    NotifyHighlight(int(first), int(last));
}

// Sorts in place by text: code units compared as unsigned numbers, or after
// folding A-Z to a-z. Phrases that compare equal keep their order (reversed
// when descending). Returns the size.
int SortPhrases(CStringArray& arr, bool ascending, bool caseSensitive);
// Sorts in place by SortWordCountKey; equal keys keep their order. Returns the size.
int SortPhrasesByWordCount(CStringArray& arr, bool ascending);
// The same sorts on a list: each highlight moves with its entry.
int SortListPhrases(CKeywordListModel& list, bool ascending, bool caseSensitive);
int SortListByWordCount(CKeywordListModel& list, bool ascending);
// The orders those sorts apply: new position i takes old position order[i].
std::vector<std::uint32_t> WordCountOrder(CPhraseView arr, bool ascending);
// Word count used for sorting: only blanks separate, the phrase is not
// trimmed and only its first 256 characters count.
int SortWordCountKey(std::u16string_view phrase);
