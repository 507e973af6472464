#include "DeleteOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <algorithm>
#include <string>

namespace {

// Visits the entries from the last to the first, flags those that `matches`
// selects, and stops after the entry at which a cancel is seen; then removes
// the flagged ones in one pass. The result is that of removing each match
// at once while walking backwards.
template <class Pred>
int DeleteBackward(CStringArray& arr, IProgress& progress, Pred matches) {
    const std::size_t n = arr.size();
    std::vector<std::uint8_t> remove(n, 0);
    {
        CProgressSession session(progress, kRemovingEntriesStatus);
        for (std::size_t b = n; b-- > 0;) {
            remove[b] = matches(std::u16string_view(arr[b])) ? 1 : 0;
            if (session.Step(BackwardProgressPos(b, n))) break;
        }
    }
    CompactRemoving(arr, remove);
    return int(arr.size());
}

} // namespace

void CompactRemoving(CStringArray& arr, const std::vector<std::uint8_t>& remove) {
    const std::size_t n = arr.size() < remove.size() ? arr.size() : remove.size();
    std::size_t w = 0;
    while (w < n && !remove[w]) ++w;
    if (w == n) return;
    for (std::size_t r = w + 1; r < arr.size(); ++r) {
        if (r < n && remove[r]) continue;
        arr[w++] = std::move(arr[r]);
    }
    arr.resize(w);
}

int RemoveDuplicateEntries(CStringArray& arr) {
    // Sorted case-insensitively, so that duplicates are neighbours.
    SortPhrases(arr, true, false);
    const std::size_t n = arr.size();
    std::size_t w = 0;
    for (std::size_t i = 0; i < n;) {
        std::size_t last = i;
        while (last + 1 < n && EqualFoldedAZ(arr[last], arr[last + 1])) ++last;
        // The last of each run stays, as if each entry equal to its
        // successor had been removed from the end backwards.
        if (w != last) arr[w] = std::move(arr[last]);
        ++w;
        i = last + 1;
    }
    arr.resize(w);
    return int(w);
}

bool TermMatches(std::u16string_view entry, std::u16string_view term, int mode) {
    const std::size_t L = entry.size();
    const std::size_t l = term.size();
    if (l > L) return false;
    switch (mode) {
    case kTermAtStart:
        // The first occurrence is at 0 exactly when the entry starts with the term.
        return entry.starts_with(term);
    case kTermAtEnd:
        // Only the first occurrence counts: it must be the one at the end.
        return entry.ends_with(term) && entry.find(term) == L - l;
    case kTermInMiddle: {
        const std::size_t d = entry.find(term);
        return d != std::u16string_view::npos && d > 0 && d < L - l;
    }
    case kTermAnywhere:
        return entry.find(term) != std::u16string_view::npos;
    default:
        return false;
    }
}

int DeleteEntriesWithTerms(CStringArray& arr, std::u16string_view wordsText, int mode, IProgress& progress) {
    CStringArray terms;
    TokenizeText(wordsText, terms, kEntryDelimiters);
    if (arr.empty() || terms.empty() || mode < kTermAtStart || mode > kTermAnywhere) return int(arr.size());
    return DeleteBackward(arr, progress, [&](std::u16string_view entry) {
        for (const CString& t : terms)
            if (TermMatches(entry, t, mode)) return true;
        return false;
    });
}

int DeleteEntriesByWordCount(CStringArray& arr, int n, int cmp, IProgress& progress) {
    if (arr.empty() || cmp < kWordsLessThan || cmp > kWordsMoreThan) return int(arr.size());
    return DeleteBackward(arr, progress, [n, cmp](std::u16string_view entry) {
        const int w = CountPhraseWords(entry);
        switch (cmp) {
        case kWordsLessThan: return w < n;
        case kWordsExactly: return w == n;
        default: return w > n;
        }
    });
}

int DeleteHighlightedEntries(CKeywordListModel& list) {
    std::vector<std::uint8_t>& flags = list.HighlightFlags();
    if (list.GetSelectedCount() > 0) CompactRemoving(list.m_arKeywords, flags);
    std::fill(flags.begin(), flags.end(), std::uint8_t(0));
    list.CommitHighlight();
    list.RefreshItemCount();
    return int(list.m_arKeywords.size());
}

void DeleteAllEntries(CKeywordListModel& list) {
    list.m_arKeywords.clear();
    list.RefreshItemCount();
}

CString DuplicatesRemovedMessage(int count) {
    const std::string digits = std::to_string(count);
    CString text(digits.begin(), digits.end());
    text += u" duplicates removed.    ";
    return text;
}

DuplicateRemovalResult RunDeleteDuplicates(CKeywordListModel& list) {
    DuplicateRemovalResult result;
    result.before = int(list.m_arKeywords.size());
    result.after = RemoveDuplicateEntries(list.m_arKeywords);
    if (result.before == result.after) {
        // The count is unchanged but the rows are now sorted: repaint them.
        if (result.before > 0) list.NotifyRowsChanged();
        result.message = CString(kNoDuplicatesFound);
    } else {
        list.RefreshItemCount();
        result.refreshed = true;
        result.message = DuplicatesRemovedMessage(result.before - result.after);
    }
    return result;
}

int RunDeleteEntriesWithTerms(CKeywordListModel& list, std::u16string_view wordsText, int mode,
                              IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    const int count = DeleteEntriesWithTerms(list.m_arKeywords, wordsText, mode, progress);
    list.SetItemCount(count);
    return count;
}

int RunDeleteEntriesByWordCount(CKeywordListModel& list, int n, int cmp, IProgress& progress) {
    const int count = DeleteEntriesByWordCount(list.m_arKeywords, n, cmp, progress);
    list.SetItemCount(count);
    return count;
}
