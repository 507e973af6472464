#pragma once
// How much memory the process may use, and overflow-safe checks of whether a
// result of a given size fits in it. Generators ask before they make anything,
// so a run that would exhaust the machine is refused at once with its count
// instead of failing (or being killed) after minutes of allocation.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Saturating arithmetic: a result that does not fit in 64 bits becomes
// UINT64_MAX, which no memory holds, so a saturated size is always refused.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b);
std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b);
// The exact product, or nothing when it does not fit in 64 bits.
std::optional<std::uint64_t> CheckedMul(std::uint64_t a, std::uint64_t b);

// Bytes of `count` phrases of `unitsPerPhrase` code units each in a phrase
// store: one 8-byte record and the text itself (saturating).
std::uint64_t StoredPhrasesBytes(std::uint64_t count, std::uint64_t unitsPerPhrase);

// A memory limit as a cgroup file states it ("max" or a byte count, with or
// without a trailing newline). Nothing for "max", an empty text or anything
// that is not a plain number.
std::optional<std::uint64_t> ParseCgroupMemoryLimit(std::string_view text);

// Reads a whole small file; nothing when it cannot be read.
using FileTextReader = std::function<std::optional<std::string>(const std::string& path)>;

// The smallest memory limit of the cgroups (v2 "memory.max", v1
// "memory.limit_in_bytes") this process and their parents belong to, found
// through /proc/self/cgroup and /proc/self/mountinfo read with `read`.
// Nothing when no limit is set or the files are missing.
std::optional<std::uint64_t> FindCgroupMemoryLimit(const FileTextReader& read);

// Physical memory of the machine in bytes; 0 when unknown.
std::uint64_t PhysicalMemoryBytes();
// Resident size of this process in bytes; 0 when unknown.
std::uint64_t ResidentMemoryBytes();

// What the process's own limits (`ulimit -v`, `ulimit -d`: RLIMIT_AS and
// RLIMIT_DATA) leave it: each limit, less what the process has of that kind
// now with `lessUsed`; UINT64_MAX when none is set.
std::uint64_t ProcessLimitsRoom(bool lessUsed);

class CMemoryBudget {
public:
    // A budget of exactly `availableBytes` (tests, and callers that know better).
    explicit CMemoryBudget(std::uint64_t availableBytes) : m_nAvailable(availableBytes) {}

    // What this process may still use: physical memory or the cgroup limit,
    // whichever is smaller (read once), less what the process holds now, and
    // no more than its own limits leave (ProcessLimitsRoom).
    static CMemoryBudget ForThisProcess();
    // The smallest of physical memory, the cgroup limit and the process's
    // own limits, read once per run.
    static std::uint64_t ProcessLimitBytes();

    std::uint64_t AvailableBytes() const { return m_nAvailable; }
    bool Fits(std::uint64_t bytes) const { return bytes <= m_nAvailable; }
    // Would `count` phrases of about `unitsPerPhrase` code units fit?
    bool PhrasesFit(std::uint64_t count, std::uint64_t unitsPerPhrase) const {
        return Fits(StoredPhrasesBytes(count, unitsPerPhrase));
    }

private:
    std::uint64_t m_nAvailable;
};

// "1.5 GB", "320 MB", "12 KB", "512 bytes": a size for messages (1024 steps).
std::string FormatByteSize(std::uint64_t bytes);
