#include "NgramOperations.h"

#include "CharClass.h"
#include "UnitHash.h"
#include "TextUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <set>

namespace {


// Open addressing over texts kept in one arena: no allocation per n-gram,
// and an n-gram seen again in the same entry is recognised by the entry
// number stored with it. Counts, entry numbers and places in the arena are
// 32 bits, which keeps a slot at 24 bytes (the table is most of the memory
// touched): a list of four billion entries, or distinct n-grams of more than
// four billion characters, would not fit in memory anyway.
class CNgramTable {
public:
    explicit CNgramTable(std::size_t expected) {
        std::size_t capacity = 1024;
        while (capacity < expected * 2) capacity *= 2;
        m_slots.resize(capacity);
    }

    // One n-gram of a batch: its text in the batch's text, and its entry.
    struct Pending {
        std::size_t offset;
        std::uint32_t length;
        std::uint32_t entry;
        std::uint64_t hash = 0;
    };

    // Counts a batch of n-grams. The slots of the whole batch are fetched
    // from memory together before any is used: with hundreds of thousands of
    // distinct n-grams nearly every lookup misses the cache, and waiting for
    // one miss at a time would cost most of the run.
    void CountBatch(std::u16string_view text, std::vector<Pending>& batch) {
        while ((m_used + batch.size()) * 2 > m_slots.size()) Grow();
        const std::size_t mask = m_slots.size() - 1;
        for (Pending& p : batch) {
            p.hash = HashUnits(text.substr(p.offset, p.length));
            __builtin_prefetch(&m_slots[std::size_t(p.hash) & mask]);
        }
        // The text of an occupied home slot is the next miss; start it too.
        for (const Pending& p : batch) {
            const Slot& home = m_slots[std::size_t(p.hash) & mask];
            if (home.count) __builtin_prefetch(m_arena.data() + home.offset);
        }
        for (const Pending& p : batch) Count(text.substr(p.offset, p.length), p.hash, p.entry);
    }

    // The counted n-grams in their order; the table is left empty.
    CNgramCounts TakeSorted() {
        // Sorting keys carry the count and the first twelve code units, so that
        // most comparisons never reach the text in the arena: those reads
        // miss the cache and were most of the time of a large sort.
        struct Key {
            std::uint32_t count;
            std::array<std::uint64_t, 3> prefix;
            const Slot* slot;
        };
        std::vector<Key> keys;
        keys.reserve(m_used);
        for (const Slot& s : m_slots) {
            if (!s.count) continue;
            const std::u16string_view text = Text(s);
            Key key{s.count, {}, &s};
            for (std::size_t k = 0; k < 12; ++k)
                key.prefix[k / 4] = (key.prefix[k / 4] << 16) | (k < text.size() ? text[k] : 0);
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
            if (a.count != b.count) return a.count > b.count;
            if (a.prefix != b.prefix) return a.prefix < b.prefix;
            return Text(*a.slot) < Text(*b.slot);
        });
        std::vector<CNgramCounts::Row> rows;
        rows.reserve(keys.size());
        for (const Key& k : keys) rows.push_back({k.slot->offset, k.slot->length, k.count});
        std::vector<Slot>().swap(m_slots);
        m_used = 0;
        return CNgramCounts(std::move(m_arena), std::move(rows));
    }

private:
    void Count(std::u16string_view key, std::uint64_t hash, std::uint32_t entry) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.count == 0) {
                if (m_arena.size() + key.size() > std::numeric_limits<std::uint32_t>::max())
                    throw std::length_error("n-gram texts past 4 G characters");
                s.hash = hash;
                s.offset = std::uint32_t(m_arena.size());
                s.length = std::uint32_t(key.size());
                s.count = 1;
                s.lastEntry = entry;
                m_arena.append(key);
                ++m_used;
                return;
            }
            if (s.hash == hash && s.length == key.size() && Text(s) == key) {
                if (s.lastEntry != entry) {
                    s.lastEntry = entry;
                    ++s.count;
                }
                return;
            }
        }
    }

    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t count = 0; // 0: free
        std::uint32_t lastEntry = 0;
    };

    std::u16string_view Text(const Slot& s) const { return std::u16string_view(m_arena).substr(s.offset, s.length); }

    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& s : old) {
            if (!s.count) continue;
            std::size_t i = std::size_t(s.hash) & mask;
            while (m_slots[i].count) i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    CString m_arena;
    std::size_t m_used = 0;
};

// Start of each word in a normalized text, and one past the end as if a
// blank followed: word i spans [starts[i], starts[i + 1] - 1).
void WordStarts(std::u16string_view normalized, std::vector<std::size_t>& starts) {
    starts.clear();
    if (normalized.empty()) return;
    starts.push_back(0);
    for (std::size_t i = 0; i < normalized.size(); ++i)
        if (normalized[i] == u' ') starts.push_back(i + 1);
    starts.push_back(normalized.size() + 1);
}

// Calls f(view) for every run of n consecutive words of a normalized text.
template <class F>
void ForEachNgram(std::u16string_view normalized, const std::vector<std::size_t>& starts, std::size_t n, F f) {
    const std::size_t words = starts.empty() ? 0 : starts.size() - 1;
    for (std::size_t i = 0; i + n <= words; ++i)
        f(normalized.substr(starts[i], starts[i + n] - 1 - starts[i]));
}

} // namespace

void NormalizeNgramText(std::u16string_view phrase, CString& out) {
    out.clear();
    const std::u16string_view text = TrimWhiteSpace(phrase);
    out.reserve(text.size());
    bool blank = false;
    for (char16_t c : text) {
        if (c == u' ') {
            blank = true;
            continue;
        }
        if (blank) out.push_back(u' ');
        blank = false;
        out.push_back(FoldAZ(c));
    }
}

std::vector<NgramRow> CNgramCounts::ToRows() const {
    std::vector<NgramRow> rows;
    rows.reserve(Size());
    for (std::size_t i = 0; i < Size(); ++i) rows.push_back({CString(Text(i)), Count(i)});
    return rows;
}

bool CountNgrams(CPhraseView phrases, int n, CNgramCounts& out, IProgress& progress) {
    out = CNgramCounts();
    CProgressSession session(progress, kNgramStatusText);
    if (n < 1) return true;
    // Distinct n-grams of a large list are a fraction of its entries; start
    // near that to skip the early doublings.
    if (phrases.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many entries");
    CNgramTable table(phrases.size() / 4);
    CString normalized;
    CString batchText;
    std::vector<std::size_t> starts;
    std::vector<CNgramTable::Pending> batch;
    const std::size_t count = phrases.size();
    constexpr std::size_t kBatchEntries = 32;
    for (std::size_t first = 0; first < count; first += kBatchEntries) {
        const std::size_t end = std::min(count, first + kBatchEntries);
        batchText.clear();
        batch.clear();
        for (std::size_t e = first; e < end; ++e) {
            NormalizeNgramText(phrases[e], normalized);
            WordStarts(normalized, starts);
            const std::size_t base = batchText.size();
            batchText += normalized;
            ForEachNgram(normalized, starts, std::size_t(n), [&](std::u16string_view g) {
                batch.push_back({base + std::size_t(g.data() - normalized.data()), std::uint32_t(g.size()),
                                 std::uint32_t(e + 1)});
            });
        }
        table.CountBatch(batchText, batch);
        // Progress and Cancel still come after every entry.
        for (std::size_t e = first; e < end; ++e)
            if (session.Step(ForwardProgressPos(e, count))) return false;
    }
    out = table.TakeSorted();
    return true;
}

std::vector<std::uint32_t> NgramTextOrder(const CNgramCounts& counts) {
    // As in the counting's sort: keys with the first twelve code units, so
    // that most comparisons never read the texts (each read a cache miss).
    struct Key {
        std::array<std::uint64_t, 3> prefix;
        std::uint32_t row;
    };
    std::vector<Key> keys(counts.Size());
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
        const std::u16string_view text = counts.Text(i);
        keys[i].row = i;
        keys[i].prefix = {};
        for (std::size_t k = 0; k < 12; ++k)
            keys[i].prefix[k / 4] = (keys[i].prefix[k / 4] << 16) | (k < text.size() ? text[k] : 0);
    }
    std::sort(keys.begin(), keys.end(), [&counts](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return counts.Text(a.row) < counts.Text(b.row);
    });
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const Key& k : keys) order.push_back(k.row);
    return order;
}

double NgramSharePercent(std::uint64_t count, std::size_t entries) {
    return entries == 0 ? 0.0 : double(count) * 100.0 / double(entries);
}

CString NgramTableCsv(const CNgramCounts& counts, const std::vector<std::uint32_t>& rows, std::size_t entries) {
    CString csv = u"n-gram,count,share\r\n";
    char share[32];
    for (std::uint32_t row : rows) {
        if (row >= counts.Size()) continue;
        const std::u16string_view text = counts.Text(row);
        CString cell;
        if (!text.empty() && std::u16string_view(u"=+-@\t\r").find(text.front()) != std::u16string_view::npos)
            cell.push_back(u'\'');
        cell.append(text);
        if (cell.find_first_of(u",\"\r\n") != CString::npos) {
            CString quoted = u"\"";
            for (char16_t c : cell) {
                if (c == u'"') quoted.push_back(u'"');
                quoted.push_back(c);
            }
            cell = quoted + u"\"";
        }
        csv += cell;
        csv += u',';
        csv += FromUtf8(std::to_string(counts.Count(row)));
        // to_chars: the decimal point never follows the user's locale.
        const auto end = std::to_chars(share, share + sizeof share, NgramSharePercent(counts.Count(row), entries),
                                       std::chars_format::fixed, 2).ptr;
        csv += u',';
        csv += FromUtf8(std::string_view(share, std::size_t(end - share)));
        csv += u"%\r\n";
    }
    return csv;
}

int HighlightEntriesWithNgrams(CKeywordListModel& model, const CStringArray& ngrams, IProgress* progress) {
    CStringArray wanted;
    wanted.reserve(ngrams.size());
    std::set<std::size_t> lengths; // in words
    for (const CString& g : ngrams) {
        CString normalized;
        NormalizeNgramText(g, normalized);
        if (normalized.empty()) continue;
        lengths.insert(std::size_t(std::count(normalized.begin(), normalized.end(), u' ')) + 1);
        wanted.push_back(std::move(normalized));
    }
    const std::unordered_set<std::u16string_view> set(wanted.begin(), wanted.end());

    const std::size_t withText = std::min(std::size_t(model.GetItemCount()), model.PhraseCount());
    CString normalized;
    std::vector<std::size_t> starts;
    const auto contains = [&](std::size_t r) {
        bool found = false;
        if (r < withText && !set.empty()) {
            NormalizeNgramText(model.Phrase(r), normalized);
            WordStarts(normalized, starts);
            for (std::size_t n : lengths) {
                ForEachNgram(normalized, starts, n, [&](std::u16string_view g) { found = found || set.count(g); });
                if (found) break;
            }
        }
        return found;
    };
    if (!progress) {
        // One pass over the rows; only the rows that change are recorded.
        model.UpdateHighlight([&](std::size_t r, bool) { return contains(r); });
        return model.GetSelectedCount();
    }
    // Looked at first, changed after: a cancel halfway must not leave half
    // the rows highlighted.
    std::vector<bool> found(withText);
    {
        CProgressSession session(*progress, kNgramHighlightStatusText);
        for (std::size_t r = 0; r < withText; ++r) {
            found[r] = contains(r);
            if (session.Step(ForwardProgressPos(r, withText))) return -1;
        }
    }
    model.UpdateHighlight([&](std::size_t r, bool) { return r < withText && found[r]; });
    return model.GetSelectedCount();
}

CCommonWords::CCommonWords(std::u16string_view listText) {
    CStringArray lines;
    TokenizeText(listText, lines, kEntryDelimiters);
    for (const CString& line : lines) {
        CString word(TrimWhiteSpace(line));
        if (word.empty() || word.front() == u'#') continue;
        FoldAZInPlace(word);
        m_words.insert(std::move(word));
    }
}

bool CCommonWords::Hides(std::u16string_view ngram) const {
    if (ngram.empty() || m_words.empty()) return false;
    const std::size_t firstBlank = ngram.find(u' ');
    const std::size_t lastBlank = ngram.rfind(u' ');
    return Contains(ngram.substr(0, firstBlank)) ||
           (lastBlank != std::u16string_view::npos && Contains(ngram.substr(lastBlank + 1)));
}
