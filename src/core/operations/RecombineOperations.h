#pragma once
// Every ordering of the words of keyword phrases ("Recombine Words...").
#include "GeneratorCeiling.h"
#include "KeywordListModel.h"
#include "MemoryBudget.h"
#include "MisspellOperations.h"
#include "Profile.h"
#include "Progress.h"
#include "PhraseView.h"
#include "StringTypes.h"

#include <functional>

inline constexpr std::u16string_view kRecombineStatusText = u"Combining Words...";
// How a refused run is named in its message.
inline constexpr std::u16string_view kRecombineRefusalAction = u"Recombining these phrases";
// Words of a phrase are split at these; every result joins them with one blank.
inline constexpr std::u16string_view kRecombineWordDelimiters = u" .:;";
// Above this many words the user is asked once whether to skip such phrases.
inline constexpr int kRecombineLongPhraseWords = 7;
inline constexpr std::u16string_view kRecombineLongPhraseQuestion =
    u"Recombining phrases that contain more\nthan 7 words will take far too much time!\n\n"
    u"Do you want to ignore phrases that contain\nmore than 7 words?";
// Answers of the Yes/No/Cancel question, as the message box returns them.
enum : int {
    kRecombineAnswerCancel = 2,
    kRecombineAnswerYes = 6,
    kRecombineAnswerNo = 7,
};

// Appends every ordering of `words` (m! phrases, in lexicographic order of
// the word positions, starting with the words as given and ending with them
// reversed), each joined with single blanks. Repeated words give repeated
// phrases. No words append nothing. Returns the size of `dest` afterwards.
std::size_t AppendWordPermutations(const CStringArray& words, CStringArray& dest);
std::size_t AppendWordPermutations(const CStringArray& words, CPhraseStore& dest);

// What RecombineRun makes of these phrases with this word limit: m! phrases
// for each phrase of m words (m at most the limit), counted from the words'
// lengths without making any.
GeneratedCount CountRecombinations(CPhraseView phrases, long long maxWords);

// What the "Combine Words" dialog hands over after reading its controls.
struct RecombineRequest {
    int m_nSource = kSourceAllEntries;
    const CKeywordListModel* m_pSourceList = nullptr;
    CString m_strTyped;
    int m_nMaxWords = 5;
    // The memory the result may take; nullptr: what this process may still use.
    const CMemoryBudget* m_pBudget = nullptr;
};

// The work of the dialog's OK handler after the settings were written: each
// phrase is trimmed, split into words, and recombined if it has no more words
// than the limit; progress "Combining Words..." and cancel between phrases.
// When the limit is above 7 and a phrase has more than 7 words,
// `askLongPhrase` is called once per run with kRecombineLongPhraseQuestion in
// mind, as the run starts (the answer decides how much the run makes); Yes
// lowers the limit to 7, No and Cancel keep it. An empty callback counts as
// No. Then a result that would not fit in the budget is refused before
// anything is made: CGeneratorTooLarge, stating the count.
CPhraseStore RecombineRun(const RecombineRequest& request, IProgress& progress,
                          const std::function<int()>& askLongPhrase);

// The command handler's last step: with all entries as the source the result
// replaces the target's phrases, otherwise it is appended; the item count
// follows. A null target (index outside List-A..List-F) changes nothing.
void StoreRecombineResult(CPhraseStore result, int sourceChoice, CKeywordListModel* target);

// The dialog's stored choices, section "Settings". Values are kept as read.
struct CombineSettings {
    int m_nSource = kSourceAllEntries; // "Combine Input"
    int m_nOutputList = 1;             // "Output List" (shared with Create Misspellings)
    int m_nMaxWords = 5;               // "Max Combine Words"

    void Load(IProfile& profile);
    void Save(IProfile& profile) const;
};
