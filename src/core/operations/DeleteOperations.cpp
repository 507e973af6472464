#include "DeleteOperations.h"

#include "CharClass.h"
#include "PhraseSort.h"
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

// Tells whether any of the terms matches an entry by the mode, looking at
// each position of the entry once: terms are grouped by their first unit,
// so a long list of terms costs little more than a short one. A term is
// judged by its first occurrence only, as TermMatches does.
class CTermMatcher {
public:
    CTermMatcher(const CStringArray& terms, int mode)
        : m_terms(terms), m_mode(mode), m_firstUnits(FirstUnits(terms)), m_bucketStart(65537, 0),
          m_seenAt(terms.size(), 0) {
        for (const CString& t : terms) ++m_bucketStart[std::size_t(t[0]) + 1];
        for (std::size_t u = 1; u < m_bucketStart.size(); ++u) m_bucketStart[u] += m_bucketStart[u - 1];
        m_byFirstUnit.resize(terms.size());
        std::vector<std::uint32_t> fill(m_bucketStart.begin(), m_bucketStart.end() - 1);
        for (std::size_t i = 0; i < terms.size(); ++i) m_byFirstUnit[fill[terms[i][0]]++] = std::uint32_t(i);
    }

    bool Matches(std::u16string_view entry) {
        const std::size_t L = entry.size();
        if (m_mode == kTermAtStart) return L > 0 && AnyAt(entry, 0, [](std::size_t) { return true; });
        ++m_entry;
        for (std::size_t p = 0; p < L; ++p) {
            if (!m_firstUnits.Contains(entry[p])) continue;
            const bool hit = AnyAt(entry, p, [&](std::size_t t) {
                if (m_mode == kTermAnywhere) return true;
                // Later occurrences of a term no longer count.
                if (m_seenAt[t] == m_entry) return false;
                m_seenAt[t] = m_entry;
                const std::size_t l = m_terms[t].size();
                return m_mode == kTermAtEnd ? p == L - l : (p > 0 && p < L - l);
            });
            if (hit) return true;
        }
        return false;
    }

private:
    static CCharSet FirstUnits(const CStringArray& terms) {
        CString firsts;
        for (const CString& t : terms) firsts += t[0];
        return CCharSet(firsts);
    }

    // Calls accept(term) for each term that occurs at position p, until one
    // is accepted.
    template <class Accept>
    bool AnyAt(std::u16string_view entry, std::size_t p, Accept accept) {
        const char16_t u = entry[p];
        const std::size_t rest = entry.size() - p;
        for (std::uint32_t k = m_bucketStart[u]; k < m_bucketStart[std::size_t(u) + 1]; ++k) {
            const std::size_t t = m_byFirstUnit[k];
            const CString& term = m_terms[t];
            if (term.size() > rest || (term.size() > 1 && term[1] != entry[p + 1])) continue;
            if (std::char_traits<char16_t>::compare(entry.data() + p, term.data(), term.size()) == 0 && accept(t))
                return true;
        }
        return false;
    }

    const CStringArray& m_terms;
    int m_mode;
    CCharSet m_firstUnits;
    std::vector<std::uint32_t> m_bucketStart; // terms with first unit u: m_byFirstUnit[start[u], start[u+1])
    std::vector<std::uint32_t> m_byFirstUnit;
    std::vector<std::uint64_t> m_seenAt; // the entry in which each term last occurred
    std::uint64_t m_entry = 0;
};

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
    // Sorted case-insensitively (the order of SortPhrases), so that
    // duplicates are neighbours; of each run of equal neighbours the last
    // stays, as if each entry equal to its successor had been removed from
    // the end backwards.
    SortPhraseArray(arr, true, true, true);
    return int(arr.size());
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
    CTermMatcher matcher(terms, mode);
    return DeleteBackward(arr, progress, [&matcher](std::u16string_view entry) { return matcher.Matches(entry); });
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
