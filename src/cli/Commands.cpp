#include "Commands.h"

#include "ByteKernels.h"

#include "CharClass.h"
#include "KeywordListModel.h"

#include "CaseConversion.h"
#include "operations/AddWordsOperations.h"
#include "operations/AdPlatformRules.h"
#include "operations/CleanOperations.h"
#include "operations/CombineListsOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/HighlightOperations.h"
#include "operations/MatchTypeOperations.h"
#include "operations/GeneratorCeiling.h"
#include "operations/MisspellOperations.h"
#include "operations/NegativeConflicts.h"
#include "operations/NegativeKeywords.h"
#include "operations/NgramOperations.h"
#include "operations/RecombineOperations.h"
#include "operations/ReplaceOperations.h"

#include <algorithm>
#include <string>

namespace {

using Args = std::span<const ArgValue>;

// ---- Delete -------------------------------------------------------------

void DeleteAll(CommandContext& c, Args) { DeleteAllEntries(c.list); }

void DeleteHighlighted(CommandContext& c, Args) { DeleteHighlightedEntries(c.list); }

void DeleteDuplicates(CommandContext& c, Args) {
    // The program shows its message in a box; here it goes to standard error.
    const DuplicateRemovalResult result = RunDeleteDuplicates(c.list);
    std::fprintf(c.messages, "%s\n", ToUtf8(result.message).c_str());
}

void DeleteTerms(CommandContext& c, Args a) { RunDeleteEntriesWithTerms(c.list, a[1].text, a[0].number, c.progress); }

void DeleteWords(CommandContext& c, Args a) {
    RunDeleteEntriesByWordCount(c.list, a[1].number, a[0].number, c.progress);
}

// ---- Clean --------------------------------------------------------------

void RemoveChars(CommandContext& c, Args a) { RunRemoveCharacters(c.list, a[0].text, c.progress); }
void RemoveTermsCmd(CommandContext& c, Args a) { RunRemoveTerms(c.list, a[0].text, c.progress); }
void CollapseSpaces(CommandContext& c, Args) { RunCollapseRepeatedSpaces(c.list, c.progress); }
void CollapseChars(CommandContext& c, Args) { RunCollapseRepeatedCharacters(c.list, c.progress); }
void TrimChars(CommandContext& c, Args a) { RunTrimCharacters(c.list, a[0].text, c.progress); }

// ---- Highlight ----------------------------------------------------------

void HighlightTerms(CommandContext& c, Args a) { HighlightEntriesWithTerms(c.list, a[1].text, a[0].number); }
void HighlightWords(CommandContext& c, Args a) { HighlightEntriesByWordCount(c.list, a[1].number, a[0].number); }
void HighlightInvert(CommandContext& c, Args) { InvertSelection(c.list); }
void HighlightAll(CommandContext& c, Args) { SelectAll(c.list); }
void HighlightNone(CommandContext& c, Args) { SelectNone(c.list); }

void CheckAdPlatforms(CommandContext& c, Args) {
    // The window shows the counts in a box; here they go to standard error.
    const CAdPlatformCheckResult result = RunCheckForAdPlatforms(c.list, c.progress);
    std::fprintf(c.messages, "%s\n", ToUtf8(AdPlatformCheckMessage(result)).c_str());
}

// ---- Modify -------------------------------------------------------------

void PhraseMatch(CommandContext& c, Args) { RunModifyPhraseMatch(c.list, c.progress); }
void ExactMatch(CommandContext& c, Args) { RunModifyExactMatch(c.list, c.progress); }
void BroadMatch(CommandContext& c, Args) { RunModifyBroadMatch(c.list, c.progress); }
void BroadPlus(CommandContext& c, Args a) { RunModifyBroadMatchPlus(c.list, a[0].text, c.progress); }
void AddStart(CommandContext& c, Args a) { ModifyAddWordsAtStart(c.list, a[0].text, c.progress); }
void AddEnd(CommandContext& c, Args a) { ModifyAddWordsAtEnd(c.list, a[0].text, c.progress); }
void Replace(CommandContext& c, Args a) { ModifySearchAndReplace(c.list, a[0].text, a[1].text, c.progress); }
// The case commands: empty guard, one pass, repaint; ChangeCase itself
// returns at once for an empty list, and the row count does not change.
void Lowercase(CommandContext& c, Args) { RunChangeCase(c.list, kCaseLower, c.progress); }
void Uppercase(CommandContext& c, Args) { RunChangeCase(c.list, kCaseUpper, c.progress); }
void FirstUpper(CommandContext& c, Args) { RunChangeCase(c.list, kCaseFirstUpper, c.progress); }
void Negative(CommandContext& c, Args) { ModifyNegativeKeywords(c.list, c.progress); }

void Sort(CommandContext& c, Args a) {
    // The list's sort by column: the Keywords column sorts by text ignoring
    // the case of A-Z, the "#" column by word count.
    const int key = a[0].number;
    const bool ascending = key == kSortAsc || key == kSortWordsAsc;
    // Through the list's own sorts, so that each highlight moves with its entry.
    if (key == kSortAsc || key == kSortDesc)
        SortListPhrases(c.list, ascending, false);
    else
        SortListByWordCount(c.list, ascending);
}

// ---- Multiply (the current list is also the target list) ---------------

void MultiplyPhrase(CommandContext& c, Args) { RunMultiplyPhraseMatch(c.list, &c.list, c.progress); }
void MultiplyExact(CommandContext& c, Args) { RunMultiplyExactMatch(c.list, &c.list, c.progress); }
void MultiplyAddStart(CommandContext& c, Args a) { MultiplyAddWordsAtStart(c.list, a[0].text, &c.list, c.progress); }
void MultiplyAddEnd(CommandContext& c, Args a) { MultiplyAddWordsAtEnd(c.list, a[0].text, &c.list, c.progress); }
void MultiplyNegative(CommandContext& c, Args) { MultiplyNegativeKeywords(c.list, &c.list, c.progress); }
void MultiplyReplace(CommandContext& c, Args a) {
    MultiplyReplaceWords(c.list, a[0].text, a[1].text, &c.list, c.progress);
}

void Misspell(CommandContext& c, int source, int kinds) {
    MisspellRequest request;
    request.m_nSource = source;
    request.m_pSourceList = &c.list;
    request.m_flags.m_bMissing = (kinds & kKindMissing) != 0;
    request.m_flags.m_bSwapped = (kinds & kKindSwapped) != 0;
    request.m_flags.m_bDuplicate = (kinds & kKindDuplicate) != 0;
    request.m_flags.m_bKeyboard = (kinds & kKindKeyboard) != 0;
    AppendResultToTarget(MisspellRun(request, c.progress), &c.list);
}
void MisspellAll(CommandContext& c, Args a) { Misspell(c, kSourceAllEntries, a[0].number); }
void MisspellHighlighted(CommandContext& c, Args a) { Misspell(c, kSourceHighlighted, a[0].number); }

void Recombine(CommandContext& c, int source, int maxWords) {
    RecombineRequest request;
    request.m_nSource = source;
    request.m_pSourceList = &c.list;
    request.m_nMaxWords = maxWords;
    // No question is asked: the limit is used as given, as after "No".
    StoreRecombineResult(RecombineRun(request, c.progress, [] { return int(kRecombineAnswerNo); }), source,
                         &c.list);
}
void RecombineAll(CommandContext& c, Args a) { Recombine(c, kSourceAllEntries, a[0].number); }
void RecombineHighlighted(CommandContext& c, Args a) { Recombine(c, kSourceHighlighted, a[0].number); }

// ---- Combine and count words ------------------------------------------

void Combine(CommandContext& c, Args a) {
    const std::vector<CombinePart> parts = {MakeCombinePart(c.list.Phrases()), MakeCombinePart(*a[1].entries)};
    CombineOptions options;
    options.m_strSeparator = a[0].text;
    const CombineCount count = CountCombinations(parts, options);
    EnsureGeneratedFits(kCombineListsAction, ToGeneratedCount(count), nullptr);
    CPhraseStore made;
    CombineParts(parts, options, made, c.progress);
    ReplaceAllEntries(c.list, std::move(made));
}

void Ngrams(CommandContext& c, Args a) {
    CNgramCounts counts;
    CountNgrams(c.list.Phrases(), a[0].number, counts, c.progress);
    const std::size_t keep = a[1].number == 0 ? counts.Size() : std::min(counts.Size(), std::size_t(a[1].number));
    CPhraseStore rows;
    rows.ReserveRows(keep);
    CString row;
    for (std::size_t i = 0; i < keep; ++i) {
        row.assign(counts.Text(i));
        row += u'\t';
        row += FromUtf8(std::to_string(counts.Count(i)));
        rows.Append(row);
    }
    ReplaceAllEntries(c.list, std::move(rows));
}

// The keywords that the negatives of a file block, one line per keyword and
// negative blocking it, as the frequency counts are written; the counts on
// standard error.
void Conflicts(CommandContext& c, Args a) {
    const CStringArray& negatives = *a[0].entries;
    CNegativeConflicts conflicts;
    if (!FindNegativeConflicts(c.list.Phrases(), negatives, conflicts, c.progress)) return;
    std::fprintf(c.messages, "%s\n", ToUtf8(NegativeConflictsMessage(conflicts, c.list.Phrases().size())).c_str());
    ReplaceAllEntries(c.list, NegativeConflictLines(c.list.Phrases(), negatives, conflicts));
}

constexpr ArgSpec kMode{ArgKind::Mode, "MODE"};
constexpr ArgSpec kCmp{ArgKind::Compare, "CMP"};
constexpr ArgSpec kN{ArgKind::Integer, "N"};
constexpr ArgSpec kTerms{ArgKind::Text, "TERMS"};
constexpr ArgSpec kSet{ArgKind::Text, "SET"};
constexpr ArgSpec kText{ArgKind::Text, "TEXT"};
constexpr ArgSpec kFind{ArgKind::Text, "FIND"};
constexpr ArgSpec kReplace{ArgKind::Text, "REPLACE"};
constexpr ArgSpec kKinds{ArgKind::Kinds, "KINDS"};
constexpr ArgSpec kMax{ArgKind::Integer, "MAX"};
// Commands whose result for an entry depends on that entry alone; each
// deletes, keeps or rewrites an entry by its own text.
constexpr Scope kPerEntry = Scope::PerEntry;

} // namespace

const std::vector<CommandSpec>& CommandTable() {
    static const std::vector<CommandSpec> table = {
        {"delete-all", {}, "delete every entry", DeleteAll},
        {"delete-highlighted", {}, "delete the highlighted entries", DeleteHighlighted},
        {"delete-duplicates", {}, "sort ignoring case, keep one of each duplicate (message on stderr)",
         DeleteDuplicates},
        {"delete-terms", {kMode, kTerms}, "delete entries holding a term where MODE says (case counts)",
         DeleteTerms, kPerEntry, bytekernels::DeleteTerms},
        {"delete-words", {kCmp, kN}, "delete entries with less, exactly or more than N words",
         DeleteWords, kPerEntry, bytekernels::DeleteWords},
        {"remove-chars", {kSet}, "remove every character of SET from the entries",
         RemoveChars, kPerEntry, bytekernels::RemoveChars},
        {"remove-terms", {kTerms}, "remove every occurrence of the terms (case counts)",
         RemoveTermsCmd, kPerEntry, bytekernels::RemoveTerms},
        {"collapse-spaces", {}, "turn runs of blanks into one blank",
         CollapseSpaces, kPerEntry, bytekernels::CollapseSpaces},
        {"collapse-chars", {}, "turn runs of one repeated character into one",
         CollapseChars, kPerEntry, bytekernels::CollapseChars},
        {"trim-chars", {kSet}, "strip characters of SET from both ends of the entries",
         TrimChars, kPerEntry, bytekernels::TrimChars},
        {"highlight-terms", {kMode, kTerms},
         "highlight exactly the entries holding a term (A-Z case ignored)",
         HighlightTerms},
        {"highlight-words", {kCmp, kN}, "highlight exactly the entries with less, exactly or more than N words",
         HighlightWords},
        {"highlight-invert", {}, "invert the highlight", HighlightInvert},
        {"highlight-all", {}, "highlight every entry", HighlightAll},
        {"highlight-none", {}, "clear the highlight", HighlightNone},
        {"check", {}, "highlight exactly the entries that break the ad platforms' keyword rules "
         "(counts per rule on stderr)", CheckAdPlatforms},
        {"phrase-match", {}, "put every entry in double quotes (phrase match)",
         PhraseMatch, kPerEntry, bytekernels::PhraseMatch},
        {"exact-match", {}, "put every entry in square brackets (exact match)",
         ExactMatch, kPerEntry, bytekernels::ExactMatch},
        {"broad-match", {}, "strip quotes, brackets and plus signs (broad match)",
         BroadMatch, kPerEntry, bytekernels::BroadMatch},
        {"broad-plus", {{ArgKind::Text, "WORDS"}}, "put a + before each of WORDS in every entry (broad match +)",
         BroadPlus, kPerEntry},
        {"add-start", {kText}, "put TEXT before every entry, as typed", AddStart, kPerEntry, bytekernels::AddStart},
        {"add-end", {kText}, "put TEXT after every entry, as typed", AddEnd, kPerEntry, bytekernels::AddEnd},
        {"replace", {kFind, kReplace}, "replace FIND by REPLACE in every entry (case counts)",
         Replace, kPerEntry, bytekernels::Replace},
        {"lowercase", {}, "convert A-Z to lower case", Lowercase, kPerEntry, bytekernels::Lowercase},
        {"uppercase", {}, "convert a-z to upper case", Uppercase, kPerEntry, bytekernels::Uppercase},
        {"first-upper", {}, "first letter of each word upper case, the others lower case",
         FirstUpper, kPerEntry, bytekernels::FirstUpper},
        {"negative", {}, "make every entry a negative keyword: a leading - (already negative: kept)",
         Negative, kPerEntry, bytekernels::Negative},
        {"sort", {{ArgKind::SortKey, "KEY"}}, "sort by text (ignoring case) or by word count", Sort},
        {"multiply-phrase", {}, "add the phrase-match form of every entry, then delete duplicates", MultiplyPhrase},
        {"multiply-exact", {}, "add the exact-match form of every entry, then delete duplicates", MultiplyExact},
        {"multiply-add-start", {kText}, "add a copy of every entry with TEXT before it", MultiplyAddStart},
        {"multiply-add-end", {kText}, "add a copy of every entry with TEXT after it", MultiplyAddEnd},
        {"multiply-replace", {kFind, kReplace}, "add a changed copy of every entry that holds FIND", MultiplyReplace},
        {"multiply-negative", {}, "add the negative form of every entry after the list, in list order",
         MultiplyNegative},
        {"misspell", {kKinds}, "add every entry again, each followed by its misspelled variants", MisspellAll},
        {"misspell-highlighted", {kKinds}, "add the highlighted entries with their misspelled variants",
         MisspellHighlighted},
        {"recombine", {kMax}, "replace the list by all word orders of its entries of up to MAX words",
         RecombineAll},
        {"recombine-highlighted", {kMax}, "add all word orders of the highlighted entries of up to MAX words",
         RecombineHighlighted},
        {"combine", {{ArgKind::Text, "SEP"}, {ArgKind::ListFile, "FILE"}},
         "replace the list by every entry followed by SEP and each entry of FILE", Combine},
        {"ngrams", {{ArgKind::Integer, "N", 1, kNgramMaxWords}, {ArgKind::Integer, "K", 0}},
         "replace the list by its K most frequent N-word sequences: WORDS<tab>ENTRIES", Ngrams},
        {"conflicts", {{ArgKind::ListFile, "NEGFILE"}},
         "replace the list by the keywords the negatives of NEGFILE block: KEYWORD<tab>NEGATIVE "
         "(counts on stderr)", Conflicts},
    };
    return table;
}

const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec& cmd : CommandTable())
        if (cmd.name == name) return &cmd;
    return nullptr;
}
