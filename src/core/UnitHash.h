#pragma once
// A fast hash of UTF-16 text for the word and n-gram tables: four code units
// at a time (words and n-grams are short, so this is most of the cost of a
// lookup after the memory access), finished by a 64-bit mixer.
#include <cstdint>
#include <cstring>
#include <string_view>

inline std::uint64_t MixHash(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

inline std::uint64_t HashUnits(std::u16string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char16_t* p = s.data();
    std::size_t n = s.size();
    for (; n >= 4; p += 4, n -= 4) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, n * sizeof(char16_t));
    return MixHash(h ^ tail);
}
