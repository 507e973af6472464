#include "RecombineOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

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

// The words of a phrase as RecombineRun splits them (trimmed, up to a zero
// character, runs of delimiters collapsed), counted without copying them.
struct WordShape {
    std::uint64_t words = 0;
    std::uint64_t units = 0; // of the words
};

WordShape ShapeOf(std::u16string_view phrase) {
    std::u16string_view text = TrimWhiteSpace(phrase);
    text = text.substr(0, text.find(u'\0'));
    WordShape shape;
    bool inWord = false;
    for (char16_t c : text) {
        const bool delimiter = kRecombineWordDelimiters.find(c) != std::u16string_view::npos;
        shape.words += std::uint64_t(!delimiter && !inWord);
        shape.units += std::uint64_t(!delimiter);
        inWord = !delimiter;
    }
    return shape;
}

// The words of a phrase; the same pieces as ShapeOf counts.
void SplitWords(std::u16string_view phrase, CStringArray& words) {
    words.clear();
    TokenizeText(TrimWhiteSpace(phrase), words, kRecombineWordDelimiters);
}

// Hands every ordering of `words`, joined by blanks, to `put`: stepping
// through the orderings of the positions in lexicographic order gives the
// same sequence as taking each word first in turn and ordering the rest
// recursively.
template <class Put>
void EachPermutation(const CStringArray& words, Put put) {
    const std::size_t m = words.size();
    std::size_t length = m - 1; // the blanks between the words
    for (const CString& w : words) length += w.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t(0));
    CString phrase;
    phrase.reserve(length);
    do {
        phrase.clear();
        for (std::size_t j = 0; j < m; ++j) {
            if (j) phrase.push_back(u' ');
            phrase.append(words[order[j]]);
        }
        put(phrase);
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace

GeneratedCount CountRecombinations(CPhraseView phrases, long long maxWords) {
    GeneratedCount count;
    for (const std::u16string_view phrase : phrases) {
        const WordShape shape = ShapeOf(phrase);
        if (shape.words == 0 || maxWords < 0 || shape.words > std::uint64_t(maxWords)) continue;
        // Every ordering holds all the words and a blank between each two.
        count.Add(SaturatingFactorial(shape.words), shape.units + shape.words - 1);
    }
    return count;
}

std::size_t AppendWordPermutations(const CStringArray& wordsIn, CStringArray& dest) {
    if (wordsIn.empty()) return dest.size();
    // The words must not move while `dest` grows.
    const CStringArray copy = &wordsIn == &dest ? wordsIn : CStringArray();
    const CStringArray& words = &wordsIn == &dest ? copy : wordsIn;
    const std::size_t m = words.size();

    if (const std::uint64_t count = SaturatingFactorial(m); count <= dest.max_size())
        ReserveFor(dest, std::size_t(count));
    EachPermutation(words, [&dest](std::u16string_view phrase) { dest.emplace_back(phrase); });
    return dest.size();
}

std::size_t AppendWordPermutations(const CStringArray& words, CPhraseStore& dest) {
    if (words.empty()) return dest.size();
    if (const std::uint64_t count = SaturatingFactorial(words.size()); count <= dest.Records().max_size() / 2)
        dest.ReserveRows(std::size_t(count));
    EachPermutation(words, [&dest](std::u16string_view phrase) { dest.Append(phrase); });
    return dest.size();
}

CPhraseStore RecombineRun(const RecombineRequest& request, IProgress& progress,
                          const std::function<int()>& askLongPhrase) {
    CStringArray storage;
    const CPhraseView phrases =
        GatherSourcePhrases(request.m_nSource, request.m_pSourceList, request.m_strTyped, storage);

    CPhraseStore result;
    long long limit = request.m_nMaxWords;

    CProgressSession session(progress, kRecombineStatusText);
    const std::size_t n = phrases.size();
    // The question comes before anything is made: its answer decides how
    // much the run makes.
    if (limit > kRecombineLongPhraseWords &&
        std::any_of(phrases.begin(), phrases.end(), [](std::u16string_view phrase) {
            return ShapeOf(phrase).words > std::uint64_t(kRecombineLongPhraseWords);
        })) {
        const int answer = askLongPhrase ? askLongPhrase() : kRecombineAnswerNo;
        if (answer == kRecombineAnswerYes) limit = kRecombineLongPhraseWords;
    }
    EnsureGeneratedFits(kRecombineRefusalAction, CountRecombinations(phrases, limit), request.m_pBudget);

    CStringArray words;
    for (std::size_t i = 0; i < n; ++i) {
        SplitWords(phrases[i], words);
        if (!words.empty() && static_cast<long long>(words.size()) <= limit) AppendWordPermutations(words, result);
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    return result;
}

void StoreRecombineResult(CPhraseStore result, int sourceChoice, CKeywordListModel* target) {
    if (!target) return;
    if (sourceChoice == kSourceAllEntries) {
        target->ReplaceRows(std::move(result));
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
