/*
 * Splits UTF-16 text into tokens at a caller's delimiter set, joins entries back with a separator,
 * and splits phrases into blank-separated words. Each split first runs ScanText, which cuts the
 * text at its first zero character and counts the tokens. The target is then reserved once, and
 * the same view is walked with NextToken, whose pos carries the scan on from one call to the next.
 * One CDelimiters is built per call and answers every membership test in both passes.
 */
#include "TextUtils.h"

#include "CharClass.h"

#include <cstdint>
#include <memory>

namespace {

// Delimiter sets are tiny and, in every use of the program, made of
// characters below 64: one bit test in a 64-bit mask answers for those.
class CDelimiters {
public:
    // Characters below 64 go into the bit mask. Any others are gathered and handed to a CCharSet
    // only when there are some, so a set made only of low characters allocates nothing.
    explicit CDelimiters(std::u16string_view set) {
        CString high;
        for (char16_t c : set) {
            if (c < 64)
                m_low |= std::uint64_t(1) << c;
            else
                high.push_back(c);
        }
        if (!high.empty()) m_high = std::make_unique<CCharSet>(high);
    }
    bool Contains(char16_t c) const {
        if (c < 64) return ((m_low >> c) & 1) != 0;
        // Without high characters m_high is null, and no character from 64 up is a delimiter.
        return m_high && m_high->Contains(c);
    }

private:
    std::uint64_t m_low = 0;
    std::unique_ptr<CCharSet> m_high;
};

// The text up to its first zero character, and the number of tokens in it,
// so the target can grow once.
std::u16string_view ScanText(std::u16string_view text, const CDelimiters& delims, std::size_t& tokens) {
    std::size_t length = 0;
    std::size_t count = 0;
    bool inToken = false;
    for (const std::size_t n = text.size(); length < n; ++length) {
        const char16_t c = text[length];
        if (c == 0) break;
        const bool delimiter = delims.Contains(c);
        // A token starts where a non-delimiter follows a delimiter or the start. For "a,,b" with
        // ",", the count becomes 1 at "a" and 2 at "b", and length ends at 4.
        count += std::size_t(!delimiter && !inToken);
        inToken = !delimiter;
    }
    tokens = count;
    return text.substr(0, length);
}

void ReserveFor(CStringArray& target, std::size_t tokens) {
    // Reserves only when free capacity is short of the count, so a target that already has room
    // keeps its buffer; capacity minus size cannot underflow.
    if (target.capacity() - target.size() < tokens) target.reserve(target.size() + tokens);
}

// Finds the next token at or after `pos`; returns false when none is left.
bool NextToken(std::u16string_view text, const CDelimiters& delims, std::size_t& pos, std::size_t& begin,
               std::size_t& end) {
    const std::size_t n = text.size();
    const char16_t* p = text.data();
    std::size_t i = pos;
    while (i < n && delims.Contains(p[i])) ++i;
    // When only delimiters remain, pos is left at n, so every later call also returns false at
    // once.
    if (i >= n) {
        pos = i;
        return false;
    }
    begin = i;
    while (i < n && !delims.Contains(p[i])) ++i;
    // pos stays at the first delimiter after the token, which is where the next call starts
    // skipping.
    end = pos = i;
    return true;
}

} // namespace

std::size_t SplitTextToArray(std::u16string_view text, CStringArray& target, std::u16string_view delimiters,
                             IProgress& progress) {
    CProgressSession session(progress, kExtractingDataStatus);
    const CDelimiters delims(delimiters);
    std::size_t tokens = 0;
    text = ScanText(text, delims, tokens);
    ReserveFor(target, tokens);
    const std::size_t length = text.size();
    std::size_t pos = 0, begin = 0, end = 0;
    bool found = NextToken(text, delims, pos, begin, end);
    while (found) {
        target.emplace_back(text.substr(begin, end - begin));
        found = NextToken(text, delims, pos, begin, end);
        // Progress goes by the offset of the next token in the scanned text. A cancel breaks
        // before that token is appended.
        if (found && session.Step(ForwardProgressPos(begin, length))) break;
    }
    return target.size();
}

std::size_t TokenizeText(std::u16string_view text, CStringArray& target, std::u16string_view delimiters) {
    const CDelimiters delims(delimiters);
    std::size_t tokens = 0;
    text = ScanText(text, delims, tokens);
    ReserveFor(target, tokens);
    std::size_t pos = 0, begin = 0, end = 0;
    while (NextToken(text, delims, pos, begin, end)) target.emplace_back(text.substr(begin, end - begin));
    return target.size();
}

std::size_t JoinArrayToText(CPhraseView source, CString& target, std::u16string_view separator,
                            IProgress& progress) {
    // An empty source changes nothing and opens no progress session.
    if (source.empty()) return target.size();
    std::size_t total = target.size();
    // The separator follows every entry, the last one too. Joining "ab" and "c" with ", " gives
    // "ab, c, ", seven units, and total reserves exactly that.
    for (const std::u16string_view s : source) total += s.size() + separator.size();
    target.reserve(total);

    CProgressSession session(progress, u"Converting List...");
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n; ++i) {
        target += source[i];
        target += separator;
        // A cancel stops after entry i and its separator are appended, so the entries before it
        // stay joined.
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return target.size();
}

std::size_t JoinArrayToCommaText(CPhraseView source, CString& target, IProgress& progress) {
    return JoinArrayToText(source, target, u", ", progress);
}

int CountPhraseWords(std::u16string_view phrase) {
    return CountBlankSeparatedWords(TrimWhiteSpace(phrase));
}

std::size_t SplitPhraseWords(std::u16string_view phrase, std::vector<std::u16string_view>& words) {
    const std::u16string_view text = TrimWhiteSpace(phrase);
    std::size_t pos = 0;
    // Only U+0020 separates here. The inner loops skip a run of blanks and then take a word, so "
    // a  b " yields "a" and "b".
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == u' ') ++pos;
        const std::size_t begin = pos;
        while (pos < text.size() && text[pos] != u' ') ++pos;
        // This check keeps an empty view out of words when a run of blanks reaches the end of the
        // text.
        if (pos > begin) words.push_back(text.substr(begin, pos - begin));
    }
    return words.size();
}
