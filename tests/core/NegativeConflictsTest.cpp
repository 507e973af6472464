#include "CharClass.h"
#include "ScriptedProgress.h"
#include "operations/NegativeConflicts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The indexed search on one keyword and one negative.
bool IndexedBlocks(std::u16string_view negative, std::u16string_view keyword) {
    CNegativeConflicts out;
    CQuietProgress quiet;
    EXPECT_TRUE(FindNegativeConflicts(CStringArray{CString(keyword)}, CStringArray{CString(negative)}, out, quiet));
    return out.Size() == 1;
}

struct PairCase {
    const char16_t* negative;
    const char16_t* keyword;
    bool blocks;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << '\'' << ToUtf8(c.negative) << "' on '" << ToUtf8(c.keyword) << "' " << (c.blocks ? "blocks" : "passes");
}

class NegativeRuleTest : public testing::TestWithParam<PairCase> {};

TEST_P(NegativeRuleTest, IndexedAndDirectAgreeWithRule) {
    const PairCase& c = GetParam();
    EXPECT_EQ(NegativeBlocksKeyword(c.negative, c.keyword), c.blocks);
    EXPECT_EQ(IndexedBlocks(c.negative, c.keyword), c.blocks);
}

const PairCase kPairCases[] = {
    // Exact negatives: the same words in the same order and nothing else.
    {u"[red shoes]", u"red shoes", true},
    {u"[red shoes]", u"[red shoes]", true},
    {u"[red shoes]", u"\"red shoes\"", true},
    {u"[red shoes]", u"+red +shoes", true},
    {u"[red shoes]", u"shoes red", false},
    {u"[red shoes]", u"red shoes sale", false},
    {u"[red shoes]", u"cheap red shoes", false},
    {u"[red shoes]", u"red", false},
    {u"-[red shoes]", u"red shoes", true},
    {u"- [ red   shoes ] ", u"  red\tshoes ", true},
    // Phrase negatives: the words next to each other, in order, anywhere.
    {u"\"red shoes\"", u"red shoes", true},
    {u"\"red shoes\"", u"cheap red shoes sale", true},
    {u"\"red shoes\"", u"[cheap red shoes]", true},
    {u"\"red shoes\"", u"\"red shoes\"", true},
    {u"\"red shoes\"", u"shoes red", false},
    {u"\"red shoes\"", u"red running shoes", false},
    {u"-\"red shoes\"", u"buy +red +shoes", true},
    {u"\"shoes\"", u"red shoes", true},
    // Broad negatives: all the words, any order, other words allowed.
    {u"red shoes", u"shoes in red", true},
    {u"red shoes", u"[shoes red]", true},
    {u"red shoes", u"\"red shoes\"", true},
    {u"-red shoes", u"red shoes", true},
    {u"red shoes", u"red boots", false},
    {u"+red +shoes", u"shoes red", true},
    // Case: folded on both sides, beyond A-Z too.
    {u"[RED Shoes]", u"red SHOES", true},
    {u"\"ÉCOLE\"", u"petite école", true},
    {u"σοφος", u"ΣΟΦΟΣ", true},
    {u"σοφοσ", u"σοφος", true},        // final sigma folds to sigma
    {u"straße", u"STRASSE", false},    // full folding (ß to ss) is not simple folding
    {u"İstanbul", u"istanbul", false}, // dotted capital I folds so in Turkish only
    // Never close variants: plurals, other spellings, punctuation.
    {u"shoe", u"red shoes", false},
    {u"\"mens shoes\"", u"men's shoes", false},
    {u"[red-shoes]", u"red shoes", false},
    // Repeated words count as often as written in a broad negative.
    {u"shoes shoes", u"shoes", false},
    {u"shoes shoes", u"shoes for shoes", true},
    {u"\"shoes shoes\"", u"shoes for shoes", false},
    {u"\"shoes shoes\"", u"big shoes shoes", true},
    {u"[shoes shoes]", u"shoes shoes", true},
    {u"red", u"red red", true},
    // Other scripts and characters outside the Basic Multilingual Plane.
    {u"\"красные туфли\"", u"Купить Красные Туфли", true},
    {u"鞋", u"红色 鞋", true},
    {u"鞋", u"红色鞋", false}, // words are separated by white space only
    {u"𐐨𐐯", u"𐐀𐐇", true},    // Deseret: case pairs beyond U+FFFF
    // Negatives without words block nothing; negative rows are no keywords.
    {u"-", u"red", false},
    {u"\"\"", u"red", false},
    {u"[]", u"red", false},
    {u"   ", u"red", false},
    {u"+", u"red", false},
    {u"red", u"-red", false},
    {u"red", u"-[red]", false},
    {u"red", u"", false},
    {u"red", u"[]", false},
    // Unpaired marks are no marks: the quote is part of the word.
    {u"\"red shoes", u"red shoes", false},
    {u"red", u"[red", false},
};

INSTANTIATE_TEST_SUITE_P(Rules, NegativeRuleTest, testing::ValuesIn(kPairCases));

TEST(ParseMatchTerm, SplitsMarksSignAndFoldedWords) {
    EXPECT_EQ(ParseMatchTerm(u" -\"Red  +Shoes\" "), (CMatchTerm{true, KeywordMatchType::Phrase, {u"red", u"shoes"}}));
    EXPECT_EQ(ParseMatchTerm(u"[ÄPFEL]"), (CMatchTerm{false, KeywordMatchType::Exact, {u"äpfel"}}));
    EXPECT_EQ(ParseMatchTerm(u"+a b"), (CMatchTerm{false, KeywordMatchType::Broad, {u"a", u"b"}}));
    EXPECT_EQ(ParseMatchTerm(u"-"), (CMatchTerm{true, KeywordMatchType::Broad, {}}));
}

TEST(FoldCaseSimple, GroupsCasePartnersOnly) {
    const struct {
        char32_t from, to;
    } cases[] = {
        {U'A', U'a'},       {U'z', U'z'},         {U'É', U'é'},         {0x17F, U's'} /* long s */,
        {0x3C2, 0x3C3},     {0x212A, U'k'} /* Kelvin sign */, {0x1C5, 0x1C6} /* Dž */,
        {0x130, 0x130},     {0x131, 0x131},       {0x10400, 0x10428},   {U'1', U'1'},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCaseSimple(c.from), c.to) << std::hex << unsigned(c.from);
}

TEST(FindNegativeConflicts, ListsEachBlockedRowWithItsNegativesInOrder) {
    const CStringArray keywords{u"red shoes", u"blue boots", u"-red shoes", u"cheap red shoes for men",
                                u"[Red Shoes]", u"shoes", u"red shoes red shoes"};
    const CStringArray negatives{u"-\"red shoes\"", u"shoes", u"[red shoes]", u"", u"-red shoes",
                                 u"shoes", u"[]", u"men for"};
    CNegativeConflicts out;
    CScriptedProgress progress;
    ASSERT_TRUE(FindNegativeConflicts(keywords, negatives, out, progress));
    struct Row {
        std::uint32_t row;
        std::vector<std::uint32_t> negatives;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const auto n = out.Negatives(i);
        rows.push_back({out.Row(i), {n.begin(), n.end()}});
    }
    // Equal negatives are both reported; the row written as a negative is
    // skipped; a negative that matches twice in one keyword is listed once.
    const std::vector<Row> expected{{0, {0, 1, 2, 4, 5}}, {3, {0, 1, 4, 5, 7}}, {4, {0, 1, 2, 4, 5}}, {5, {1, 5}},
                                {6, {0, 1, 4, 5}}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(out.PairCount(), 21u);
    EXPECT_EQ(out.EmptyNegatives(), 2u);
    const CPhraseStore lines = NegativeConflictLines(keywords, negatives, out);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(CString(lines[0]), u"red shoes\t-\"red shoes\"");
    EXPECT_EQ(CString(lines[20]), u"red shoes red shoes\tshoes");
    EXPECT_EQ(NegativeConflictsMessage(out, keywords.size()),
              u"5 of 7 entries are blocked by negatives (21 pairs). 2 negatives have no words and block nothing.");

    EXPECT_EQ(progress.m_statusTexts, std::vector<std::u16string>{CString(kNegativeConflictsStatus)});
    EXPECT_EQ(progress.m_checks, long(negatives.size() + 2 * keywords.size()));
    EXPECT_EQ(progress.m_destroys, 1);
    EXPECT_TRUE(std::is_sorted(progress.m_positions.begin(), progress.m_positions.end()));
    EXPECT_LT(progress.m_positions.back(), 100);
}

TEST(FindNegativeConflicts, EmptyListsAndSingularMessage) {
    CNegativeConflicts out;
    CQuietProgress quiet;
    EXPECT_TRUE(FindNegativeConflicts(CStringArray{}, CStringArray{u"red"}, out, quiet));
    EXPECT_TRUE(out.Empty());
    EXPECT_TRUE(FindNegativeConflicts(CStringArray{u"red"}, CStringArray{}, out, quiet));
    EXPECT_TRUE(out.Empty());
    EXPECT_EQ(NegativeConflictsMessage(out, 1), u"No entry is blocked by the negatives.");
    EXPECT_TRUE(FindNegativeConflicts(CStringArray{u"red"}, CStringArray{u"red", u"-"}, out, quiet));
    EXPECT_EQ(NegativeConflictsMessage(out, 1),
              u"1 of 1 entry is blocked by negatives (1 pair). 1 negative has no words and blocks nothing.");
}

TEST(FindNegativeConflicts, CancelAtEveryStageLeavesNothing) {
    const CStringArray keywords{u"red shoes", u"red boots", u"shoes"};
    const CStringArray negatives{u"red", u"\"shoes\""};
    const long checks = long(negatives.size() + 2 * keywords.size());
    for (long at = 1; at <= checks; ++at) {
        CNegativeConflicts out;
        out.Add(9, std::vector<std::uint32_t>{1}); // stale
        CScriptedProgress progress(at);
        EXPECT_FALSE(FindNegativeConflicts(keywords, negatives, out, progress)) << at;
        EXPECT_TRUE(out.Empty()) << at;
        EXPECT_EQ(out.PairCount(), 0u) << at;
        EXPECT_EQ(progress.m_destroys, 1) << at;
    }
}

TEST(FindNegativeConflicts, KeywordsOfManyWordsMeetBroadNegativesToo) {
    // Past a few dozen distinct words a keyword meets the broad negatives by
    // single words rather than by pairs of words.
    CString longKeyword;
    for (int w = 0; w < 40; ++w) longKeyword += u"w" + FromUtf8(std::to_string(w)) + u" ";
    const CStringArray keywords{longKeyword, longKeyword + u"w5"};
    // The last negative makes every word of the keyword one the negatives know.
    const CStringArray negatives{u"w3 w17", u"w5 w5", u"w39",  u"w1 x", u"\"w38 w39\"", u"[w0 w1]",
                                 u"[" + longKeyword + u"extra]"};
    CNegativeConflicts out;
    CQuietProgress quiet;
    ASSERT_TRUE(FindNegativeConflicts(keywords, negatives, out, quiet));
    ASSERT_EQ(out.Size(), 2u);
    EXPECT_EQ(std::vector<std::uint32_t>(out.Negatives(0).begin(), out.Negatives(0).end()),
              (std::vector<std::uint32_t>{0, 2, 4}));
    EXPECT_EQ(std::vector<std::uint32_t>(out.Negatives(1).begin(), out.Negatives(1).end()),
              (std::vector<std::uint32_t>{0, 1, 2, 4}));
}

// The indexed search against the direct rule on every pair of random lists
// from a small vocabulary, so that words repeat, share keywords and collide
// in the index.
TEST(FindNegativeConflicts, MatchesDirectComparisonOfEveryPair) {
    const CString vocabulary[] = {u"red", u"RED", u"shoes", u"boots", u"cheap", u"für", u"FÜR", u"a", u"+red"};
    const CString forms[][2] = {{u"", u""}, {u"\"", u"\""}, {u"[", u"]"}, {u"-", u""}, {u"-\"", u"\""}, {u"-[", u"]"}};
    std::mt19937 random(7);
    const auto phrase = [&] {
        const auto& form = forms[random() % std::size(forms)];
        CString text = form[0];
        const std::size_t words = random() % 4;
        for (std::size_t w = 0; w < words; ++w) text += (w ? u" " : u"") + vocabulary[random() % std::size(vocabulary)];
        return text + form[1];
    };
    for (int round = 0; round < 20; ++round) {
        CStringArray keywords, negatives;
        for (int i = 0; i < 60; ++i) keywords.push_back(phrase());
        for (int i = 0; i < 25; ++i) negatives.push_back(phrase());
        CNegativeConflicts out;
        CQuietProgress quiet;
        ASSERT_TRUE(FindNegativeConflicts(keywords, negatives, out, quiet));
        std::vector<std::pair<std::uint32_t, std::uint32_t>> indexed, direct;
        for (std::size_t i = 0; i < out.Size(); ++i)
            for (std::uint32_t n : out.Negatives(i)) indexed.emplace_back(out.Row(i), n);
        for (std::uint32_t k = 0; k < keywords.size(); ++k)
            for (std::uint32_t n = 0; n < negatives.size(); ++n)
                if (NegativeBlocksKeyword(negatives[n], keywords[k])) direct.emplace_back(k, n);
        EXPECT_EQ(indexed, direct) << "round " << round;
        EXPECT_FALSE(direct.empty());
    }
}

} // namespace
