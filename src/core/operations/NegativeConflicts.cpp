#include "NegativeConflicts.h"

#include "CharClass.h"
#include "UnitHash.h"
#include "unicode/UnicodeTables.h"
#include "unicode/Utf16.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

// What the platforms document about negatives, which these rules follow:
// - Google Ads Help, "About negative keywords"
//   (support.google.com/google-ads/answer/2453972): negative broad match
//   blocks a search containing all the negative's terms in any order,
//   negative phrase match the terms in the same order, negative exact match
//   the same terms in the same order without extra words; negatives do not
//   match close variants ("flowers" does not block "red flower").
// - Microsoft Advertising Help, "Learn about using negative keywords"
//   (help.ads.microsoft.com/apex/index/3/en-us/51014): negative phrase and
//   exact match as above; Microsoft has no broad negatives and takes a bare
//   one as phrase (the export's business, not the matching's).
// Neither says whether a word written twice in a broad negative must occur
// twice in the search. Both describe matching "all the terms" of the
// negative, so a repeated word counts as often as written: "shoes shoes"
// asks for two. Either reading gives the same answer for phrase and exact.

namespace {

constexpr std::uint32_t kNoWord = std::numeric_limits<std::uint32_t>::max();

// ---- Reading an entry ----------------------------------------------------

// The text between the marks, with the negative sign and the match type.
std::u16string_view SplitMarks(std::u16string_view entry, bool& negative, KeywordMatchType& type) {
    entry = TrimWhiteSpace(entry);
    negative = !entry.empty() && entry.front() == u'-';
    if (negative) entry = TrimWhiteSpace(entry.substr(1));
    type = KeywordMatchType::Broad;
    if (entry.size() >= 2 && entry.front() == u'"' && entry.back() == u'"') {
        type = KeywordMatchType::Phrase;
        entry = entry.substr(1, entry.size() - 2);
    } else if (entry.size() >= 2 && entry.front() == u'[' && entry.back() == u']') {
        type = KeywordMatchType::Exact;
        entry = entry.substr(1, entry.size() - 2);
    }
    return entry;
}

struct WordSpan {
    std::uint32_t offset;
    std::uint32_t length;
};

// Folds `text` into `folded` and appends its words (split at white space, a
// leading "+" dropped) as spans of `folded` to `words` (both replaced).
void FoldWords(std::u16string_view text, CString& folded, std::vector<WordSpan>& words) {
    folded.assign(text);
    words.clear();
    const std::size_t n = folded.size();
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t c = folded[k];
        if (c >= 0x80) {
            MapCodePointsInPlace(folded, k, folded.size(), FoldCaseSimple);
            break;
        }
        folded[k] = FoldAZ(c);
    }
    std::size_t i = 0;
    const std::size_t end = folded.size();
    while (i < end) {
        while (i < end && IsWhiteSpace(folded[i])) ++i;
        while (i < end && folded[i] == u'+') ++i;
        const std::size_t start = i;
        while (i < end && !IsWhiteSpace(folded[i])) ++i;
        if (i > start) words.push_back({std::uint32_t(start), std::uint32_t(i - start)});
    }
}

std::u16string_view WordText(const CString& folded, WordSpan w) {
    return std::u16string_view(folded).substr(w.offset, w.length);
}

// ---- Hashing -------------------------------------------------------------


std::uint64_t HashIds(std::span<const std::uint32_t> ids) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ ids.size();
    for (std::uint32_t id : ids) h = MixHash(h ^ id);
    return h;
}

// Open addressing over indices 0..n-1 of items kept elsewhere; a slot holds
// index + 1 (0: free) and the item's hash, so that most misses never touch
// the items themselves.
class CIndexTable {
public:
    void Reserve(std::size_t items) {
        std::size_t capacity = 16;
        while (capacity < items * 2) capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_used = 0;
    }

    // The index of the item equal to the key (`same(index)`), or kNoWord.
    template <class Same>
    std::uint32_t Find(std::uint64_t hash, Same same) const {
        if (m_slots.empty()) return kNoWord;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.index == 0) return kNoWord;
            if (s.hash == hash && same(s.index - 1)) return s.index - 1;
        }
    }

    // Adds an item known to be absent.
    void Insert(std::uint64_t hash, std::uint32_t index) {
        if ((m_used + 1) * 2 > m_slots.size()) Grow();
        Place(Slot{hash, index + 1});
        ++m_used;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t index = 0;
    };

    void Place(Slot slot) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = std::size_t(slot.hash) & mask;
        while (m_slots[i].index != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.index != 0) Place(s);
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

// The distinct words of the negatives, numbered in order of appearance.
class CWordIds {
public:
    std::uint32_t Find(std::u16string_view word) const { return Find(word, HashUnits(word)); }

    std::uint32_t Add(std::u16string_view word) {
        const std::uint64_t hash = HashUnits(word);
        const std::uint32_t found = Find(word, hash);
        if (found != kNoWord) return found;
        if (m_text.size() + word.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("negative keywords past 4 G characters");
        const auto id = std::uint32_t(m_words.size());
        m_words.push_back({std::uint32_t(m_text.size()), std::uint32_t(word.size())});
        m_text.append(word);
        m_table.Insert(hash, id);
        return id;
    }

    std::size_t Size() const { return m_words.size(); }

private:
    std::uint32_t Find(std::u16string_view word, std::uint64_t hash) const {
        return m_table.Find(hash, [&](std::uint32_t id) { return Text(id) == word; });
    }
    std::u16string_view Text(std::uint32_t id) const {
        return std::u16string_view(m_text).substr(m_words[id].offset, m_words[id].length);
    }

    CString m_text;
    std::vector<WordSpan> m_words;
    CIndexTable m_table;
};

// Distinct word-id sequences, each with the negatives written so: equal
// negatives are matched once and reported together.
class CSequenceGroups {
public:
    // The group of the sequence, made when new.
    std::uint32_t Add(std::span<const std::uint32_t> ids) {
        const std::uint64_t hash = HashIds(ids);
        std::uint32_t group = Find(ids, hash);
        if (group != kNoWord) return group;
        group = std::uint32_t(m_groups.size());
        m_groups.push_back({m_ids.size(), std::uint32_t(ids.size())});
        m_ids.insert(m_ids.end(), ids.begin(), ids.end());
        m_table.Insert(hash, group);
        return group;
    }
    std::uint32_t Find(std::span<const std::uint32_t> ids) const { return Find(ids, HashIds(ids)); }

    std::size_t Size() const { return m_groups.size(); }
    std::span<const std::uint32_t> Ids(std::uint32_t group) const {
        return std::span<const std::uint32_t>(m_ids).subspan(m_groups[group].offset, m_groups[group].length);
    }

private:
    std::uint32_t Find(std::span<const std::uint32_t> ids, std::uint64_t hash) const {
        return m_table.Find(hash, [&](std::uint32_t g) {
            const std::span<const std::uint32_t> have = Ids(g);
            return std::equal(have.begin(), have.end(), ids.begin(), ids.end());
        });
    }

    struct Group {
        std::size_t offset;
        std::uint32_t length;
    };
    std::vector<std::uint32_t> m_ids;
    std::vector<Group> m_groups;
    CIndexTable m_table;
};

// Kinds of group, so that one list of matched groups serves all three.
enum EGroupKind : std::uint32_t { kExactGroup = 0, kPhraseGroup = 1, kBroadGroup = 2 };

// The negatives, indexed: exact ones by their whole sequence, phrase ones by
// their sequence (looked up at every place of a keyword, once per length a
// phrase negative has), broad ones by their sorted words, filed under the
// words that the fewest keywords hold (IndexBroad).
class CNegativeIndex {
public:
    CWordIds words;
    CSequenceGroups groups[3];
    // Negatives of each group, as (kind, group) -> negatives.
    std::vector<std::vector<std::uint32_t>> negativesOf[3];
    std::vector<std::uint32_t> phraseLengths; // ascending, distinct
    std::size_t emptyNegatives = 0;

    void AddNegative(std::uint32_t index, std::u16string_view entry, CString& folded, std::vector<WordSpan>& spans,
                     std::vector<std::uint32_t>& ids) {
        bool negative = false;
        KeywordMatchType type = KeywordMatchType::Broad;
        FoldWords(SplitMarks(entry, negative, type), folded, spans);
        if (spans.empty()) {
            ++emptyNegatives;
            return;
        }
        ids.clear();
        for (WordSpan w : spans) ids.push_back(words.Add(WordText(folded, w)));
        const EGroupKind kind = type == KeywordMatchType::Exact    ? kExactGroup
                                : type == KeywordMatchType::Phrase ? kPhraseGroup
                                                                   : kBroadGroup;
        if (kind == kBroadGroup) std::sort(ids.begin(), ids.end());
        if (kind == kPhraseGroup) {
            const auto at = std::lower_bound(phraseLengths.begin(), phraseLengths.end(), std::uint32_t(ids.size()));
            if (at == phraseLengths.end() || *at != ids.size()) phraseLengths.insert(at, std::uint32_t(ids.size()));
        }
        const std::uint32_t group = groups[kind].Add(ids);
        if (group == negativesOf[kind].size()) negativesOf[kind].emplace_back();
        negativesOf[kind][group].push_back(index);
    }

    // Files the broad groups by `keywordsWith` (per word id, the keywords
    // holding it): a one-word group under its word; a longer one under the
    // pair of its two rarest words (a word written twice can be both), and
    // also under its rarest word alone for keywords of very many words. A
    // keyword then meets only groups whose two rarest words it holds, which
    // stays few even where a small vocabulary puts every word in thousands
    // of keywords.
    void IndexBroad(const std::vector<std::uint32_t>& keywordsWith) {
        const CSequenceGroups& broad = groups[kBroadGroup];
        std::vector<std::pair<std::uint32_t, std::uint32_t>> single, rarest, paired;
        std::vector<std::uint32_t> order;
        const auto rarer = [&](std::uint32_t a, std::uint32_t b) {
            return keywordsWith[a] != keywordsWith[b] ? keywordsWith[a] < keywordsWith[b] : a < b;
        };
        for (std::uint32_t g = 0; g < broad.Size(); ++g) {
            const std::span<const std::uint32_t> ids = broad.Ids(g);
            if (ids.size() == 1) {
                single.emplace_back(ids.front(), g);
                continue;
            }
            order.assign(ids.begin(), ids.end());
            std::partial_sort(order.begin(), order.begin() + 2, order.end(), rarer);
            rarest.emplace_back(order[0], g);
            paired.emplace_back(AddPair(std::min(order[0], order[1]), std::max(order[0], order[1])), g);
        }
        m_single.Fill(words.Size(), single);
        m_rarest.Fill(words.Size(), rarest);
        m_paired.Fill(m_pairs.size(), paired);
    }
    std::span<const std::uint32_t> SingleWordGroups(std::uint32_t id) const { return m_single.Items(id); }
    std::span<const std::uint32_t> GroupsByRarestWord(std::uint32_t id) const { return m_rarest.Items(id); }
    std::span<const std::uint32_t> GroupsByPair(std::uint32_t a, std::uint32_t b) const {
        const std::uint32_t pair = m_pairTable.Find(PairHash(a, b), [&](std::uint32_t p) {
            return m_pairs[p] == std::pair(a, b);
        });
        return pair == kNoWord ? std::span<const std::uint32_t>() : m_paired.Items(pair);
    }
    bool HasPairs() const { return !m_pairs.empty(); }

private:
    // Items grouped by a key 0..n-1, in one array.
    class CBuckets {
    public:
        void Fill(std::size_t keys, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& items) {
            m_starts.assign(keys + 1, 0);
            for (const auto& [key, item] : items) ++m_starts[key + 1];
            for (std::size_t k = 0; k < keys; ++k) m_starts[k + 1] += m_starts[k];
            m_items.assign(items.size(), 0);
            std::vector<std::uint32_t> fill(m_starts.begin(), m_starts.end() - 1);
            for (const auto& [key, item] : items) m_items[fill[key]++] = item;
        }
        std::span<const std::uint32_t> Items(std::uint32_t key) const {
            if (key + 1 >= m_starts.size()) return {};
            return std::span<const std::uint32_t>(m_items).subspan(m_starts[key], m_starts[key + 1] - m_starts[key]);
        }

    private:
        std::vector<std::uint32_t> m_starts;
        std::vector<std::uint32_t> m_items;
    };

    static std::uint64_t PairHash(std::uint32_t a, std::uint32_t b) { return MixHash((std::uint64_t(a) << 32) | b); }

    std::uint32_t AddPair(std::uint32_t a, std::uint32_t b) {
        const std::uint64_t hash = PairHash(a, b);
        std::uint32_t p = m_pairTable.Find(hash, [&](std::uint32_t q) { return m_pairs[q] == std::pair(a, b); });
        if (p != kNoWord) return p;
        p = std::uint32_t(m_pairs.size());
        m_pairs.emplace_back(a, b);
        m_pairTable.Insert(hash, p);
        return p;
    }

    CBuckets m_single;
    CBuckets m_rarest;
    CBuckets m_paired;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pairs;
    CIndexTable m_pairTable;
};

// Keywords with more distinct words than this meet the broad groups by
// their rarest word alone rather than by every pair of their words.
constexpr std::size_t kPairedWordsLimit = 24;

// Whether every id of `needed` (sorted) occurs in `have` (sorted) at least
// as often.
bool ContainsAll(std::span<const std::uint32_t> have, std::span<const std::uint32_t> needed) {
    return std::includes(have.begin(), have.end(), needed.begin(), needed.end());
}

} // namespace

char32_t FoldCaseSimple(char32_t c) {
    if (c < 0x80) return FoldAZ(char16_t(c));
    // Dotted capital I and dotless small i fold to themselves (their folding
    // to i / I is Turkic only); every other letter meets its case partners
    // through upper then lower case, which also joins the lower-case variants
    // ("ſ" with "s", final "ς" with "σ").
    if (c == 0x130 || c == 0x131) return c;
    return SimpleLowerCase(SimpleUpperCase(c));
}

CMatchTerm ParseMatchTerm(std::u16string_view entry) {
    CMatchTerm term;
    CString folded;
    std::vector<WordSpan> spans;
    FoldWords(SplitMarks(entry, term.negative, term.type), folded, spans);
    for (WordSpan w : spans) term.words.emplace_back(WordText(folded, w));
    return term;
}

bool NegativeBlocksKeyword(std::u16string_view negative, std::u16string_view keyword) {
    const CMatchTerm neg = ParseMatchTerm(negative);
    const CMatchTerm key = ParseMatchTerm(keyword);
    if (key.negative || neg.words.empty()) return false;
    switch (neg.type) {
    case KeywordMatchType::Exact: return neg.words == key.words;
    case KeywordMatchType::Phrase:
        return std::search(key.words.begin(), key.words.end(), neg.words.begin(), neg.words.end()) !=
               key.words.end();
    case KeywordMatchType::Broad:
        for (const CString& w : neg.words)
            if (std::count(key.words.begin(), key.words.end(), w) < std::count(neg.words.begin(), neg.words.end(), w))
                return false;
        return true;
    }
    return false;
}

void CNegativeConflicts::Add(std::uint32_t row, std::span<const std::uint32_t> negatives) {
    m_rows.push_back(row);
    m_negatives.insert(m_negatives.end(), negatives.begin(), negatives.end());
    if (m_negatives.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("more than 4 G keyword-negative pairs");
    m_starts.push_back(std::uint32_t(m_negatives.size()));
}

bool FindNegativeConflicts(CPhraseView keywords, CPhraseView negatives, CNegativeConflicts& out,
                           IProgress& progress) {
    out.Clear();
    CProgressSession session(progress, kNegativeConflictsStatus);
    const std::size_t nk = keywords.size();
    const std::size_t nn = negatives.size();
    if (nk >= kNoWord || nn >= kNoWord) throw std::length_error("too many entries");
    const std::size_t work = nn + 2 * nk;
    std::size_t done = 0;
    const auto step = [&] { return session.Step(ForwardProgressPos(done++, work)); };

    CString folded;
    std::vector<WordSpan> spans;
    std::vector<std::uint32_t> ids;
    CNegativeIndex index;
    for (std::size_t n = 0; n < nn; ++n) {
        index.AddNegative(std::uint32_t(n), negatives[n], folded, spans, ids);
        if (step()) return false;
    }

    // First pass: each keyword's words as word ids of the negatives (kNoWord
    // for a word no negative has), and per word how many keywords hold it.
    // A keyword that is a negative itself, or has no words, gets none.
    std::vector<std::uint32_t> keywordIds;
    std::vector<std::size_t> keywordStarts;
    keywordStarts.reserve(nk + 1);
    keywordStarts.push_back(0);
    std::vector<std::uint32_t> keywordsWith(index.words.Size(), 0);
    std::vector<std::uint32_t> lastKeyword(index.words.Size(), kNoWord);
    for (std::size_t k = 0; k < nk; ++k) {
        bool negative = false;
        KeywordMatchType type = KeywordMatchType::Broad;
        const std::u16string_view text = SplitMarks(keywords[k], negative, type);
        if (!negative) {
            FoldWords(text, folded, spans);
            for (WordSpan w : spans) {
                const std::uint32_t id = index.words.Find(WordText(folded, w));
                keywordIds.push_back(id);
                if (id != kNoWord && lastKeyword[id] != k) {
                    lastKeyword[id] = std::uint32_t(k);
                    ++keywordsWith[id];
                }
            }
        }
        keywordStarts.push_back(keywordIds.size());
        if (step()) return false;
    }
    index.IndexBroad(keywordsWith);
    std::vector<std::uint32_t>().swap(lastKeyword);

    // Second pass: the groups each keyword meets, then their negatives.
    const CSequenceGroups& exact = index.groups[kExactGroup];
    const CSequenceGroups& phrase = index.groups[kPhraseGroup];
    const CSequenceGroups& broad = index.groups[kBroadGroup];
    std::vector<std::uint32_t> sorted;
    std::vector<std::uint32_t> distinct;
    std::vector<std::pair<EGroupKind, std::uint32_t>> met;
    std::vector<std::uint32_t> blocking;
    for (std::size_t k = 0; k < nk; ++k) {
        const std::span<const std::uint32_t> words(keywordIds.data() + keywordStarts[k],
                                                   keywordStarts[k + 1] - keywordStarts[k]);
        met.clear();
        if (exact.Size() != 0 && std::find(words.begin(), words.end(), kNoWord) == words.end()) {
            if (const std::uint32_t g = exact.Find(words); g != kNoWord) met.emplace_back(kExactGroup, g);
        }
        // Phrase: every run of known words, at every place, for every length
        // a phrase negative has.
        std::size_t runEnd = 0; // end of the run of known words at `start`
        for (std::size_t start = 0; start < words.size() && phrase.Size() != 0; ++start) {
            if (words[start] == kNoWord) continue;
            if (runEnd <= start) {
                runEnd = start;
                while (runEnd < words.size() && words[runEnd] != kNoWord) ++runEnd;
            }
            for (std::uint32_t len : index.phraseLengths) {
                if (len > runEnd - start) break;
                if (const std::uint32_t g = phrase.Find(words.subspan(start, len)); g != kNoWord)
                    met.emplace_back(kPhraseGroup, g);
            }
        }
        if (broad.Size() != 0) {
            sorted.assign(words.begin(), words.end());
            std::sort(sorted.begin(), sorted.end());
            sorted.erase(std::lower_bound(sorted.begin(), sorted.end(), kNoWord), sorted.end());
            distinct.assign(sorted.begin(), sorted.end());
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            const auto tryGroups = [&](std::span<const std::uint32_t> candidates) {
                for (std::uint32_t g : candidates)
                    if (ContainsAll(sorted, broad.Ids(g))) met.emplace_back(kBroadGroup, g);
            };
            const bool byPairs = distinct.size() <= kPairedWordsLimit;
            for (std::size_t i = 0; i < distinct.size(); ++i) {
                const std::uint32_t a = distinct[i];
                tryGroups(index.SingleWordGroups(a));
                if (!byPairs) {
                    tryGroups(index.GroupsByRarestWord(a));
                    continue;
                }
                if (!index.HasPairs()) continue;
                // A word the keyword holds twice pairs with itself.
                if (std::upper_bound(sorted.begin(), sorted.end(), a) - std::lower_bound(sorted.begin(), sorted.end(), a) > 1)
                    tryGroups(index.GroupsByPair(a, a));
                for (std::size_t j = i + 1; j < distinct.size(); ++j) tryGroups(index.GroupsByPair(a, distinct[j]));
            }
        }
        if (!met.empty()) {
            blocking.clear();
            for (const auto& [kind, g] : met) {
                const std::vector<std::uint32_t>& negs = index.negativesOf[kind][g];
                blocking.insert(blocking.end(), negs.begin(), negs.end());
            }
            std::sort(blocking.begin(), blocking.end());
            blocking.erase(std::unique(blocking.begin(), blocking.end()), blocking.end());
            out.Add(std::uint32_t(k), blocking);
        }
        if (step()) {
            out.Clear();
            return false;
        }
    }
    out.SetEmptyNegatives(index.emptyNegatives);
    return true;
}

CPhraseStore NegativeConflictLines(CPhraseView keywords, CPhraseView negatives, const CNegativeConflicts& conflicts) {
    CPhraseStore lines;
    lines.ReserveRows(conflicts.PairCount());
    CString line;
    for (std::size_t i = 0; i < conflicts.Size(); ++i) {
        const std::u16string_view keyword = keywords[conflicts.Row(i)];
        for (std::uint32_t n : conflicts.Negatives(i)) {
            line.assign(keyword);
            line += u'\t';
            line += negatives[n];
            lines.Append(line);
        }
    }
    return lines;
}

CString NegativeConflictsMessage(const CNegativeConflicts& conflicts, std::size_t keywords) {
    const auto count = [](std::size_t n, std::u16string_view one, std::u16string_view many) {
        return FromUtf8(std::to_string(n)) + u" " + CString(n == 1 ? one : many);
    };
    CString text;
    if (conflicts.Empty()) {
        text = u"No entry is blocked by the negatives.";
    } else {
        text = FromUtf8(std::to_string(conflicts.Size())) + u" of " + count(keywords, u"entry", u"entries") +
               (conflicts.Size() == 1 ? u" is" : u" are") + u" blocked by negatives (" +
               count(conflicts.PairCount(), u"pair", u"pairs") + u").";
    }
    if (conflicts.EmptyNegatives() != 0)
        text += u" " + count(conflicts.EmptyNegatives(), u"negative has no words and blocks",
                             u"negatives have no words and block") +
                u" nothing.";
    return text;
}
