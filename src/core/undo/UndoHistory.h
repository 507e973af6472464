#pragma once
// Undo and redo for any number of keyword lists with one memory cap shared
// by all of them. A step is what one command (or one highlight gesture) did
// to one list: a sequence of change records. The cap counts the bytes the
// records keep alive; when the history grows past it, the oldest steps go
// first (across all lists), and the lists themselves never notice.
#include "KeywordListModel.h"
#include "StringTypes.h"
#include "undo/ListChange.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

struct CUndoStep {
    using Clock = std::chrono::steady_clock;
    // Steps of these kinds merge with the step before them on the same list.
    enum class Merge { Never, HighlightGesture };

    CString m_name;
    CListChanges m_changes;
    Merge m_merge = Merge::Never;
    Clock::time_point m_time{};

    bool Empty() const { return m_changes.empty(); }
    // Takes the records back, last first / does them again, first first.
    void Undo(CKeywordListModel& list);
    void Redo(CKeywordListModel& list);
    // Whether every record fits the list it would be applied to, in turn.
    bool Fits(std::size_t rows, bool undo) const;
};

class CUndoHistory {
public:
    // Highlight gestures this close together become one step.
    static constexpr std::chrono::milliseconds kMergeWindow{1000};

    explicit CUndoHistory(std::size_t capBytes = SIZE_MAX) : m_capBytes(capBytes) {}
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Keeps the steps of `list` from now on: edit scopes on it record (see
    // EditScope.h), and an edit of it made outside any scope (a raw fill)
    // makes the history forget its steps, which no longer fit the list.
    // Takes the list's change observer. The list must outlive the history
    // or be detached first.
    void Attach(CKeywordListModel& list);
    void Detach(CKeywordListModel& list);
    // The history `list` is attached to, or nullptr.
    static CUndoHistory* Of(const CKeywordListModel& list);

    // Adds the step `list` has just been through. An empty step adds nothing
    // and keeps the redo steps; any other drops them. A gesture step within
    // kMergeWindow of the list's last step, itself a gesture not undone
    // since, joins it. Returns false for an empty step.
    bool Push(CKeywordListModel& list, CUndoStep step);

    bool CanUndo(const CKeywordListModel& list) const;
    bool CanRedo(const CKeywordListModel& list) const;
    // Names of the step the next undo / redo would take; empty when none.
    CString UndoName(const CKeywordListModel& list) const;
    CString RedoName(const CKeywordListModel& list) const;
    // False when there was nothing to do, or when the step did not fit the
    // list (then the list's history is dropped, nothing is applied, and
    // LastStepDidNotFit() says so until the next undo or redo).
    bool Undo(CKeywordListModel& list);
    bool Redo(CKeywordListModel& list);
    bool LastStepDidNotFit() const { return m_lastDidNotFit; }

private:
    struct Entry {
        CUndoStep step;
        std::uint64_t sequence = 0;
        std::size_t bytes = 0;
    };

public:
    // Undo and redo in three parts, so that a big step can be applied off
    // the GUI thread: Take() checks the step and takes it off its stack
    // (nothing when there is none or it does not fit), the caller applies
    // it with Apply() on the thread it likes while nobody else touches the
    // list, and Finish() puts it on the other stack. Until Finish(), the
    // list's changes are the history's own.
    class CTaken {
    public:
        void Apply();
        const CString& Name() const { return m_entry.step.m_name; }

    private:
        friend class CUndoHistory;
        CKeywordListModel* m_list = nullptr;
        Entry m_entry;
        bool m_undo = true;
    };
    std::optional<CTaken> Take(CKeywordListModel& list, bool undo);
    void Finish(CTaken taken);
    // Forgets every step of `list` (its records no longer fit it).
    void Forget(const CKeywordListModel& list);

    void SetCapBytes(std::size_t capBytes);
    std::size_t CapBytes() const { return m_capBytes; }
    // Bytes kept by all steps of all lists.
    std::size_t Bytes() const { return m_bytes; }
    std::size_t UndoCount(const CKeywordListModel& list) const;
    std::size_t RedoCount(const CKeywordListModel& list) const;

private:
    struct PerList {
        std::deque<Entry> undo; // back: the next to undo
        std::deque<Entry> redo; // back: the next to redo
        bool sealed = false;    // an undo or redo came since the last step: no merging into it
    };
    const PerList* Find(const CKeywordListModel& list) const;
    void Account(Entry& e);
    void DropEntry(std::deque<Entry>& from, bool front);
    // Drops the oldest steps until the history fits its cap.
    void Trim();

    std::map<const CKeywordListModel*, PerList> m_lists;
    std::vector<const CKeywordListModel*> m_attached;
    bool m_replaying = false; // inside Undo or Redo: the list's changes are ours
    bool m_lastDidNotFit = false;
    std::size_t m_capBytes;
    std::size_t m_bytes = 0;
    std::uint64_t m_nextSequence = 1;
};
