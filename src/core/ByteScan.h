#pragma once
// Byte loops over whole blocks of text, the inner loops of the streaming
// path: they look at 16 bytes at a time with SSE2 where the processor has it
// (every x86-64 processor does) and byte by byte elsewhere.
//
// "Lines" here are the streaming path's form of a run of ASCII entries: each
// entry followed by one LF, no entry holding a LF.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bytescan {

inline constexpr std::size_t npos = std::string_view::npos;

// True when no byte has its high bit set.
bool IsAscii(std::string_view bytes);

// What FindFault looks for.
enum : unsigned {
    kFaultZero = 1,  // a zero byte
    kFaultHigh = 2,  // a byte of 0x80 or more
    kFaultLines = 4, // what keeps text from being lines as the input splits
                     // them: a CR, a tab, a LF at the start or after a LF
};
// The first position of any of `faults` in `bytes`, or npos.
std::size_t FindFault(std::string_view bytes, unsigned faults);

// The number of LF bytes.
std::size_t CountLineFeeds(std::string_view bytes);

// Turns input text into lines: every run of entry delimiters (CR, LF, tab)
// becomes one LF, those at the start go, and a LF follows the last entry.
// `out` has room for bytes.size() + 1 bytes; returns the number written.
std::size_t SplitToLines(std::string_view bytes, char* out);

// Writes n ASCII bytes as 2n bytes of UTF-16 little-endian.
void WidenAscii(const char* in, std::size_t n, char* out);

// Copies n bytes with A-Z turned into a-z (Lower) or a-z into A-Z (Upper).
void LowerAscii(const char* in, std::size_t n, char* out);
void UpperAscii(const char* in, std::size_t n, char* out);

// A set of byte values: one table look-up per byte.
using ByteTable = std::array<bool, 256>;

// Copies n bytes leaving out those in `drop`; returns the number written.
std::size_t CopyWithout(const char* in, std::size_t n, char* out, const ByteTable& drop);

// The first occurrence of `needle` (not empty) in `hay`, or npos. The search
// compares the needle's first and last bytes at 16 positions at once, so
// text without them is skipped quickly, as grep does.
std::size_t Find(std::string_view hay, std::string_view needle);

// Calls line(std::string_view) for every line of `text` (which ends with a
// LF), in order, without the LF.
template <class Line> void ForEachLine(std::string_view text, Line line);

// Writes the offsets of the LF bytes among the n bytes at p to `out`, at
// most `room` of them, and returns how many it wrote (the loop behind
// ForEachLine).
std::size_t FindLineFeeds(const char* p, std::size_t n, std::uint32_t* out, std::size_t room);

template <class Line> void ForEachLine(std::string_view text, Line line) {
    // Line ends are found a batch at a time, which keeps the vector loop
    // apart from the caller's work on each line.
    constexpr std::size_t kBatch = 256;
    std::uint32_t ends[kBatch];
    const char* const base = text.data();
    std::size_t start = 0;
    std::size_t scanned = 0;
    while (scanned < text.size()) {
        // Offsets are relative to `scanned`, so blocks of any size work.
        const std::size_t chunk = std::min<std::size_t>(text.size() - scanned, std::size_t(1) << 30);
        std::size_t consumed = 0;
        const std::size_t found = FindLineFeeds(base + scanned, chunk, ends, kBatch);
        for (std::size_t k = 0; k < found; ++k) {
            const std::size_t end = scanned + ends[k];
            line(std::string_view(base + start, end - start));
            start = end + 1;
            consumed = ends[k] + 1;
        }
        scanned += found == kBatch ? consumed : chunk;
    }
}

} // namespace bytescan
