#include "MatchTypeOperations.h"

#include "CharClass.h"
#include "CleanOperations.h"
#include "DeleteOperations.h"
#include "TextUtils.h"

#include <algorithm>
#include <unordered_set>

int WrapEntries(CStringArray& arr, char16_t open, char16_t close, std::u16string_view trimSet,
                IProgress& progress) {
    if (arr.empty()) return 0;
    const CCharSet trim(trimSet);
    CString wrapped;
    return TransformEntries(arr, progress, kWrappingDataStatus, [&](CString& s) {
        std::u16string_view core = TrimSetView(s, trim);
        if (core.size() > kWrapMaxLength) core = core.substr(0, kWrapMaxLength);
        wrapped.clear();
        wrapped.reserve(core.size() + 2);
        wrapped += open;
        wrapped += core;
        wrapped += close;
        s.assign(wrapped);
    });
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

int MarkBroadMatchWords(CStringArray& arr, std::u16string_view text) {
    CStringArray marked;
    TokenizeText(text, marked, kMarkedWordDelimiters);
    if (marked.empty()) {
        // Nothing to mark, but an entry the trim left empty goes as it does
        // when words are marked.
        std::erase_if(arr, [](const CString& e) { return e.empty(); });
        return int(arr.size());
    }

    // Folded once, so each word of an entry costs one fold and one look-up.
    std::unordered_set<CString> folded;
    std::size_t longest = 0;
    CString firsts; // first units of the marked words: most words are ruled out by them
    for (CString& w : marked) {
        FoldAZInPlace(w);
        longest = std::max(longest, w.size());
        firsts += w[0];
        folded.insert(std::move(w));
    }
    const CCharSet firstUnits(firsts);

    const CCharSet delims(kEntryWordDelimiters);
    CString rebuilt;
    CString key;
    std::size_t out = 0;
    // Entries are rebuilt front to back into the same array; the write
    // position never passes the read position.
    for (std::size_t i = 0; i < arr.size(); ++i) {
        rebuilt.clear();
        ForEachWord(arr[i], delims, [&](std::u16string_view word) {
            rebuilt += u' ';
            if (word[0] != u'+' && word.size() <= longest && firstUnits.Contains(FoldAZ(word[0]))) {
                key.assign(word);
                FoldAZInPlace(key);
                if (folded.count(key)) rebuilt += u'+';
            }
            rebuilt += word;
        });
        const std::u16string_view kept = TrimWhiteSpace(rebuilt);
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

int RunModifyWrap(CKeywordListModel& list, char16_t open, char16_t close, IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    RemoveCharacters(list.m_arKeywords, kPlusSign, progress);
    const int count = WrapEntries(list.m_arKeywords, open, close, kWrapTrimSet, progress);
    list.NotifyRowsChanged();
    return count;
}

int RunMultiplyWrap(const CKeywordListModel& list, CKeywordListModel* target, char16_t open, char16_t close,
                    IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    CStringArray copy = list.m_arKeywords;
    WrapEntries(copy, open, close, kWrapTrimSet, progress);
    if (!target) return int(list.m_arKeywords.size());
    CStringArray& dest = target->m_arKeywords;
    dest.insert(dest.end(), std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
    const int count = RemoveDuplicateEntries(dest);
    target->SetItemCount(count);
    return count;
}

} // namespace

int RunModifyPhraseMatch(CKeywordListModel& list, IProgress& progress) {
    return RunModifyWrap(list, kPhraseMatchOpen, kPhraseMatchClose, progress);
}

int RunModifyExactMatch(CKeywordListModel& list, IProgress& progress) {
    return RunModifyWrap(list, kExactMatchOpen, kExactMatchClose, progress);
}

int RunModifyBroadMatch(CKeywordListModel& list, IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    TrimCharacters(list.m_arKeywords, kBroadTrimSet, progress);
    const int count = RemoveCharacters(list.m_arKeywords, kPlusSign, progress);
    list.NotifyRowsChanged();
    return count;
}

int RunModifyBroadMatchPlus(CKeywordListModel& list, std::u16string_view words, IProgress& progress) {
    if (list.m_arKeywords.empty()) return 0;
    TrimCharacters(list.m_arKeywords, kBroadTrimSet, progress);
    MarkBroadMatchWords(list.m_arKeywords, words);
    list.RefreshItemCount();
    // Rows whose count did not change still show new text.
    list.NotifyRowsChanged();
    return int(list.m_arKeywords.size());
}

int RunMultiplyPhraseMatch(const CKeywordListModel& list, CKeywordListModel* target, IProgress& progress) {
    return RunMultiplyWrap(list, target, kPhraseMatchOpen, kPhraseMatchClose, progress);
}

int RunMultiplyExactMatch(const CKeywordListModel& list, CKeywordListModel* target, IProgress& progress) {
    return RunMultiplyWrap(list, target, kExactMatchOpen, kExactMatchClose, progress);
}
