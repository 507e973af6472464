#include "RecombineOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// m!, or nothing when it does not fit in a size_t.
bool Factorial(std::size_t m, std::size_t& result) {
    result = 1;
    for (std::size_t i = 2; i <= m; ++i) {
        if (result > std::numeric_limits<std::size_t>::max() / i) return false;
        result *= i;
    }
    return true;
}

// Makes room for `more` phrases, growing geometrically so that one call per
// source phrase stays linear overall. Counts beyond what a vector can hold
// reserve nothing; the appends then fail on their own.
void ReserveFor(CStringArray& dest, std::size_t more) {
    if (more > dest.max_size() - dest.size()) return;
    const std::size_t needed = dest.size() + more;
    if (needed <= dest.capacity()) return;
    const std::size_t doubled = dest.capacity() <= dest.max_size() / 2 ? dest.capacity() * 2 : dest.max_size();
    dest.reserve(std::max(needed, doubled));
}

} // namespace

std::size_t AppendWordPermutations(const CStringArray& wordsIn, CStringArray& dest) {
    if (wordsIn.empty()) return dest.size();
    // The words must not move while `dest` grows.
    const CStringArray copy = &wordsIn == &dest ? wordsIn : CStringArray();
    const CStringArray& words = &wordsIn == &dest ? copy : wordsIn;
    const std::size_t m = words.size();

    std::size_t count = 0;
    if (Factorial(m, count)) ReserveFor(dest, count);

    std::size_t length = m - 1; // the blanks between the words
    for (const CString& w : words) length += w.size();

    // Stepping through the orderings of the positions in lexicographic order
    // gives the same sequence as taking each word first in turn and ordering
    // the rest recursively.
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t(0));
    do {
        CString& phrase = dest.emplace_back();
        phrase.reserve(length);
        for (std::size_t j = 0; j < m; ++j) {
            if (j) phrase.push_back(u' ');
            phrase.append(words[order[j]]);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return dest.size();
}

CStringArray RecombineRun(const RecombineRequest& request, IProgress& progress,
                          const std::function<int()>& askLongPhrase) {
    CStringArray storage;
    const CStringArray& phrases =
        GatherSourcePhrases(request.m_nSource, request.m_pSourceList, request.m_strTyped, storage);

    CStringArray result;
    long long limit = request.m_nMaxWords;
    bool questionPending = limit > kRecombineLongPhraseWords;

    CProgressSession session(progress, kRecombineStatusText);
    const std::size_t n = phrases.size();
    CStringArray words;
    for (std::size_t i = 0; i < n; ++i) {
        words.clear();
        TokenizeText(TrimWhiteSpace(phrases[i]), words, kRecombineWordDelimiters);
        const long long w = static_cast<long long>(words.size());
        if (questionPending && limit > kRecombineLongPhraseWords && w > kRecombineLongPhraseWords) {
            questionPending = false;
            const int answer = askLongPhrase ? askLongPhrase() : kRecombineAnswerNo;
            if (answer == kRecombineAnswerYes) limit = kRecombineLongPhraseWords;
        }
        if (w <= limit) AppendWordPermutations(words, result);
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return result;
}

void StoreRecombineResult(CStringArray result, int sourceChoice, CKeywordListModel* target) {
    if (!target) return;
    if (sourceChoice == kSourceAllEntries) {
        target->m_arKeywords = std::move(result);
        target->SetItemCount(int(target->m_arKeywords.size()));
    } else {
        AppendResultToTarget(std::move(result), target);
    }
}

namespace {
constexpr const char* kSettings = "Settings";
}

void CombineSettings::Load(IProfile& profile) {
    m_nSource = profile.GetProfileInt(kSettings, "Combine Input", kSourceAllEntries);
    m_nOutputList = profile.GetProfileInt(kSettings, "Output List", 1);
    m_nMaxWords = profile.GetProfileInt(kSettings, "Max Combine Words", 5);
}

void CombineSettings::Save(IProfile& profile) const {
    profile.WriteProfileInt(kSettings, "Combine Input", m_nSource);
    profile.WriteProfileInt(kSettings, "Output List", m_nOutputList);
    profile.WriteProfileInt(kSettings, "Max Combine Words", m_nMaxWords);
}
