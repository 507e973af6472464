// The generators count what they would make before making it: the counts
// against what the runs really make, arithmetic that saturates instead of
// wrapping, and the refusal of a run whose result does not fit.
#include "CharClass.h"
#include "ScriptedProgress.h"
#include "operations/GeneratorCeiling.h"
#include "operations/MisspellOperations.h"
#include "operations/RecombineOperations.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The saturation value: a count that reaches it means too many to count.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// What a list of phrases really takes, phrase by phrase.
GeneratedCount Measured(CPhraseView phrases) {
    // Counts one phrase per entry and passes the entry's length in UTF-16 code units to Add, which
    // derives the size from it. This gives the true size of a finished run, for comparison with a
    // predicted count.
    GeneratedCount count;
    for (std::u16string_view p : phrases) count.Add(1, p.size());
    return count;
}

CKeywordListModel MakeList(CStringArray phrases) {
    CKeywordListModel m;
    m.FillUnrecorded(std::move(phrases));
    m.RefreshItemCount();
    return m;
}

// Builds distinct two-letter words joined by single blanks, such as Words(3) = "wa wb wc". The
// letter wraps after 26, so Words(27) repeats "wa".
CString Words(int count) {
    CString s;
    for (int i = 0; i < count; ++i) {
        if (i) s += u' ';
        s += u"w" + CString(1, char16_t(u'a' + i % 26));
    }
    return s;
}

// One below the maximum, so any real size fits, but a byte count saturated at kMax is still over
// budget and refused.
const CMemoryBudget kPlenty(kMax - 1);

TEST(GeneratorCount, MisspellingsAreCountedExactlyAsMade) {
    const CStringArray phrases = {
        u"red shoes", u"", u"x", u"--", u"Caf\u00e9 5", u"QWERTY", u"a\U0001F600b", u"long phrase of several words",
        CString(20, u'e'),
    };
    // Each of the four bits switches on one flag, so the loop covers all 16 combinations.
    for (int kinds = 0; kinds < 16; ++kinds) {
        SCOPED_TRACE(kinds);
        const MisspellFlags flags{(kinds & 1) != 0, (kinds & 2) != 0, (kinds & 4) != 0, (kinds & 8) != 0};
        CQuietProgress quiet;
        const CPhraseStore made = MisspellPhrases(phrases, flags, quiet);
        // The prediction must equal the real run in both phrase count and size.
        EXPECT_EQ(CountMisspellings(phrases, flags), Measured(made));
    }
}

TEST(GeneratorCount, RecombinationsAreCountedExactlyAsMade) {
    struct Case {
        const char* name;
        CStringArray phrases;
        int maxWords;
    } cases[] = {
        {"plain phrases", {u"a b c", u"red shoes", u"x"}, 5},
        {"trimmed, delimiters collapse", {u"  red..shoes ;: for:men\t", u" . ", u""}, 5},
        {"over the limit left out", {u"a b c d", u"a b", u"p q r s t u"}, 3},
        {"no limit left", {u"a b"}, 0},
        {"negative limit", {u"a b"}, -4},
        {"a zero character ends the words", {CString(u"a b\0c d", 7)}, 5},
        {"long words", {CString(40, u'x') + u" " + CString(3, u'y') + u" z"}, 5},
        {"seven words", {Words(7)}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CKeywordListModel list = MakeList(c.phrases);
        RecombineRequest request;
        request.m_pSourceList = &list;
        request.m_nMaxWords = c.maxWords;
        request.m_pBudget = &kPlenty;
        CQuietProgress quiet;
        // No question callback is given; every case here fits the budget.
        EXPECT_EQ(CountRecombinations(c.phrases, c.maxWords), Measured(RecombineRun(request, quiet, {})));
    }
}

TEST(GeneratorCount, LargeCountsSaturateInsteadOfWrapping) {
    // 20! is the largest factorial that fits in 64 bits; 21! and beyond saturate.
    EXPECT_EQ(SaturatingFactorial(0), 1u);
    EXPECT_EQ(SaturatingFactorial(20), 2432902008176640000u);
    EXPECT_EQ(SaturatingFactorial(21), kMax) << "21! does not fit in 64 bits";
    EXPECT_EQ(SaturatingFactorial(100000), kMax);

    // Twenty distinct words with a limit of 20 give 20! orderings. Their byte size saturates at
    // kMax, but that alone leaves Overflowed false.
    const GeneratedCount twenty = CountRecombinations(CStringArray{Words(20)}, 20);
    EXPECT_EQ(twenty.m_nPhrases, 2432902008176640000u);
    EXPECT_EQ(twenty.m_nBytes, kMax) << "the memory of 20! phrases is past 64 bits too";
    EXPECT_FALSE(twenty.Overflowed());

    // The 21-word phrase overflows the phrase count itself; "a b" added after it cannot bring the
    // count back down.
    const GeneratedCount many = CountRecombinations(CStringArray{Words(21), u"a b"}, 30);
    EXPECT_TRUE(many.Overflowed());
    EXPECT_EQ(many.m_nPhrases, kMax) << "more phrases after an overflow stay saturated";

    GeneratedCount sum;
    // (kMax - 1) + 5 stops at kMax instead of wrapping around to 3.
    sum.Add(kMax - 1, 0);
    sum.Add(5, 0);
    EXPECT_EQ(sum.m_nPhrases, kMax);

    EXPECT_EQ(FormatPhraseCount(0), "0");
    EXPECT_EQ(FormatPhraseCount(999), "999");
    EXPECT_EQ(FormatPhraseCount(1000), "1,000");
    EXPECT_EQ(FormatPhraseCount(2432902008176640000u), "2,432,902,008,176,640,000");
    // A saturated count only tells that the true number is at least kMax, hence "more than".
    EXPECT_EQ(FormatPhraseCount(kMax), "more than 18,446,744,073,709,551,615");
}

TEST(GeneratorCeiling, RefusedRunsStateTheCountAndMakeNothing) {
    const CKeywordListModel list = MakeList({u"ab", u"cd"});
    MisspellRequest misspell;
    misspell.m_pSourceList = &list;
    misspell.m_flags = MisspellFlags{true, false, false, false};
    // "ab", "b", "a", "cd", "d", "c": six phrases kept in their string objects.
    const GeneratedCount six = CountMisspellings(list.Phrases().ToArray(), misspell.m_flags);
    ASSERT_EQ(six.m_nPhrases, 6u);

    // A budget equal to the predicted bytes is allowed; the limit is inclusive.
    const CMemoryBudget exact(six.m_nBytes);
    misspell.m_pBudget = &exact;
    CScriptedProgress fits;
    EXPECT_EQ(MisspellRun(misspell, fits).size(), 6u) << "a result of exactly the budget is made";

    // One byte less than the prediction is enough for a refusal.
    const CMemoryBudget tooSmall(six.m_nBytes - 1);
    misspell.m_pBudget = &tooSmall;
    CScriptedProgress refused;
    try {
        MisspellRun(misspell, refused);
        ADD_FAILURE() << "not refused";
    } catch (const CGeneratorTooLarge& e) {
        EXPECT_EQ(e.Count(), six);
        EXPECT_EQ(e.AvailableBytes(), six.m_nBytes - 1);
        // Builds the expected message. The first blank in each formatted size is replaced by the
        // given space: a plain blank for what(), and a UTF-8 no-break space for Message().
        const auto text = [&](const std::string& space) {
            const auto size = [&](std::uint64_t bytes) {
                std::string t = FormatByteSize(bytes);
                return t.replace(t.find(' '), 1, space);
            };
            return "Creating these misspellings would make 6 phrases (about " + size(six.m_nBytes) +
                   "), more than the memory available (" + size(six.m_nBytes - 1) + ").";
        };
        EXPECT_EQ(std::string(e.what()), text(" "));
        EXPECT_EQ(e.Message(), FromUtf8(text("\xC2\xA0"))) << "a message box keeps each size on one line";
    }
    // The progress window opens before the count (a big source takes a while
    // to count) and closes with the refusal; no phrase was made.
    EXPECT_EQ(refused.m_creates, 1);
    EXPECT_EQ(refused.m_destroys, 1);
    EXPECT_EQ(refused.m_checks, 0) << "refused before the pass";

    // Recombining: the question comes first, since its answer decides the count.
    const CKeywordListModel twenty = MakeList({u"x y", Words(20)});
    RecombineRequest recombine;
    recombine.m_pSourceList = &twenty;
    recombine.m_nMaxWords = 20;
    recombine.m_pBudget = &kPlenty;
    int asked = 0;
    CScriptedProgress progress;
    try {
        RecombineRun(recombine, progress, [&] {
            ++asked;
            return int(kRecombineAnswerNo);
        });
        ADD_FAILURE() << "not refused";
    } catch (const CGeneratorTooLarge& e) {
        // The count includes the long phrase: 20! + 2.
        EXPECT_EQ(e.Count().m_nPhrases, 2432902008176640000u + 2u);
        EXPECT_NE(std::string(e.what()).find("Recombining these phrases would make 2,432,902,008,176,640,002 phrases "
                                             "(more than 16 EB), more than the memory available"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(progress.m_checks, 0) << "no phrase was made";
    // The progress window is closed as many times as it was opened.
    EXPECT_EQ(progress.m_creates, progress.m_destroys);

    // "Yes" leaves out the long phrase, and what is left fits.
    CScriptedProgress yes;
    // The result is the two orderings of "x y".
    EXPECT_EQ(RecombineRun(recombine, yes, [] { return int(kRecombineAnswerYes); }), (CStringArray{u"x y", u"y x"}));
}

TEST(GeneratorCeiling, ThisProcessRefusesWhatNoMachineHolds) {
    // Without a budget of its own a run gets what this process may still use.
    const CKeywordListModel list = MakeList({Words(21)});
    RecombineRequest recombine;
    recombine.m_pSourceList = &list;
    // 21 distinct words give 21!, which saturates; no m_pBudget is set.
    recombine.m_nMaxWords = 21;
    CQuietProgress quiet;
    EXPECT_THROW(RecombineRun(recombine, quiet, {}), CGeneratorTooLarge);
    // ... and a refusal is a failure to get memory for whoever knows no better.
    EXPECT_THROW(RecombineRun(recombine, quiet, {}), std::bad_alloc);
}

} // namespace
