#pragma once
// The lists the kill test's driver writes: generation g is recognisable from
// its first phrase, and every phrase and flag depends on g, so a list mixed
// from two generations or damaged in any row does not match any generation.
#include "PhraseView.h"
#include "StringTypes.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t kKillDriverRows = 30000;

inline CString KillDriverNumber(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    return CString(digits.begin(), digits.end());
}

inline CStringArray KillDriverPhrases(std::uint64_t generation) {
    CStringArray phrases;
    phrases.reserve(kKillDriverRows);
    phrases.push_back(u"generation " + KillDriverNumber(generation));
    for (std::size_t r = 1; r < kKillDriverRows; ++r) {
        CString phrase = u"phrase " + KillDriverNumber(r) + u" of " + KillDriverNumber(generation);
        if ((r + generation) % 7 == 0) phrase += u"\twith\r\nbreaks \u20AC";
        phrases.push_back(std::move(phrase));
    }
    return phrases;
}

inline std::vector<std::uint8_t> KillDriverFlags(std::uint64_t generation) {
    std::vector<std::uint8_t> flags(kKillDriverRows);
    for (std::size_t r = 0; r < flags.size(); ++r) flags[r] = std::uint8_t((r + generation) % 5 == 0);
    return flags;
}

// The generation named by a list's first phrase; 0 when there is none.
inline std::uint64_t KillDriverGeneration(CPhraseView phrases) {
    const CString prefix = u"generation ";
    if (phrases.empty() || phrases[0].compare(0, prefix.size(), prefix) != 0) return 0;
    std::uint64_t n = 0;
    for (std::size_t i = prefix.size(); i < phrases[0].size(); ++i) n = n * 10 + std::uint64_t(phrases[0][i] - u'0');
    return n;
}
