#if defined(_WIN32)
#include "SystemFiles.h"

#include "CharClass.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The errno value closest to a Windows error, for the messages.
int ErrnoFromWindows(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

// The C runtime's calls take a count that fits an unsigned int.
constexpr std::size_t kLargestCall = std::size_t(1) << 30;

} // namespace

fs::path PathFromUtf8(std::string_view text) {
    const CString wide = FromUtf8(text);
    return fs::path(std::wstring(wide.begin(), wide.end()));
}

int OpenForReading(const fs::path& path, int& error) {
    // Shared for deleting too, so that the same file can be replaced by the
    // output while it is still open as the input.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = ErrnoFromWindows(GetLastError());
        return -1;
    }
    const int fd = ::_open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        error = errno;
        CloseHandle(handle);
    }
    return fd;
}

int OpenForWritingInPlace(const fs::path& path, int& error) {
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) error = errno;
    return fd;
}

bool CloseDescriptor(int fd, int& error) {
    if (::_close(fd) == 0) return true;
    error = errno;
    return false;
}

std::ptrdiff_t ReadFromDescriptor(int fd, char* data, std::size_t size, int& error) {
    const int got = ::_read(fd, data, unsigned(std::min(size, kLargestCall)));
    if (got >= 0) return got;
    // The writing end of a pipe closed: the end of the input.
    if (errno == EPIPE || GetLastError() == ERROR_BROKEN_PIPE) return 0;
    error = errno;
    return -1;
}

bool WriteToDescriptor(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const int put = ::_write(fd, data, unsigned(std::min(size, kLargestCall)));
        if (put <= 0) {
            error = put < 0 ? errno : ENOSPC;
            return false;
        }
        data += put;
        size -= std::size_t(put);
    }
    return true;
}

bool SyncDescriptor(int fd, int& error) {
    if (::_commit(fd) == 0) return true;
    error = errno;
    return false;
}

bool DescribeDescriptor(int fd, CDescriptorKind& kind, int& error) {
    struct _stat64 st {};
    if (::_fstat64(fd, &st) != 0) {
        error = errno;
        return false;
    }
    kind.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    kind.directory = (st.st_mode & _S_IFMT) == _S_IFDIR;
    kind.size = kind.regular && st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
    return true;
}

void AdviseLargePages(void*, std::size_t) {}

bool IsWriteProtectedFile(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

fs::path RunningProgramPath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer);
        }
        // Cut short: long paths need a larger buffer.
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool ReplaceFileAtomically(const fs::path& from, const fs::path& to, int& error) {
    // A plain rename fails when the target exists; this one replaces it, and
    // returns only when the move is on the disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = ErrnoFromWindows(GetLastError());
    return false;
}
#endif
