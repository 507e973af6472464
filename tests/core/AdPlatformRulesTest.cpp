/*
 * Checks the keyword rules of the ad platforms and the list check built on them. CheckKeywordRules
 * returns a bit set of broken rules (length, words, characters, marks) together with the first
 * refused character, and the parameterised suites pin each rule at its boundary.
 * ParseKeywordNotation splits an entry into a negative flag, a match type, a whole-marks flag and
 * the text. RunCheckForAdPlatforms and CheckAdPlatformRules run the rules over a list and count
 * entries per rule; the list-model version also sets the highlight on failing rows.
 * AdPlatformCheckMessage turns the counts into text, and CollectRefusedCharacters gathers refused
 * characters across entries.
 */
#include "RowStateRecorder.h"
#include "ScriptedProgress.h"
#include "operations/AdPlatformRules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Concatenates piece the given number of times. With a surrogate pair as the piece, 80 repeats
// give 160 UTF-16 units but 80 code points.
CString Repeat(std::u16string_view piece, int times) {
    CString s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// "w w w ..." with `count` words.
CString Words(int count, std::u16string_view blank = u" ") {
    CString s;
    for (int i = 0; i < count; ++i) {
        // The separator goes only between words, so count words take count - 1 separators.
        // Words(11) is therefore 21 units long.
        if (i > 0) s += blank;
        s += u"w";
    }
    return s;
}

constexpr char16_t kDeseretLongI[] = u"\U00010400"; // a letter (Lu) outside the BMP: two UTF-16 units
constexpr char16_t kCombiningAcute[] = u"e\u0301";   // two code points, one visible character

// One row of a parameterised suite: a readable name, the entry, and the exact bit set of rules it
// must break, with 0 meaning it passes.
struct RuleCase {
    const char* name;
    CString entry;
    unsigned broken;
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Row names for the test output: the case name with its blanks and signs as underscores.
std::string RowName(const ::testing::TestParamInfo<RuleCase>& row) {
    // gtest accepts only letters, digits and underscores in parameter names, so every other
    // character of the case name becomes an underscore; "80 letters" becomes 80_letters.
    std::string name = row.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class KeywordRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KeywordRules, BreaksExactlyTheseRules) {
    // Compares the whole bit set, so a case fails both when an expected rule is missed and when an
    // extra rule is reported.
    EXPECT_EQ(CheckKeywordRules(GetParam().entry).broken, GetParam().broken);
}

// Length is counted in code points of the keyword text: the notation is not
// counted, a surrogate pair is one, a combining mark is one of its own.
INSTANTIATE_TEST_SUITE_P(Length, KeywordRules,
                         ::testing::Values(RuleCase{"80 letters", CString(80, u'a'), 0},
                                           RuleCase{"81 letters", CString(81, u'a'), kAdRuleLength},
                                           RuleCase{"80 in quotes", u"\"" + CString(80, u'a') + u"\"", 0},
                                           RuleCase{"80 negative exact", u"-[" + CString(80, u'a') + u"]", 0},
                                           RuleCase{"81 negative phrase", u"-\"" + CString(81, u'a') + u"\"",
                                                    kAdRuleLength},
                                           RuleCase{"80 astral letters (160 units)", Repeat(kDeseretLongI, 80), 0},
                                           RuleCase{"81 astral letters", Repeat(kDeseretLongI, 81), kAdRuleLength},
                                           RuleCase{"40 e with acute (80 code points)", Repeat(kCombiningAcute, 40), 0},
                                           RuleCase{"41 e with acute (82 code points)", Repeat(kCombiningAcute, 41),
                                                    kAdRuleLength}),
                         RowName);

// At most 10 words are allowed. Words are split by a blank or an ideographic space, and brackets
// do not change the count. With tabs between them, the eleven w's form one word, so only the
// character rule breaks.
INSTANTIATE_TEST_SUITE_P(Words, KeywordRules,
                         ::testing::Values(RuleCase{"10 words", Words(10), 0},
                                           RuleCase{"11 words", Words(11), kAdRuleWords},
                                           RuleCase{"11 words in brackets", u"[" + Words(11) + u"]", kAdRuleWords},
                                           RuleCase{"10 words by ideographic space", Words(10, u"\u3000"), 0},
                                           RuleCase{"11 words by ideographic space", Words(11, u"\u3000"),
                                                    kAdRuleWords},
                                           RuleCase{"a tab does not separate words", Words(11, u"\t"),
                                                    kAdRuleCharacters}),
                         RowName);

// Passing are letters and combining marks of the scripts shown, decimal digits including
// Arabic-Indic ones, the blank, and # $ & _ - ' . / : +. Refused are other symbols, an emoji,
// superscript two, tab, no-break and zero-width spaces, an unpaired surrogate, and a quote or
// bracket inside the text. A blank is refused when it leads, trails, is doubled or sits next to an
// ideographic space, also inside quotes.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeywordRules,
    ::testing::Values(RuleCase{"every allowed symbol", u"a#b$c&d_e-f'g.h/i:j +k", 0},
                      RuleCase{"digits", u"iphone 15 pro 256", 0},
                      RuleCase{"Latin with accents", u"café crème brûlée", 0},
                      RuleCase{"Greek", u"οδηγός ταξιδιού", 0},
                      RuleCase{"Cyrillic", u"ключ слово", 0},
                      RuleCase{"Han and kana", u"東京 ホテル", 0},
                      RuleCase{"Arabic", u"مفتاح", 0},
                      RuleCase{"Devanagari with marks", u"हिन्दी", 0},
                      RuleCase{"Arabic-Indic digits", u"\u0663\u0664", 0},
                      RuleCase{"astral letter", CString(kDeseretLongI) + u" a", 0},
                      RuleCase{"copyright sign", u"brand©", kAdRuleCharacters},
                      RuleCase{"exclamation", u"sale!", kAdRuleCharacters},
                      RuleCase{"at sign", u"mail@home", kAdRuleCharacters},
                      RuleCase{"percent", u"50% off", kAdRuleCharacters},
                      RuleCase{"comma", u"red, shoes", kAdRuleCharacters},
                      RuleCase{"semicolon", u"red;shoes", kAdRuleCharacters},
                      RuleCase{"parentheses", u"shoes (red)", kAdRuleCharacters},
                      RuleCase{"question mark", u"where?", kAdRuleCharacters},
                      RuleCase{"backslash", u"a\\b", kAdRuleCharacters},
                      RuleCase{"pipe", u"a|b", kAdRuleCharacters},
                      RuleCase{"quote inside", u"red \"big\" shoes", kAdRuleCharacters},
                      RuleCase{"bracket inside", u"\"red [big] shoes\"", kAdRuleCharacters},
                      RuleCase{"superscript two is no decimal digit", u"m²", kAdRuleCharacters},
                      RuleCase{"euro sign", u"100€", kAdRuleCharacters},
                      RuleCase{"emoji (astral symbol)", u"shoes \U0001F600", kAdRuleCharacters},
                      RuleCase{"tab", u"red\tshoes", kAdRuleCharacters},
                      RuleCase{"no-break space is not a blank", u"red\u00A0shoes", kAdRuleCharacters},
                      RuleCase{"zero-width space", u"red\u200Bshoes", kAdRuleCharacters},
                      RuleCase{"unpaired surrogate", CString(u"red") + char16_t(0xD83D), kAdRuleCharacters},
                      RuleCase{"leading blank", u" red shoes", kAdRuleCharacters},
                      RuleCase{"trailing blank", u"red shoes ", kAdRuleCharacters},
                      RuleCase{"leading blank inside quotes", u"\" red shoes\"", kAdRuleCharacters},
                      RuleCase{"two blanks", u"red  shoes", kAdRuleCharacters},
                      RuleCase{"blank then ideographic space", u"red \u3000shoes", kAdRuleCharacters},
                      RuleCase{"only a blank", u" ", kAdRuleCharacters}),
    RowName);

// Quotes or brackets must come as a matching pair around some text, optionally after a minus. A
// plus must start a word: inside a word, at the end, before a blank, doubled or alone, it breaks
// the marks rule. An empty entry, a bare minus or empty marks also count as broken marks.
INSTANTIATE_TEST_SUITE_P(Marks, KeywordRules,
                         ::testing::Values(RuleCase{"phrase", u"\"red shoes\"", 0},
                                           RuleCase{"exact", u"[red shoes]", 0},
                                           RuleCase{"negative broad", u"-red shoes", 0},
                                           RuleCase{"negative phrase", u"-\"red shoes\"", 0},
                                           RuleCase{"negative exact", u"-[red shoes]", 0},
                                           RuleCase{"plus before words", u"+red +shoes", 0},
                                           RuleCase{"plus inside phrase", u"\"+red shoes\"", 0},
                                           RuleCase{"opening quote only", u"\"red shoes", kAdRuleMarks},
                                           RuleCase{"closing quote only", u"red shoes\"", kAdRuleMarks},
                                           RuleCase{"opening bracket only", u"[red shoes", kAdRuleMarks},
                                           RuleCase{"closing bracket only", u"red shoes]", kAdRuleMarks},
                                           RuleCase{"quote and bracket", u"\"red shoes]", kAdRuleMarks},
                                           RuleCase{"bracket and quote", u"[red shoes\"", kAdRuleMarks},
                                           RuleCase{"a lone quote", u"\"", kAdRuleMarks},
                                           RuleCase{"negative with a lone bracket", u"-[red", kAdRuleMarks},
                                           RuleCase{"empty entry", u"", kAdRuleMarks},
                                           RuleCase{"minus alone", u"-", kAdRuleMarks},
                                           RuleCase{"empty quotes", u"\"\"", kAdRuleMarks},
                                           RuleCase{"empty negative brackets", u"-[]", kAdRuleMarks},
                                           RuleCase{"plus inside a word", u"red+shoes", kAdRuleMarks},
                                           RuleCase{"plus at the end", u"red +", kAdRuleMarks},
                                           RuleCase{"plus before a blank", u"red + shoes", kAdRuleMarks},
                                           RuleCase{"two plus signs", u"++red", kAdRuleMarks},
                                           RuleCase{"plus alone", u"+", kAdRuleMarks}),
                         RowName);

TEST(KeywordRulesTogether, OneEntryCanBreakEveryRule) {
    // The opening quote never closes (marks). The 41 words with their 40 blanks are at least 81
    // code points (length) and exceed 10 words, and ! is refused, so all four bits are set.
    const CString entry = u"\"" + Words(41) + u"!";
    EXPECT_EQ(CheckKeywordRules(entry).broken, kAdRuleLength | kAdRuleWords | kAdRuleCharacters | kAdRuleMarks);
}

// firstRefused is the earliest character, in text order, that breaks the character rule, whatever
// kind of fault it is. In a  b! the first of the two blanks comes before the !. In "a"b" the outer
// quotes pair up and the inner quote is the fault.
TEST(KeywordRulesTogether, FirstCharacterAtFaultIsTheEarliestInTheText) {
    struct Case {
        const char* name;
        CString entry;
        char32_t first;
    } cases[] = {
        {"refused sign", u"a©b!", U'©'},
        {"astral symbol", u"a\U0001F600!", U'\U0001F600'},
        {"double blank before a sign", u"a  b!", U' '},
        {"sign before a trailing blank", u"a! ", U'!'},
        {"trailing ideographic space", u"ab\u3000", U'\u3000'},
        {"quote inside the phrase", u"\"a\"b\"", U'"'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The character bit is asserted first, so firstRefused is compared only when a character
        // was refused.
        const CKeywordRuleCheck check = CheckKeywordRules(c.entry);
        ASSERT_TRUE(check.broken & kAdRuleCharacters);
        EXPECT_EQ(check.firstRefused, c.first);
    }
}

// Only one leading minus is taken, so --red keeps a minus in its text. When the marks do not
// enclose the whole rest, as in -"red, the type stays Broad, marksWhole is false and the text
// keeps the mark. Quotes inside an exact entry stay in the text.
TEST(KeywordNotation, SplitsNegativeMatchTypeAndText) {
    struct Case {
        CString entry;
        bool negative;
        KeywordMatchType type;
        bool whole;
        CString text;
    } cases[] = {
        {u"red shoes", false, KeywordMatchType::Broad, true, u"red shoes"},
        {u"\"red shoes\"", false, KeywordMatchType::Phrase, true, u"red shoes"},
        {u"[red shoes]", false, KeywordMatchType::Exact, true, u"red shoes"},
        {u"-[red shoes]", true, KeywordMatchType::Exact, true, u"red shoes"},
        {u"--red", true, KeywordMatchType::Broad, true, u"-red"},
        {u"-\"red", true, KeywordMatchType::Broad, false, u"\"red"},
        {u"[\"red\"]", false, KeywordMatchType::Exact, true, u"\"red\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry.begin(), c.entry.end()));
        const CKeywordNotation n = ParseKeywordNotation(c.entry);
        EXPECT_EQ(n.negative, c.negative);
        EXPECT_EQ(n.type, c.type);
        EXPECT_EQ(n.marksWhole, c.whole);
        EXPECT_EQ(n.text, c.text);
    }
}

// Rows 0 and 5 pass but start highlighted, so the check must clear them. The last entry is x😀
// followed by eleven w, which is twelve words plus a refused emoji. That is why the word and
// character counts are both 2 while failing is 5. The first refused is © from row 2, which comes
// before row 6's emoji.
TEST(AdPlatformCheck, HighlightsExactlyTheFailingEntriesAndCountsEachRule) {
    CKeywordListModel list;
    FillList(list,
             {u"red shoes", CString(81, u'a'), u"a©", Words(11), u"\"open", u"fine one", u"x\U0001F600 " + Words(11)},
             {0, 5}); // highlighted before: passing entries must be cleared
    CScriptedProgress progress;
    const CAdPlatformCheckResult r = RunCheckForAdPlatforms(list, progress);
    EXPECT_EQ(HighlightedRows(list), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(r.entries, 7u);
    EXPECT_EQ(r.failing, 5u);
    EXPECT_EQ(r.tooLong, 1u);
    EXPECT_EQ(r.tooManyWords, 2u);
    EXPECT_EQ(r.refusedCharacters, 2u);
    EXPECT_EQ(r.brokenMarks, 1u);
    EXPECT_EQ(r.firstRefused, std::optional<char32_t>(U'©'));
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{u"Checking Keywords..."});
    // After two zeros, the positions are 100 * i / 7 truncated for i = 1 to 6: 14, 28, 42, 57, 71
    // and 85.
    EXPECT_EQ(progress.m_positions, (std::vector<int>{0, 0, 14, 28, 42, 57, 71, 85}));
    EXPECT_EQ(progress.m_destroys, 1);
    // The parenthesis shows the first refused character itself, then its U+ code with at least
    // four hex digits.
    EXPECT_EQ(AdPlatformCheckMessage(r),
              u"5 entries break a rule: 1 longer than 80 characters, 2 with more than 10 words, 2 with characters the "
              u"platforms refuse (first: © U+00A9), 1 with broken match-type marks.");
}

TEST(AdPlatformCheck, CancelLeavesTheHighlightAsItWas) {
    CKeywordListModel list;
    FillList(list, {u"a!", u"b!", u"c"}, {2});
    // Scripted with 1, the progress cancels the pass. Rows 0 and 1 would fail, yet the highlight
    // on row 2 stays as it was, so a cancelled pass leaves highlights untouched.
    CScriptedProgress progress(1);
    const CAdPlatformCheckResult r = RunCheckForAdPlatforms(list, progress);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(HighlightedRows(list), std::vector<int>{2});
    EXPECT_EQ(progress.m_destroys, 1);

    // A cancel seen after the last entry comes too late to stop anything.
    CScriptedProgress late(3);
    // With 3 on a three-entry list, the pass completes: rows 0 and 1 with their ! are highlighted,
    // and row 2, which passes, loses its highlight.
    EXPECT_FALSE(RunCheckForAdPlatforms(list, late).cancelled);
    EXPECT_EQ(HighlightedRows(list), (std::vector<int>{0, 1}));
}

// A passing list gets the short all-pass message. Otherwise every count is spelled out, even zero.
// The first-refused part is dropped when no character is refused, tab and blank appear by code
// alone, and an astral character appears as itself with its five-digit code.
TEST(AdPlatformCheck, MessagesForPassingAndFailingLists) {
    struct Case {
        const char* name;
        CStringArray entries;
        CString message;
    } cases[] = {
        {"all pass", {u"red shoes", u"[blue shoes]"}, u"All 2 entries pass the ad platforms' keyword rules."},
        {"no refused character: no first",
         {Words(11)},
         u"1 entries break a rule: 0 longer than 80 characters, 1 with more than 10 words, 0 with characters the "
         u"platforms refuse, 0 with broken match-type marks."},
        {"invisible character by its code",
         {u"ok", u"a\tb", u"c©"},
         u"2 entries break a rule: 0 longer than 80 characters, 0 with more than 10 words, 2 with characters the "
         u"platforms refuse (first: U+0009), 0 with broken match-type marks."},
        {"misplaced blank by its code",
         {u"red  shoes"},
         u"1 entries break a rule: 0 longer than 80 characters, 0 with more than 10 words, 1 with characters the "
         u"platforms refuse (first: U+0020), 0 with broken match-type marks."},
        {"astral character as itself",
         {u"\U0001F600"},
         u"1 entries break a rule: 0 longer than 80 characters, 0 with more than 10 words, 1 with characters the "
         u"platforms refuse (first: \U0001F600 U+1F600), 0 with broken match-type marks."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuietProgress quiet;
        // CheckAdPlatformRules works on a bare array with no list model, so it touches no
        // highlight.
        EXPECT_EQ(AdPlatformCheckMessage(CheckAdPlatformRules(c.entries, quiet)), c.message);
    }
}

// Each refused character appears once, in the order first met across all entries. Notation marks,
// broken marks and misplaced blanks are not collected, while a quote inside the text is.
TEST(AdPlatformCheck, RefusedCharactersOnceEachInTheOrderMet) {
    const CStringArray entries{
        u"\"red shoes\"",          // notation only: nothing refused
        u"[broken mark\"",         // the broken notation is no refused character either
        u"-[50% off!]",            // % and !
        u"a!b \U0001F600 c©",      // ! again, an astral symbol, ©
        u"x  y",                   // misplaced blanks are no refused characters
        u"say \"hi\" \U0001F600%", // an inner quote
        u"\U00020200 \U0001F601",  // an astral letter sharing a half with the emoji beside it
    };
    // 😁 shares its high surrogate with the 😀 collected earlier and is still added, so duplicates
    // are judged by whole code point, not by UTF-16 unit. The astral Han character U+20200 is
    // allowed and so not collected.
    EXPECT_EQ(CollectRefusedCharacters(entries), u"%!\U0001F600©\"\U0001F601");
    EXPECT_EQ(CollectRefusedCharacters({}), u"");
}

} // namespace
