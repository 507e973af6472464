/*
 * Checks keyword entries against the ad platforms' rules and reports what it finds.
 * ParseKeywordNotation separates the negative sign and match-type marks from the keyword text, and
 * TextForRules drops a stray quote or bracket at an end. CheckKeywordRules then scans the rest
 * code point by code point, classifying each through a compile-time ASCII table or the Unicode
 * general category. CheckAdPlatformRules totals the per-entry rule bits over a list, and
 * RunCheckForAdPlatforms turns the per-entry flags into the list's highlight. The message,
 * description and collection helpers format the results for the user.
 */
#include "AdPlatformRules.h"

#include "operations/CombineListsOperations.h"
#include "unicode/UnicodeTables.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <memory>
#include <unordered_set>

namespace {

// kRefused is zero, so any table slot not set otherwise refuses its character.
enum CharKind : std::uint8_t { kRefused, kAllowed, kBlank };

// ASCII letters, digits and the allowed symbols are allowed and the space is a blank. Every other
// ASCII character, control characters included, is refused.
constexpr std::array<std::uint8_t, 128> BuildAsciiKinds() {
    std::array<std::uint8_t, 128> kinds{};
    for (char16_t c = u'a'; c <= u'z'; ++c) kinds[c] = kAllowed;
    for (char16_t c = u'A'; c <= u'Z'; ++c) kinds[c] = kAllowed;
    for (char16_t c = u'0'; c <= u'9'; ++c) kinds[c] = kAllowed;
    for (char16_t c : kAdKeywordSymbols) kinds[c] = kAllowed;
    kinds[u' '] = kBlank;
    return kinds;
}
constexpr std::array<std::uint8_t, 128> kAsciiKinds = BuildAsciiKinds();

bool IsLetterMarkOrDecimalDigit(char32_t c) {
    // Letters, marks and Nd are the first categories of the enumeration.
    return GeneralCategoryOf(c) <= EGeneralCategory::Nd;
}

CharKind KindOf(char32_t c) {
    if (c < 0x80) return CharKind(kAsciiKinds[c]);
    if (c == kIdeographicSpace) return kBlank;
    // This is tested before the category look-up, so a lone surrogate is refused whatever category
    // it has.
    if (c >= 0xD800 && c <= 0xDFFF) return kRefused; // an unpaired half
    return IsLetterMarkOrDecimalDigit(c) ? kAllowed : kRefused;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point at text[i]; `i` moves past a surrogate pair's second half.
char32_t CodePointAt(std::u16string_view text, std::size_t& i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        ++i;
        // The two 10-bit halves of the pair are combined: D800 followed by DC00 gives 0x10000.
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i]) - 0xDC00);
    }
    return c;
}

// The keyword text the character rules look at. Where the notation is
// broken, the quote or bracket standing alone at an end belongs to the broken
// notation (counted as such), not to the text.
std::u16string_view TextForRules(const CKeywordNotation& notation) {
    std::u16string_view text = notation.text;
    if (notation.marksWhole) return text;
    // The two ends are checked separately, so a lone leading quote, as in "shoes, is stripped, and
    // [a" loses both its bracket and its quote.
    if (!text.empty() && (text.front() == u'"' || text.front() == u'[')) text.remove_prefix(1);
    if (!text.empty() && (text.back() == u'"' || text.back() == u']')) text.remove_suffix(1);
    return text;
}

} // namespace

CKeywordNotation ParseKeywordNotation(std::u16string_view entry) {
    CKeywordNotation n;
    if (!entry.empty() && entry.front() == u'-') {
        n.negative = true;
        entry.remove_prefix(1);
    }
    n.text = entry;
    if (entry.empty()) return n;
    const char16_t first = entry.front();
    const char16_t last = entry.back();
    // Only a matching pair around the whole rest counts. A lone quote has size 1 and falls through
    // to the else branch.
    if (entry.size() >= 2 && first == u'"' && last == u'"') {
        n.type = KeywordMatchType::Phrase;
        n.text = entry.substr(1, entry.size() - 2);
    } else if (entry.size() >= 2 && first == u'[' && last == u']') {
        n.type = KeywordMatchType::Exact;
        n.text = entry.substr(1, entry.size() - 2);
    } else {
        // Marks are whole only when neither end holds a quote or bracket, so shoes" sets this
        // false. An empty rest, such as "-" alone, returns earlier with marksWhole true and empty
        // text.
        n.marksWhole = first != u'"' && first != u'[' && last != u'"' && last != u']';
    }
    return n;
}

bool IsAdKeywordCharacter(char32_t c) { return KindOf(c) != kRefused; }

CKeywordRuleCheck CheckKeywordRules(std::u16string_view entry) {
    const CKeywordNotation notation = ParseKeywordNotation(entry);
    const std::u16string_view text = TextForRules(notation);
    CKeywordRuleCheck check;
    // Empty keyword text also counts as broken marks, so "" and "-" both fail here.
    if (!notation.marksWhole || text.empty()) check.broken |= kAdRuleMarks;

    bool characterFault = false;
    // Only the first fault's character is kept; later faults still set the flag.
    const auto fault = [&](char32_t c) {
        if (!characterFault) check.firstRefused = c;
        characterFault = true;
    };
    std::size_t codePoints = 0;
    int words = 0;
    bool afterBlank = true; // the start counts as a blank: a blank there is misplaced
    bool plusWaiting = false; // a "+" that still needs a character of its word
    char32_t lastBlank = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t unit = text[i];
        // Plain ASCII decides from the table without any look-up.
        const char32_t c = unit < 0x80 ? char32_t(unit) : CodePointAt(text, i);
        ++codePoints;
        const CharKind kind = KindOf(c);
        if (kind == kBlank) {
            // A blank at the start or directly after another blank is a character fault: "a  b"
            // faults on its second blank.
            if (afterBlank) fault(c);
            // A "+" followed directly by a blank, as in "+ shoes", leaves its word empty.
            if (plusWaiting) check.broken |= kAdRuleMarks;
            plusWaiting = false;
            afterBlank = true;
            lastBlank = c;
            continue;
        }
        if (afterBlank) ++words;
        if (kind == kRefused) fault(c);
        if (c == u'+') {
            // Only at the start of a word; "++" has a second "+" inside it.
            if (!afterBlank) check.broken |= kAdRuleMarks;
            plusWaiting = true;
        } else {
            plusWaiting = false;
        }
        afterBlank = false;
    }
    if (plusWaiting) check.broken |= kAdRuleMarks;
    // lastBlank holds the blank that ends the text, so a trailing U+3000 is reported as itself.
    if (n > 0 && afterBlank) fault(lastBlank); // a blank at the end
    if (characterFault) check.broken |= kAdRuleCharacters;
    // The length counts the code points of the keyword text only, without the notation around it.
    if (codePoints > kAdKeywordMaxLength) check.broken |= kAdRuleLength;
    if (words > kAdKeywordMaxWords) check.broken |= kAdRuleWords;
    return check;
}

CAdPlatformCheckResult CheckAdPlatformRules(CPhraseView entries, IProgress& progress,
                                            std::vector<std::uint8_t>* failing) {
    CAdPlatformCheckResult result;
    const std::size_t n = entries.size();
    // The flags are sized and cleared before the empty check, so the caller always gets exactly
    // one flag per entry.
    if (failing) failing->assign(n, 0);
    if (n == 0) return result;
    CProgressSession session(progress, kCheckingKeywordsStatus);
    for (std::size_t i = 0; i < n; ++i) {
        const CKeywordRuleCheck check = CheckKeywordRules(entries[i]);
        ++result.entries;
        if (check.broken != 0) {
            ++result.failing;
            if (failing) (*failing)[i] = 1;
            if (check.broken & kAdRuleLength) ++result.tooLong;
            if (check.broken & kAdRuleWords) ++result.tooManyWords;
            if (check.broken & kAdRuleMarks) ++result.brokenMarks;
            if (check.broken & kAdRuleCharacters) {
                ++result.refusedCharacters;
                // firstRefused comes from the first failing entry with a character fault and is
                // never replaced afterwards.
                if (!result.firstRefused) result.firstRefused = check.firstRefused;
            }
        }
        if (session.Step(ForwardProgressPos(i, n))) {
            // A cancel at the last entry comes after every entry has been checked, so the result
            // is not marked cancelled.
            result.cancelled = i + 1 < n;
            break;
        }
    }
    return result;
}

CAdPlatformCheckResult RunCheckForAdPlatforms(CKeywordListModel& list, IProgress& progress) {
    std::vector<std::uint8_t> failing;
    const CAdPlatformCheckResult result = CheckAdPlatformRules(list.Phrases(), progress, &failing);
    if (result.cancelled) return result;
    // Rows the view shows beyond the phrases (never after a refresh) are cleared.
    list.UpdateHighlight([&failing](std::size_t r, bool) { return r < failing.size() && failing[r] != 0; });
    return result;
}

namespace {

CString CodePointName(char32_t c) {
    char buf[16];
    // The code is printed with at least four hex digits: a tab gives "U+0009", and a code point
    // above the BMP gives five or six digits.
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return CString(buf, buf + std::char_traits<char>::length(buf));
}

} // namespace

CString DescribeCharacter(char32_t c) {
    const EGeneralCategory category = GeneralCategoryOf(c);
    // Separator and other-category characters show nothing readable, so only their code is given.
    const bool invisible = IsSeparatorCategory(category) || IsOtherCategory(category);
    if (!invisible) {
        CString shown;
        if (c >= 0x10000) {
            // A code point above the BMP is written back as its surrogate pair, the inverse of
            // CodePointAt.
            shown += char16_t(0xD800 + ((c - 0x10000) >> 10));
            shown += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            shown += char16_t(c);
        }
        // The code point as well: without a font for it the character is an empty box.
        return c < 0x80 ? shown : shown + u' ' + CodePointName(c);
    }
    return CodePointName(c);
}

namespace {

CString Count(std::size_t n) { return FormatThousands(n); }

} // namespace

CString AdPlatformCheckMessage(const CAdPlatformCheckResult& r) {
    if (r.failing == 0) return u"All " + Count(r.entries) + u" entries pass the ad platforms' keyword rules.";
    // An entry that breaks several rules is counted under each of them, so the per-rule counts can
    // add up to more than failing.
    CString text = Count(r.failing) + u" entries break a rule: ";
    // The 80 and the 10 here are literal text and must be changed together with
    // kAdKeywordMaxLength and kAdKeywordMaxWords.
    text += Count(r.tooLong) + u" longer than 80 characters, ";
    text += Count(r.tooManyWords) + u" with more than 10 words, ";
    text += Count(r.refusedCharacters) + u" with characters the platforms refuse";
    if (r.firstRefused) text += u" (first: " + DescribeCharacter(*r.firstRefused) + u")";
    text += u", " + Count(r.brokenMarks) + u" with broken match-type marks.";
    return text;
}

CString CollectRefusedCharacters(CPhraseView entries) {
    CString found;
    // Seen characters: one bit per BMP unit, a set for the few astral ones.
    const auto seenBmp = std::make_unique<std::bitset<65536>>();
    std::unordered_set<char32_t> seenAstral;
    for (const std::u16string_view entry : entries) {
        const std::u16string_view text = TextForRules(ParseKeywordNotation(entry));
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i];
            // Allowed ASCII characters and the space are skipped at once; refused ASCII characters
            // fall through to the same path as everything else.
            if (unit < 0x80 && kAsciiKinds[unit] != kRefused) continue;
            const std::size_t start = i;
            const char32_t c = CodePointAt(text, i);
            // Blanks are kBlank, not kRefused, so they never pass this test.
            if (KindOf(c) != kRefused) continue;
            // For an astral character, insert both tests and records it; a BMP character is
            // recorded just below.
            const bool fresh = c < 0x10000 ? !seenBmp->test(c) : seenAstral.insert(c).second;
            if (!fresh) continue;
            if (c < 0x10000) seenBmp->set(c);
            // The original units are appended: a surrogate pair for an astral character, or a
            // single unit for an unpaired half.
            found.append(text.substr(start, i + 1 - start));
        }
    }
    return found;
}
