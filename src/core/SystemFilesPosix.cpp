/*
 * Wraps the POSIX calls on files and descriptors: each wrapper puts errno into the caller's
 * `error` on failure. It also holds the large-page hint, the write-protection test, the program
 * path read from /proc/self/exe, and the rename that replaces a file in one step.
 */
#if !defined(_WIN32)
#include "SystemFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view text) { return fs::path(std::string(text)); }

int OpenForReading(const fs::path& path, int& error) {
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) error = errno;
    return fd;
}

int OpenForWritingInPlace(const fs::path& path, int& error) {
    // With no O_CREAT or O_TRUNC, the file must already exist and is written from its start;
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) error = errno;
    return fd;
}

bool CloseDescriptor(int fd, int& error) {
    if (::close(fd) == 0) return true;
    error = errno;
    return false;
}

std::ptrdiff_t ReadFromDescriptor(int fd, char* data, std::size_t size, int& error) {
    for (;;) {
        // On an interrupted call the loop retries the same read; any other failure returns -1 with
        // errno saved.
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0) return got;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

bool WriteToDescriptor(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    // write may put fewer bytes than asked, so the loop moves past what it put until nothing is
    // left; an interrupted call is retried.
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += put;
        size -= std::size_t(put);
    }
    return true;
}

bool SyncDescriptor(int fd, int& error) {
    if (::fsync(fd) == 0) return true;
    error = errno;
    return false;
}

bool DescribeDescriptor(int fd, CDescriptorKind& kind, int& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return false;
    }
    kind.regular = S_ISREG(st.st_mode);
    kind.directory = S_ISDIR(st.st_mode);
    // A size is reported only for a regular file with a positive st_size; anything else reads as
    // 0.
    kind.size = kind.regular && st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
    return true;
}

void AdviseLargePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#if defined(MADV_HUGEPAGE)
    // Only whole large pages inside the block; a refusal changes nothing.
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end rounds down to 2 MB: data at 0x1F0000 with size 0x500000
    // gives first 0x200000 and last 0x600000, so two large pages.
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kLargePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

bool IsWriteProtectedFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & anyWrite) == fs::perms::none) return true;
    // Some write bit is set, so access asks whether this user may write; only a refusal or a
    // read-only file system counts, and any other error gives false.
    return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

fs::path RunningProgramPath() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program;
}

bool ReplaceFileAtomically(const fs::path& from, const fs::path& to, int& error) {
    // rename replaces an existing target in one step on POSIX systems.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}
#endif
