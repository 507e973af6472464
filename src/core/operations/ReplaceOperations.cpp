#include "ReplaceOperations.h"

namespace {

// The replaced form of `s` into `out` when `s` holds `find`; `first` is the
// first occurrence, already found by the caller.
std::size_t BuildReplaced(std::u16string_view s, std::size_t first, std::u16string_view find,
                          std::u16string_view replace, CString& out) {
    out.clear();
    out.reserve(s.size() + (replace.size() > find.size() ? 4 * (replace.size() - find.size()) : 0));
    std::size_t count = 0;
    std::size_t from = 0;
    for (std::size_t pos = first; pos != std::u16string_view::npos; pos = s.find(find, from)) {
        out.append(s.substr(from, pos - from)).append(replace);
        from = pos + find.size();
        ++count;
    }
    out.append(s.substr(from));
    return count;
}

std::size_t FirstOccurrence(std::u16string_view s, std::u16string_view find) {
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

std::size_t ReplaceInEntries(CStringArray& arr, std::u16string_view find, std::u16string_view replace,
                             IProgress& progress) {
    const std::size_t n = arr.size();
    if (n == 0) return 0;
    CProgressSession session(progress, kSearchReplaceStatus);
    CString out;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t first = FirstOccurrence(arr[i], find);
        if (first != std::u16string_view::npos) {
            BuildReplaced(arr[i], first, find, replace, out);
            arr[i].swap(out); // the old storage is reused for the next changed entry
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return n;
}

std::size_t ReplaceAsCopies(CStringArray& arr, std::u16string_view find, std::u16string_view replace,
                            IProgress& progress) {
    const std::size_t n = arr.size();
    CStringArray added;
    if (n > 0) {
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
    }
    arr.reserve(n + added.size());
    for (CString& s : added) arr.push_back(std::move(s));
    return arr.size();
}

std::size_t ModifySearchAndReplace(CKeywordListModel& list, std::u16string_view find, std::u16string_view replace,
                                   IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    const std::size_t n = ReplaceInEntries(list.m_arKeywords, find, replace, progress);
    list.NotifyRowsChanged();
    return n;
}

std::size_t MultiplyReplaceWords(CKeywordListModel& current, std::u16string_view find, std::u16string_view replace,
                                 CKeywordListModel* target, IProgress& progress) {
    if (target == &current) {
        // The working copy would replace this very array, so work on it directly.
        ReplaceAsCopies(current.m_arKeywords, find, replace, progress);
        current.SetItemCount(int(current.m_arKeywords.size()));
        return current.m_arKeywords.size();
    }
    CStringArray work = current.m_arKeywords;
    ReplaceAsCopies(work, find, replace, progress);
    const std::size_t size = work.size();
    if (target) {
        target->m_arKeywords = std::move(work);
        target->SetItemCount(int(size));
    }
    return size;
}
