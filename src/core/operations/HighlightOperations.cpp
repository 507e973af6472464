#include "HighlightOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

// Rows that have an entry behind them; the view may briefly show more rows
// than there are entries, and those rows have no text.
std::size_t RowsWithText(const CKeywordListModel& model) {
    return std::min(std::size_t(model.GetItemCount()), model.PhraseCount());
}

// Text of row `row` in `column` (0 or 1) without allocating: the row number
// is written into `digits`.
std::u16string_view RowText(const CKeywordListModel& model, std::size_t row, int column, char16_t (&digits)[24]) {
    if (column == 1) return CKeywordListModel::PhraseRowText(model.Phrase(row));
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, row + 1);
    const std::size_t len = std::size_t(res.ptr - buf);
    for (std::size_t k = 0; k < len; ++k) digits[k] = char16_t(buf[k]);
    return {digits, len};
}

bool TermMatches(std::u16string_view text, std::u16string_view term, int mode) {
    // The first occurrence is at 0 exactly when the text starts with the term,
    // and can only be at the end when the text ends with it.
    if (mode == kHighlightAtStart) return text.starts_with(term);
    if (mode == kHighlightAtEnd && !text.ends_with(term)) return false;
    const std::size_t pos = text.find(term);
    if (pos == std::u16string_view::npos) return false;
    const long long d = (long long)pos;
    const long long last = (long long)text.size() - (long long)term.size();
    switch (mode) {
    case kHighlightAtStart: return d == 0;
    case kHighlightAtEnd: return d == last;
    case kHighlightInMiddle: return d > 0 && d < last;
    default: return true; // anywhere
    }
}

bool CountMatches(int words, int n, int cmp) {
    switch (cmp) {
    case kHighlightLessThan: return words < n;
    case kHighlightExactly: return words == n;
    default: return words > n;
    }
}

// Runs `matches(rowText)` over every row and sets the flags in one pass,
// then tells the view once.
template <class Match>
int HighlightMatchingRows(CKeywordListModel& model, int column, bool clearOthers, Match matches) {
    const std::size_t withText = RowsWithText(model);
    char16_t digits[24];
    model.UpdateHighlight([&](std::size_t r, bool highlighted) {
        const std::u16string_view text = r < withText ? RowText(model, r, column, digits) : std::u16string_view{};
        if (matches(text)) return true;
        return clearOthers ? false : highlighted;
    });
    return model.GetSelectedCount();
}

bool ColumnValid(int column) { return column >= 0 && column < CKeywordListModel::kColumnCount; }

} // namespace

int SelectNone(CKeywordListModel& model) {
    const int k = model.GetSelectedCount();
    if (k > 0) model.SetSelectedRange(0, model.GetItemCount() - 1, false);
    return k;
}

int SelectAll(CKeywordListModel& model) {
    const int n = model.GetItemCount();
    if (n > 0) model.SetSelectedRange(0, n - 1, true);
    return n;
}

int InvertSelection(CKeywordListModel& model) {
    if (model.GetItemCount() == 0) return 0;
    model.UpdateHighlight([](std::size_t, bool highlighted) { return !highlighted; });
    return model.GetSelectedCount();
}

int GetSelectedIndices(const CKeywordListModel& model, std::vector<unsigned>& out) {
    if (model.GetSelectedCount() > 0) {
        const std::vector<std::uint8_t>& flags = model.HighlightFlags();
        out.reserve(out.size() + std::size_t(model.GetSelectedCount()));
        for (std::size_t r = 0; r < flags.size(); ++r)
            if (flags[r]) out.push_back(unsigned(r));
    }
    return int(out.size());
}

int SelectByTerms(CKeywordListModel& model, int column, const CStringArray& terms, int mode, bool clearOthers) {
    if (!ColumnValid(column) || mode < kHighlightAtStart || mode > kHighlightAnywhere)
        return model.GetSelectedCount();
    // Terms are folded once; each row's text is folded into one reused buffer
    // (row texts are at most 256 characters).
    CStringArray folded(terms);
    for (CString& t : folded) FoldAZInPlace(t);
    CString rowFolded;
    rowFolded.reserve(CKeywordListModel::kRowTextWhole);
    return HighlightMatchingRows(model, column, clearOthers, [&](std::u16string_view text) {
        rowFolded.assign(text);
        FoldAZInPlace(rowFolded);
        for (const CString& t : folded)
            if (TermMatches(rowFolded, t, mode)) return true;
        return false;
    });
}

int SelectByWordCount(CKeywordListModel& model, int column, int n, int cmp, bool clearOthers) {
    if (!ColumnValid(column) || cmp < kHighlightLessThan || cmp > kHighlightMoreThan) return model.GetSelectedCount();
    return HighlightMatchingRows(model, column, clearOthers,
                                 [&](std::u16string_view text) { return CountMatches(CountPhraseWords(text), n, cmp); });
}

int HighlightEntriesWithTerms(CKeywordListModel& model, std::u16string_view wordsText, int mode) {
    CStringArray terms;
    TokenizeText(wordsText, terms, kWordListDelimiters);
    return SelectByTerms(model, 1, terms, mode, true);
}

int HighlightEntriesByWordCount(CKeywordListModel& model, int n, int cmp) {
    return SelectByWordCount(model, 1, n, cmp, true);
}
