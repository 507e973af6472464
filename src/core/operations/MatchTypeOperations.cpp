#include "MatchTypeOperations.h"

#include "CharClass.h"
#include "CleanOperations.h"
#include "DeleteOperations.h"
#include "NegativeKeywords.h"
#include "TextUtils.h"

#include <algorithm>
#include <unordered_set>

int WrapEntries(CEditablePhrases arr, char16_t open, char16_t close, std::u16string_view trimSet,
                IProgress& progress, CPhrasesChanged* changes) {
    if (arr.empty()) return 0;
    const CCharSet trim(trimSet);
    CString wrapped;
    return TransformEntries(
        arr, progress, kWrappingDataStatus,
        [&](CString& s) {
            std::u16string_view core = TrimSetView(s, trim);
            // A negative keyword keeps its minus in front of the marks.
            const bool negative = !core.empty() && core.front() == kNegativeMark;
            if (negative) core = TrimSetView(core.substr(1), trim);
            if (core.size() > kWrapMaxLength) core = core.substr(0, kWrapMaxLength);
            wrapped.clear();
            wrapped.reserve(core.size() + 3);
            if (negative) wrapped += kNegativeMark;
            wrapped += open;
            wrapped += core;
            wrapped += close;
            s.assign(wrapped);
        },
        changes);
}

namespace {

// Splits `s` at the characters of `delims` and calls word(view) for every
// non-empty piece, in order.
template <class Word>
void ForEachWord(std::u16string_view s, const CCharSet& delims, Word word) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && delims.Contains(s[i])) ++i;
        if (i >= n) break;
        const std::size_t b = i;
        while (i < n && !delims.Contains(s[i])) ++i;
        word(s.substr(b, i - b));
    }
}

} // namespace

namespace {

// Rebuilds entries from their words with "+" before the marked ones.
class CBroadMatchMarker {
public:
    explicit CBroadMatchMarker(std::u16string_view text) : m_delims(kEntryWordDelimiters) {
        CStringArray marked;
        TokenizeText(text, marked, kMarkedWordDelimiters);
        // Folded once, so each word of an entry costs one fold and one look-up.
        CString firsts; // first units of the marked words: most words are ruled out by them
        for (CString& w : marked) {
            FoldAZInPlace(w);
            m_longest = std::max(m_longest, w.size());
            firsts += w[0];
            m_folded.insert(std::move(w));
        }
        m_firstUnits = CCharSet(firsts);
    }

    bool Empty() const { return m_folded.empty(); }

    // The rebuilt form of `entry`, trimmed; empty when it has no words.
    std::u16string_view Rebuild(std::u16string_view entry) {
        m_rebuilt.clear();
        ForEachWord(entry, m_delims, [&](std::u16string_view word) {
            m_rebuilt += u' ';
            if (word[0] != u'+' && word.size() <= m_longest && m_firstUnits.Contains(FoldAZ(word[0]))) {
                m_key.assign(word);
                FoldAZInPlace(m_key);
                if (m_folded.count(m_key)) m_rebuilt += u'+';
            }
            m_rebuilt += word;
        });
        return TrimWhiteSpace(m_rebuilt);
    }

private:
    std::unordered_set<CString> m_folded;
    std::size_t m_longest = 0;
    CCharSet m_firstUnits;
    CCharSet m_delims;
    CString m_rebuilt;
    CString m_key;
};

} // namespace

int MarkBroadMatchWords(CStringArray& arr, std::u16string_view text) {
    CBroadMatchMarker marker(text);
    if (marker.Empty()) {
        // Nothing to mark, but an entry the trim left empty goes as it does
        // when words are marked.
        std::erase_if(arr, [](const CString& e) { return e.empty(); });
        return int(arr.size());
    }
    std::size_t out = 0;
    // Entries are rebuilt front to back into the same array; the write
    // position never passes the read position.
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const std::u16string_view kept = marker.Rebuild(arr[i]);
        if (kept.empty()) continue;
        // Most entries come out as they were: keep their storage then.
        if (kept == std::u16string_view(arr[i])) {
            if (out != i) arr[out] = std::move(arr[i]);
        } else {
            arr[out].assign(kept);
        }
        ++out;
    }
    arr.resize(out);
    return int(out);
}

namespace {

// MarkBroadMatchWords on a list: rebuilt entries are changes, entries without
// words are removed with their highlight.
void MarkListBroadMatchWords(CKeywordListModel& list, std::u16string_view text) {
    CBroadMatchMarker marker(text);
    const std::size_t n = list.PhraseCount();
    std::vector<std::uint8_t> remove;
    if (marker.Empty()) {
        // Nothing to mark, but an entry the trim left empty goes as it does
        // when words are marked.
        remove.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) remove[i] = list.Phrase(i).empty() ? 1 : 0;
        list.RemoveRows(remove);
        return;
    }
    list.EditPhrasesInPlace([&](CEditablePhrases arr, CPhrasesChanged* changes) {
        for (std::size_t i = 0; i < arr.size(); ++i) {
            const std::u16string_view kept = marker.Rebuild(arr[i]);
            if (kept.empty()) {
                remove.resize(arr.size(), 0);
                remove[i] = 1;
            } else if (kept != arr[i]) {
                if (changes) changes->Add(i, arr[i]);
                arr.Set(i, kept);
            }
        }
        return 0;
    });
    list.RemoveRows(remove);
}

int RunModifyWrap(CKeywordListModel& list, char16_t open, char16_t close, IProgress& progress) {
    if (list.Empty()) return 0;
    TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return RemoveCharacters(arr, kPlusSign, progress, changes);
    });
    return TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return WrapEntries(arr, open, close, kWrapTrimSet, progress, changes);
    });
}

int RunMultiplyWrap(const CKeywordListModel& list, CKeywordListModel* target, char16_t open, char16_t close,
                    IProgress& progress) {
    if (list.Empty()) return 0;
    // A cancel in either stage leaves the target as it was.
    CCancelLatch latch(progress);
    CStringArray copy = list.Phrases().ToArray();
    WrapEntries(copy, open, close, kWrapTrimSet, latch);
    if (!target) return int(list.PhraseCount());
    if (latch.Cancelled()) return int(target->PhraseCount());
    CListAttempt attempt(*target);
    target->AppendRows(std::move(copy));
    if (RemoveListDuplicates(*target, &latch)) attempt.Keep();
    return int(target->PhraseCount());
}

} // namespace

int RunModifyPhraseMatch(CKeywordListModel& list, IProgress& progress) {
    return RunModifyWrap(list, kPhraseMatchOpen, kPhraseMatchClose, progress);
}

int RunModifyExactMatch(CKeywordListModel& list, IProgress& progress) {
    return RunModifyWrap(list, kExactMatchOpen, kExactMatchClose, progress);
}

int RunModifyBroadMatch(CKeywordListModel& list, IProgress& progress) {
    if (list.Empty()) return 0;
    TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return TrimCharacters(arr, kBroadTrimSet, progress, changes);
    });
    return TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return RemoveCharacters(arr, kPlusSign, progress, changes);
    });
}

int RunModifyBroadMatchPlus(CKeywordListModel& list, std::u16string_view words, IProgress& progress) {
    if (list.Empty()) return 0;
    TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return TrimCharacters(arr, kBroadTrimSet, progress, changes);
    });
    MarkListBroadMatchWords(list, words);
    return int(list.PhraseCount());
}

int RunMultiplyPhraseMatch(const CKeywordListModel& list, CKeywordListModel* target, IProgress& progress) {
    return RunMultiplyWrap(list, target, kPhraseMatchOpen, kPhraseMatchClose, progress);
}

int RunMultiplyExactMatch(const CKeywordListModel& list, CKeywordListModel* target, IProgress& progress) {
    return RunMultiplyWrap(list, target, kExactMatchOpen, kExactMatchClose, progress);
}
