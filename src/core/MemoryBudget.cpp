/*
 * Estimates how many more bytes this process may allocate. A limit is worked out once from
 * physical memory, narrowed by any cgroup memory limit and by the soft address-space and data
 * rlimits; ForThisProcess subtracts the resident set from it and also caps the result by what
 * those rlimits leave after current use. The cgroup limit comes from /proc/self/cgroup and
 * /proc/self/mountinfo: each memory hierarchy's mount is located, and the limit files are read
 * from the process's own cgroup folder up to the mount point. Probes that fail give 0 or "no
 * limit" rather than errors, and the arithmetic helpers saturate at the uint64 maximum instead of
 * wrapping.
 */
#include "MemoryBudget.h"

#include "PhraseStore.h"
#include "StringTypes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Serves both as "no limit known" and as the value of any saturated result.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();


// Empty parts are kept: "a,,b" gives a, "" and b, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::vector<std::string_view> Lines(std::string_view text) {
    // Drops only the one empty part left after a trailing newline.
    std::vector<std::string_view> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool HasItem(std::string_view commaList, std::string_view item) {
    // Items must match whole, so "memory" does not match an item such as "memory_x".
    for (std::string_view part : Split(commaList, ','))
        if (part == item) return true;
    return false;
}

// Mount points in mountinfo escape blanks, tabs, newlines and backslashes as
// three octal digits.
std::string UnescapeMountField(std::string_view field) {
    // "/a\040b" becomes "/a b"; a backslash not followed by three octal digits is kept as it
    // stands.
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            int value = 0;
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                for (char c : digits) value = value * 8 + (c - '0');
                out.push_back(char(value));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

struct CgroupMount {
    std::string root;       // the part of the hierarchy mounted there
    std::string mountPoint; // where it is mounted
};

// The mount of a cgroup hierarchy: version 2 (`v2`) or the version 1
// hierarchy that carries the memory controller.
std::optional<CgroupMount> FindMount(std::string_view mountinfo, bool v2) {
    // Before " - " the fields are the mount id, parent id, device, root and mount point; after it
    // come the filesystem type, the source and the superblock options, which for a version 1
    // cgroup list its controllers. The first matching line wins.
    for (std::string_view line : Lines(mountinfo)) {
        const std::size_t dash = line.find(" - ");
        if (dash == std::string_view::npos) continue;
        const std::vector<std::string_view> head = Split(line.substr(0, dash), ' ');
        const std::vector<std::string_view> tail = Split(line.substr(dash + 3), ' ');
        if (head.size() < 5 || tail.size() < 3) continue;
        const bool match = v2 ? tail[0] == "cgroup2" : tail[0] == "cgroup" && HasItem(tail[2], "memory");
        if (match) return CgroupMount{UnescapeMountField(head[3]), UnescapeMountField(head[4])};
    }
    return std::nullopt;
}

// The smallest limit stored in `file` from the process's cgroup folder up to
// the mount point (a parent's limit applies to its children too).
std::optional<std::uint64_t> SmallestLimitUpwards(const FileTextReader& read, const CgroupMount& mount,
                                                  std::string cgroupPath, const char* file) {
    // The mount shows the hierarchy from its root on; inside a cgroup
    // namespace both are usually "/".
    if (mount.root != "/" && cgroupPath.rfind(mount.root, 0) == 0) cgroupPath.erase(0, mount.root.size());
    while (cgroupPath.size() > 1 && cgroupPath.back() == '/') cgroupPath.pop_back();

    // Each turn reads the file in the current folder, keeps the smaller limit and removes the last
    // path component; a file that cannot be read or holds "max" is skipped. erase(1) keeps "/"
    // when the parent is the root, so "/a/b" becomes "/a" and then "/", and the mount point itself
    // is read last. A path equal to the mount's root becomes empty and reads only the mount point.
    std::optional<std::uint64_t> smallest;
    for (;;) {
        std::string folder = mount.mountPoint;
        if (cgroupPath != "/" && !cgroupPath.empty()) folder += cgroupPath;
        if (const std::optional<std::string> text = read(folder + "/" + file)) {
            if (const std::optional<std::uint64_t> limit = ParseCgroupMemoryLimit(*text))
                smallest = smallest ? std::min(*smallest, *limit) : *limit;
        }
        if (cgroupPath.empty() || cgroupPath == "/") return smallest;
        const std::size_t slash = cgroupPath.rfind('/');
        cgroupPath.erase(slash == 0 ? 1 : slash);
    }
}

// Reads the whole file; nullopt only when it cannot be opened.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The GCC and Clang overflow builtins report wrap-around; SaturatingAdd and SaturatingMul return
// kMax instead, while CheckedMul returns nullopt.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
}

std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMax : product;
}

std::optional<std::uint64_t> CheckedMul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
    return product;
}

// count × (record size + 2 bytes per UTF-16 unit): 10 units per phrase cost 20 text bytes plus
// sizeof(PhraseRecord) each, and any overflow gives kMax.
std::uint64_t StoredPhrasesBytes(std::uint64_t count, std::uint64_t unitsPerPhrase) {
    return SaturatingMul(count, SaturatingAdd(sizeof(PhraseRecord), SaturatingMul(unitsPerPhrase, sizeof(char16_t))));
}

// Trailing newlines, blanks and CRs are trimmed. Empty text or "max" means no limit. Otherwise the
// whole text must be one decimal number, so a suffix such as "512M" or a value beyond uint64 gives
// nullopt.
std::optional<std::uint64_t> ParseCgroupMemoryLimit(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty() || text == "max") return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both files must be readable. A version 2 entry reads "0::path"; version 1 entries list memory
// among their controllers. The smallest limit over all matching entries wins, and the reader is
// passed in so the files can be supplied by the caller.
std::optional<std::uint64_t> FindCgroupMemoryLimit(const FileTextReader& read) {
    const std::optional<std::string> membership = read("/proc/self/cgroup");
    const std::optional<std::string> mountinfo = read("/proc/self/mountinfo");
    if (!membership || !mountinfo) return std::nullopt;

    std::optional<std::uint64_t> smallest;
    const auto consider = [&](std::optional<std::uint64_t> limit) {
        if (limit) smallest = smallest ? std::min(*smallest, *limit) : *limit;
    };
    // Lines are "id:controllers:path"; the path may itself hold colons.
    for (std::string_view line : Lines(*membership)) {
        const std::size_t first = line.find(':');
        // When the first colon is missing, second stays npos and the line is skipped.
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string path(line.substr(second + 1));
        if (id == "0" && controllers.empty()) {
            if (const std::optional<CgroupMount> mount = FindMount(*mountinfo, true))
                consider(SmallestLimitUpwards(read, *mount, path, "memory.max"));
        } else if (HasItem(controllers, "memory")) {
            if (const std::optional<CgroupMount> mount = FindMount(*mountinfo, false))
                consider(SmallestLimitUpwards(read, *mount, path, "memory.limit_in_bytes"));
        }
    }
    return smallest;
}

// Returns 0 when the platform query fails or is unavailable.
std::uint64_t PhysicalMemoryBytes() {
#if defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) return status.ullTotalPhys;
#elif defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) return SaturatingMul(std::uint64_t(pages), std::uint64_t(pageSize));
#endif
    return 0;
}

// Returns 0 when the figure cannot be read; statm fields are separated by single blanks.
std::uint64_t ResidentMemoryBytes() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return counters.WorkingSetSize;
#elif defined(_SC_PAGESIZE)
    // The second field of statm is the resident set in pages.
    if (const std::optional<std::string> statm = ReadSmallFile("/proc/self/statm")) {
        const std::vector<std::string_view> fields = Split(*statm, ' ');
        std::uint64_t pages = 0;
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (fields.size() > 1 && pageSize > 0 &&
            std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), pages).ec == std::errc())
            return SaturatingMul(pages, std::uint64_t(pageSize));
    }
#endif
    return 0;
}

// Both soft rlimits are checked, and unlimited or unreadable ones are skipped. With lessUsed,
// current use read from statm (field 0 for the address space, field 5 for data) is subtracted from
// each limit, floored at 0; parsing stops at the first field that does not parse. Without usage
// figures, used is 0. Returns kMax when no limit applies.
std::uint64_t ProcessLimitsRoom(bool lessUsed) {
    std::uint64_t room = kMax;
#if defined(__unix__) || defined(__APPLE__)
    // statm: the whole address space first, data and stack sixth, in pages.
    std::vector<std::uint64_t> pages;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (lessUsed && pageSize > 0)
        if (const std::optional<std::string> statm = ReadSmallFile("/proc/self/statm"))
            for (std::string_view field : Split(*statm, ' ')) {
                std::uint64_t n = 0;
                if (std::from_chars(field.data(), field.data() + field.size(), n).ec != std::errc()) break;
                pages.push_back(n);
            }
    const std::pair<int, std::size_t> limits[] = {{RLIMIT_AS, 0}, {RLIMIT_DATA, 5}};
    for (const auto& [resource, field] : limits) {
        rlimit rl{};
        if (getrlimit(resource, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) continue;
        const std::uint64_t used = field < pages.size() ? SaturatingMul(pages[field], std::uint64_t(pageSize)) : 0;
        room = std::min<std::uint64_t>(room, rl.rlim_cur > used ? rl.rlim_cur - used : 0);
    }
#else
    (void)lessUsed;
#endif
    return room;
}

std::uint64_t CMemoryBudget::ProcessLimitBytes() {
    // A function-local static, so it is computed once on the first call (thread-safely) and
    // reflects the limits themselves, not current use.
    static const std::uint64_t limit = [] {
        std::uint64_t bytes = PhysicalMemoryBytes();
        if (bytes == 0) bytes = kMax; // unknown: let the allocation itself decide
        if (const std::optional<std::uint64_t> cgroup = FindCgroupMemoryLimit(ReadSmallFile))
            bytes = std::min(bytes, *cgroup);
        return std::min(bytes, ProcessLimitsRoom(false));
    }();
    return limit;
}

CMemoryBudget CMemoryBudget::ForThisProcess() {
    const std::uint64_t limit = ProcessLimitBytes();
    const std::uint64_t used = ResidentMemoryBytes();
    // Example: a limit of 8 GiB with 1 GiB resident leaves 7 GiB, but an address-space rlimit of 4
    // GiB with 3.5 GiB already mapped brings it down to 0.5 GiB.
    return CMemoryBudget(std::min(limit > used ? limit - used : 0, ProcessLimitsRoom(true)));
}

// Sizes under 1024 are printed as a whole number of bytes, with "byte" for 1. Larger sizes are
// divided by 1024 until they drop below 1024 or reach EB; values under 10 keep one decimal.
// Examples: 1536 gives "1.5 KB" and 15360 gives "15 KB".
std::string FormatByteSize(std::uint64_t bytes) {
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = double(bytes) / 1024.0;
    std::size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
        value /= 1024.0;
        ++unit;
    }
    // to_chars: the decimal point never follows the user's locale.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, value < 10.0 ? 1 : 0).ptr;
    return std::string(text, end) + " " + kUnits[unit];
}
