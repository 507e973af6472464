// Every list operation on any list: a few leading bytes choose the operation
// and its parameters, the rest is the list (one entry a line). Whatever the
// input, progress sessions are opened and closed in pairs, the highlight
// flags keep the size of the list, operations that promise no empty entry
// make none, and a cancel at any check leaves exactly what the pass had done.
#include "FuzzSupport.h"

#include "CaseConversion.h"
#include "KeywordListModel.h"
#include "operations/AdPlatformRules.h"
#include "operations/AddWordsOperations.h"
#include "operations/CleanOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/GeneratorCeiling.h"
#include "operations/HighlightOperations.h"
#include "operations/MatchTypeOperations.h"
#include "operations/MisspellOperations.h"
#include "operations/NegativeKeywords.h"
#include "operations/RecombineOperations.h"
#include "operations/ReplaceOperations.h"

#include <algorithm>
#include <iterator>

namespace {

struct Params {
    int mode = 0;
    int cmp = 0;
    int n = 0;
    int column = 1;
    int source = 0;
    int maxWords = 0;
    bool clearOthers = true;
    std::uint8_t kinds = 0xF;
    std::uint8_t highlight = 0;
    CString text;
    CString other;
};

// How a cancel shows in the result.
enum class Shape {
    Transform, // one forward pass in place: the first k entries done, the rest as they were
    Delete,    // one backward pass: the last k entries judged, the rest kept
    Append,    // one pass adding entries: a cancel keeps a front part of the full result
    Whole,     // several passes or none: only the pairing of sessions is checked
};

struct Operation {
    const char* name;
    Shape shape;
    bool noEmpty;      // makes no empty entry out of entries that are not empty
    bool keepsEntries; // only the highlight changes
    void (*run)(CKeywordListModel& list, const Params& p, IProgress& progress);
};

using List = CKeywordListModel;
using P = const Params&;
using Prog = IProgress&;

MisspellFlags Kinds(std::uint8_t k) { return MisspellFlags{(k & 1) != 0, (k & 2) != 0, (k & 4) != 0, (k & 8) != 0}; }

// Generators grow fast: a run that would make more than this is refused, as
// one that does not fit in memory is (the refusal is checked as well).
const CMemoryBudget kGeneratorBudget(std::uint64_t(4) << 20);

const Operation kOperations[] = {
    {"remove-chars", Shape::Transform, false, false, [](List& l, P p, Prog g) { RunRemoveCharacters(l, p.text, g); }},
    {"remove-terms", Shape::Transform, false, false, [](List& l, P p, Prog g) { RunRemoveTerms(l, p.text, g); }},
    {"collapse-spaces", Shape::Transform, true, false, [](List& l, P, Prog g) { RunCollapseRepeatedSpaces(l, g); }},
    {"collapse-chars", Shape::Transform, true, false,
     [](List& l, P, Prog g) { RunCollapseRepeatedCharacters(l, g); }},
    {"trim-chars", Shape::Transform, false, false, [](List& l, P p, Prog g) { RunTrimCharacters(l, p.text, g); }},
    {"change-case", Shape::Transform, true, false,
     [](List& l, P p, Prog g) { RunChangeCase(l, p.mode - 1, g); }},
    {"replace", Shape::Transform, false, false,
     [](List& l, P p, Prog g) { ModifySearchAndReplace(l, p.text, p.other, g); }},
    {"add-start", Shape::Transform, false, false, [](List& l, P p, Prog g) { ModifyAddWordsAtStart(l, p.text, g); }},
    {"add-end", Shape::Transform, false, false, [](List& l, P p, Prog g) { ModifyAddWordsAtEnd(l, p.text, g); }},
    {"delete-terms", Shape::Delete, true, false,
     [](List& l, P p, Prog g) { RunDeleteEntriesWithTerms(l, p.text, p.mode, g); }},
    {"delete-words", Shape::Delete, true, false,
     [](List& l, P p, Prog g) { RunDeleteEntriesByWordCount(l, p.n, p.cmp, g); }},
    {"multiply-replace", Shape::Append, false, false,
     [](List& l, P p, Prog g) { MultiplyReplaceWords(l, p.text, p.other, &l, g); }},
    {"multiply-add-start", Shape::Append, false, false,
     [](List& l, P p, Prog g) { MultiplyAddWordsAtStart(l, p.text, &l, g); }},
    {"multiply-add-end", Shape::Append, false, false,
     [](List& l, P p, Prog g) { MultiplyAddWordsAtEnd(l, p.text, &l, g); }},
    {"misspell", Shape::Append, true, false,
     [](List& l, P p, Prog g) {
         MisspellRequest request;
         request.m_nSource = p.source;
         request.m_pSourceList = &l;
         request.m_strTyped = p.text;
         request.m_flags = Kinds(p.kinds);
         request.m_pBudget = &kGeneratorBudget;
         AppendResultToTarget(MisspellRun(request, g), &l);
     }},
    {"recombine", Shape::Append, true, false,
     [](List& l, P p, Prog g) {
         RecombineRequest request;
         request.m_nSource = p.source;
         request.m_pSourceList = &l;
         request.m_strTyped = p.text;
         request.m_nMaxWords = p.maxWords;
         request.m_pBudget = &kGeneratorBudget;
         StoreRecombineResult(RecombineRun(request, g, [] { return int(kRecombineAnswerNo); }), p.source, &l);
     }},
    {"phrase-match", Shape::Whole, true, false, [](List& l, P, Prog g) { RunModifyPhraseMatch(l, g); }},
    {"exact-match", Shape::Whole, true, false, [](List& l, P, Prog g) { RunModifyExactMatch(l, g); }},
    {"broad-match", Shape::Whole, false, false, [](List& l, P, Prog g) { RunModifyBroadMatch(l, g); }},
    {"broad-plus", Shape::Whole, true, false, [](List& l, P p, Prog g) { RunModifyBroadMatchPlus(l, p.text, g); }},
    {"multiply-phrase", Shape::Whole, true, false, [](List& l, P, Prog g) { RunMultiplyPhraseMatch(l, &l, g); }},
    {"multiply-exact", Shape::Whole, true, false, [](List& l, P, Prog g) { RunMultiplyExactMatch(l, &l, g); }},
    {"delete-duplicates", Shape::Whole, true, false, [](List& l, P, Prog) { RunDeleteDuplicates(l); }},
    {"delete-highlighted", Shape::Whole, true, false, [](List& l, P, Prog) { DeleteHighlightedEntries(l); }},
    {"delete-all", Shape::Whole, true, false, [](List& l, P, Prog) { DeleteAllEntries(l); }},
    {"sort", Shape::Whole, true, false,
     [](List& l, P p, Prog) {
         if (p.mode < 2)
             SortListPhrases(l, p.mode == 0, p.clearOthers);
         else
             SortListByWordCount(l, p.mode == 2);
     }},
    {"highlight-terms", Shape::Whole, true, true,
     [](List& l, P p, Prog) { HighlightEntriesWithTerms(l, p.text, p.mode); }},
    {"highlight-words", Shape::Whole, true, true,
     [](List& l, P p, Prog) { HighlightEntriesByWordCount(l, p.n, p.cmp); }},
    {"select-terms", Shape::Whole, true, true,
     [](List& l, P p, Prog) {
         CStringArray terms = SplitLines(p.text);
         SelectByTerms(l, p.column, terms, p.mode, p.clearOthers);
     }},
    {"select-words", Shape::Whole, true, true,
     [](List& l, P p, Prog) { SelectByWordCount(l, p.column, p.n, p.cmp, p.clearOthers); }},
    {"select-all-none-invert", Shape::Whole, true, true,
     [](List& l, P p, Prog) {
         if (p.mode == 0) SelectAll(l);
         else if (p.mode == 1) SelectNone(l);
         else InvertSelection(l);
     }},
    // Added after the others, so that the seed inputs keep their operations.
    {"negative", Shape::Transform, true, false, [](List& l, P, Prog g) { ModifyNegativeKeywords(l, g); }},
    {"multiply-negative", Shape::Append, true, false, [](List& l, P, Prog g) { MultiplyNegativeKeywords(l, &l, g); }},
    {"ad-platform-check", Shape::Whole, true, true, [](List& l, P, Prog g) { RunCheckForAdPlatforms(l, g); }},
};

void Load(List& list, const CStringArray& entries, std::uint8_t highlight) {
    list.FillUnrecorded(entries);
    list.SetItemCount(0);
    list.RefreshItemCount();
    for (int r = 0; r < list.GetItemCount(); ++r) list.SetSelected(r, ((highlight >> (r % 8)) & 1) != 0);
}

CStringArray Run(const Operation& op, const CStringArray& entries, const Params& p, IProgress& progress) {
    List list;
    Load(list, entries, p.highlight);
    op.run(list, p, progress);
    return list.Phrases().ToArray();
}

void CheckList(const Operation& op, const List& list, const CStringArray& before, bool hadEmpty) {
    const std::vector<std::uint8_t>& flags = list.HighlightFlags();
    FUZZ_CHECK(flags.size() == list.Phrases().size(), op.name);
    FUZZ_CHECK(list.GetSelectedCount() == int(std::count(flags.begin(), flags.end(), std::uint8_t(1))), op.name);
    FUZZ_CHECK(std::all_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f <= 1; }), op.name);
    if (op.noEmpty && !hadEmpty)
        FUZZ_CHECK(std::none_of(list.Phrases().begin(), list.Phrases().end(),
                                [](std::u16string_view e) { return e.empty(); }),
                   op.name);
    if (op.keepsEntries) FUZZ_CHECK(list.Phrases() == before, op.name);
    if (op.shape == Shape::Transform) FUZZ_CHECK(list.Phrases().size() == before.size(), op.name);
    if (op.shape == Shape::Delete) {
        // What is left is the entries in their order, some of them gone.
        auto next = before.begin();
        for (const std::u16string_view e : list.Phrases()) {
            next = std::find(next, before.end(), e);
            FUZZ_CHECK(next != before.end(), op.name);
            ++next;
        }
    }
}

// What a cancel at check `at` must leave, worked out from runs without a cancel.
void CheckCancel(const Operation& op, const CStringArray& before, const Params& p, const CStringArray& full,
                 long fullChecks, long at) {
    CScriptedProgress cancelling(at);
    const CStringArray got = Run(op, before, p, cancelling);
    CheckProgressPairs(cancelling, op.name);
    FUZZ_CHECK(cancelling.m_checks <= fullChecks, op.name);
    if (op.shape == Shape::Whole) return;
    FUZZ_CHECK(cancelling.m_checks == at, "a pass stops at the check that cancelled");
    CScriptedProgress quiet;
    const std::size_t k = std::size_t(at);
    if (op.shape == Shape::Transform) {
        const CStringArray head(before.begin(), before.begin() + std::ptrdiff_t(k));
        CStringArray expected = Run(op, head, p, quiet);
        expected.insert(expected.end(), before.begin() + std::ptrdiff_t(k), before.end());
        FUZZ_CHECK(got == expected, "a cancelled transform changes the entries up to the cancel only");
    } else if (op.shape == Shape::Delete) {
        const std::size_t keep = before.size() - k;
        CStringArray expected(before.begin(), before.begin() + std::ptrdiff_t(keep));
        const CStringArray tail(before.begin() + std::ptrdiff_t(keep), before.end());
        const CStringArray judged = Run(op, tail, p, quiet);
        expected.insert(expected.end(), judged.begin(), judged.end());
        FUZZ_CHECK(got == expected, "a cancelled deletion judges the entries after the cancel only");
    } else {
        FUZZ_CHECK(got.size() <= full.size() && std::equal(got.begin(), got.end(), full.begin()),
                   "a cancelled pass keeps the front of the full result");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    const Operation& op = kOperations[in.Byte() % std::size(kOperations)];
    Params p;
    p.mode = in.Range(0, 4);
    p.cmp = in.Range(0, 3);
    p.n = in.Range(-2, 12);
    p.column = in.Range(0, 2);
    p.source = in.Range(0, 3);
    p.maxWords = in.Range(-1, 12);
    p.clearOthers = in.Bool();
    p.kinds = in.Byte();
    p.highlight = in.Byte();
    const std::uint8_t cancelChoice = in.Byte();
    p.text = in.Text();
    p.other = in.Text();
    const CStringArray entries = SplitLines(in.RestText());
    const bool hadEmpty = std::any_of(entries.begin(), entries.end(), [](const CString& e) { return e.empty(); });

    CScriptedProgress progress;
    List list;
    Load(list, entries, p.highlight);
    try {
        op.run(list, p, progress);
    } catch (const CGeneratorTooLarge& refused) {
        CheckProgressPairs(progress, op.name);
        FUZZ_CHECK(refused.Count().Overflowed() || refused.Count().m_nBytes > kGeneratorBudget.AvailableBytes(),
                   "only a result too large is refused");
        FUZZ_CHECK(list.Phrases() == entries, "a refused run changes no list");
        FUZZ_CHECK(progress.m_checks == 0, "a refused run makes nothing");
        return 0;
    }
    CheckProgressPairs(progress, op.name);
    CheckList(op, list, entries, hadEmpty);

    if (progress.m_checks > 0)
        CheckCancel(op, entries, p, list.Phrases().ToArray(), progress.m_checks, 1 + long(cancelChoice % progress.m_checks));
    return 0;
}
