#pragma once
// Character tests and small string helpers shared by the keyword operations.
#include "StringTypes.h"

#include <bitset>
#include <memory>
#include <vector>

// Case folding where the program asks for it maps only A-Z to a-z.
constexpr char16_t FoldAZ(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
constexpr char16_t UpperAZ(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
void FoldAZInPlace(CString& s);

// Compares code unit by code unit as unsigned numbers; a prefix sorts first.
int CompareFoldedAZ(std::u16string_view a, std::u16string_view b);
bool EqualFoldedAZ(std::u16string_view a, std::u16string_view b);

// White space as the C library's wide test knows it: blank, tab, CR, LF,
// vertical tab, form feed and the Unicode space separators.
bool IsWhiteSpace(char16_t c);
std::u16string_view TrimWhiteSpace(std::u16string_view s);

// Words of the first 256 characters as blanks separate them: 1 for a
// non-empty text, plus 1 for every blank at position 1..n-2 that is followed
// by a non-blank. The text is taken as it is (callers trim where they must).
int CountBlankSeparatedWords(std::u16string_view text);

// A set of UTF-16 code units, each standing for itself; membership is one
// bit test so that per-character loops over millions of entries stay cheap.
class CCharSet {
public:
    CCharSet() : m_bits(std::make_unique<std::bitset<65536>>()) {}
    explicit CCharSet(std::u16string_view chars) : CCharSet() {
        for (char16_t c : chars) m_bits->set(c);
    }
    bool Contains(char16_t c) const { return m_bits->test(c); }
    bool Empty() const { return m_bits->none(); }

private:
    std::unique_ptr<std::bitset<65536>> m_bits;
};

// A set of characters typed as UTF-16 text in which a surrogate pair stands
// for its one character: it matches that character where it stands whole in
// a text, never the same half of another character. Every other unit, a lone
// surrogate included, stands for itself and matches only outside pairs.
class CCodePointSet {
public:
    explicit CCodePointSet(std::u16string_view chars);
    // False when the set holds no surrogate at all: then unit by unit and
    // character by character give the same answers, and CCharSet is faster.
    bool HasSurrogates() const { return m_hasSurrogates; }
    // Units of the character that starts at s[i] (1 or 2) if it is in the set, else 0.
    std::size_t MatchAt(std::u16string_view s, std::size_t i) const;
    // Units of the character that ends at s[e - 1] if it is in the set, else 0.
    std::size_t MatchBefore(std::u16string_view s, std::size_t e) const;
    const CCharSet& Units() const { return m_units; }

private:
    bool InPairs(char32_t c) const;

    CCharSet m_units;
    std::vector<char32_t> m_pairs; // sorted
    bool m_hasSurrogates = false;
};

// Removes the longest tail made of characters of the set, then the longest head.
void TrimSetInPlace(CString& s, const CCharSet& set);
std::u16string_view TrimSetView(std::u16string_view s, const CCharSet& set);

// Converts between UTF-8 and UTF-16. Unpaired surrogates become U+FFFD in
// UTF-8; invalid UTF-8 becomes U+FFFD in UTF-16.
std::string ToUtf8(std::u16string_view s);
// The same, appended to `out`.
void AppendUtf8(std::string& out, std::u16string_view s);
CString FromUtf8(std::string_view s);
// Decodes UTF-8 into `out`; a malformed sequence (overlong forms and
// surrogates included) stops the decoding with false when `stopAtError`,
// else it becomes U+FFFD and decoding goes on.
bool DecodeUtf8(std::string_view s, CString& out, bool stopAtError);
