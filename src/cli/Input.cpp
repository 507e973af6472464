#include "Input.h"

#include "Args.h"
#include "ByteScan.h"

#include <algorithm>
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

std::string ReadFileBytes(const std::string& path) {
    return std::string(CInputSource::OpenFile(path).ReadRest().View());
}

void LoadEntries(std::string_view bytes, CStringArray& entries, IProgress& progress) {
    // Each entry takes about twice its bytes in UTF-16, a string object and
    // the allocator's overhead; one entry a line is the usual shape.
    const std::size_t lines = bytescan::CountLineFeeds(bytes) + 1;
    PrepareHeap(2 * bytes.size() + lines * (sizeof(CString) + 32));
    SplitInputEntries(ReadableText(bytes, "the input"), entries, progress);
}

void ThrowTextFault(const std::string& name, ETextFault fault, std::uint64_t offset) {
    throw CliError(kExitFileError, "cannot read " + name + ": " + TextFaultText(fault, offset));
}

void CheckReadable(std::string_view bytes, const std::string& name) {
    const CTextStart start = DetectTextStart(bytes.substr(0, kEncodingProbeBytes));
    std::size_t at = 0;
    const ETextFault fault = FindTextFault(bytes.substr(start.markBytes), start.utf16, at);
    if (fault != ETextFault::None) ThrowTextFault(name, fault, start.markBytes + at);
}

CInputText ReadableText(std::string_view bytes, const std::string& name, bool atStart, std::uint64_t offset) {
    const CInputText text = ClassifyInput(bytes, atStart);
    if (text.fault != ETextFault::None) ThrowTextFault(name, text.fault, offset + text.faultOffset);
    return text;
}
