#pragma once
// Which words and word sequences (n-grams) a list is made of, and how many
// entries contain each ("Word Frequencies..."). Words are split at blanks as
// everywhere in the program (trimmed, a run of blanks counts once) and A-Z
// are folded, so "Red  Shoes" and "red shoes" hold the same 2-gram.
#include "KeywordListModel.h"
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

inline constexpr std::u16string_view kNgramStatusText = u"Counting Words...";
inline constexpr int kNgramMaxWords = 3;

struct NgramRow {
    CString m_strText;          // folded words joined by single blanks
    std::uint64_t m_nCount = 0; // entries that contain it (once per entry)
    bool operator==(const NgramRow&) const = default;
};

// Counted n-grams in their order: count descending, then text in code-unit
// order. The texts share one buffer, so a table of hundreds of thousands of
// n-grams is two allocations, not one per row.
class CNgramCounts {
public:
    struct Row {
        std::size_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t count = 0;
    };

    CNgramCounts() = default;
    CNgramCounts(CString texts, std::vector<Row> rows) : m_texts(std::move(texts)), m_rows(std::move(rows)) {}

    std::size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    std::u16string_view Text(std::size_t i) const {
        return std::u16string_view(m_texts).substr(m_rows[i].offset, m_rows[i].length);
    }
    std::uint32_t Count(std::size_t i) const { return m_rows[i].count; }
    std::vector<NgramRow> ToRows() const;

private:
    CString m_texts;
    std::vector<Row> m_rows;
};

// The folded words of `phrase` joined by single blanks: the text the n-grams
// of the phrase are cut from. Written into `out` (replaced).
void NormalizeNgramText(std::u16string_view phrase, CString& out);

// Counts the n-grams of `n` words (1 or more) of every phrase in one pass,
// progress "Counting Words..." after each phrase. `out` is replaced by the
// n-grams in their order. Returns false when cancelled; `out` is then empty.
bool CountNgrams(CPhraseView phrases, int n, CNgramCounts& out, IProgress& progress);

// The row numbers of `counts` in the order of their texts (code units; the
// texts are folded already), for a table sorted by its words.
std::vector<std::uint32_t> NgramTextOrder(const CNgramCounts& counts);

// The share of a list of `entries` entries that `count` of them make, in
// per cent (0 for an empty list).
double NgramSharePercent(std::uint64_t count, std::size_t entries);

// Rows `rows` of `counts` as CSV for a list of `entries` entries: the header
// "n-gram,count,share", then one line per row, each line ended by CR LF; the
// share in per cent with two decimals ("12.50%"). A text holding a comma, a
// quote or a line break is quoted. A text that a spreadsheet would take for
// a formula (starting with = + - @, a tab or a CR) gets a leading apostrophe,
// so that opening the file never runs what a keyword list brought in.
CString NgramTableCsv(const CNgramCounts& counts, const std::vector<std::uint32_t>& rows, std::size_t entries);

inline constexpr std::u16string_view kNgramHighlightStatusText = u"Highlighting Entries...";

// Highlights exactly the rows whose entry contains one of `ngrams` as whole
// words (folded, blank-separated like the counting); every other row is
// cleared. Returns the number of highlighted rows. With `progress` the rows
// are looked at first, "Highlighting Entries..." after each, and only then
// changed: a cancel before that returns -1 with every row as it was.
int HighlightEntriesWithNgrams(CKeywordListModel& model, const CStringArray& ngrams, IProgress* progress = nullptr);

// A list of common words that the frequency window can hide.
class CCommonWords {
public:
    CCommonWords() = default;
    // One word per line; blanks around it are dropped, empty lines and lines
    // starting with '#' are ignored, A-Z are folded.
    explicit CCommonWords(std::u16string_view listText);

    bool Contains(std::u16string_view foldedWord) const { return m_words.count(CString(foldedWord)) > 0; }
    std::size_t Size() const { return m_words.size(); }
    // An n-gram is hidden when it starts or ends with a common word ("for
    // men", "shoes for"); a common word inside it ("shoes for men") is kept.
    bool Hides(std::u16string_view ngram) const;

private:
    std::unordered_set<CString> m_words;
};
