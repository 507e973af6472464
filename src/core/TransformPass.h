#pragma once
// The forward transform pass that the clean, match-type, case and other
// in-place operations share, with the record of what it changed.
#include "KeywordListModel.h"
#include "Progress.h"
#include "StringTypes.h"

#include <string_view>

// The transform pass shared by the clean and match-type operations: opens a
// progress session with `status`, calls change(entry) for entries 0..n-1 in
// place, and stops after the entry at which a cancel is seen. With
// `changes`, the old text of every entry that changed is added to it.
// Returns n.
template <class Change>
int TransformEntries(CEditablePhrases phrases, IProgress& progress, std::u16string_view status, Change change,
                     CPhrasesChanged* changes = nullptr) {
    const std::size_t n = phrases.size();
    CProgressSession session(progress, status);
    if (CStringArray* arr = phrases.Array(); arr && !changes) {
        // A plain array nobody records: each string changes where it is.
        for (std::size_t i = 0; i < n; ++i) {
            change((*arr)[i]);
            if (session.Step(ForwardProgressPos(i, n))) break;
        }
        return int(n);
    }
    CString entry;
    for (std::size_t i = 0; i < n; ++i) {
        // A copy into a reused buffer; only changed entries are written back.
        const std::u16string_view old = phrases[i];
        entry.assign(old);
        change(entry);
        if (entry != old) {
            // The old text is kept before the new one may overwrite it.
            if (changes) changes->Add(i, old);
            phrases.Set(i, entry);
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return int(n);
}

// Runs a pass on the list's phrases where they are, keeping what it changed
// for undo while the list records, and tells the view.
template <class Pass>
int TransformListEntries(CKeywordListModel& list, Pass pass) {
    return list.EditPhrasesInPlace(pass);
}
