/*
 * Counts what a generating run would make and refuses a run whose result would not fit in memory.
 * GeneratedCount accumulates phrases and bytes with saturating adds, and EnsureGeneratedFits
 * checks the byte total against the given budget or, with nullptr, this process's own. A refused
 * run throws CGeneratorTooLarge, whose two messages are both built by RefusalText in its
 * constructor: plain spaces for what(), no-break spaces for Message().
 */
#include "GeneratorCeiling.h"

#include "CharClass.h"

#include <limits>

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

std::string WithThousands(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 1234567 has
        // 7 digits, so commas fall before positions 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// A size whose number and unit stay together on one line of a message box.
std::string Size(std::uint64_t bytes, std::string_view space) {
    std::string text = FormatByteSize(bytes);
    // Only the first space, the one between number and unit, is replaced.
    if (const std::size_t at = text.find(' '); at != std::string::npos) text.replace(at, 1, space);
    return text;
}

std::string RefusalText(std::u16string_view action, const GeneratedCount& count, std::uint64_t available,
                        std::string_view space) {
    std::string text = ToUtf8(action) + " would make " + FormatPhraseCount(count.m_nPhrases) + " phrases";
    // An overflowed count leaves the size out, since the phrase count already reads "more than"; a
    // byte total saturated at the maximum reads "more than" too.
    if (!count.Overflowed())
        text += count.m_nBytes == kMax ? " (more than " + Size(kMax, space) + ")"
                                       : " (about " + Size(count.m_nBytes, space) + ")";
    return text + ", more than the memory available (" + Size(available, space) + ").";
}

constexpr std::string_view kNoBreakSpace = "\xC2\xA0"; // U+00A0 in UTF-8

} // namespace

void GeneratedCount::Add(std::uint64_t count, std::uint64_t units) {
    m_nPhrases = SaturatingAdd(m_nPhrases, count);
    m_nBytes = SaturatingAdd(m_nBytes, StoredPhrasesBytes(count, units));
}

bool GeneratedCount::Overflowed() const { return m_nPhrases == kMax; }

std::uint64_t SaturatingFactorial(std::uint64_t n) {
    std::uint64_t result = 1;
    // The loop stops once the product saturates: 20! still fits, while 21! reads as UINT64_MAX.
    for (std::uint64_t i = 2; i <= n && result != kMax; ++i) result = SaturatingMul(result, i);
    return result;
}

std::string FormatPhraseCount(std::uint64_t phrases) {
    return phrases == kMax ? "more than " + WithThousands(kMax) : WithThousands(phrases);
}

CGeneratorTooLarge::CGeneratorTooLarge(std::u16string_view action, const GeneratedCount& count,
                                       std::uint64_t availableBytes)
    : m_count(count), m_nAvailable(availableBytes),
      m_text(std::make_shared<const std::string>(RefusalText(action, count, availableBytes, " "))),
      m_boxText(std::make_shared<const std::string>(RefusalText(action, count, availableBytes, kNoBreakSpace))) {}

const char* CGeneratorTooLarge::what() const noexcept { return m_text->c_str(); }

CString CGeneratorTooLarge::Message() const { return FromUtf8(*m_boxText); }

void EnsureGeneratedFits(std::u16string_view action, const GeneratedCount& count, const CMemoryBudget* budget) {
    const CMemoryBudget available = budget ? *budget : CMemoryBudget::ForThisProcess();
    // An overflowed phrase count is refused whatever the budget says.
    if (count.Overflowed() || !available.Fits(count.m_nBytes))
        throw CGeneratorTooLarge(action, count, available.AvailableBytes());
}
