// Random runs of every family of list commands over six lists, each command
// one edit scope as the window runs it: undoing every step brings back the
// lists and flags exactly as they were before each command, and redoing them
// brings back what each command made. A command that changed a list without
// recording it would break the chain here.
#include "CaseConversion.h"
#include "KeywordListModel.h"
#include "operations/AdPlatformRules.h"
#include "operations/AddWordsOperations.h"
#include "operations/CleanOperations.h"
#include "operations/CombineListsOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/HighlightOperations.h"
#include "operations/MatchTypeOperations.h"
#include "operations/MisspellOperations.h"
#include "operations/NegativeKeywords.h"
#include "operations/NgramOperations.h"
#include "operations/RecombineOperations.h"
#include "operations/ReplaceOperations.h"
#include "undo/EditScope.h"
#include "undo/UndoHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>

namespace {

// Each command picks a current list and another list from these six, and the two may be the same
// list.
constexpr int kLists = 6;

// Snapshots compare text and per-row flags with the defaulted ==, so one flag that lands on a
// different row makes two states unequal.
struct ListState {
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
    bool operator==(const ListState&) const = default;
};
using State = std::array<ListState, kLists>;

struct Lists {
    std::array<CKeywordListModel, kLists> lists;
    // Copies the phrases and flags of every list, so later edits cannot alter a stored snapshot.
    State Snapshot() const {
        State s;
        for (int i = 0; i < kLists; ++i) s[std::size_t(i)] = {lists[std::size_t(i)].Phrases().ToArray(), lists[std::size_t(i)].HighlightFlags()};
        return s;
    }
};

// What one command does: `cur` is the current list, `other` another one.
using Command = std::function<void(CKeywordListModel& cur, CKeywordListModel& other, std::mt19937& rng)>;

// One named command. The grows mark keeps commands whose output can be much larger than their
// input off lists that are already large.
struct Family {
    const char* name;
    Command run;
    bool grows = false; // makes many entries from few: only run on small lists
};

// Holds match-type marks, a minus sign, a double space and an empty word, so that commands meet
// such input.
const CString kWords[] = {u"red", u"blue", u"shoes", u"Cheap", u"boots", u"-x", u"\"sale\"", u"[new]", u"a  b", u""};

// Joins 0 to 3 words with single spaces. Zero words gives the empty phrase, and the empty word can
// give leading, trailing or doubled spaces.
CString RandomPhrase(std::mt19937& rng) {
    const int words = int(rng() % 4);
    CString p;
    for (int w = 0; w < words; ++w) {
        if (w) p += u' ';
        p += kWords[rng() % std::size(kWords)];
    }
    return p;
}

// The entry count is drawn from 0 to most inclusive, so empty lists occur.
CStringArray RandomPhrases(std::mt19937& rng, int most) {
    CStringArray out(std::size_t(rng() % std::uint32_t(most + 1)));
    for (CString& p : out) p = RandomPhrase(rng);
    return out;
}

// The table is built once. quiet is static so that it outlives the initializer lambda in which the
// commands capture their reference to it.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = [] {
        static CQuietProgress quiet;
        IProgress& q = quiet;
        return std::vector<Family>{
            {"append", [](auto& c, auto&, auto& r) { c.AppendRows(RandomPhrases(r, 4)); }},
            {"replace all", [](auto& c, auto&, auto& r) { c.ReplaceRows(RandomPhrases(r, 4)); }},
            {"remove characters", [&q](auto& c, auto&, auto&) { RunRemoveCharacters(c, u"-\"", q); }},
            {"remove terms", [&q](auto& c, auto&, auto&) { RunRemoveTerms(c, u"red", q); }},
            {"collapse spaces", [&q](auto& c, auto&, auto&) { RunCollapseRepeatedSpaces(c, q); }},
            {"trim", [&q](auto& c, auto&, auto&) { RunTrimCharacters(c, u" []", q); }},
            {"change case", [&q](auto& c, auto&, auto& r) { RunChangeCase(c, int(r() % 3), q); }},
            {"modify phrase match", [&q](auto& c, auto&, auto&) { RunModifyPhraseMatch(c, q); }},
            {"modify exact match", [&q](auto& c, auto&, auto&) { RunModifyExactMatch(c, q); }},
            {"modify broad match", [&q](auto& c, auto&, auto&) { RunModifyBroadMatch(c, q); }},
            {"broad match plus", [&q](auto& c, auto&, auto&) { RunModifyBroadMatchPlus(c, u"shoes", q); }},
            {"multiply phrase match", [&q](auto& c, auto& o, auto&) { RunMultiplyPhraseMatch(c, &o, q); }},
            {"multiply exact match into itself", [&q](auto& c, auto&, auto&) { RunMultiplyExactMatch(c, &c, q); }},
            {"add words", [&q](auto& c, auto&, auto&) { ModifyAddWordsAtStart(c, u"buy", q); }},
            {"multiply add words", [&q](auto& c, auto& o, auto&) { MultiplyAddWordsAtEnd(c, u"online", &o, q); }},
            {"search and replace", [&q](auto& c, auto&, auto&) { ModifySearchAndReplace(c, u"blue", u"navy", q); }},
            {"multiply replace", [&q](auto& c, auto& o, auto&) { MultiplyReplaceWords(c, u"red", u"pink", &o, q); }},
            {"modify negatives", [&q](auto& c, auto&, auto&) { ModifyNegativeKeywords(c, q); }},
            {"multiply negatives", [&q](auto& c, auto& o, auto&) { MultiplyNegativeKeywords(c, &o, q); }},
            {"delete duplicates", [&q](auto& c, auto&, auto&) { RunDeleteDuplicates(c, &q); }},
            {"delete highlighted", [](auto& c, auto&, auto&) { DeleteHighlightedEntries(c); }},
            {"delete all", [](auto& c, auto&, auto&) { DeleteAllEntries(c); }},
            {"delete terms", [&q](auto& c, auto&, auto&) { RunDeleteEntriesWithTerms(c, u"boots", kTermAnywhere, q); }},
            {"delete by word count", [&q](auto& c, auto&, auto&) { RunDeleteEntriesByWordCount(c, 2, kWordsMoreThan, q); }},
            {"highlight terms", [](auto& c, auto&, auto&) { HighlightEntriesWithTerms(c, u"shoes", kTermAnywhere); }},
            {"highlight words", [](auto& c, auto&, auto&) { HighlightEntriesByWordCount(c, 1, kWordsExactly); }},
            {"highlight all", [](auto& c, auto&, auto&) { SelectAll(c); }},
            {"highlight none", [](auto& c, auto&, auto&) { SelectNone(c); }},
            {"invert highlight", [](auto& c, auto&, auto&) { InvertSelection(c); }},
            {"highlight a row", [](auto& c, auto&, auto& r) {
                 // Only draws a row on a non-empty list, since the modulo by a zero count would be
                 // undefined.
                 if (c.GetItemCount() > 0) c.SetSelected(int(r() % std::uint32_t(c.GetItemCount())), true);
             }},
            {"sort", [](auto& c, auto&, auto& r) { SortListPhrases(c, r() % 2 == 0, false); }},
            {"sort by words", [](auto& c, auto&, auto& r) { SortListByWordCount(c, r() % 2 == 0); }},
            {"check for ad platforms", [&q](auto& c, auto&, auto&) { RunCheckForAdPlatforms(c, q); }},
            {"word frequencies highlight", [](auto& c, auto&, auto&) { HighlightEntriesWithNgrams(c, {u"red"}); }},
            {"misspellings", [&q](auto& c, auto& o, auto&) {
                 // Reads the current list and appends its result to the other list.
                 MisspellRequest request;
                 request.m_pSourceList = &c;
                 request.m_flags.m_bSwapped = true;
                 AppendResultToTarget(MisspellRun(request, q), &o);
             },
             true},
            {"word orders", [&q](auto& c, auto& o, auto&) {
                 // Generates from the current list with at most 3 words, and the result is stored
                 // into the other list according to the request's source setting.
                 RecombineRequest request;
                 request.m_pSourceList = &c;
                 request.m_nMaxWords = 3;
                 StoreRecombineResult(RecombineRun(request, q, {}), request.m_nSource, &o);
             },
             true},
            {"combine lists", [&q](auto& c, auto& o, auto&) {
                 // Combines the current and the other list and puts the result in place of
                 // everything in the other list, which may be the current list itself.
                 const std::vector<CombinePart> parts = {MakeCombinePart(c, false), MakeCombinePart(o, false)};
                 CPhraseStore made;
                 CombineParts(parts, CombineOptions{}, made, q);
                 ReplaceAllEntries(o, std::move(made));
             },
             true},
        };
    }();
    return families;
}

// The fixed seed makes every run draw the same commands and phrases, so a failure can be
// reproduced.
TEST(ListCommandsUndo, EveryFamilyUndoesAndRedoesExactlyOverRandomRuns) {
    std::mt19937 rng(20261214);
    Lists l;
    CUndoHistory history;
    for (CKeywordListModel& list : l.lists) history.Attach(list);
    // Filling without a record means the starting lists carry no undo steps.
    for (CKeywordListModel& list : l.lists) list.FillUnrecorded(RandomPhrases(rng, 6));

    struct Done {
        int cur, other;
        const Family* family;
        State before, after;
        std::array<std::size_t, kLists> steps; // steps each list gained
    };
    // Each round undoes all its commands and then redoes them all, so it ends at the state after
    // its last command, and the next round starts from there.
    for (int round = 0; round < 12; ++round) {
        std::vector<Done> done;
        for (int step = 0; step < 25; ++step) {
            const int cur = int(rng() % kLists);
            const int other = int(rng() % kLists);
            // Grow-marked picks are redrawn until both lists have at most 12 entries.
            const Family* pick = &Families()[rng() % Families().size()];
            const auto small = [&](int i) { return l.lists[std::size_t(i)].PhraseCount() <= 12; };
            while (pick->grows && !(small(cur) && small(other))) pick = &Families()[rng() % Families().size()];
            // Lists that grew long are cut back, so that the run stays quick.
            if (l.lists[std::size_t(cur)].PhraseCount() > 200) pick = &Families()[1];
            const Family& family = *pick;
            Done d{cur, other, &family, l.Snapshot(), {}, {}};
            std::array<std::size_t, kLists> count{};
            // The undo counts before the command are kept so that the number of steps each list
            // gains can be found afterwards.
            for (int i = 0; i < kLists; ++i) count[std::size_t(i)] = history.UndoCount(l.lists[std::size_t(i)]);
            {
                // The scope spans all six lists, so any list the command touches gets its own
                // step. Closing the block ends the scope before the snapshot is taken.
                std::array<CKeywordListModel*, kLists> all{};
                for (int i = 0; i < kLists; ++i) all[std::size_t(i)] = &l.lists[std::size_t(i)];
                CEditScope scope(all, CString(u"step"));
                family.run(l.lists[std::size_t(cur)], l.lists[std::size_t(other)], rng);
            }
            d.after = l.Snapshot();
            for (int i = 0; i < kLists; ++i) {
                const std::size_t li = std::size_t(i);
                // The unsigned difference is the number of steps this command added to list i.
                d.steps[li] = history.UndoCount(l.lists[li]) - count[li];
                // A list the command left as it was got no step, or one that changes nothing.
                if (d.before[li] != d.after[li]) {
                    // A list the command did change must have gained exactly one step.
                    EXPECT_EQ(d.steps[li], 1u) << family.name << " on list " << i;
                }
            }
            done.push_back(std::move(d));
        }
        // Back, last command first: each command's lists return to what they were.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            // Undo runs in reverse order of the commands. For each command only the steps it added
            // are undone, and then every list must equal its snapshot from before that command.
            SCOPED_TRACE(std::string("undo of ") + it->family->name);
            for (int i = 0; i < kLists; ++i) {
                const std::size_t li = std::size_t(i);
                // ASSERT stops the test at the first refused undo, because later comparisons would
                // be meaningless.
                for (std::size_t k = 0; k < it->steps[li]; ++k) ASSERT_TRUE(history.Undo(l.lists[li])) << "list " << i;
            }
            ASSERT_EQ(l.Snapshot(), it->before);
        }
        // Redo runs forward with the same step counts, and every list must then match its snapshot
        // from after that command.
        for (const Done& d : done) {
            SCOPED_TRACE(std::string("redo of ") + d.family->name);
            for (int i = 0; i < kLists; ++i) {
                const std::size_t li = std::size_t(i);
                for (std::size_t k = 0; k < d.steps[li]; ++k) ASSERT_TRUE(history.Redo(l.lists[li])) << "list " << i;
            }
            ASSERT_EQ(l.Snapshot(), d.after);
        }
        // The history must not report that any step of the round failed to fit.
        EXPECT_FALSE(history.LastStepDidNotFit());
    }
    // Detaches every list so that the history holds none of them when both go out of scope.
    for (CKeywordListModel& list : l.lists) history.Detach(list);
}

} // namespace
