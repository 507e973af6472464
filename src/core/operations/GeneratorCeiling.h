#pragma once
// What a generating run (misspellings, recombined words) would make, counted
// before anything is made, and the refusal of a run whose result would not
// fit in the memory the process may still use: a run that would take the
// whole machine is stopped at once with its count, instead of failing (or
// being killed) after minutes of allocating.
#include "MemoryBudget.h"
#include "StringTypes.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

// Phrases and the memory they take in a list's phrase store. Both saturate: a phrase count
// of UINT64_MAX stands for "more than 64 bits can count", never a wrapped
// small number.
struct GeneratedCount {
    std::uint64_t m_nPhrases = 0;
    std::uint64_t m_nBytes = 0;

    // Adds `count` phrases of `units` code units each.
    void Add(std::uint64_t count, std::uint64_t units);
    bool Overflowed() const;
    bool operator==(const GeneratedCount&) const = default;
};

// n!, or UINT64_MAX when it does not fit in 64 bits.
std::uint64_t SaturatingFactorial(std::uint64_t n);

// "1,234,567"; UINT64_MAX reads "more than 18,446,744,073,709,551,615".
std::string FormatPhraseCount(std::uint64_t phrases);

// Thrown before a generating run makes anything. It is a bad_alloc, so that
// every caller that copes with exhausted memory copes with it too; its text
// states what the run would have made.
class CGeneratorTooLarge : public std::bad_alloc {
public:
    CGeneratorTooLarge(std::u16string_view action, const GeneratedCount& count, std::uint64_t availableBytes);
    // The message in UTF-8, e.g. "Recombining these phrases would make
    // 2,432,902,008,176,640,000 phrases (about 101 EB), more than the memory
    // available (3.1 GB)."
    const char* what() const noexcept override;
    // The same for a message box, where a size's number and unit are kept
    // together by a no-break space.
    CString Message() const;
    const GeneratedCount& Count() const { return m_count; }
    std::uint64_t AvailableBytes() const { return m_nAvailable; }

private:
    GeneratedCount m_count;
    std::uint64_t m_nAvailable;
    // Shared: copying an exception must not throw.
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<const std::string> m_boxText;
};

// Throws CGeneratorTooLarge when `count` does not fit in `budget`; nullptr
// stands for what this process may still use.
void EnsureGeneratedFits(std::u16string_view action, const GeneratedCount& count, const CMemoryBudget* budget);
