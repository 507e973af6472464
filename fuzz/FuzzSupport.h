#pragma once
// What every fuzz target shares: reading parameters from the leading bytes of
// an input, texts that reach every UTF-16 code unit, and a check that stops
// the run with a message when an invariant breaks (libFuzzer then keeps the
// input; the replay runner fails the test).
#include "Progress.h"
#include "ScriptedProgress.h"
#include "StringTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond, what)                                                                   \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", __FILE__, __LINE__, what, \
                         #cond);                                                                 \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_pos >= m_size; }
    // The next byte; 0 once the input is used up, so short inputs still run.
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool Bool() { return (Byte() & 1) != 0; }
    // A number in [lo, hi] from one byte (hi - lo below 256 spreads evenly).
    int Range(int lo, int hi) { return lo + int(Byte() % unsigned(hi - lo + 1)); }
    // A signed number from two bytes, so that negative and large counts occur.
    int Int16() {
        const unsigned lo = Byte();
        return int(std::int16_t(std::uint16_t(lo | (unsigned(Byte()) << 8))));
    }

    // Any 32-bit number from four bytes.
    int Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(Byte()) << (8 * i);
        return int(std::int32_t(v));
    }

    // A text whose length is the next byte. Bytes below F8 stand for the code
    // unit of that value (so seeds stay readable), F8 and above take the next
    // two bytes as any code unit, surrogates included.
    CString Text() { return Units(Byte()); }
    // Everything left as one text.
    CString RestText() { return Units(m_size - m_pos); }
    std::string_view RestBytes() {
        const std::string_view rest(reinterpret_cast<const char*>(m_data) + m_pos, m_size - m_pos);
        m_pos = m_size;
        return rest;
    }

    static CString Decode(std::string_view bytes) {
        CString out;
        out.reserve(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0xF8) {
                out.push_back(char16_t(b));
                continue;
            }
            if (i + 2 >= bytes.size()) break; // a cut-off escape ends the text
            const auto lo = static_cast<unsigned char>(bytes[i + 1]);
            const auto hi = static_cast<unsigned char>(bytes[i + 2]);
            out.push_back(char16_t(lo | (hi << 8)));
            i += 2;
        }
        return out;
    }

private:
    CString Units(std::size_t bytes) {
        const std::size_t n = bytes < m_size - m_pos ? bytes : m_size - m_pos;
        const CString text = Decode(std::string_view(reinterpret_cast<const char*>(m_data) + m_pos, n));
        m_pos += n;
        return text;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Entries of a list: the text split at line feeds, empty pieces kept (the
// operations must cope with them even where import never makes them).
inline CStringArray SplitLines(std::u16string_view text) {
    CStringArray out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n') {
            if (i > start || i < text.size()) out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Every progress session a pass opened was closed again.
inline void CheckProgressPairs(const CScriptedProgress& p, const char* what) {
    FUZZ_CHECK(p.m_creates == p.m_destroys, what);
    FUZZ_CHECK(!p.m_open, what);
    for (int pos : p.m_positions) FUZZ_CHECK(pos >= 0 && pos <= 100, what);
}
