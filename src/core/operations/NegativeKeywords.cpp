/*
 * Turns entries into their negative forms by putting the negative mark before each entry that is
 * non-empty and does not already start with it. Three operations share that one test: rewriting a
 * list in place with each old entry recorded in the change set, appending the new forms after the
 * array's own rows, and adding them as rows of another list model. Every loop steps a progress
 * session once per entry and stops early when it asks, keeping whatever was converted or collected
 * so far. Each function returns how many entries it converted or added.
 */
#include "NegativeKeywords.h"

#include <iterator>
#include <vector>

// True means the entry can be negated: empty entries and ones already starting with the mark are
// left alone, so running an operation twice never adds a second mark.
bool HasNegativeForm(std::u16string_view entry) { return !entry.empty() && entry.front() != kNegativeMark; }

bool MakeNegativeInPlace(CString& entry) {
    if (!HasNegativeForm(entry)) return false;
    entry.insert(entry.begin(), kNegativeMark);
    return true;
}

std::size_t MakeNegativeKeywords(CEditablePhrases arr, IProgress& progress, CPhrasesChanged* changes) {
    const std::size_t n = arr.size();
    if (n == 0) return 0;
    std::size_t changed = 0;
    CProgressSession session(progress, kNegativeKeywordsStatus);
    CString negative;
    for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view entry = arr[i];
        if (HasNegativeForm(entry)) {
            // Recorded before Set, while entry still shows the row's old text.
            if (changes) changes->Add(i, entry);
            negative.assign(1, kNegativeMark);
            negative += entry;
            arr.Set(i, negative);
            ++changed;
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return changed;
}

std::size_t ModifyNegativeKeywords(CKeywordListModel& list, IProgress& progress) {
    std::size_t changed = 0;
    list.EditPhrasesInPlace([&](CEditablePhrases arr, CPhrasesChanged* changes) {
        changed = MakeNegativeKeywords(arr, progress, changes);
        return 0;
    });
    return changed;
}

namespace {

// The negative forms of source[0..n), in order.
CStringArray NegativeForms(CPhraseView source, IProgress& progress) {
    const std::size_t n = source.size();
    CStringArray out;
    if (n == 0) return out;
    out.reserve(n);
    CProgressSession session(progress, kNegativeKeywordsStatus);
    for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view entry = source[i];
        if (HasNegativeForm(entry)) {
            CString& negative = out.emplace_back();
            negative.reserve(entry.size() + 1);
            negative += kNegativeMark;
            negative += entry;
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return out;
}

} // namespace

std::size_t AppendNegativeKeywords(CStringArray& arr, IProgress& progress) {
    // Forms are collected in a separate array first, so arr is not grown while it is being read;
    // after an early stop, the forms gathered so far are still appended.
    CStringArray added = NegativeForms(arr, progress);
    arr.reserve(arr.size() + added.size());
    std::move(added.begin(), added.end(), std::back_inserter(arr));
    return added.size();
}

std::size_t MultiplyNegativeKeywords(const CKeywordListModel& current, CKeywordListModel* target,
                                     IProgress& progress) {
    // A null target or an empty source adds nothing and returns 0.
    if (!target || current.Empty()) return 0;
    CStringArray added = NegativeForms(current.Phrases(), progress);
    const std::size_t count = added.size();
    // An edit of the list, recorded like every other, so that undo takes it back.
    target->AppendRows(std::move(added));
    return count;
}
