#include "NegativeKeywords.h"

#include <vector>

bool HasNegativeForm(std::u16string_view entry) { return !entry.empty() && entry.front() != kNegativeMark; }

bool MakeNegativeInPlace(CString& entry) {
    if (!HasNegativeForm(entry)) return false;
    entry.insert(entry.begin(), kNegativeMark);
    return true;
}

std::size_t MakeNegativeKeywords(CStringArray& arr, IProgress& progress) {
    const std::size_t n = arr.size();
    if (n == 0) return 0;
    std::size_t changed = 0;
    CProgressSession session(progress, kNegativeKeywordsStatus);
    for (std::size_t i = 0; i < n; ++i) {
        changed += MakeNegativeInPlace(arr[i]) ? 1 : 0;
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return changed;
}

std::size_t ModifyNegativeKeywords(CKeywordListModel& list, IProgress& progress) {
    const std::size_t changed = MakeNegativeKeywords(list.m_arKeywords, progress);
    if (changed > 0) list.NotifyRowsChanged();
    return changed;
}

namespace {

// Appends the negative forms of source[0..n) to `dest`, which may be the
// source itself: room is made first, so the entries read never move.
std::size_t AppendNegatives(const CStringArray& source, std::size_t n, CStringArray& dest, IProgress& progress) {
    if (n == 0) return 0;
    dest.reserve(dest.size() + n);
    const std::size_t before = dest.size();
    CProgressSession session(progress, kNegativeKeywordsStatus);
    for (std::size_t i = 0; i < n; ++i) {
        const CString& entry = source[i];
        if (HasNegativeForm(entry)) {
            CString negative;
            negative.reserve(entry.size() + 1);
            negative += kNegativeMark;
            negative += entry;
            dest.push_back(std::move(negative));
        }
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return dest.size() - before;
}

} // namespace

std::size_t AppendNegativeKeywords(CStringArray& arr, IProgress& progress) {
    return AppendNegatives(arr, arr.size(), arr, progress);
}

std::size_t MultiplyNegativeKeywords(const CKeywordListModel& current, CKeywordListModel* target,
                                     IProgress& progress) {
    if (!target || current.m_arKeywords.empty()) return 0;
    const std::size_t added = AppendNegatives(current.m_arKeywords, current.m_arKeywords.size(),
                                              target->m_arKeywords, progress);
    if (added > 0) target->RefreshItemCount();
    return added;
}
