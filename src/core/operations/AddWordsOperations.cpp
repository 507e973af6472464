/*
 * Builds each result as the text before, then the entry trimmed at both ends, then the text after,
 * with the added texts cut to kAddedTextMax and the trimmed entry to kTrimmedEntryMax. The results
 * either replace the entries in place or become copies that are appended. The Modify handlers run
 * the in-place pass through TransformListEntries, so the changed phrases are recorded. The
 * Multiply handlers build the copies from the current list and then extend that list or fill
 * another target with them.
 */
#include "AddWordsOperations.h"

#include "CharClass.h"
#include "TransformPass.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::u16string_view kAddingWordsStatus = u"Adding Words...";

// Cuts `s` to its first `max` units, or keeps all of it when it is shorter.
std::u16string_view Head(std::u16string_view s, std::size_t max) { return s.substr(0, std::min(s.size(), max)); }

// The trimmed entry, at most 256 characters of it.
std::u16string_view TrimmedPart(std::u16string_view entry, const CCharSet& set) {
    // The result views the entry's own storage, so the entry must not change while the view is in
    // use.
    return Head(TrimSetView(entry, set), kTrimmedEntryMax);
}

// b + trimmed part + a, where b and a are already cut to 120 characters.
CString BuildResult(std::u16string_view entry, std::u16string_view b, std::u16string_view a, const CCharSet& set) {
    const std::u16string_view part = TrimmedPart(entry, set);
    CString out;
    // Reserving the exact total lets the three appends run without reallocating.
    out.reserve(b.size() + part.size() + a.size());
    out.append(b).append(part).append(a);
    return out;
}

// Rewrites `entry` as before + trimmed part + after, reusing its storage.
void AddWordsInPlace(CString& entry, std::u16string_view before, std::u16string_view after, const CCharSet& set) {
    const std::u16string_view part = TrimmedPart(entry, set);
    // `part` views `entry`, so its offset gives the number of leading trimmed units. For example,
    // with entry "  ab " and part "ab", head is 2.
    const std::size_t head = std::size_t(part.data() - entry.data());
    // The resize must come first, while `head` still matches the old text: it drops the trailing
    // trimmed units and anything past the 256 kept. In the example the entry becomes "  ab".
    entry.resize(head + part.size());
    // Swapping the leading units for `before` happens only after the resize, because it shifts
    // every offset. In the example, "  ab" with before "x" becomes "xab".
    entry.replace(0, head, before);
    entry.append(after);
}

// The copies always use kBroadTrimSet. A null target receives nothing, but the combined size is
// still returned.
std::size_t MultiplyAddWords(CKeywordListModel& current, std::u16string_view before, std::u16string_view after,
                             CKeywordListModel* target, IProgress& progress) {
    CStringArray copies = AddedWordsCopies(current.Phrases(), before, after, kBroadTrimSet, progress);
    if (target == &current) {
        // When the target is the current list, its rows stay in place and only the copies are
        // appended.
        current.AppendRows(std::move(copies));
        return current.PhraseCount();
    }
    // Another target receives the entries followed by their copies.
    CStringArray work = current.Phrases().ToArray();
    work.insert(work.end(), std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    const std::size_t size = work.size();
    if (target) target->ReplaceRows(std::move(work));
    return size;
}

} // namespace

CString BuildAddedWordsEntry(std::u16string_view entry, std::u16string_view before, std::u16string_view after,
                             std::u16string_view trimSet) {
    // A fresh CCharSet is built from `trimSet` on each call.
    return BuildResult(entry, Head(before, kAddedTextMax), Head(after, kAddedTextMax), CCharSet(trimSet));
}

std::size_t AddWordsToEntries(CEditablePhrases arr, std::u16string_view before, std::u16string_view after,
                              std::u16string_view trimSet, IProgress& progress, CPhrasesChanged* changes) {
    const std::size_t n = arr.size();
    // An empty array returns before any progress session is opened.
    if (n == 0) return 0;
    const CCharSet set(trimSet);
    const std::u16string_view b = Head(before, kAddedTextMax);
    const std::u16string_view a = Head(after, kAddedTextMax);
    // TransformEntries reports an int; the lambda reads `b`, `a` and `set` by reference, so they
    // must outlive the pass.
    return std::size_t(TransformEntries(
        arr, progress, kAddingWordsStatus, [&](CString& entry) { AddWordsInPlace(entry, b, a, set); }, changes));
}

CStringArray AddedWordsCopies(CPhraseView arr, std::u16string_view before, std::u16string_view after,
                              std::u16string_view trimSet, IProgress& progress) {
    const std::size_t n = arr.size();
    CStringArray copies;
    // An empty view yields no copies and opens no progress session.
    if (n == 0) return copies;
    const CCharSet set(trimSet);
    const std::u16string_view b = Head(before, kAddedTextMax);
    const std::u16string_view a = Head(after, kAddedTextMax);
    copies.reserve(n);
    CProgressSession session(progress, kAddingWordsStatus);
    // The `i-- > 0` loop visits n-1 down to 0; for n = 3 it visits 2, 1, 0, so the copies come out
    // in reverse order.
    for (std::size_t i = n; i-- > 0;) {
        copies.push_back(BuildResult(arr[i], b, a, set));
        // On a cancel the loop stops, and the copies already built are returned.
        if (session.Step(BackwardProgressPos(i, n))) break;
    }
    return copies;
}

std::size_t AddWordsAsCopies(CStringArray& arr, std::u16string_view before, std::u16string_view after,
                             std::u16string_view trimSet, IProgress& progress) {
    // All copies are built before any are inserted, so growing `arr` cannot disturb the entries
    // still being read.
    CStringArray copies = AddedWordsCopies(arr, before, after, trimSet, progress);
    arr.insert(arr.end(), std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    return arr.size();
}

std::size_t ModifyAddWordsAtStart(CKeywordListModel& list, std::u16string_view word, IProgress& progress) {
    // An empty word still runs the pass, which trims and cuts every entry.
    if (list.Empty()) return 0;
    return std::size_t(TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return int(AddWordsToEntries(arr, word, {}, kBroadTrimSet, progress, changes));
    }));
}

std::size_t ModifyAddWordsAtEnd(CKeywordListModel& list, std::u16string_view word, IProgress& progress) {
    // Returns the phrase count without running any pass.
    if (list.Empty() || word.empty()) return list.PhraseCount();
    return std::size_t(TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return int(AddWordsToEntries(arr, {}, word, kBroadTrimSet, progress, changes));
    }));
}

std::size_t MultiplyAddWordsAtStart(CKeywordListModel& current, std::u16string_view word, CKeywordListModel* target,
                                    IProgress& progress) {
    return MultiplyAddWords(current, word, {}, target, progress);
}

std::size_t MultiplyAddWordsAtEnd(CKeywordListModel& current, std::u16string_view word, CKeywordListModel* target,
                                  IProgress& progress) {
    return MultiplyAddWords(current, {}, word, target, progress);
}
