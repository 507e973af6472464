#include "TextUtils.h"

#include "CharClass.h"


namespace {

std::u16string_view UpToFirstZero(std::u16string_view text) {
    const std::size_t z = text.find(u'\0');
    return z == std::u16string_view::npos ? text : text.substr(0, z);
}

// Finds the next token at or after `pos`; returns false when none is left.
bool NextToken(std::u16string_view text, const CCharSet& delims, std::size_t& pos, std::size_t& begin,
               std::size_t& end) {
    const std::size_t n = text.size();
    while (pos < n && delims.Contains(text[pos])) ++pos;
    if (pos >= n) return false;
    begin = pos;
    while (pos < n && !delims.Contains(text[pos])) ++pos;
    end = pos;
    return true;
}

} // namespace

std::size_t SplitTextToArray(std::u16string_view text, CStringArray& target, std::u16string_view delimiters,
                             IProgress& progress) {
    CProgressSession session(progress, u"Extracting Data...");
    text = UpToFirstZero(text);
    const CCharSet delims(delimiters);
    const std::size_t length = text.size();
    std::size_t pos = 0, begin = 0, end = 0;
    bool found = NextToken(text, delims, pos, begin, end);
    while (found) {
        target.emplace_back(text.substr(begin, end - begin));
        found = NextToken(text, delims, pos, begin, end);
        if (found && session.Step(ForwardProgressPos(begin, length))) break;
    }
    return target.size();
}

std::size_t TokenizeText(std::u16string_view text, CStringArray& target, std::u16string_view delimiters) {
    text = UpToFirstZero(text);
    const CCharSet delims(delimiters);
    std::size_t pos = 0, begin = 0, end = 0;
    while (NextToken(text, delims, pos, begin, end)) target.emplace_back(text.substr(begin, end - begin));
    return target.size();
}

std::size_t JoinArrayToText(const CStringArray& source, CString& target, std::u16string_view separator,
                            IProgress& progress) {
    if (source.empty()) return target.size();
    std::size_t total = target.size();
    for (const CString& s : source) total += s.size() + separator.size();
    target.reserve(total);

    CProgressSession session(progress, u"Converting List...");
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n; ++i) {
        target += source[i];
        target += separator;
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return target.size();
}

std::size_t JoinArrayToCommaText(const CStringArray& source, CString& target, IProgress& progress) {
    return JoinArrayToText(source, target, u", ", progress);
}

int CountPhraseWords(std::u16string_view phrase) {
    return CountBlankSeparatedWords(TrimWhiteSpace(phrase));
}
