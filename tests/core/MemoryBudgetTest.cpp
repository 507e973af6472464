/*
 * Tests the memory budget helpers: 64-bit arithmetic that saturates instead of wrapping, the byte
 * size of stored phrases and whether they fit a budget, reading cgroup v1 and v2 memory limits
 * from given file text, the limits of the running process, and size formatting for messages.
 * FakeFiles answers reads from a map of path to text through a FileTextReader, so
 * FindCgroupMemoryLimit can be driven with a made-up mount table and cgroup tree. The process
 * tests read the real machine and, on Unix, briefly tighten resource limits.
 */
#include "MemoryBudget.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
// 2^32: its square is the first power of two beyond 64 bits.
constexpr std::uint64_t k2to32 = std::uint64_t(1) << 32;

TEST(MemoryBudgetArithmetic, SaturatesInsteadOfWrapping) {
    struct Case {
        const char* name;
        std::uint64_t a, b;
        std::optional<std::uint64_t> product; // nothing: overflows
        std::uint64_t sum;
    } cases[] = {
        {"small", 6, 7, 42, 13},
        {"zero times the largest", 0, kMax, 0, kMax},
        {"largest times one", kMax, 1, kMax, kMax},
        {"just fits", k2to32, k2to32 - 1, k2to32 * (k2to32 - 1), 2 * k2to32 - 1},
        {"2^32 squared wraps to zero in 64 bits", k2to32, k2to32, std::nullopt, 2 * k2to32},
        {"wraps to a small number", (kMax / 3) + 1, 3, std::nullopt, (kMax / 3) + 4},
        {"sum overflows", kMax - 1, 2, std::nullopt, kMax},
    };
    // CheckedMul reports overflow as nullopt, SaturatingMul gives kMax instead and is checked in
    // both operand orders, and SaturatingAdd clamps the same way. In "wraps to a small number",
    // (kMax/3 + 1) * 3 is kMax + 3, which plain wrapping would turn into 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckedMul(c.a, c.b), c.product);
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.product.value_or(kMax));
        EXPECT_EQ(SaturatingMul(c.b, c.a), c.product.value_or(kMax));
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    }
}

TEST(MemoryBudgetArithmetic, StoredPhrases) {
    // In a phrase store: the record and the text.
    EXPECT_EQ(StoredPhrasesBytes(1000, 22), 52000u);
    // Either a huge count or huge units push the size past 64 bits, which saturates to kMax.
    EXPECT_EQ(StoredPhrasesBytes(kMax / 10, 22), kMax);
    EXPECT_EQ(StoredPhrasesBytes(2, kMax / 2), kMax);
}

TEST(MemoryBudgetArithmetic, PhrasesFit) {
    struct Case {
        const char* name;
        std::uint64_t available, count, units;
        bool fits;
    } cases[] = {
        {"exactly the budget", 52000, 1000, 22, true},
        {"one byte short", 51999, 1000, 22, false},
        {"nothing to make", 0, 0, 22, true},
        {"10^18 phrases: the byte count overflows", kMax - 1, 1000000000000000000ull, 22, false},
        {"a count past 64 bits, saturated", kMax - 1, kMax, 0, false},
        {"an unlimited budget still refuses a saturated size", kMax - 1, k2to32, k2to32, false},
    };
    // A size equal to the available bytes fits and one byte more does not. A saturated size is
    // kMax, which exceeds even a budget of kMax - 1, so 2^32 phrases of 2^32 units never fit.
    // Asking must not change the available bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CMemoryBudget budget(c.available);
        EXPECT_EQ(budget.PhrasesFit(c.count, c.units), c.fits);
        EXPECT_EQ(budget.AvailableBytes(), c.available);
    }
}

TEST(MemoryBudgetCgroup, ParsesLimitFiles) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> limit;
    } cases[] = {
        {"max\n", std::nullopt},
        {"536870912\n", 536870912},
        {"9223372036854771712\n", 9223372036854771712ull},
        {"0", 0},
        {"", std::nullopt},
        {"-1\n", std::nullopt},
        {"12abc\n", std::nullopt},
        {"99999999999999999999999\n", std::nullopt},
    };
    // Only a plain decimal that fits in 64 bits is a limit; "max", empty text, a sign, trailing
    // letters or overflow give no limit, while "0" is a limit of zero.
    for (const Case& c : cases) EXPECT_EQ(ParseCgroupMemoryLimit(c.text), c.limit) << '"' << c.text << '"';
}

// A few files of a made-up machine.
struct FakeFiles {
    std::map<std::string, std::string> files;
    // The returned lambda captures this, so the reader must not outlive the FakeFiles it came
    // from.
    FileTextReader Reader() const {
        return [this](const std::string& path) -> std::optional<std::string> {
            const auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

// One cgroup2 mount at /sys/fs/cgroup whose root is /.
constexpr const char* kV2Mount = "30 23 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
// Two v1 hierarchies, cpu and memory, each at its own mount point with root /.
constexpr const char* kV1Mounts = "32 31 0:29 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"
                                  "35 31 0:32 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n";

TEST(MemoryBudgetCgroup, FindsTheSmallestLimitUpTheTree) {
    struct Case {
        const char* name;
        FakeFiles fs;
        std::optional<std::uint64_t> limit;
    } cases[] = {
        {"v2 in its own namespace",
         {{{"/proc/self/cgroup", "0::/\n"},
           {"/proc/self/mountinfo", kV2Mount},
           {"/sys/fs/cgroup/memory.max", "1073741824\n"}}},
         1073741824},
        {"v2 without any limit",
         {{{"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
           {"/proc/self/mountinfo", kV2Mount},
           {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
           {"/sys/fs/cgroup/user.slice/memory.max", "max\n"}}},
         std::nullopt},
        {"v2 parent limit is lower than the leaf's",
         {{{"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
           {"/proc/self/mountinfo", kV2Mount},
           {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "4000000000\n"},
           {"/sys/fs/cgroup/user.slice/memory.max", "3000000000\n"}}},
         3000000000},
        {"v1 memory hierarchy, nested",
         {{{"/proc/self/cgroup", "9:name=systemd:/\n4:memory:/jobs/abc\n1:cpu:/\n"},
           {"/proc/self/mountinfo", kV1Mounts},
           {"/sys/fs/cgroup/memory/jobs/abc/memory.limit_in_bytes", "9223372036854771712\n"},
           {"/sys/fs/cgroup/memory/jobs/memory.limit_in_bytes", "2147483648\n"},
           {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}}},
         2147483648},
        {"v1 mounted from the container's own cgroup",
         {{{"/proc/self/cgroup", "4:memory:/docker/c0ffee\n"},
           {"/proc/self/mountinfo", "35 31 0:32 /docker/c0ffee /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n"},
           {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "536870912\n"}}},
         536870912},
        {"v1 controllers shared in one hierarchy, blank in the mount point",
         {{{"/proc/self/cgroup", "3:cpuacct,memory:/a\n"},
           {"/proc/self/mountinfo", "35 31 0:32 / /cg\\040root rw - cgroup cgroup rw,cpuacct,memory\n"},
           {"/cg root/a/memory.limit_in_bytes", "777\n"}}},
         777},
        {"hybrid: the v2 tree has no memory controller, v1 has the limit",
         {{{"/proc/self/cgroup", "4:memory:/\n0::/\n"},
           {"/proc/self/mountinfo", std::string(kV1Mounts) + kV2Mount},
           {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "123456789\n"}}},
         123456789},
        {"no cgroup files at all", {{}}, std::nullopt},
        {"mountinfo without cgroups", {{{"/proc/self/cgroup", "0::/\n"}, {"/proc/self/mountinfo", ""}}}, std::nullopt},
    };
    // The process's cgroup path is joined to the mount point of its hierarchy, less the mount's
    // own root, and limit files are read from that directory upward; the smallest limit wins and
    // "max" or a missing file counts as none. In the nested v1 case, 2147483648 at /jobs beats the
    // larger values above and below it. The \040 escape in mountinfo becomes the blank in "/cg
    // root".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCgroupMemoryLimit(c.fs.Reader()), c.limit);
    }
}

TEST(MemoryBudget, ThisProcessHasALimitAndRoomLeft) {
    // The process limit must be positive and, when physical memory is known, no larger than it;
    // the budget must be under the limit because memory already in use is taken off.
    const std::uint64_t limit = CMemoryBudget::ProcessLimitBytes();
    EXPECT_GT(limit, 0u);
    if (PhysicalMemoryBytes() > 0) {
        EXPECT_LE(limit, PhysicalMemoryBytes());
    }
    const CMemoryBudget budget = CMemoryBudget::ForThisProcess();
    EXPECT_GT(budget.AvailableBytes(), 0u);
    EXPECT_LT(budget.AvailableBytes(), limit); // what the test itself holds is taken off
    EXPECT_GT(ResidentMemoryBytes(), 0u);
}

#if defined(__unix__)
// `ulimit -v` and `ulimit -d` bound the budget too, less what the process
// already has of each; the limit is put back at once.
TEST(MemoryBudget, ProcessLimitsBoundTheBudget) {
    // kLeft is the 64 MiB of room the tight limit leaves above current use.
    constexpr std::uint64_t kLeft = std::uint64_t(64) << 20;
    constexpr std::uint64_t kSlack = std::uint64_t(16) << 20; // what the test itself takes meanwhile
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        SCOPED_TRACE(resource == RLIMIT_AS ? "address space" : "data");
        rlimit saved{};
        ASSERT_EQ(getrlimit(resource, &saved), 0);
        // Under the highest limit allowed, what the process has is the limit less the room.
        rlimit high = saved;
        // RLIM_INFINITY - 1 keeps the limit finite, so the room reported under it can be
        // subtracted to get what the process already uses.
        high.rlim_cur = saved.rlim_max == RLIM_INFINITY ? RLIM_INFINITY - 1 : saved.rlim_max;
        ASSERT_EQ(setrlimit(resource, &high), 0);
        const std::uint64_t used = std::uint64_t(high.rlim_cur) - ProcessLimitsRoom(true);
        rlimit tight = saved;
        // The tight limit is current use plus kLeft, so the budget should come out just under 64
        // MiB.
        tight.rlim_cur = rlim_t(used + kLeft);
        ASSERT_EQ(setrlimit(resource, &tight), 0);
        const std::uint64_t budget = CMemoryBudget::ForThisProcess().AvailableBytes();
        // The saved limit is restored before the EXPECTs, so a failing expectation does not leave
        // the process cramped.
        ASSERT_EQ(setrlimit(resource, &saved), 0);
        EXPECT_LE(budget, kLeft);
        // The budget must fall within 48 MiB and 64 MiB: at most the room left, less no more than
        // kSlack for what the test itself takes.
        EXPECT_GT(budget, kLeft - kSlack);
    }
}
#endif

TEST(MemoryBudget, FormatsSizesForMessages) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {1023, "1023 bytes"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {960000000, "916 MB"},
        {3ull << 30, "3.0 GB"},
        {kMax, "16 EB"},
    };
    // Units step by 1024. 1536 bytes is 1.5 KB; 960000000 bytes is about 915.5 MB, shown as 916
    // with no decimal; kMax is just under 16 EB and is shown as 16.
    for (const Case& c : cases) EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

} // namespace
