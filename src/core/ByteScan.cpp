/*
 * Byte-level scans and conversions over text. Each has an SSE2 path over 16-byte vectors when the
 * compiler targets SSE2, and a byte-by-byte loop that finishes the tail or does the whole job
 * otherwise; both give the same result. The functions share no state and write only into the
 * caller's buffer, which must have the room noted at each function.
 */
#include "ByteScan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytescan {

namespace {

constexpr unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

#if defined(__SSE2__)
inline __m128i Load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(char* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
inline __m128i Splat(char c) {
    return _mm_set1_epi8(c);
}
// One bit per byte lane, taken from the lane's top bit, with the first byte in bit 0.
inline unsigned Mask(__m128i v) {
    return unsigned(_mm_movemask_epi8(v));
}

// 0xFF in every byte that lies in [lo, lo + count), as unsigned bytes.
inline __m128i InRange(__m128i v, char lo, int count) {
    // Shifted so that the range starts at the lowest signed byte, where a
    // signed comparison does what an unsigned one would.
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(v, Splat(lo)), Splat(char(0x80)));
    // For lo 'A' and count 26, 'A' to 'Z' become 0 to 25 after the subtraction and -128 to -103
    // after the flip, all below -102; '@' becomes 0xFF, then 127, and fails.
    return _mm_cmplt_epi8(shifted, Splat(char(-128 + count)));
}
#endif

} // namespace

bool IsAscii(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four vectors a step, checked together so the loop does little but load.
    for (; i + 64 <= n; i += 64) {
        // Any byte of 0x80 or above sets a top bit in the OR of the 64 bytes.
        const __m128i any =
            _mm_or_si128(_mm_or_si128(Load(p + i), Load(p + i + 16)), _mm_or_si128(Load(p + i + 32), Load(p + i + 48)));
        if (Mask(any) != 0)
            return false;
    }
#endif
    unsigned char any = 0;
    for (; i < n; ++i)
        any |= Byte(p[i]);
    return any < 0x80;
}

std::size_t FindFault(std::string_view bytes, unsigned faults) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    if (n == 0) return npos;
    const bool lines = (faults & kFaultLines) != 0, high = (faults & kFaultHigh) != 0,
               zero = (faults & kFaultZero) != 0;
    // Under kFaultLines a tab, a CR or an LF right after an LF is a fault, so only single line
    // breaks pass; under kFaultHigh any byte of 0x80 and up; under kFaultZero a NUL.
    const auto fault = [=](unsigned char c, unsigned char prev) {
        return (lines && (c == '\r' || c == '\t' || (c == '\n' && prev == '\n'))) || (high && c >= 0x80) ||
               (zero && c == 0);
    };
    // A LF at the start stands for the LF just before the block.
    if (fault(Byte(p[0]), '\n')) return 0;
    std::size_t i = 1;
#if defined(__SSE2__)
    const __m128i lf = Splat('\n'), cr = Splat('\r'), tab = Splat('\t'), none = _mm_setzero_si128();
    const __m128i linesOn = lines ? Splat(char(0xFF)) : none, highOn = high ? Splat(char(0xFF)) : none,
                  zeroOn = zero ? Splat(char(0xFF)) : none;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = Load(p + i);
        // The same bytes loaded one position back give each byte its predecessor; i starts at 1,
        // so this load never reads before the data.
        const __m128i before = Load(p + i - 1);
        const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, tab)),
                                            _mm_and_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(before, lf)));
        // Under kFaultHigh the byte itself serves as the mask, since only its top bit reaches
        // Mask.
        const __m128i bad = _mm_or_si128(_mm_and_si128(breaks, linesOn),
                                         _mm_or_si128(_mm_and_si128(v, highOn),
                                                      _mm_and_si128(_mm_cmpeq_epi8(v, none), zeroOn)));
        if (const unsigned m = Mask(bad)) return i + std::size_t(__builtin_ctz(m));
    }
#endif
    for (; i < n; ++i)
        if (fault(Byte(p[i]), Byte(p[i - 1]))) return i;
    return npos;
}

std::size_t CountLineFeeds(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t count = 0, i = 0;
#if defined(__SSE2__)
    const __m128i lf = Splat('\n');
    for (; i + 16 <= n; i += 16)
        count += std::size_t(__builtin_popcount(Mask(_mm_cmpeq_epi8(Load(p + i), lf))));
#endif
    for (; i < n; ++i)
        count += p[i] == '\n';
    return count;
}

// Any run of tabs, LFs and CRs becomes one LF, leading ones are dropped and a final LF is added
// when missing: "a\r\nb" gives "a\nb\n" and returns 4. out needs room for bytes.size() + 1,
// because a byte is written at the position even when it does not count; empty input writes
// nothing and returns 0.
std::size_t SplitToLines(std::string_view bytes, char* out) {
    // Branch-free: every byte is written, and the position moves on except
    // for a delimiter right after another (or at the start).
    bool afterDelimiter = true;
    std::size_t w = 0;
    for (const char ch : bytes) {
        const unsigned char c = Byte(ch);
        const bool delimiter = c < 16 && ((0x2600u >> c) & 1u) != 0; // tab, LF, CR
        out[w] = delimiter ? '\n' : char(c);
        w += (delimiter && afterDelimiter) ? 0 : 1;
        afterDelimiter = delimiter;
    }
    if (!afterDelimiter)
        out[w++] = '\n';
    return w;
}

void WidenAscii(const char* in, std::size_t n, char* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Each byte is interleaved with a zero byte, low byte first, so out receives 2 * n bytes of
    // little-endian 16-bit units.
    for (; i + 16 <= n; i += 16) {
        const __m128i v = Load(in + i);
        Store(out + 2 * i, _mm_unpacklo_epi8(v, zero));
        Store(out + 2 * i + 16, _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < n; ++i) {
        out[2 * i] = in[i];
        out[2 * i + 1] = 0;
    }
}

void LowerAscii(const char* in, std::size_t n, char* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i bit = Splat(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = Load(in + i);
        // OR with 0x20 only in lanes holding A-Z turns them into a-z and leaves every other byte
        // as it was.
        Store(out + i, _mm_or_si128(v, _mm_and_si128(InRange(v, 'A', 26), bit)));
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = Byte(in[i]);
        // c - 'A' is an int, so bytes below 'A' wrap to large unsigned values and fail the test.
        out[i] = char(unsigned(c - 'A') < 26u ? c + 32 : c);
    }
}

void UpperAscii(const char* in, std::size_t n, char* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i bit = Splat(0x20);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = Load(in + i);
        // XOR clears the 0x20 bit only in lanes holding a-z, giving A-Z.
        Store(out + i, _mm_xor_si128(v, _mm_and_si128(InRange(v, 'a', 26), bit)));
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = Byte(in[i]);
        out[i] = char(unsigned(c - 'a') < 26u ? c - 32 : c);
    }
}

std::size_t CopyWithout(const char* in, std::size_t n, char* out, const ByteTable& drop) {
    // Every byte is written and the position moves on only for those that
    // stay: no branch to mispredict on text where dropped bytes are common.
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = Byte(in[i]);
        out[w] = char(c);
        // out needs n bytes; the count of kept bytes is returned, and bytes past it may hold a
        // dropped byte.
        w += drop[c] ? 0 : 1;
    }
    return w;
}

std::size_t Find(std::string_view hay, std::string_view needle) {
    const std::size_t k = needle.size();
    const std::size_t n = hay.size();
    // An empty needle is found at 0; a needle longer than the haystack is never found.
    if (k == 0 || k > n)
        return k == 0 ? 0 : npos;
    const char* p = hay.data();
    if (k == 1) {
        const void* hit = std::memchr(p, needle[0], n);
        return hit ? std::size_t(static_cast<const char*>(hit) - p) : npos;
    }
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i first = Splat(needle[0]), last = Splat(needle[k - 1]);
    // Sixteen start positions a step: a lane is a candidate when the first and the last needle
    // byte both match there, and the bound keeps the load of the last bytes inside hay.
    for (; i + k - 1 + 16 <= n; i += 16) {
        unsigned m = Mask(_mm_and_si128(_mm_cmpeq_epi8(Load(p + i), first), _mm_cmpeq_epi8(Load(p + i + k - 1), last)));
        while (m != 0) {
            const std::size_t at = i + std::size_t(__builtin_ctz(m));
            // Only the k - 2 bytes between the first and the last still need comparing; for k of 2
            // that is none.
            if (std::memcmp(p + at + 1, needle.data() + 1, k - 2) == 0)
                return at;
            m &= m - 1;
        }
    }
#endif
    for (; i + k <= n; ++i)
        if (p[i] == needle[0] && std::memcmp(p + i + 1, needle.data() + 1, k - 1) == 0)
            return i;
    return npos;
}

std::size_t FindLineFeeds(const char* p, std::size_t n, std::uint32_t* out, std::size_t room) {
    std::size_t found = 0, i = 0;
#if defined(__SSE2__)
    const __m128i lf = Splat('\n');
    for (; i + 16 <= n; i += 16) {
        unsigned m = Mask(_mm_cmpeq_epi8(Load(p + i), lf));
        while (m != 0) {
            // Offsets are relative to p and ascending, and the scan stops as soon as room of them
            // are written.
            out[found++] = std::uint32_t(i + std::size_t(__builtin_ctz(m)));
            if (found == room)
                return found;
            m &= m - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\n') {
            out[found++] = std::uint32_t(i);
            if (found == room)
                return found;
        }
    return found;
}

} // namespace bytescan
