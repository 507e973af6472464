#include "DeleteOperations.h"

#include "CharClass.h"
#include "PhraseSort.h"
#include "TextUtils.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Visits the entries from the last to the first, marks those that `matches`
// selects, and stops after the entry at which a cancel is seen. Removing the
// marked ones afterwards in one pass gives the result of removing each match
// at once while walking backwards.
template <class Pred>
std::vector<std::uint8_t> MarkBackward(CPhraseView arr, IProgress& progress, Pred matches) {
    const std::size_t n = arr.size();
    std::vector<std::uint8_t> remove(n, 0);
    CProgressSession session(progress, kRemovingEntriesStatus);
    for (std::size_t b = n; b-- > 0;) {
        remove[b] = matches(std::u16string_view(arr[b])) ? 1 : 0;
        if (session.Step(BackwardProgressPos(b, n))) break;
    }
    return remove;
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

namespace {

bool WordCountMatches(int words, int n, int cmp) {
    switch (cmp) {
    case kWordsLessThan: return words < n;
    case kWordsExactly: return words == n;
    default: return words > n;
    }
}

// The rows the term deletion removes; empty when there is nothing to do.
std::vector<std::uint8_t> TermsRemovalMask(CPhraseView arr, std::u16string_view wordsText, int mode,
                                           IProgress& progress) {
    CStringArray terms;
    TokenizeText(wordsText, terms, kEntryDelimiters);
    if (arr.empty() || terms.empty() || mode < kTermAtStart || mode > kTermAnywhere) return {};
    CTermMatcher matcher(terms, mode);
    return MarkBackward(arr, progress, [&matcher](std::u16string_view entry) { return matcher.Matches(entry); });
}

std::vector<std::uint8_t> WordCountRemovalMask(CPhraseView arr, int n, int cmp, IProgress& progress) {
    if (arr.empty() || cmp < kWordsLessThan || cmp > kWordsMoreThan) return {};
    return MarkBackward(arr, progress,
                        [n, cmp](std::u16string_view entry) { return WordCountMatches(CountPhraseWords(entry), n, cmp); });
}

} // namespace

int DeleteEntriesWithTerms(CStringArray& arr, std::u16string_view wordsText, int mode, IProgress& progress) {
    CompactRemoving(arr, TermsRemovalMask(arr, wordsText, mode, progress));
    return int(arr.size());
}

int DeleteEntriesByWordCount(CStringArray& arr, int n, int cmp, IProgress& progress) {
    CompactRemoving(arr, WordCountRemovalMask(arr, n, cmp, progress));
    return int(arr.size());
}

int DeleteHighlightedEntries(CKeywordListModel& list) {
    // The highlighted rows go; every row left is unhighlighted.
    if (list.GetSelectedCount() > 0) {
        const std::vector<std::uint8_t> highlighted = list.HighlightFlags();
        list.RemoveRows(highlighted);
    }
    return int(list.PhraseCount());
}

void DeleteAllEntries(CKeywordListModel& list) { list.ReplaceRows({}); }

CString DuplicatesRemovedMessage(int count) {
    const std::string digits = std::to_string(count);
    CString text(digits.begin(), digits.end());
    text += kDuplicatesRemovedText;
    return text;
}

bool RemoveListDuplicates(CKeywordListModel& list, IProgress* progress) {
    if (list.PhraseCount() < 2) return true;
    std::optional<CProgressSession> session;
    if (progress) session.emplace(*progress, kRemovingDuplicatesStatus);
    SortStep step;
    if (session) step = [&session](int pos) { return session->Step(pos * 9 / 10); };
    CPhraseOrder order = SortPhraseOrder(list.Phrases(), true, true, true, step);
    if (order.m_cancelled) return false;
    // Moving the rows cannot stop halfway, so this is the last look at Cancel.
    if (session && session->LastStep(90)) return false;
    list.ReorderRows(std::move(order.m_order));
    if (order.m_dropCount > 0) list.RemoveRows(order.m_drop);
    // What is left is in ascending phrase order, the order of the header's sort.
    list.NotifyRowsSorted(kPhraseColumn, true);
    if (session) session->Step(100);
    return true;
}

DuplicateRemovalResult RunDeleteDuplicates(CKeywordListModel& list, IProgress* progress) {
    DuplicateRemovalResult result;
    result.before = int(list.PhraseCount());
    if (!RemoveListDuplicates(list, progress)) {
        result.cancelled = true;
        result.after = result.before;
        return result;
    }
    result.after = int(list.PhraseCount());
    if (result.before == result.after) {
        result.message = CString(kNoDuplicatesFound);
    } else {
        result.refreshed = true;
        result.message = DuplicatesRemovedMessage(result.before - result.after);
    }
    return result;
}

int RunDeleteEntriesWithTerms(CKeywordListModel& list, std::u16string_view wordsText, int mode,
                              IProgress& progress) {
    if (list.Empty()) return 0;
    list.RemoveRows(TermsRemovalMask(list.Phrases(), wordsText, mode, progress));
    return int(list.PhraseCount());
}

int RunDeleteEntriesByWordCount(CKeywordListModel& list, int n, int cmp, IProgress& progress) {
    list.RemoveRows(WordCountRemovalMask(list.Phrases(), n, cmp, progress));
    return int(list.PhraseCount());
}
