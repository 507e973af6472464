#include "CleanOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <string>

namespace {

// Keeps the first of each pair of neighbours within the head for which
// `repeat(previous, current)` holds; the text after the head moves up
// unchanged. Works in place and writes nothing when there is no such pair.
template <class Repeat>
void CollapseHead(CString& s, Repeat repeat) {
    const std::size_t len = s.size();
    const std::size_t head = len < kCollapseHeadLength ? len : kCollapseHeadLength;
    std::size_t r = 1;
    while (r < head && !repeat(s[r - 1], s[r])) ++r;
    if (r >= head) return;
    char16_t prev = s[r - 1];
    std::size_t w = r;
    for (; r < head; ++r) {
        const char16_t c = s[r];
        if (!repeat(prev, c)) s[w++] = c;
        prev = c;
    }
    std::char_traits<char16_t>::move(&s[w], s.data() + head, len - head);
    s.resize(w + (len - head));
}

// Removes the characters of `set` from `s` in place.
void RemoveSetChars(CString& s, const CCharSet& set) {
    const std::size_t len = s.size();
    std::size_t r = 0;
    while (r < len && !set.Contains(s[r])) ++r;
    if (r == len) return;
    std::size_t w = r;
    for (++r; r < len; ++r) {
        const char16_t c = s[r];
        if (!set.Contains(c)) s[w++] = c;
    }
    s.resize(w);
}

// The same for a set with surrogates: characters outside the BMP are
// removed whole and only where they stand whole.
void RemoveSetCodePoints(CString& s, const CCodePointSet& set) {
    const std::size_t len = s.size();
    std::size_t w = 0;
    for (std::size_t r = 0; r < len;) {
        const std::size_t matched = set.MatchAt(s, r);
        if (matched > 0) {
            r += matched;
            continue;
        }
        // A pair that is not in the set is kept whole.
        const std::size_t keep = (r + 1 < len && s[r] >= 0xD800 && s[r] <= 0xDBFF && s[r + 1] >= 0xDC00 &&
                                  s[r + 1] <= 0xDFFF) ? 2 : 1;
        for (std::size_t k = 0; k < keep; ++k) s[w++] = s[r++];
    }
    s.resize(w);
}

void TrimSetCodePoints(CString& s, const CCodePointSet& set) {
    std::size_t e = s.size();
    for (std::size_t m; e > 0 && (m = set.MatchBefore(s, e)) > 0;) e -= m;
    std::size_t b = 0;
    for (std::size_t m; b < e && (m = set.MatchAt(std::u16string_view(s).substr(0, e), b)) > 0;) b += m;
    s.resize(e);
    if (b > 0) s.erase(0, b);
}

// Removes the occurrences of `term` (not empty) in place: left to right,
// without overlap, never searching text that a removal joined.
void RemoveTermOccurrences(CString& s, std::u16string_view term) {
    std::size_t d = s.find(term);
    if (d == CString::npos) return;
    std::size_t w = d;
    std::size_t r = d + term.size();
    // Writing stays behind reading, and the search looks only at the unread
    // part, so the original text is what is searched.
    while ((d = s.find(term, r)) != CString::npos) {
        std::char_traits<char16_t>::move(&s[0] + w, s.data() + r, d - r);
        w += d - r;
        r = d + term.size();
    }
    std::char_traits<char16_t>::move(&s[0] + w, s.data() + r, s.size() - r);
    s.resize(w + (s.size() - r));
}

} // namespace

void CollapseRepeatedSpacesInPlace(CString& s) {
    CollapseHead(s, [](char16_t a, char16_t b) { return a == u' ' && b == u' '; });
}

void CollapseRepeatedCharactersInPlace(CString& s) {
    CollapseHead(s, [](char16_t a, char16_t b) { return a == b; });
}

int RemoveCharacters(CEditablePhrases arr, std::u16string_view set, IProgress& progress, CPhrasesChanged* changes) {
    if (arr.empty() || set.size() >= kMaxRemoveCharacterSet) return int(arr.size());
    // Removing each character of the set in turn equals removing the set at once.
    if (const CCodePointSet characters(set); characters.HasSurrogates())
        return TransformEntries(arr, progress, kRemovingCharactersStatus,
                                [&characters](CString& s) { RemoveSetCodePoints(s, characters); }, changes);
    const CCharSet chars(set);
    if (chars.Empty()) return TransformEntries(arr, progress, kRemovingCharactersStatus, [](CString&) {});
    return TransformEntries(
        arr, progress, kRemovingCharactersStatus, [&chars](CString& s) { RemoveSetChars(s, chars); }, changes);
}

int RemoveTerms(CEditablePhrases arr, std::u16string_view wordsText, IProgress& progress, CPhrasesChanged* changes) {
    CStringArray terms;
    TokenizeText(wordsText, terms, kEntryDelimiters);
    if (arr.empty() || terms.empty()) return int(arr.size());
    return TransformEntries(
        arr, progress, kRemovingWordsStatus,
        [&terms](CString& s) {
            for (const CString& t : terms) RemoveTermOccurrences(s, t);
        },
        changes);
}

int CollapseRepeatedSpaces(CEditablePhrases arr, IProgress& progress, CPhrasesChanged* changes) {
    if (arr.empty()) return 0;
    return TransformEntries(arr, progress, kRemovingDuplicateSpacesStatus, CollapseRepeatedSpacesInPlace, changes);
}

int CollapseRepeatedCharacters(CEditablePhrases arr, IProgress& progress, CPhrasesChanged* changes) {
    if (arr.empty()) return 0;
    return TransformEntries(arr, progress, kRemovingDuplicateCharactersStatus, CollapseRepeatedCharactersInPlace,
                            changes);
}

int TrimCharacters(CEditablePhrases arr, std::u16string_view set, IProgress& progress, CPhrasesChanged* changes) {
    if (arr.empty() || set.empty()) return int(arr.size());
    if (const CCodePointSet characters(set); characters.HasSurrogates())
        return TransformEntries(arr, progress, kTrimmingEntriesStatus,
                                [&characters](CString& s) { TrimSetCodePoints(s, characters); }, changes);
    const CCharSet chars(set);
    return TransformEntries(
        arr, progress, kTrimmingEntriesStatus, [&chars](CString& s) { TrimSetInPlace(s, chars); }, changes);
}

int RunRemoveCharacters(CKeywordListModel& list, std::u16string_view set, IProgress& progress) {
    return TransformListEntries(
        list, [&](CEditablePhrases arr, CPhrasesChanged* changes) { return RemoveCharacters(arr, set, progress, changes); });
}

int RunRemoveTerms(CKeywordListModel& list, std::u16string_view wordsText, IProgress& progress) {
    return TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return RemoveTerms(arr, wordsText, progress, changes);
    });
}

int RunCollapseRepeatedSpaces(CKeywordListModel& list, IProgress& progress) {
    return TransformListEntries(
        list, [&](CEditablePhrases arr, CPhrasesChanged* changes) { return CollapseRepeatedSpaces(arr, progress, changes); });
}

int RunCollapseRepeatedCharacters(CKeywordListModel& list, IProgress& progress) {
    return TransformListEntries(list, [&](CEditablePhrases arr, CPhrasesChanged* changes) {
        return CollapseRepeatedCharacters(arr, progress, changes);
    });
}

int RunTrimCharacters(CKeywordListModel& list, std::u16string_view set, IProgress& progress) {
    return TransformListEntries(
        list, [&](CEditablePhrases arr, CPhrasesChanged* changes) { return TrimCharacters(arr, set, progress, changes); });
}
