#include "CharClass.h"

#include <algorithm>

void FoldAZInPlace(CString& s) {
    for (char16_t& c : s) c = FoldAZ(c);
}

int CompareFoldedAZ(std::u16string_view a, std::u16string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldAZ(a[i]);
        const char16_t y = FoldAZ(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualFoldedAZ(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
    return true;
}

int CountBlankSeparatedWords(std::u16string_view text) {
    const std::size_t n = text.size() < 256 ? text.size() : 256;
    int count = n > 0 ? 1 : 0;
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (text[i] == u' ' && text[i + 1] != u' ') ++count;
    return count;
}

bool IsWhiteSpace(char16_t c) {
    if (c == u' ' || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string_view TrimWhiteSpace(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (e > b && IsWhiteSpace(s[e - 1])) --e;
    while (b < e && IsWhiteSpace(s[b])) ++b;
    return s.substr(b, e - b);
}

std::u16string_view TrimSetView(std::u16string_view s, const CCharSet& set) {
    size_t b = 0, e = s.size();
    while (e > 0 && set.Contains(s[e - 1])) --e;
    while (b < e && set.Contains(s[b])) ++b;
    return s.substr(b, e - b);
}

void TrimSetInPlace(CString& s, const CCharSet& set) {
    size_t e = s.size();
    while (e > 0 && set.Contains(s[e - 1])) --e;
    s.resize(e);
    size_t b = 0;
    while (b < e && set.Contains(s[b])) ++b;
    if (b > 0) s.erase(0, b);
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    AppendUtf8(out, s);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view s) {
    out.reserve(out.size() + s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp < 0x80) {
            out.push_back(char(cp));
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD; // an unpaired surrogate cannot be written as UTF-8
        }
        if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
}

bool DecodeUtf8(std::string_view s, CString& out, bool stopAtError) {
    out.clear();
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;      // no overlong forms
            else if (c == 0xED) hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            else if (c == 0xF4) hi = 0x8F; // nothing above U+10FFFF
        }
        bool ok = len > 0 && i + len <= n && byte(i + 1) >= lo && byte(i + 1) <= hi;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok) {
            if (stopAtError) return false;
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return true;
}

CString FromUtf8(std::string_view s) {
    CString out;
    DecodeUtf8(s, out, false);
    return out;
}

namespace {

constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr char32_t Combine(char16_t hi, char16_t lo) { return 0x10000 + ((char32_t(hi) - 0xD800) << 10) + (lo - 0xDC00); }

} // namespace

CCodePointSet::CCodePointSet(std::u16string_view chars) {
    CString units;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i];
        if (c >= 0xD800 && c <= 0xDFFF) m_hasSurrogates = true;
        if (IsHigh(c) && i + 1 < chars.size() && IsLow(chars[i + 1])) {
            m_pairs.push_back(Combine(c, chars[i + 1]));
            ++i;
        } else {
            units += c;
        }
    }
    m_units = CCharSet(units);
    std::sort(m_pairs.begin(), m_pairs.end());
}

bool CCodePointSet::InPairs(char32_t c) const { return std::binary_search(m_pairs.begin(), m_pairs.end(), c); }

std::size_t CCodePointSet::MatchAt(std::u16string_view s, std::size_t i) const {
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) return InPairs(Combine(s[i], s[i + 1])) ? 2 : 0;
    return m_units.Contains(s[i]) ? 1 : 0;
}

std::size_t CCodePointSet::MatchBefore(std::u16string_view s, std::size_t e) const {
    if (e >= 2 && IsLow(s[e - 1]) && IsHigh(s[e - 2])) return InPairs(Combine(s[e - 2], s[e - 1])) ? 2 : 0;
    return m_units.Contains(s[e - 1]) ? 1 : 0;
}
