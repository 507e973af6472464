#pragma once
// Walking UTF-16 text by code points. A surrogate without its partner is
// taken as a code point of its own, so broken text passes through unchanged.
#include <algorithm>
#include <cstddef>
#include <string>

constexpr bool IsLeadSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsTrailSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

inline void AppendCodePoint(std::u16string& s, char32_t cp) {
    if (cp < 0x10000) {
        s.push_back(char16_t(cp));
    } else {
        cp -= 0x10000;
        s.push_back(char16_t(0xD800 + (cp >> 10)));
        s.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
}

// Replaces each code point that starts at or after `begin` and within the
// first `limit` code units by map(code point), in order. A pair that starts just before the limit is
// converted whole, since half a pair cannot change. Where a result needs
// another number of code units than its source (a mapping across the edge of
// the Basic Multilingual Plane) the text is rebuilt and its length changes.
template <class Map>
void MapCodePointsInPlace(std::u16string& s, std::size_t begin, std::size_t limit, Map&& map) {
    const std::size_t end = std::min(limit, s.size());
    std::u16string rebuilt;
    bool rebuilding = false;
    std::size_t i = begin;
    while (i < end) {
        char32_t cp = s[i];
        std::size_t units = 1;
        if (IsLeadSurrogate(cp) && i + 1 < s.size() && IsTrailSurrogate(s[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
            units = 2;
        }
        const char32_t mapped = map(cp);
        const std::size_t mappedUnits = mapped < 0x10000 ? 1 : 2;
        if (!rebuilding && mappedUnits != units) {
            rebuilt.assign(s, 0, i);
            rebuilding = true;
        }
        if (rebuilding) {
            AppendCodePoint(rebuilt, mapped);
        } else if (units == 1) {
            s[i] = char16_t(mapped);
        } else {
            s[i] = char16_t(0xD800 + ((mapped - 0x10000) >> 10));
            s[i + 1] = char16_t(0xDC00 + ((mapped - 0x10000) & 0x3FF));
        }
        i += units;
    }
    if (rebuilding) {
        rebuilt.append(s, i, std::u16string::npos);
        s = std::move(rebuilt);
    }
}
