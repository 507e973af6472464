/*
 * Search and replace in keyword entries, done either in place or as copies that are appended.
 * BuildReplaced builds the replaced text starting from a first occurrence the caller has already
 * found, so entries without the search text are never rebuilt. ReplaceInEntries records an entry's
 * old text in `changes` before overwriting it, while ReplacedCopies gathers new copies for the
 * Multiply paths. An empty search text matches nothing. Progress steps after each entry, and a
 * cancel stops the run after the current entry.
 */
#include "ReplaceOperations.h"

#include "TransformPass.h"

#include <iterator>

namespace {

// The replaced form of `s` into `out` when `s` holds `find`; `first` is the
// first occurrence, already found by the caller.
std::size_t BuildReplaced(std::u16string_view s, std::size_t first, std::u16string_view find,
                          std::u16string_view replace, CString& out) {
    out.clear();
    // Extra room is reserved only when the replacement is longer, enough for four occurrences:
    // find "a" and replace "abc" reserve s.size() + 8.
    out.reserve(s.size() + (replace.size() > find.size() ? 4 * (replace.size() - find.size()) : 0));
    std::size_t count = 0;
    std::size_t from = 0;
    // Each search resumes at the end of the previous match, so matches never overlap: "aaa" with
    // find "aa" becomes replace + "a", one replacement.
    for (std::size_t pos = first; pos != std::u16string_view::npos; pos = s.find(find, from)) {
        out.append(s.substr(from, pos - from)).append(replace);
        from = pos + find.size();
        ++count;
    }
    out.append(s.substr(from));
    return count;
}

std::size_t FirstOccurrence(std::u16string_view s, std::u16string_view find) {
    // An empty search text would match at every position, so it counts as no occurrence and
    // nothing is replaced.
    return find.empty() ? std::u16string_view::npos : s.find(find);
}

} // namespace

std::size_t ReplaceAllOccurrences(CString& s, std::u16string_view find, std::u16string_view replace) {
    const std::size_t first = FirstOccurrence(s, find);
    if (first == std::u16string_view::npos) return 0;
    CString out;
    const std::size_t count = BuildReplaced(s, first, find, replace, out);
    s.swap(out);
    return count;
}

std::size_t ReplaceInEntries(CEditablePhrases arr, std::u16string_view find, std::u16string_view replace,
                             IProgress& progress, CPhrasesChanged* changes) {
    const std::size_t n = arr.size();
    if (n == 0) return 0;
    CProgressSession session(progress, kSearchReplaceStatus);
    CString out;
    for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view entry = arr[i];
        const std::size_t first = FirstOccurrence(entry, find);
        if (first != std::u16string_view::npos) {
            BuildReplaced(entry, first, find, replace, out);
            // Replacing a text with itself leaves `out` equal to the entry; such entries are
            // neither recorded as changed nor written back.
            if (out != entry) {
                if (changes) changes->Add(i, entry);
                arr.Set(i, out);
            }
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    // Returns the number of entries in the array, not the number changed, even after a cancel.
    return n;
}

CStringArray ReplacedCopies(CPhraseView arr, std::u16string_view find, std::u16string_view replace,
                            IProgress& progress) {
    const std::size_t n = arr.size();
    CStringArray added;
    if (n == 0) return added;
    CProgressSession session(progress, kSearchReplaceStatus);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t first = FirstOccurrence(arr[i], find);
        if (first != std::u16string_view::npos) {
            CString copy;
            BuildReplaced(arr[i], first, find, replace, copy);
            added.push_back(std::move(copy));
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return added;
}

std::size_t ReplaceAsCopies(CStringArray& arr, std::u16string_view find, std::u16string_view replace,
                            IProgress& progress) {
    // All copies are gathered before any is appended, so the scan sees only the original entries.
    CStringArray added = ReplacedCopies(arr, find, replace, progress);
    arr.reserve(arr.size() + added.size());
    for (CString& s : added) arr.push_back(std::move(s));
    return arr.size();
}

std::size_t ModifySearchAndReplace(CKeywordListModel& list, std::u16string_view find, std::u16string_view replace,
                                   IProgress& progress) {
    if (list.Empty()) return 0;
    return std::size_t(TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return int(ReplaceInEntries(arr, find, replace, progress, changes));
    }));
}

std::size_t MultiplyReplaceWords(CKeywordListModel& current, std::u16string_view find, std::u16string_view replace,
                                 CKeywordListModel* target, IProgress& progress) {
    CStringArray added = ReplacedCopies(current.Phrases(), find, replace, progress);
    // With the current list as target, only the copies are appended and the list keeps its
    // entries.
    if (target == &current) {
        current.AppendRows(std::move(added));
        return current.PhraseCount();
    }
    // Another target receives the entries followed by the changed copies.
    CStringArray work = current.Phrases().ToArray();
    work.insert(work.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    const std::size_t size = work.size();
    // With a null target nothing is stored, but the size the result would have had is still
    // returned.
    if (target) target->ReplaceRows(std::move(work));
    return size;
}
