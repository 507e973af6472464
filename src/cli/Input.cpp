#include "Input.h"

#include "Args.h"
#include "ByteScan.h"
#include "CharClass.h"
#include "TextFile.h"
#include "TextUtils.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {


// One pass over the input for what loading needs to know about it.
struct CInputScan {
    std::size_t lineFeeds = 0;
    bool ascii = false;
    bool hasZero = false;
};

CInputScan ScanInput(std::string_view bytes) {
    std::size_t lineFeeds = 0;
    unsigned char any = 0, zero = 0;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        lineFeeds += c == '\n';
        any |= c;
        zero |= c == 0;
    }
    return {lineFeeds, any < 0x80, zero != 0};
}

// The entry delimiters as a table over bytes.
constexpr std::array<bool, 256> kDelimiterByte = [] {
    std::array<bool, 256> table{};
    for (char16_t c : kEntryDelimiters) table[c] = true;
    return table;
}();

// Appends the entries of ASCII text split as SplitTextToArray splits (runs
// of delimiters collapse, no empty entry, nothing trimmed), each byte
// widened straight into its entry.
void SplitAsciiEntries(std::string_view text, CStringArray& entries) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        while (p < end && kDelimiterByte[*p]) ++p;
        const auto* const start = p;
        while (p < end && !kDelimiterByte[*p]) ++p;
        if (p > start) entries.emplace_back(start, p);
    }
}

// A list of a million entries is a million small strings, and on a virtual
// machine taking their memory from the system 4 KB at a time costs more than
// everything else the tool does. This grows the heap once, by about what the
// list will need, and asks for transparent huge pages there, so the kernel
// maps it 2 MB at a time. Pages are still only taken when first touched. If
// any step is refused the heap simply stays as it was. Small inputs keep the
// allocator's defaults.
void PrepareHeap([[maybe_unused]] std::size_t expectedBytes) {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    constexpr int kLargestHeapBlock = 32 << 20; // the C library's upper bound for this setting
    constexpr int kDefaultMmapThreshold = 128 << 10;
    if (expectedBytes < 16 * kHugePage) return;
    // Grow the heap by the whole amount at once and never give it back;
    // the one large block that makes it grow must come from the heap too.
    if (mallopt(M_TRIM_THRESHOLD, INT32_MAX) != 1 ||
        mallopt(M_TOP_PAD, int(std::min<std::size_t>(expectedBytes, INT32_MAX / 2))) != 1 ||
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) != 1)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile block = malloc(std::size_t(kLargestHeapBlock) / 2); // volatile: the pair must not be optimised away
    free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Large blocks go back to their own mappings: freeing one on the heap
    // would make the allocator sort every small block freed before it back
    // into its free lists.
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
    // Entries freed by an operation go straight back into the free lists;
    // kept aside as "fast" blocks, a million of them would be sorted back in
    // one go by the next large request, which costs more.
    mallopt(M_MXFAST, 0);
    const std::uintptr_t first = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = after & ~(kHugePage - 1);
    if (before == std::uintptr_t(-1) || last <= first) return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace

namespace {

// Valid UTF-8 by the core's decoder, checked in pieces so that no second
// copy of the text is made. Pieces end just after an ASCII byte, where no
// sequence can go on, so the pieces are valid exactly when the whole is.
bool IsValidUtf8Text(std::string_view text) {
    constexpr std::size_t kPiece = std::size_t(64) << 10;
    CString scratch;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = std::min(text.size(), begin + kPiece);
        while (end < text.size() && static_cast<unsigned char>(text[end - 1]) >= 0x80) ++end;
        const std::string_view piece = text.substr(begin, end - begin);
        if (!bytescan::IsAscii(piece) && !DecodeUtf8(piece, scratch, true)) return false;
        begin = end;
    }
    return true;
}

} // namespace

CInputText ClassifyInput(std::string_view bytes, bool atStart) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (atStart && bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        // An odd trailing byte is not a character; the text ends at its first zero character.
        std::string_view text = bytes.substr(2, (bytes.size() - 2) & ~std::size_t(1));
        for (std::size_t p = 0; p < text.size(); p += 2)
            if (text[p] == 0 && text[p + 1] == 0) {
                text = text.substr(0, p);
                break;
            }
        return {text, TextEncoding::Utf16Le};
    }
    std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (atStart && text.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) text.remove_prefix(3);
    return {text, IsValidUtf8Text(text) ? TextEncoding::Utf8 : TextEncoding::Windows1252};
}

std::string ReadFileBytes(const std::string& path) {
    return std::string(CInputSource::OpenFile(path).ReadRest().View());
}

void LoadEntries(std::string_view bytes, CStringArray& entries, IProgress& progress, bool fast) {
    const CInputScan scan = ScanInput(bytes);
    // One entry a line is the usual shape: room for them at once spares the
    // array its repeated growing. Each entry takes about twice its bytes in
    // UTF-16, a string object and the allocator's overhead.
    const std::size_t lines = scan.lineFeeds + 1;
    PrepareHeap(2 * bytes.size() + lines * (sizeof(CString) + 32));
    entries.reserve(entries.size() + lines);

    // The text ends at its first zero character, whatever its encoding.
    const std::string_view text = scan.hasZero ? bytes.substr(0, bytes.find('\0')) : bytes;
    if (!fast || !(scan.ascii || (scan.hasZero && ScanInput(text).ascii))) {
        SplitTextToArray(DecodeTextBytes(bytes), entries, kEntryDelimiters, progress);
        return;
    }
    // ASCII reads the same as UTF-8, as Windows-1252 and with no byte-order
    // mark, so widening each byte is the whole decoding.
    SplitAsciiEntries(text, entries);
}
