/*
 * Turns lists into phrases: each combination of one entry from each part, joined by a separator,
 * optionally for every distinct order of the parts, and optionally skipping combinations in which
 * a word repeats. CountCombinations computes the phrase and unit totals with overflow checks, and
 * FormatCombineCount renders them as text. CombineParts first numbers the words of all parts with
 * one shared table. It then runs a COdometer for each distinct order, and every run shares one
 * progress session and one visited counter. The odometer keeps a prefix buffer of all parts but
 * the last, so each phrase costs one append to the store. CombineListsSettings loads the dialog
 * choices from the profile and saves them back.
 */
#include "CombineListsOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <unordered_map>

namespace {

// Stands for an unknown or overflowed count, in both phrases and bytes.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
// A long run of the last part reports progress (and sees Cancel) this often.
constexpr std::size_t kCheckEvery = 4096;

// The words of every entry of one part as small numbers, for the
// repeat-word filter: entry e owns ids[start[e] .. start[e + 1]).
struct PartWords {
    // Word ids of all entries, laid end to end. For entries "a b" and "c": ids [0,1,2], start
    // [0,2,3].
    std::vector<std::uint32_t> ids;
    // Holds one more value than there are entries; the last value is ids.size(), so End works for
    // the last entry.
    std::vector<std::size_t> start;
    // The entry repeats a word by itself.
    std::vector<std::uint8_t> repeats;

    std::size_t Begin(std::size_t e) const { return start[e]; }
    std::size_t End(std::size_t e) const { return start[e + 1]; }
};

// One table serves every part of a run, so a word gets the same id in every part. Ids are handed
// out in order of first sight.
class CWordNumbers {
public:
    PartWords Number(const CombinePart& part) {
        PartWords pw;
        pw.start.reserve(part.size() + 1);
        pw.repeats.reserve(part.size());
        std::vector<std::u16string_view> words;
        CString folded;
        for (std::u16string_view entry : part) {
            pw.start.push_back(pw.ids.size());
            words.clear();
            SplitPhraseWords(entry, words);
            bool repeats = false;
            const std::size_t first = pw.ids.size();
            for (std::u16string_view w : words) {
                folded.assign(w);
                FoldAZInPlace(folded);
                // A new word takes the next id, which equals the map size; a word seen before
                // keeps its id.
                const auto [it, added] = m_ids.try_emplace(folded, std::uint32_t(m_ids.size()));
                const std::uint32_t id = it->second;
                // Only the ids of this entry are searched; "go go" finds the first id and marks
                // the entry.
                repeats = repeats || std::find(pw.ids.begin() + std::ptrdiff_t(first), pw.ids.end(), id) != pw.ids.end();
                pw.ids.push_back(id);
            }
            pw.repeats.push_back(repeats ? 1 : 0);
        }
        // The closing value lets End(e) work for the last entry.
        pw.start.push_back(pw.ids.size());
        return pw;
    }

private:
    std::unordered_map<CString, std::uint32_t> m_ids;
};

// Linear search; true when any word of entry e is already among the prefix ids in `used`.
bool SharesWord(const std::vector<std::uint32_t>& used, const PartWords& pw, std::size_t e) {
    for (std::size_t k = pw.Begin(e); k < pw.End(e); ++k)
        if (std::find(used.begin(), used.end(), pw.ids[k]) != used.end()) return true;
    return false;
}

// One run over every combination of the parts in one order, appending to
// `dest`; shares the progress count with the other orders.
class COdometer {
public:
    // Index level+1 of the per-level vectors holds the state after `level` is entered; index 0 is
    // the empty prefix.
    COdometer(std::vector<const CombinePart*> parts, std::vector<const PartWords*> words, std::u16string_view sep,
              CPhraseStore& dest, CProgressSession& session, std::uint64_t& visited, std::uint64_t total)
        : m_parts(std::move(parts)), m_words(std::move(words)), m_sep(sep), m_dest(dest), m_session(session),
          m_visited(visited), m_total(total), m_digits(m_parts.size(), 0), m_prefixLen(m_parts.size() + 1, 0),
          m_idsLen(m_parts.size() + 1, 0), m_bad(m_parts.size() + 1, 0) {}

    // False when cancelled.
    bool Run() {
        const std::size_t k = m_parts.size();
        // No parts, or any empty part, means no combinations; the run returns true without
        // reporting progress.
        if (k == 0) return true;
        for (const CombinePart* p : m_parts)
            if (p->empty()) return true;
        // Builds the first prefix from entry 0 of every part but the last.
        for (std::size_t level = 0; level + 1 < k; ++level) Enter(level);
        for (;;) {
            if (!RunLastPart()) return false;
            // Advance the odometer below the last part.
            std::ptrdiff_t level = std::ptrdiff_t(k) - 2;
            // Carries like an odometer. For the two non-last parts of sizes 2 and 3, the digits go
            // (0,2), then level 1 reaches 3 and resets, and level 0 becomes 1, giving (1,0).
            while (level >= 0 && ++m_digits[std::size_t(level)] == m_parts[std::size_t(level)]->size())
                m_digits[std::size_t(level--)] = 0;
            // Every digit has carried out, so every combination has been produced.
            if (level < 0) return true;
            // Re-enters only from the changed level down; the prefix above it is reused.
            for (std::size_t l = std::size_t(level); l + 1 < k; ++l) Enter(l);
        }
    }

private:
    // Puts the current entry of `level` into the prefix.
    void Enter(std::size_t level) {
        const std::u16string_view entry = (*m_parts[level])[m_digits[level]];
        // Levels are entered in increasing order, so truncating drops this level's old entry and
        // every deeper one.
        m_prefix.resize(m_prefixLen[level]);
        m_prefix.append(entry);
        m_prefix.append(m_sep);
        m_prefixLen[level + 1] = m_prefix.size();
        if (!m_words.empty()) {
            const PartWords& pw = *m_words[level];
            const std::size_t e = m_digits[level];
            m_used.resize(m_idsLen[level]);
            // The flag is sticky from the levels above; it is also set when this entry repeats a
            // word of its own or shares one with the prefix.
            m_bad[level + 1] = m_bad[level] || pw.repeats[e] || SharesWord(m_used, pw, e);
            m_used.insert(m_used.end(), pw.ids.begin() + std::ptrdiff_t(pw.Begin(e)),
                          pw.ids.begin() + std::ptrdiff_t(pw.End(e)));
            m_idsLen[level + 1] = m_used.size();
        }
    }

    bool Report() {
        // Percent of combinations visited, capped at 99; for example, 500 of 2000 gives 25. A zero
        // total reports 0.
        const int pos = m_total ? int(double(m_visited) / double(m_total) * 100.0) : 0;
        // Step returns true on a cancel, so Report returns false then.
        return !m_session.Step(std::min(pos, 99));
    }

    bool RunLastPart() {
        const std::size_t last = m_parts.size() - 1;
        const CombinePart& part = *m_parts[last];
        const std::size_t n = part.size();
        if (!m_words.empty() && m_bad[last]) {
            // A prefix that already repeats a word makes every phrase of this run fail the filter,
            // so the whole run is counted without building anything.
            m_visited += n; // every combination of this run repeats a word
            return Report();
        }
        const PartWords* pw = m_words.empty() ? nullptr : m_words[last];
        // Each phrase is the prefix with one entry after it, written into the
        // store straight from the prefix buffer.
        const std::size_t base = m_prefixLen[last];
        std::size_t sinceCheck = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (!pw || (!pw->repeats[j] && !SharesWord(m_used, *pw, j))) {
                // Cutting back to `base` keeps the prefix and drops the previous last entry.
                m_prefix.resize(base);
                m_prefix.append(part[j]);
                m_dest.Append(m_prefix);
            }
            // Reports every 4096 entries, but never after the final entry, which the report after
            // the loop covers.
            if (++sinceCheck == kCheckEvery && j + 1 < n) {
                m_visited += sinceCheck;
                sinceCheck = 0;
                if (!Report()) return false;
            }
        }
        m_visited += sinceCheck;
        return Report();
    }

    std::vector<const CombinePart*> m_parts;
    std::vector<const PartWords*> m_words; // empty: no repeat-word filter
    std::u16string_view m_sep;
    CPhraseStore& m_dest;
    CProgressSession& m_session;
    std::uint64_t& m_visited;
    std::uint64_t m_total;

    // Current entry index for each part.
    std::vector<std::size_t> m_digits;
    CString m_prefix; // entries of all but the last part, each with its separator
    // Prefix length before each level is entered.
    std::vector<std::size_t> m_prefixLen;
    std::vector<std::uint32_t> m_used; // word ids of the prefix entries
    // Length of m_used before each level is entered.
    std::vector<std::size_t> m_idsLen;
    std::vector<std::uint8_t> m_bad; // the prefix up to a level repeats a word
};

} // namespace

// Empty phrases are dropped, so they never make phrases.
CombinePart MakeCombinePart(CPhraseView phrases) {
    CombinePart part;
    part.reserve(phrases.size());
    for (const std::u16string_view p : phrases)
        if (!p.empty()) part.emplace_back(p);
    return part;
}

CombinePart MakeCombinePart(const CKeywordListModel& list, bool highlightedOnly) {
    if (!highlightedOnly) return MakeCombinePart(list.Phrases());
    CombinePart part;
    const std::vector<std::uint8_t>& flags = list.HighlightFlags();
    // Reading only up to the shorter of the flags and the phrases keeps every index in range.
    const std::size_t n = std::min(flags.size(), list.PhraseCount());
    part.reserve(std::size_t(list.GetSelectedCount()));
    for (std::size_t r = 0; r < n; ++r)
        if (flags[r] && !list.Phrase(r).empty()) part.emplace_back(list.Phrase(r));
    return part;
}

// The first order is always the identity. With allOrders and two or more parts, next_permutation
// walks the remaining orders lexicographically, and one order is kept per distinct label sequence.
std::vector<std::vector<std::size_t>> DistinctPartOrders(const std::vector<CombinePart>& parts, bool allOrders) {
    const std::size_t k = parts.size();
    std::vector<std::size_t> order(k);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::vector<std::vector<std::size_t>> orders{order};
    if (!allOrders || k < 2) return orders;

    // Equal parts get the same label, so orders that only swap them look alike.
    std::vector<std::size_t> label(k);
    // Each part takes the label of the first earlier part that compares equal. For parts A, B, A
    // the labels are [0,1,0], and only 3 of the 6 orders survive.
    for (std::size_t i = 0; i < k; ++i) {
        label[i] = i;
        for (std::size_t j = 0; j < i; ++j)
            if (parts[j] == parts[i]) {
                label[i] = label[j];
                break;
            }
    }
    const auto labelsOf = [&](const std::vector<std::size_t>& o) {
        std::vector<std::size_t> seq(k);
        for (std::size_t i = 0; i < k; ++i) seq[i] = label[o[i]];
        return seq;
    };
    std::set<std::vector<std::size_t>> seen{labelsOf(order)};
    while (std::next_permutation(order.begin(), order.end()))
        if (seen.insert(labelsOf(order)).second) orders.push_back(order);
    return orders;
}

std::uint64_t CombineCount::EstimatedBytes() const {
    // An overflowed count gives kMax bytes.
    if (!m_nPhrases) return kMax;
    if (*m_nPhrases == 0) return 0;
    // Average units per phrase, rounded up; 10 units over 4 phrases gives 3.
    const std::uint64_t average = m_nUnits / *m_nPhrases + (m_nUnits % *m_nPhrases ? 1 : 0);
    return StoredPhrasesBytes(*m_nPhrases, average);
}

CombineCount CountCombinations(const std::vector<CombinePart>& parts, const CombineOptions& options) {
    CombineCount c;
    // With the repeat-word filter, the count is only an upper bound.
    c.m_bUpperBound = options.m_bSkipRepeatedWords;
    c.m_nOrders = DistinctPartOrders(parts, options.m_bAllOrders).size();
    // No parts gives 0; otherwise the product starts at 1 and becomes nullopt once it overflows.
    std::optional<std::uint64_t> perOrder = parts.empty() ? 0 : 1;
    for (const CombinePart& p : parts) {
        c.m_partSizes.push_back(p.size());
        if (perOrder) perOrder = CheckedMul(*perOrder, p.size());
    }
    // A part without entries makes nothing, however large the others are.
    if (std::find(c.m_partSizes.begin(), c.m_partSizes.end(), 0) != c.m_partSizes.end()) perOrder = 0;
    c.m_nPhrases = perOrder ? CheckedMul(*perOrder, c.m_nOrders) : std::nullopt;
    if (!c.m_nPhrases) {
        c.m_nUnits = kMax;
        return c;
    }
    // Returning here also guards against `parts.size() - 1` underflowing and against dividing by a
    // zero part size below.
    if (*c.m_nPhrases == 0) return c;

    // Each entry of part i stands in (product of the other sizes) phrases.
    std::uint64_t units = SaturatingMul(SaturatingMul(parts.size() - 1, options.m_strSeparator.size()), *perOrder);
    for (const CombinePart& p : parts) {
        std::uint64_t length = 0;
        for (std::u16string_view e : p) length += e.size();
        // Each entry of a part appears perOrder / size times; with sizes 2 and 3, each entry of
        // the first part appears in 3 phrases.
        units = SaturatingAdd(units, SaturatingMul(length, *perOrder / p.size()));
    }
    c.m_nUnits = SaturatingMul(units, c.m_nOrders);
    return c;
}

GeneratedCount ToGeneratedCount(const CombineCount& count) {
    GeneratedCount generated;
    // An overflowed count is shown as kMax phrases.
    generated.m_nPhrases = count.m_nPhrases.value_or(kMax);
    generated.m_nBytes = count.EstimatedBytes();
    return generated;
}

void ReplaceAllEntries(CKeywordListModel& list, CPhraseStore entries) {
    // The old rows go with their highlight, as one recorded edit.
    list.ReplaceRows(std::move(entries));
}

CString FormatThousands(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    CString out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each group of three digits counted from the right, so 1234567
        // becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(u',');
        out.push_back(char16_t(digits[i]));
    }
    return out;
}

CString FormatCombineCount(const CombineCount& count) {
    CString product;
    for (std::size_t i = 0; i < count.m_partSizes.size(); ++i) {
        if (i) product += u" \u00D7 ";
        product += FormatThousands(count.m_partSizes[i]);
    }
    // For example, "(2 × 3) × 2 orders = 12 phrases"; with the filter on, "at most" goes before a
    // nonzero total.
    CString text = count.m_nOrders > 1 ? u"(" + product + u") \u00D7 " + FormatThousands(count.m_nOrders) + u" orders"
                                        : product;
    text += u" = ";
    if (!count.m_nPhrases) return text + u"more than " + FormatThousands(kMax) + u" phrases";
    if (count.m_bUpperBound && *count.m_nPhrases > 0) text += u"at most ";
    text += FormatThousands(*count.m_nPhrases);
    text += *count.m_nPhrases == 1 ? u" phrase" : u" phrases";
    return text;
}

bool CombineParts(const std::vector<CombinePart>& parts, const CombineOptions& options, CPhraseStore& dest,
                  IProgress& progress) {
    // The session opens before counting, so progress shows while the words are being numbered.
    CProgressSession session(progress, kCombineListsStatusText);
    const CombineCount count = CountCombinations(parts, options);
    const std::uint64_t total = count.m_nPhrases.value_or(kMax);
    // Reserves only when the count is exact and not overflowed, and when it is at most half the
    // size_t range.
    if (!options.m_bSkipRepeatedWords && count.m_nPhrases && total <= std::numeric_limits<std::size_t>::max() / 2)
        dest.ReserveRows(std::size_t(total));

    std::vector<PartWords> words;
    if (options.m_bSkipRepeatedWords) {
        // One numbering table for all parts, so equal words share an id across parts.
        CWordNumbers numbers;
        for (const CombinePart& p : parts) words.push_back(numbers.Number(p));
    }

    std::uint64_t visited = 0;
    for (const std::vector<std::size_t>& order : DistinctPartOrders(parts, options.m_bAllOrders)) {
        std::vector<const CombinePart*> ordered;
        std::vector<const PartWords*> orderedWords;
        for (std::size_t i : order) {
            ordered.push_back(&parts[i]);
            if (!words.empty()) orderedWords.push_back(&words[i]);
        }
        COdometer run(std::move(ordered), std::move(orderedWords), options.m_strSeparator, dest, session, visited,
                      total);
        // On a cancel, the phrases already appended stay in `dest`.
        if (!run.Run()) return false;
    }
    return true;
}

namespace {

constexpr const char* kCombineSection = "Combine Lists";

// A stored value out of range falls back to the default rather than being clamped.
int ReadInRange(IProfile& profile, const std::string& name, int def, int low, int high) {
    const int value = profile.GetProfileInt(kCombineSection, name, def);
    return value >= low && value <= high ? value : def;
}

// Part names are 1-based, as in "Part 1" and "Part 1 Highlighted".
std::string PartName(int i, const char* what) { return "Part " + std::to_string(i + 1) + what; }

} // namespace

void CombineListsSettings::Load(IProfile& profile) {
    const CombineListsSettings defaults;
    for (int i = 0; i < kMaxParts; ++i) {
        // The first two parts always name a list.
        m_nParts[i] = ReadInRange(profile, PartName(i, ""), defaults.m_nParts[i], i < 2 ? 0 : kNotUsed, 5);
        m_bHighlightedOnly[i] = ReadInRange(profile, PartName(i, " Highlighted"), 0, 0, 1);
    }
    m_nSeparator = ReadInRange(profile, "Separator", kBlank, kBlank, kTyped);
    m_strSeparatorText = profile.GetProfileString(kCombineSection, "Separator Text", {});
    // A separator is a few characters; a stored novel is not one.
    if (m_strSeparatorText.size() > 256) m_strSeparatorText.clear();
    m_bAllOrders = ReadInRange(profile, "All Orders", 0, 0, 1);
    m_bSkipRepeatedWords = ReadInRange(profile, "Skip Repeated Words", 0, 0, 1);
    m_nOutputList = ReadInRange(profile, "Output List", defaults.m_nOutputList, 0, 5);
    m_bClearOutput = ReadInRange(profile, "Clear Output List", 0, 0, 1);
    // Any non-negative value is accepted.
    m_nAskAbove = ReadInRange(profile, "Ask Above", kDefaultAskAbove, 0, std::numeric_limits<int>::max());
}

// Writes the same keys that Load reads.
void CombineListsSettings::Save(IProfile& profile) const {
    for (int i = 0; i < kMaxParts; ++i) {
        profile.WriteProfileInt(kCombineSection, PartName(i, ""), m_nParts[i]);
        profile.WriteProfileInt(kCombineSection, PartName(i, " Highlighted"), m_bHighlightedOnly[i]);
    }
    profile.WriteProfileInt(kCombineSection, "Separator", m_nSeparator);
    profile.WriteProfileString(kCombineSection, "Separator Text", m_strSeparatorText);
    profile.WriteProfileInt(kCombineSection, "All Orders", m_bAllOrders);
    profile.WriteProfileInt(kCombineSection, "Skip Repeated Words", m_bSkipRepeatedWords);
    profile.WriteProfileInt(kCombineSection, "Output List", m_nOutputList);
    profile.WriteProfileInt(kCombineSection, "Clear Output List", m_bClearOutput);
    profile.WriteProfileInt(kCombineSection, "Ask Above", m_nAskAbove);
}

CString CombineListsSettings::SeparatorText() const {
    switch (m_nSeparator) {
    case kNone: return {};
    case kHyphen: return u"-";
    case kTyped: return m_strSeparatorText;
    // kBlank and any other unknown value both give a blank.
    default: return u" ";
    }
}
