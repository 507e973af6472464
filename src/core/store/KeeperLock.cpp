#include "KeeperLock.h"

#include "StoreFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "quillet";

std::string MachineId() {
#ifdef _WIN32
    return {};
#else
    static const std::string id = [] {
        auto FirstLine = [](const char* path) {
            std::ifstream in(path);
            std::string line;
            std::getline(in, line);
            return line;
        };
        std::string line = FirstLine("/etc/machine-id");
        return line.empty() ? FirstLine("/var/lib/dbus/machine-id") : line;
    }();
    return id;
#endif
}

std::string HostName() {
#ifdef _WIN32
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size)) return {};
    return fs::path(std::wstring(name, size)).string();
#else
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
#endif
}

std::string Describe(const CKeeperLockHolder& holder) {
    return "process " + std::to_string(holder.pid) + " on " + (holder.host.empty() ? "an unnamed host" : holder.host);
}

std::string DescribeContent(const std::string& content) {
    CKeeperLockHolder holder;
    return ParseKeeperLockContent(content, holder) ? Describe(holder) : "another copy";
}

#ifndef _WIN32
std::string ErrorText(int error) { return std::generic_category().message(error); }

std::string ReadAll(int fd) {
    std::string content;
    char buffer[512];
    for (off_t at = 0; content.size() < 4096;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        content.append(buffer, std::size_t(n));
        at += n;
    }
    return content;
}

bool ProcessRuns(long pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

bool SameMachine(const CKeeperLockHolder& holder) {
    if (!holder.machine.empty() && !MachineId().empty()) return holder.machine == MachineId();
    return holder.host == HostName();
}

// Whether `fd` is still the file at `path` (a copy that took a stale lock
// over replaces the file).
bool IsFileAt(int fd, const fs::path& path) {
    struct stat mine {}, there {};
    return ::fstat(fd, &mine) == 0 && ::lstat(path.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
           mine.st_ino == there.st_ino;
}

bool WriteWhole(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return ::fsync(fd) == 0;
}
#endif

} // namespace

std::string KeeperLockContent() {
    return std::to_string(CurrentProcessId()) + "\n" + kProgramName + "\n" + HostName() + "\n" + MachineId() + "\n";
}

bool ParseKeeperLockContent(const std::string& content, CKeeperLockHolder& holder) {
    std::istringstream in(content);
    std::string pid, program;
    if (!std::getline(in, pid) || !std::getline(in, program) || !std::getline(in, holder.host)) return false;
    std::getline(in, holder.machine);
    if (pid.empty() || pid.size() > 18 || pid.find_first_not_of("0123456789") != std::string::npos) return false;
    holder.pid = std::stol(pid);
    return holder.pid > 0;
}

CKeeperLock::CKeeperLock(fs::path path) : m_path(std::move(path)) {}

CKeeperLock::~CKeeperLock() { Unlock(); }

#ifndef _WIN32

bool CKeeperLock::IsHeld() const { return m_fd >= 0; }

CKeeperLock::Result CKeeperLock::TryLock() {
    if (IsHeld()) return Result::Taken;
    m_holder.clear();
    const char* path = m_path.c_str();
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        const bool created = fd >= 0;
        if (!created) {
            if (errno != EEXIST) {
                m_holder = ErrorText(errno);
                return Result::Failed;
            }
            struct stat st {};
            if (::lstat(path, &st) != 0) continue; // gone meanwhile
            if (!S_ISREG(st.st_mode)) {
                // No holder writes anything but a file: what is there is kept aside.
                if (MoveAside(m_path).empty()) {
                    m_holder = "something else is in the lock file's place and cannot be moved";
                    return Result::Failed;
                }
                continue;
            }
            fd = ::open(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0 && errno == EACCES) fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) {
                if (errno == ENOENT) continue;
                m_holder = ErrorText(errno);
                return Result::Failed;
            }
        }
        bool nativeLocks = true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                m_holder = DescribeContent(ReadAll(fd));
                ::close(fd);
                return Result::HeldByOther;
            }
            nativeLocks = false; // a file system without them: the content decides
        }
        if (!IsFileAt(fd, m_path)) {
            ::close(fd);
            continue;
        }
        if (created) {
            if (!WriteWhole(fd, KeeperLockContent())) {
                const int error = errno;
                ::unlink(path);
                ::close(fd);
                m_holder = ErrorText(error);
                return Result::Failed;
            }
            m_fd = fd;
            return Result::Taken;
        }
        CKeeperLockHolder holder;
        bool alive = false;
        if (ParseKeeperLockContent(ReadAll(fd), holder)) {
            struct stat st {};
            ::fstat(fd, &st);
            const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime);
            // On this machine a live holder keeps the advisory lock that was just taken.
            alive = SameMachine(holder) ? !nativeLocks && ProcessRuns(holder.pid) && holder.pid != CurrentProcessId()
                                        : age < kStaleAfter;
        }
        if (alive) {
            m_holder = Describe(holder);
            ::close(fd);
            return Result::HeldByOther;
        }
        // Stale: removed while this copy holds it, so no other starter
        // judges it meanwhile; the next turn makes the new one.
        ::unlink(path);
        ::close(fd);
    }
    m_holder = "the lock file keeps changing";
    return Result::HeldByOther;
}

bool CKeeperLock::Refresh() {
    if (m_fd < 0 || !IsFileAt(m_fd, m_path)) return false;
    ::futimens(m_fd, nullptr);
    return true;
}

void CKeeperLock::Unlock() {
    if (m_fd < 0) return;
    if (IsFileAt(m_fd, m_path)) ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

#else

bool CKeeperLock::IsHeld() const { return m_handle != nullptr; }

CKeeperLock::Result CKeeperLock::TryLock() {
    if (IsHeld()) return Result::Taken;
    m_holder.clear();
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A holder keeps the file open without sharing writes: the system
        // closes it when the process ends, however it ends.
        HANDLE handle = CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            std::error_code ec;
            if (error == ERROR_SHARING_VIOLATION) {
                std::ifstream in(m_path, std::ios::binary);
                std::ostringstream content;
                content << in.rdbuf();
                m_holder = DescribeContent(content.str());
                return Result::HeldByOther;
            }
            if (fs::exists(m_path, ec) && !fs::is_regular_file(m_path, ec) && !MoveAside(m_path).empty()) continue;
            m_holder = std::system_category().message(int(error));
            return Result::Failed;
        }
        const std::string content = KeeperLockContent();
        DWORD written = 0;
        if (SetEndOfFile(handle) && WriteFile(handle, content.data(), DWORD(content.size()), &written, nullptr) &&
            written == content.size() && FlushFileBuffers(handle)) {
            m_handle = handle;
            return Result::Taken;
        }
        m_holder = std::system_category().message(int(GetLastError()));
        CloseHandle(handle);
        return Result::Failed;
    }
    m_holder = "the lock file keeps changing";
    return Result::HeldByOther;
}

bool CKeeperLock::Refresh() {
    if (!m_handle) return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return SetFileTime(static_cast<HANDLE>(m_handle), nullptr, nullptr, &now) != 0;
}

void CKeeperLock::Unlock() {
    if (!m_handle) return;
    CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    DeleteFileW(m_path.c_str());
}

#endif
