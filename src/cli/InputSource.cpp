#include "InputSource.h"

#include "Args.h"
#include "CliPlatform.h"
#include "MemoryBudget.h"
#include "ProcessGuards.h"
#include "SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

[[noreturn]] void ReadError(const std::string& name, const std::string& reason) {
    throw CliError(kExitFileError, "cannot read " + name + ": " + reason);
}

[[noreturn]] void TooLarge(const std::string& name) { ReadError(name, "input too large for memory"); }

// What the process may hold: the memory left to it (physical memory, the
// cgroup limit and its own address-space and data limits, less what it uses).
std::uint64_t MemoryForInput() { return CMemoryBudget::ForThisProcess().AvailableBytes(); }

// The first read of a pipe takes this much room; the buffer doubles after.
constexpr std::size_t kFirstReadBytes = std::size_t(1) << 20;

} // namespace

void CInputRelease::operator()(char* data) const {
#if defined(__linux__)
    UnwatchMappedFile(data);
    munmap(data, capacity);
#else
    std::free(data);
#endif
}

void CInputBytes::Grow(std::size_t capacity) {
#if defined(__linux__)
    if (m_data) {
        // The system moves the pages instead of copying the bytes.
        void* p = mremap(m_data.get(), m_capacity, capacity, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) throw std::bad_alloc();
        m_data.release();
        m_data = std::unique_ptr<char, CInputRelease>(static_cast<char*>(p), CInputRelease{capacity});
        m_capacity = capacity;
        return;
    }
    void* p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
#else
    void* p = std::malloc(capacity);
    if (p == nullptr) throw std::bad_alloc();
#endif
    std::unique_ptr<char, CInputRelease> data(static_cast<char*>(p), CInputRelease{capacity});
    if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

bool CInputBytes::Map([[maybe_unused]] int fd, [[maybe_unused]] std::size_t size,
                      [[maybe_unused]] const std::string& name) {
#if defined(__linux__)
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p == MAP_FAILED) return false;
    // Another program may shorten the file while it is read.
    WatchMappedFile(static_cast<const char*>(p), size, name);
    m_data = std::unique_ptr<char, CInputRelease>(static_cast<char*>(p), CInputRelease{size});
    m_size = m_capacity = size;
    return true;
#else
    return false;
#endif
}

CInputSource::CInputSource(int fd, bool own, std::string name) : m_fd(fd), m_own(own), m_name(std::move(name)) {
    CDescriptorKind kind;
    int err = 0;
    if (!DescribeDescriptor(m_fd, kind, err) || kind.directory) {
        if (m_own) CloseDescriptor(m_fd, err);
        ReadError(m_name, std::strerror(kind.directory ? EISDIR : err));
    }
    m_regular = kind.regular;
    m_fileSize = kind.size;
    // Standard input (or a descriptor named on the command line) may have
    // been read in part before: the rest is the input.
    m_start = m_regular ? DescriptorPosition(m_fd) : 0;
    m_fileSize = m_fileSize > m_start ? m_fileSize - m_start : 0;
}

CInputSource CInputSource::OpenFile(const std::string& path) {
    const std::string name = QuoteName(path);
    int err = 0;
    int named = -1;
    const int fd = NamesDescriptor(path, named) ? DuplicateDescriptor(named, err)
                                                : OpenForReading(PathFromUtf8(path), err);
    if (fd < 0) ReadError(name, std::strerror(err));
    return CInputSource(fd, true, name);
}

CInputSource CInputSource::StandardInput() {
    // Started without one: /dev/null holds its place, but it is no input.
    if (StandardDescriptorsAtStart().inputClosed) ReadError("standard input", std::strerror(EBADF));
    return CInputSource(STDIN_FILENO, false, "standard input");
}

CInputSource::CInputSource(CInputSource&& other) noexcept
    : m_fd(other.m_fd), m_own(other.m_own), m_regular(other.m_regular), m_start(other.m_start),
      m_fileSize(other.m_fileSize), m_read(other.m_read), m_limit(other.m_limit), m_name(std::move(other.m_name)) {
    other.m_own = false;
}

CInputSource::~CInputSource() { Close(); }

void CInputSource::Close() {
    int ignored = 0;
    if (m_own) CloseDescriptor(m_fd, ignored);
    m_own = false;
}

void CInputSource::CheckFits(std::uint64_t bytes) {
    if (m_limit == 0) m_limit = std::max<std::uint64_t>(MemoryForInput(), 1);
    if (bytes > m_limit) TooLarge(m_name);
}

std::size_t CInputSource::Read(char* p, std::size_t n) {
    int err = 0;
    const std::ptrdiff_t got = ReadFromDescriptor(m_fd, p, n, err);
    if (got < 0) ReadError(m_name, std::strerror(err));
    m_read += std::uint64_t(got);
    return std::size_t(got);
}

CInputBytes CInputSource::ReadRest(std::string_view prefix) {
    CInputBytes in;
    // A regular file not read yet is mapped whole.
    if (prefix.empty() && m_read == 0 && m_start == 0 && m_fileSize > 0) {
        CheckFits(m_fileSize);
        if (in.Map(m_fd, std::size_t(m_fileSize), m_name)) {
            m_read = m_fileSize;
            return in;
        }
    }
    // One byte more than what is known to come, so that the end is seen
    // without growing.
    const std::uint64_t expected = m_fileSize > m_read ? m_fileSize - m_read : kFirstReadBytes;
    try {
        CheckFits(prefix.size() + expected);
        in.Grow(std::size_t(prefix.size() + expected + 1));
        if (!prefix.empty()) std::memcpy(in.m_data.get(), prefix.data(), prefix.size());
        in.m_size = prefix.size();
        for (;;) {
            if (in.m_size == in.m_capacity) {
                // Growing stops as soon as the input passes what memory can
                // hold, long before an allocation would fail.
                const std::uint64_t next = std::uint64_t(in.m_capacity) * 2;
                CheckFits(in.m_capacity + 1);
                in.Grow(std::size_t(std::min<std::uint64_t>(next, std::max<std::uint64_t>(m_limit, in.m_capacity + 1))));
            }
            const std::size_t got = Read(in.m_data.get() + in.m_size, in.m_capacity - in.m_size);
            if (got == 0) break;
            in.m_size += got;
        }
    } catch (const std::bad_alloc&) {
        TooLarge(m_name);
    }
    return in;
}
