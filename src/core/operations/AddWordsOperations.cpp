#include "AddWordsOperations.h"

#include "CharClass.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kAddingWordsStatus = u"Adding Words...";

std::u16string_view Head(std::u16string_view s, std::size_t max) { return s.substr(0, std::min(s.size(), max)); }

// The trimmed entry, at most 256 characters of it.
std::u16string_view TrimmedPart(std::u16string_view entry, const CCharSet& set) {
    return Head(TrimSetView(entry, set), kTrimmedEntryMax);
}

// b + trimmed part + a, where b and a are already cut to 120 characters.
CString BuildResult(std::u16string_view entry, std::u16string_view b, std::u16string_view a, const CCharSet& set) {
    const std::u16string_view part = TrimmedPart(entry, set);
    CString out;
    out.reserve(b.size() + part.size() + a.size());
    out.append(b).append(part).append(a);
    return out;
}

// Rewrites `entry` as before + trimmed part + after, reusing its storage.
void AddWordsInPlace(CString& entry, std::u16string_view before, std::u16string_view after, const CCharSet& set) {
    const std::u16string_view part = TrimmedPart(entry, set);
    const std::size_t head = std::size_t(part.data() - entry.data());
    entry.resize(head + part.size());
    entry.replace(0, head, before);
    entry.append(after);
}

std::size_t MultiplyAddWords(CKeywordListModel& current, std::u16string_view before, std::u16string_view after,
                             CKeywordListModel* target, IProgress& progress) {
    if (target == &current) {
        // The working copy would replace this very array, so work on it directly.
        AddWordsAsCopies(current.m_arKeywords, before, after, kBroadTrimSet, progress);
        current.SetItemCount(int(current.m_arKeywords.size()));
        return current.m_arKeywords.size();
    }
    CStringArray work = current.m_arKeywords;
    AddWordsAsCopies(work, before, after, kBroadTrimSet, progress);
    const std::size_t size = work.size();
    if (target) {
        target->m_arKeywords = std::move(work);
        target->SetItemCount(int(size));
    }
    return size;
}

} // namespace

CString BuildAddedWordsEntry(std::u16string_view entry, std::u16string_view before, std::u16string_view after,
                             std::u16string_view trimSet) {
    return BuildResult(entry, Head(before, kAddedTextMax), Head(after, kAddedTextMax), CCharSet(trimSet));
}

std::size_t AddWordsToEntries(CStringArray& arr, std::u16string_view before, std::u16string_view after,
                              std::u16string_view trimSet, IProgress& progress) {
    const std::size_t n = arr.size();
    if (n == 0) return 0;
    const CCharSet set(trimSet);
    const std::u16string_view b = Head(before, kAddedTextMax);
    const std::u16string_view a = Head(after, kAddedTextMax);
    CProgressSession session(progress, kAddingWordsStatus);
    for (std::size_t i = 0; i < n; ++i) {
        AddWordsInPlace(arr[i], b, a, set);
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return n;
}

std::size_t AddWordsAsCopies(CStringArray& arr, std::u16string_view before, std::u16string_view after,
                             std::u16string_view trimSet, IProgress& progress) {
    const std::size_t n = arr.size();
    if (n == 0) return 0;
    const CCharSet set(trimSet);
    const std::u16string_view b = Head(before, kAddedTextMax);
    const std::u16string_view a = Head(after, kAddedTextMax);
    // Room for every copy up front: appending never moves the array, so the
    // entry being read stays where it is.
    arr.reserve(2 * n);
    CProgressSession session(progress, kAddingWordsStatus);
    for (std::size_t i = n; i-- > 0;) {
        arr.push_back(BuildResult(arr[i], b, a, set));
        if (session.Step(BackwardProgressPos(i, n))) break;
    }
    return arr.size();
}

std::size_t ModifyAddWordsAtStart(CKeywordListModel& list, std::u16string_view word, IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    const std::size_t n = AddWordsToEntries(list.m_arKeywords, word, {}, kBroadTrimSet, progress);
    list.NotifyRowsChanged();
    return n;
}

std::size_t ModifyAddWordsAtEnd(CKeywordListModel& list, std::u16string_view word, IProgress& progress) {
    if (list.m_arKeywords.empty() || word.empty()) return list.m_arKeywords.size();
    const std::size_t n = AddWordsToEntries(list.m_arKeywords, {}, word, kBroadTrimSet, progress);
    list.NotifyRowsChanged();
    return n;
}

std::size_t MultiplyAddWordsAtStart(CKeywordListModel& current, std::u16string_view word, CKeywordListModel* target,
                                    IProgress& progress) {
    return MultiplyAddWords(current, word, {}, target, progress);
}

std::size_t MultiplyAddWordsAtEnd(CKeywordListModel& current, std::u16string_view word, CKeywordListModel* target,
                                  IProgress& progress) {
    return MultiplyAddWords(current, {}, word, target, progress);
}
