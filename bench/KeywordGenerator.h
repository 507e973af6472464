#pragma once
// Realistic keyword lists for benchmarks: 1-6 words of shopping vocabulary,
// about 22 characters per phrase, with exact duplicates and case variants.
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>

CStringArray GenerateKeywordList(std::size_t count, std::uint32_t seed = 42);
// A list whose phrases all have `words` words.
CStringArray GenerateKeywordListWithWords(std::size_t count, int words, std::uint32_t seed = 42);
// The same list as text, one phrase per line with CR LF.
CString JoinLines(const CStringArray& list);
