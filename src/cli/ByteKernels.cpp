#include "ByteKernels.h"

#include "ByteScan.h"
#include "TextUtils.h"

#include "operations/AddWordsOperations.h"
#include "operations/CleanOperations.h"
#include "operations/DeleteOperations.h"
#include "operations/MatchTypeOperations.h"
#include "operations/NegativeKeywords.h"

#include "CaseConversion.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace bytekernels {

namespace {

using bytescan::ByteTable;
using bytescan::npos;
using Shape = CByteKernel::Shape;
using Cost = CByteKernel::Cost;

constexpr unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// A kernel from a function object holding the run's tables.
template <class F> class CFunctionKernel final : public CByteKernel {
public:
    CFunctionKernel(Shape shape, Cost cost, F f) : CByteKernel(shape, cost), m_f(std::move(f)) {}
    bool Apply(std::string_view lines, CByteBuffer& out, CByteBuffer& scratch) const override {
        return m_f(lines, out, scratch);
    }

private:
    F m_f;
};

template <class F> std::unique_ptr<CByteKernel> Make(Shape shape, F f, Cost cost = Cost::Heavy) {
    return std::make_unique<CFunctionKernel<F>>(shape, cost, std::move(f));
}

// For arguments under which no ASCII entry changes.
std::unique_ptr<CByteKernel> NoChange(Shape shape) {
    return Make(
        shape, [](std::string_view, CByteBuffer&, CByteBuffer&) { return false; }, Cost::Light);
}

// The text as bytes, when every unit of it is ASCII and none a LF (which
// would split an entry in two in the lines form).
std::optional<std::string> LineBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t c : text) {
        if (c >= 0x80 || c == u'\n')
            return std::nullopt;
        bytes.push_back(char(c));
    }
    return bytes;
}

// The ASCII units of `set` as a table over bytes; the LF never, as lines
// hold none.
ByteTable AsciiTable(std::u16string_view set) {
    ByteTable table{};
    for (char16_t c : set)
        if (c < 0x80)
            table[c] = true;
    table['\n'] = false;
    return table;
}

bool Empty(const ByteTable& table) {
    return std::none_of(table.begin(), table.end(), [](bool b) { return b; });
}

// The terms of a TERMS argument as the core splits them, those that can
// occur in ASCII text as bytes; the others never match an ASCII entry.
std::vector<std::string> AsciiTerms(std::u16string_view text) {
    CStringArray terms;
    TokenizeText(text, terms, kEntryDelimiters);
    std::vector<std::string> ascii;
    for (const CString& t : terms)
        if (std::optional<std::string> bytes = LineBytes(t))
            ascii.push_back(std::move(*bytes));
    return ascii;
}

std::string_view Head(std::string_view s, std::size_t n) {
    return s.substr(0, std::min(s.size(), n));
}

std::string_view TrimTable(std::string_view s, const ByteTable& set) {
    std::size_t b = 0, e = s.size();
    while (e > 0 && set[Byte(s[e - 1])])
        --e;
    while (b < e && set[Byte(s[b])])
        ++b;
    return s.substr(b, e - b);
}

// Rewrites every line: `f(line, dst)` writes the new line (without its LF)
// to dst, which has room for the line and `extra` bytes, and returns its
// length.
template <class F> void MapLines(std::string_view lines, std::size_t extra, CByteBuffer& out, F f) {
    out.Reserve(lines.size() + (extra > 0 ? extra * bytescan::CountLineFeeds(lines) : 0));
    bytescan::ForEachLine(lines, [&](std::string_view line) {
        char* dst = out.Reserve(line.size() + extra + 1);
        const std::size_t w = f(line, dst);
        dst[w] = '\n';
        out.Commit(w + 1);
    });
}

// Copies the lines for which `drop(line)` does not hold, runs of kept lines
// at a time; false when no line is dropped.
template <class Drop> bool FilterLines(std::string_view lines, CByteBuffer& out, Drop drop) {
    std::size_t keptFrom = 0;
    bool dropped = false;
    bytescan::ForEachLine(lines, [&](std::string_view line) {
        if (!drop(line))
            return;
        const std::size_t start = std::size_t(line.data() - lines.data());
        out.Append(lines.substr(keptFrom, start - keptFrom));
        keptFrom = start + line.size() + 1;
        dropped = true;
    });
    if (!dropped)
        return false;
    out.Append(lines.substr(keptFrom));
    return true;
}

// Looks only at the lines that hold a hit, as grep does: `next(from)` gives
// the next hit at or after `from` (never on a LF) or npos, and
// `rewrite(line, out)` appends what becomes of a line with a hit, its LF
// included, or nothing to drop it. The lines between are copied in one
// piece. False when there is no hit.
template <class Next, class Rewrite>
bool RewriteHitLines(std::string_view lines, CByteBuffer& out, Next next, Rewrite rewrite) {
    std::size_t hit = next(0);
    if (hit == npos)
        return false;
    std::size_t copied = 0;
    while (hit != npos) {
        std::size_t start = hit;
        while (start > copied && lines[start - 1] != '\n')
            --start;
        const std::size_t end = lines.find('\n', hit);
        out.Append(lines.substr(copied, start - copied));
        rewrite(lines.substr(start, end - start), out);
        copied = end + 1;
        hit = copied < lines.size() ? next(copied) : npos;
    }
    out.Append(lines.substr(copied));
    return true;
}

// The next position at or after `from` where any of the terms occurs. Each
// term's next hit is kept, so that each term's search only moves forward.
class CAnyTermFinder {
public:
    CAnyTermFinder(std::string_view text, const std::vector<std::string>& terms)
        : m_text(text), m_terms(terms), m_next(terms.size(), 0), m_searched(terms.size(), false) {}

    std::size_t operator()(std::size_t from) {
        std::size_t best = npos;
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            if (!m_searched[t] || (m_next[t] != npos && m_next[t] < from)) {
                const std::size_t at = bytescan::Find(m_text.substr(from), m_terms[t]);
                m_next[t] = at == npos ? npos : from + at;
                m_searched[t] = true;
            }
            best = std::min(best, m_next[t]);
        }
        return best;
    }

private:
    std::string_view m_text;
    const std::vector<std::string>& m_terms;
    std::vector<std::size_t> m_next;
    std::vector<bool> m_searched;
};

// Whether the first occurrence of `term` in `line` lies where `mode` says
// (the core's rule for deleting by terms).
bool TermMatchesLine(std::string_view line, std::string_view term, int mode) {
    const std::size_t L = line.size(), l = term.size();
    if (l > L)
        return false;
    switch (mode) {
    case kTermAtStart:
        return line.starts_with(term);
    case kTermAtEnd:
        return line.ends_with(term) && bytescan::Find(line, term) == L - l;
    case kTermInMiddle: {
        const std::size_t d = bytescan::Find(line, term);
        return d != npos && d > 0 && d < L - l;
    }
    default:
        return bytescan::Find(line, term) != npos;
    }
}

// Many terms: each position of a line is looked at once, the terms grouped
// by their first byte; a term counts by its first occurrence only.
class CByteTermMatcher {
public:
    CByteTermMatcher(std::vector<std::string> terms, int mode) : m_terms(std::move(terms)), m_mode(mode) {
        for (std::size_t t = 0; t < m_terms.size(); ++t) {
            m_first[Byte(m_terms[t][0])] = true;
            m_byFirst[Byte(m_terms[t][0])].push_back(std::uint32_t(t));
        }
    }

    // `seen` has a slot per term, all different from `stamp` on the first call.
    bool Matches(std::string_view line, std::vector<std::uint64_t>& seen, std::uint64_t stamp) const {
        const std::size_t L = line.size();
        const std::size_t last = m_mode == kTermAtStart ? std::min<std::size_t>(L, 1) : L;
        for (std::size_t p = 0; p < last; ++p) {
            const unsigned char c = Byte(line[p]);
            if (!m_first[c])
                continue;
            for (std::uint32_t t : m_byFirst[c]) {
                const std::string& term = m_terms[t];
                const std::size_t l = term.size();
                if (l > L - p || line.compare(p, l, term) != 0)
                    continue;
                if (m_mode == kTermAnywhere || m_mode == kTermAtStart)
                    return true;
                if (seen[t] == stamp)
                    continue; // a later occurrence no longer counts
                seen[t] = stamp;
                if (m_mode == kTermAtEnd ? p == L - l : (p > 0 && p < L - l))
                    return true;
            }
        }
        return false;
    }

    std::size_t Count() const { return m_terms.size(); }

private:
    std::vector<std::string> m_terms;
    int m_mode;
    ByteTable m_first{};
    std::vector<std::uint32_t> m_byFirst[256];
};

// Up to this many terms are searched for one by one over the whole block;
// more go through the matcher line by line.
constexpr std::size_t kSearchedTerms = 8;

// The core's head rule for collapsing: of each pair of neighbours within the
// first 256 characters for which `repeat` holds, the second goes.
template <class Repeat> std::size_t CollapseHeadInto(std::string_view line, char* dst, Repeat repeat) {
    const std::size_t head = std::min(line.size(), kCollapseHeadLength);
    std::size_t w = 0;
    for (std::size_t r = 0; r < head; ++r) {
        const char c = line[r];
        dst[w] = c;
        w += (r == 0 || !repeat(line[r - 1], c)) ? 1 : 0;
    }
    std::copy(line.begin() + std::ptrdiff_t(head), line.end(), dst + w);
    return w + (line.size() - head);
}

// Lines wrapped in open and close after the plus signs went and the wrap
// set was trimmed, at most kWrapMaxLength characters between the pair.
std::unique_ptr<CByteKernel> Wrap(char open, char close) {
    ByteTable plus{};
    plus['+'] = true;
    const ByteTable trim = AsciiTable(kWrapTrimSet);
    return Make(Shape::Transform, [=](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, 2, out, [&](std::string_view line, char* dst) {
            const std::size_t w = bytescan::CopyWithout(line.data(), line.size(), dst + 1, plus);
            std::string_view core = TrimTable(std::string_view(dst + 1, w), trim);
            // A negative keyword keeps its minus in front of the marks.
            const bool negative = !core.empty() && core.front() == '-';
            if (negative) core = TrimTable(core.substr(1), trim);
            core = Head(core, kWrapMaxLength);
            const std::size_t lead = negative ? 2 : 1;
            // The core lies at dst + lead or later, so it moves towards the front only.
            std::memmove(dst + lead, core.data(), core.size());
            if (negative) dst[0] = '-';
            dst[lead - 1] = open;
            dst[lead + core.size()] = close;
            return lead + core.size() + 1;
        });
        return true;
    });
}

std::unique_ptr<CByteKernel> AddWords(std::u16string_view before, std::u16string_view after) {
    // The added texts are cut to their first kAddedTextMax characters first.
    std::optional<std::string> headBytes = LineBytes(before.substr(0, std::min(before.size(), kAddedTextMax)));
    std::optional<std::string> tailBytes = LineBytes(after.substr(0, std::min(after.size(), kAddedTextMax)));
    if (!headBytes || !tailBytes)
        return nullptr;
    const ByteTable trim = AsciiTable(kBroadTrimSet);
    return Make(Shape::Transform, [trim, b = std::move(*headBytes),
                                   a = std::move(*tailBytes)](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, b.size() + a.size(), out, [&](std::string_view line, char* dst) {
            const std::string_view part = Head(TrimTable(line, trim), kTrimmedEntryMax);
            std::memcpy(dst, b.data(), b.size());
            std::memcpy(dst + b.size(), part.data(), part.size());
            std::memcpy(dst + b.size() + part.size(), a.data(), a.size());
            return b.size() + part.size() + a.size();
        });
        return true;
    });
}

std::unique_ptr<CByteKernel> CaseKernel(void (*change)(const char*, std::size_t, char*)) {
    return Make(Shape::Transform, [change](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        change(lines.data(), lines.size(), out.Reserve(lines.size()));
        out.Commit(lines.size());
        return true;
    }, Cost::Light);
}

// Removes every occurrence of `term` from `text` into `out`, left to right
// without overlap; false when there is none.
bool RemoveOccurrences(std::string_view text, std::string_view term, CByteBuffer& out) {
    std::size_t hit = bytescan::Find(text, term);
    if (hit == npos)
        return false;
    std::size_t from = 0;
    while (hit != npos) {
        out.Append(text.substr(from, hit - from));
        from = hit + term.size();
        const std::size_t next = bytescan::Find(text.substr(from), term);
        hit = next == npos ? npos : from + next;
    }
    out.Append(text.substr(from));
    return true;
}

int CountWordsAscii(std::string_view line) {
    // White space as the core trims it: blank and tab to carriage return.
    const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t b = 0, e = line.size();
    while (e > b && white(line[e - 1]))
        --e;
    while (b < e && white(line[b]))
        ++b;
    const std::size_t n = std::min<std::size_t>(e - b, 256);
    const char* t = line.data() + b;
    int count = n > 0 ? 1 : 0;
    for (std::size_t i = 1; i + 1 < n; ++i)
        count += (t[i] == ' ' && t[i + 1] != ' ') ? 1 : 0;
    return count;
}

} // namespace

std::unique_ptr<CByteKernel> DeleteTerms(Args args) {
    const int mode = args[0].number;
    std::vector<std::string> terms = AsciiTerms(args[1].text);
    if (terms.empty() || mode < kTermAtStart || mode > kTermAnywhere)
        return NoChange(Shape::Filter);
    if (terms.size() > kSearchedTerms) {
        auto matcher = std::make_shared<const CByteTermMatcher>(std::move(terms), mode);
        return Make(Shape::Filter, [matcher](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
            std::vector<std::uint64_t> seen(matcher->Count(), 0);
            std::uint64_t stamp = 0;
            return FilterLines(lines, out,
                               [&](std::string_view line) { return matcher->Matches(line, seen, ++stamp); });
        });
    }
    return Make(
        Shape::Filter, [terms = std::move(terms), mode](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
            CAnyTermFinder next(lines, terms);
            return RewriteHitLines(lines, out, next, [&](std::string_view line, CByteBuffer& o) {
                if (mode != kTermAnywhere && std::none_of(terms.begin(), terms.end(), [&](const std::string& t) {
                        return TermMatchesLine(line, t, mode);
                    })) {
                    o.Append(line);
                    o.Append("\n");
                }
            });
        }, Cost::Light);
}

std::unique_ptr<CByteKernel> DeleteWords(Args args) {
    const int cmp = args[0].number, n = args[1].number;
    if (cmp < kWordsLessThan || cmp > kWordsMoreThan)
        return NoChange(Shape::Filter);
    return Make(Shape::Filter, [cmp, n](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        return FilterLines(lines, out, [cmp, n](std::string_view line) {
            const int w = CountWordsAscii(line);
            return cmp == kWordsLessThan ? w < n : cmp == kWordsExactly ? w == n : w > n;
        });
    });
}

std::unique_ptr<CByteKernel> RemoveChars(Args args) {
    const ByteTable drop = AsciiTable(args[0].text);
    if (args[0].text.size() >= kMaxRemoveCharacterSet || Empty(drop))
        return NoChange(Shape::Transform);
    return Make(Shape::Transform, [drop](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        out.Commit(bytescan::CopyWithout(lines.data(), lines.size(), out.Reserve(lines.size()), drop));
        return true;
    }, Cost::Light);
}

std::unique_ptr<CByteKernel> RemoveTerms(Args args) {
    std::vector<std::string> terms = AsciiTerms(args[0].text);
    if (terms.empty())
        return NoChange(Shape::Transform);
    return Make(Shape::Transform,
                [terms = std::move(terms)](std::string_view lines, CByteBuffer& out, CByteBuffer& scratch) {
                    // Term after term over the whole block: no term holds a LF, so no
                    // occurrence spans two lines, and each term sees the text that the
                    // terms before it left, as in the core.
                    std::string_view text = lines;
                    CByteBuffer* target = &out;
                    CByteBuffer* other = &scratch;
                    bool changed = false;
                    for (const std::string& term : terms) {
                        target->Clear();
                        if (!RemoveOccurrences(text, term, *target))
                            continue;
                        text = target->View();
                        std::swap(target, other);
                        changed = true;
                    }
                    // The last result is in `other`.
                    if (changed && other != &out)
                        out.Swap(scratch);
                    return changed;
                }, Cost::Light);
}

std::unique_ptr<CByteKernel> CollapseSpaces(Args) {
    return Make(Shape::Transform, [](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        const auto next = [lines](std::size_t from) {
            const std::size_t at = bytescan::Find(lines.substr(from), "  ");
            return at == npos ? npos : from + at;
        };
        return RewriteHitLines(lines, out, next, [](std::string_view line, CByteBuffer& o) {
            char* dst = o.Reserve(line.size() + 1);
            const std::size_t w = CollapseHeadInto(line, dst, [](char a, char b) { return a == ' ' && b == ' '; });
            dst[w] = '\n';
            o.Commit(w + 1);
        });
    }, Cost::Light);
}

std::unique_ptr<CByteKernel> CollapseChars(Args) {
    return Make(Shape::Transform, [](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, 0, out, [](std::string_view line, char* dst) {
            return CollapseHeadInto(line, dst, [](char a, char b) { return a == b; });
        });
        return true;
    });
}

std::unique_ptr<CByteKernel> TrimChars(Args args) {
    const ByteTable set = AsciiTable(args[0].text);
    if (Empty(set))
        return NoChange(Shape::Transform);
    return Make(Shape::Transform, [set](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, 0, out, [&](std::string_view line, char* dst) {
            const std::string_view kept = TrimTable(line, set);
            std::memcpy(dst, kept.data(), kept.size());
            return kept.size();
        });
        return true;
    });
}

std::unique_ptr<CByteKernel> PhraseMatch(Args) {
    return Wrap(char(kPhraseMatchOpen), char(kPhraseMatchClose));
}
std::unique_ptr<CByteKernel> ExactMatch(Args) {
    return Wrap(char(kExactMatchOpen), char(kExactMatchClose));
}

std::unique_ptr<CByteKernel> BroadMatch(Args) {
    // The broad set trimmed from both ends, then the plus signs removed.
    const ByteTable trim = AsciiTable(kBroadTrimSet);
    ByteTable plus{};
    plus['+'] = true;
    return Make(Shape::Transform, [trim, plus](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, 0, out, [&](std::string_view line, char* dst) {
            const std::string_view kept = TrimTable(line, trim);
            return bytescan::CopyWithout(kept.data(), kept.size(), dst, plus);
        });
        return true;
    });
}

std::unique_ptr<CByteKernel> AddStart(Args args) {
    return AddWords(args[0].text, {});
}

std::unique_ptr<CByteKernel> AddEnd(Args args) {
    // Nothing to add: the core leaves the entries as they are, untrimmed.
    if (args[0].text.empty())
        return NoChange(Shape::Transform);
    return AddWords({}, args[0].text);
}

std::unique_ptr<CByteKernel> Replace(Args args) {
    const std::optional<std::string> find = LineBytes(args[0].text);
    // An empty text is never found, and one that is not ASCII (or holds a
    // LF) is never found in ASCII lines.
    if (!find || find->empty())
        return NoChange(Shape::Transform);
    const std::optional<std::string> replace = LineBytes(args[1].text);
    if (!replace)
        return nullptr;
    return Make(Shape::Transform, [f = *find, r = *replace](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        // No occurrence spans two lines, so the occurrences of the whole
        // block, left to right without overlap, are those of each line.
        std::size_t hit = bytescan::Find(lines, f);
        if (hit == npos)
            return false;
        std::size_t from = 0;
        while (hit != npos) {
            out.Append(lines.substr(from, hit - from));
            out.Append(r);
            from = hit + f.size();
            const std::size_t next = bytescan::Find(lines.substr(from), f);
            hit = next == npos ? npos : from + next;
        }
        out.Append(lines.substr(from));
        return true;
    }, Cost::Light);
}

std::unique_ptr<CByteKernel> Lowercase(Args) {
    return CaseKernel(bytescan::LowerAscii);
}
std::unique_ptr<CByteKernel> Uppercase(Args) {
    return CaseKernel(bytescan::UpperAscii);
}

std::unique_ptr<CByteKernel> FirstUpper(Args) {
    return Make(Shape::Transform, [](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, 0, out, [](std::string_view line, char* dst) {
            const std::size_t head = std::min(line.size(), kFirstUpperLimit);
            bool wordStart = true;
            for (std::size_t k = 0; k < head; ++k) {
                const unsigned char c = Byte(line[k]);
                const bool upper = unsigned(c - 'A') < 26u, lower = unsigned(c - 'a') < 26u;
                dst[k] = char(wordStart ? (lower ? c - 32 : c) : (upper ? c + 32 : c));
                // A match-type mark at a word's start lets the word start after it.
                wordStart = c == ' ' || (wordStart && (c == '"' || c == '[' || c == '+' || c == '-'));
            }
            std::memcpy(dst + head, line.data() + head, line.size() - head);
            return line.size();
        });
        return true;
    });
}

std::unique_ptr<CByteKernel> Negative(Args) {
    return Make(Shape::Transform, [](std::string_view lines, CByteBuffer& out, CByteBuffer&) {
        MapLines(lines, 1, out, [](std::string_view line, char* dst) {
            // An empty entry has no negative form; a negative one is kept.
            if (line.empty() || line.front() == char(kNegativeMark)) {
                std::memcpy(dst, line.data(), line.size());
                return line.size();
            }
            dst[0] = char(kNegativeMark);
            std::memcpy(dst + 1, line.data(), line.size());
            return line.size() + 1;
        });
        return true;
    });
}

} // namespace bytekernels
