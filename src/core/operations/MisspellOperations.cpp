/*
 * Generates misspelled variants of keyword phrases by deleting, swapping, doubling or replacing
 * with a QWERTY neighbour each letter or digit, as decided by a lookup table built once.
 * CountVariantKinds applies the same conditions as EachMisspelling, so a phrase's variants can be
 * counted before any is made. That count sizes each reservation exactly, and MisspellRun uses it
 * to check the memory budget first. The settings struct reads and writes the dialog's choices
 * under the "Settings" section.
 */
#include "MisspellOperations.h"

#include "CharClass.h"
#include "TextUtils.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <new>
#include <utility>

#if defined(_WIN32)
#include <wctype.h>
#else
#include <locale.h>
#include <wctype.h>
#endif

namespace {

// Letter-or-digit for every UTF-16 code unit, classified once. Outside ASCII
// the C library's Unicode classes decide; if the UTF-8 locale is missing the
// test falls back to ASCII letters and digits.
class CLetterOrDigitTable {
public:
    // The ASCII letters and digits are set first, so they count even when no locale is found
    // below.
    CLetterOrDigitTable() {
        for (char16_t c = u'0'; c <= u'9'; ++c) m_bits.set(c);
        for (char16_t c = u'A'; c <= u'Z'; ++c) m_bits.set(c);
        for (char16_t c = u'a'; c <= u'z'; ++c) m_bits.set(c);
#if defined(_WIN32)
        // Surrogate units are halves of a pair, so they are never marked as letters on their own.
        for (unsigned c = 0x80; c < 0x10000; ++c)
            if (!IsSurrogate(c) && iswalnum(wint_t(c))) m_bits.set(c);
#else
        // Two spellings of the UTF-8 C locale are tried; if neither exists, only the ASCII bits
        // set above are used.
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        if (!loc) loc = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(nullptr));
        if (loc) {
            for (unsigned c = 0x80; c < 0x10000; ++c)
                if (!IsSurrogate(c) && iswalnum_l(wint_t(c), loc)) m_bits.set(c);
            freelocale(loc);
        }
#endif
    }
    // The bitset has one bit per char16_t value, so no range check is needed.
    bool Test(char16_t c) const { return m_bits.test(c); }

private:
    static bool IsSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDFFF; }
    std::bitset<65536> m_bits;
};

const CLetterOrDigitTable& LetterOrDigitTable() {
    // A function-local static is built on its first use, and C++ makes that first initialization
    // thread-safe.
    static const CLetterOrDigitTable table;
    return table;
}

// The keys around each letter of a QWERTY keyboard, the letter itself first.
constexpr std::u16string_view kKeyboardRows[26] = {
    u"aszqw",   u"bvngh",   u"cxvdf",   u"dsferxc", u"ewrsd34", u"fdgrtcv", u"gfhtyvb",
    u"hgjyubn", u"iuojk89", u"jhkuinm", u"kjliom",  u"lkop",    u"mnjk",    u"nbmhj",
    u"oip90kl", u"po0l",    u"qw12a",   u"ret45df", u"sadwezx", u"try56fg", u"uyi78hj",
    u"vcbfg",   u"wqe23as", u"xzcsd",   u"ytu67gh", u"zxas",
};

// The row of an ASCII letter, or an empty view for anything else.
std::u16string_view KeyboardRow(char16_t c) {
    // Folding lets 'Q' and 'q' share the row "qw12a", whose neighbours are w, 1, 2 and a.
    const char16_t folded = FoldAZ(c);
    if (folded < u'a' || folded > u'z') return {};
    return kKeyboardRows[folded - u'a'];
}

// How many variants of each kind GenerateMisspellings appends for the phrase.
struct VariantCounts {
    std::size_t missing = 0;   // one unit shorter
    std::size_t sameLength = 0; // swapped neighbours, keyboard neighbours
    std::size_t duplicate = 0; // one unit longer
    std::size_t Total() const { return missing + sameLength + duplicate; }
};

// Example for "ab" with every kind on: missing is 2, sameLength is 1 swap plus 4 + 4 neighbours =
// 9, and duplicate is 2, for a total of 13.
VariantCounts CountVariantKinds(std::u16string_view phrase, bool missing, bool swapped, bool duplicate,
                                bool keyboard) {
    const CLetterOrDigitTable& table = LetterOrDigitTable();
    const std::size_t length = phrase.size();
    VariantCounts count;
    for (std::size_t k = 0; k < length; ++k) {
        const char16_t c = phrase[k];
        if (!table.Test(c)) continue;
        // A one-unit phrase gets no deletion, because deleting its only unit would leave an empty
        // variant.
        if (missing && length > 1) ++count.missing;
        if (swapped && k + 1 < length) ++count.sameLength;
        if (duplicate) ++count.duplicate;
        if (keyboard) {
            const std::u16string_view row = KeyboardRow(c);
            // Minus one because each row starts with the letter itself; digits and non-ASCII
            // letters have no row.
            if (!row.empty()) count.sameLength += row.size() - 1;
        }
    }
    return count;
}

std::size_t CountVariants(std::u16string_view phrase, bool missing, bool swapped, bool duplicate, bool keyboard) {
    return CountVariantKinds(phrase, missing, swapped, duplicate, keyboard).Total();
}

// Grows geometrically so that many small appends stay linear overall.
void ReserveFor(CStringArray& dest, std::size_t more) {
    // Example: size 10, capacity 10 and 3 more reserves 20, not 13.
    const std::size_t needed = dest.size() + more;
    if (needed > dest.capacity()) dest.reserve(std::max(needed, dest.capacity() * 2));
}

} // namespace

CPhraseView GatherSourcePhrases(int sourceChoice, const CKeywordListModel* sourceList,
                                        std::u16string_view typedText, CStringArray& storage) {
    // All entries returns a view of the list's own phrases, so that view stays valid only while
    // the list is unchanged.
    switch (sourceChoice) {
    case kSourceHighlighted:
        // With no list, the empty storage is returned.
        if (sourceList) sourceList->GetHighlightedEntries(storage);
        return storage;
    case kSourceAllEntries:
        return sourceList ? sourceList->Phrases() : storage;
    case kSourceTyped:
        TokenizeText(typedText, storage, kWordListDelimiters);
        return storage;
    default:
        return storage;
    }
}

void AppendResultToTarget(CPhraseStore result, CKeywordListModel* target) {
    // The result is moved into the target; with a null target it is simply dropped.
    if (target) target->AppendRows(std::move(result));
}

bool IsLetterOrDigit(char16_t c) { return LetterOrDigitTable().Test(c); }

namespace {

// Hands every variant of `phrase` to `put`, in the generator's order, built
// in one reused buffer.
template <class Put>
void EachMisspelling(const CString& phrase, bool missing, bool swapped, bool duplicate, bool keyboard, Put put) {
    const CLetterOrDigitTable& table = LetterOrDigitTable();
    const std::size_t length = phrase.size();
    CString v;
    // The longest variant, the doubled one, has length+1 units, so v never grows inside the loop.
    v.reserve(length + 1);
    for (std::size_t k = 0; k < length; ++k) {
        const char16_t c = phrase[k];
        if (!table.Test(c)) continue;
        if (missing && length > 1) {
            // Example: "cat" with k=1 gives "c" + "t" = "ct".
            v.assign(phrase, 0, k).append(phrase, k + 1);
            put(v);
        }
        if (swapped && k + 1 < length) {
            v.assign(phrase);
            std::swap(v[k], v[k + 1]);
            put(v);
        }
        if (duplicate) {
            // The prefix through k, then the rest starting again at k: "cat" with k=1 gives "ca" +
            // "at" = "caat".
            v.assign(phrase, 0, k + 1).append(phrase, k);
            put(v);
        }
        if (keyboard) {
            const std::u16string_view row = KeyboardRow(c);
            // An upper-case letter gets its neighbours in upper case, so the variant keeps the
            // letter's case.
            const bool upper = c >= u'A' && c <= u'Z';
            // v is reset once, and each pass overwrites only v[k], so every variant differs from
            // the phrase at k alone.
            v.assign(phrase);
            for (std::size_t j = 1; j < row.size(); ++j) {
                v[k] = upper ? UpperAZ(row[j]) : row[j];
                put(v);
            }
        }
    }
}

} // namespace

int GenerateMisspellings(CStringArray& dest, std::u16string_view phraseIn, bool missing, bool swapped, bool duplicate,
                         bool keyboard) {
    // Returns 0 when the phrase is empty or every kind is off, and nothing is appended.
    if (phraseIn.empty() || !(missing || swapped || duplicate || keyboard)) return 0;
    const std::size_t count = CountVariants(phraseIn, missing, swapped, duplicate, keyboard);
    if (count == 0) return 0;
    // Our own copy: the caller's phrase may live inside `dest`, which grows.
    const CString phrase(phraseIn);
    // Reserving the exact count means the appends below cause at most one reallocation.
    ReserveFor(dest, count);
    EachMisspelling(phrase, missing, swapped, duplicate, keyboard,
                    [&dest](std::u16string_view v) { dest.emplace_back(v); });
    return int(count);
}

GeneratedCount CountMisspellings(CPhraseView phrases, const MisspellFlags& flags) {
    const bool any = flags.m_bMissing || flags.m_bSwapped || flags.m_bDuplicate || flags.m_bKeyboard;
    GeneratedCount count;
    for (const std::u16string_view phrase : phrases) {
        const std::uint64_t length = phrase.size();
        // The phrase itself counts once at its own length, and variants count at their lengths:
        // "ab" with every kind gives 1×2, 2×1, 9×2 and 2×3.
        count.Add(1, length);
        // An empty phrase still counts as one entry but has no variants.
        if (!any || length == 0) continue;
        const VariantCounts v = CountVariantKinds(phrase, flags.m_bMissing, flags.m_bSwapped, flags.m_bDuplicate,
                                                  flags.m_bKeyboard);
        count.Add(v.missing, length - 1);
        count.Add(v.sameLength, length);
        count.Add(v.duplicate, length + 1);
    }
    return count;
}

namespace {

// The variants of every phrase, `total` of them, reported to `session`.
CPhraseStore MakeAllMisspellings(CPhraseView phrases, const MisspellFlags& flags, std::uint64_t total,
                                 CProgressSession& session) {
    const std::size_t n = phrases.size();
    const bool any = flags.m_bMissing || flags.m_bSwapped || flags.m_bDuplicate || flags.m_bKeyboard;
    // One exact reservation instead of repeated doubling: the result is
    // typically a hundred times the source.
    CPhraseStore result;
    // Throws bad_alloc before narrowing, so a total beyond max_size never becomes a smaller
    // size_t.
    if (total > result.Records().max_size()) throw std::bad_alloc();
    result.ReserveRows(std::size_t(total));
    CString phrase;
    for (std::size_t i = 0; i < n; ++i) {
        phrase.assign(phrases[i]);
        // Each source phrase comes first, followed by its variants.
        result.Append(phrase);
        if (any)
            EachMisspelling(phrase, flags.m_bMissing, flags.m_bSwapped, flags.m_bDuplicate, flags.m_bKeyboard,
                            [&result](std::u16string_view v) { result.Append(v); });
        // A true from Step ends the run, after the current phrase's variants are already in.
        if (session.Step(ForwardProgressPos(i, n))) break;
    }
    // A cancelled run must not leave the target list holding the room of a full one.
    if (result.Records().capacity() / 2 > result.size()) result.Records().shrink_to_fit();
    return result;
}

} // namespace

CPhraseStore MisspellPhrases(CPhraseView phrases, const MisspellFlags& flags, IProgress& progress) {
    // The window is up before the count, which takes a while on a big source.
    CProgressSession session(progress, kMisspellStatusText);
    // Unlike MisspellRun, this path checks no memory budget before it generates.
    return MakeAllMisspellings(phrases, flags, CountMisspellings(phrases, flags).m_nPhrases, session);
}

CPhraseStore MisspellRun(const MisspellRequest& request, IProgress& progress) {
    CStringArray storage;
    const CPhraseView phrases =
        GatherSourcePhrases(request.m_nSource, request.m_pSourceList, request.m_strTyped, storage);
    CProgressSession session(progress, kMisspellStatusText);
    // Counting happens after the session opens, so the progress window is already up during a long
    // count.
    const GeneratedCount count = CountMisspellings(phrases, request.m_flags);
    // A result that is too large is refused here, before anything is generated.
    EnsureGeneratedFits(kMisspellRefusalAction, count, request.m_pBudget);
    return MakeAllMisspellings(phrases, request.m_flags, count.m_nPhrases, session);
}

namespace {
constexpr const char* kSettings = "Settings";
}

void MisspellSettings::Load(IProfile& profile) {
    // The second argument is the value used when the key is absent; values that are present are
    // kept as read.
    m_nSource = profile.GetProfileInt(kSettings, "Misspell Input", kSourceAllEntries);
    m_bDuplicate = profile.GetProfileInt(kSettings, "Duplicate Chars", 1);
    m_bSwapped = profile.GetProfileInt(kSettings, "Swapped Chars", 1);
    m_bMissing = profile.GetProfileInt(kSettings, "Missing Chars", 1);
    m_bKeyboard = profile.GetProfileInt(kSettings, "Kbd Proximity", 1);
    m_nOutputList = profile.GetProfileInt(kSettings, "Output List", 1);
}

void MisspellSettings::Save(IProfile& profile) const {
    profile.WriteProfileInt(kSettings, "Misspell Input", m_nSource);
    profile.WriteProfileInt(kSettings, "Duplicate Chars", m_bDuplicate);
    profile.WriteProfileInt(kSettings, "Swapped Chars", m_bSwapped);
    profile.WriteProfileInt(kSettings, "Missing Chars", m_bMissing);
    profile.WriteProfileInt(kSettings, "Kbd Proximity", m_bKeyboard);
    profile.WriteProfileInt(kSettings, "Output List", m_nOutputList);
}

MisspellFlags MisspellSettings::Flags() const {
    // Any nonzero stored value turns its kind on.
    return MisspellFlags{m_bMissing != 0, m_bSwapped != 0, m_bDuplicate != 0, m_bKeyboard != 0};
}
