#if defined(_WIN32)
// The Windows form of FileWriteTarget.cpp: no links to follow and no unnamed
// files; the temporary file is a named one beside the target, written with
// the C runtime in binary mode and moved into place by MoveFileExW.
#include "FileWriteTarget.h"

#include "SystemFiles.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The named temporary file in progress, for the Ctrl+C handler (which runs
// on a thread of its own).
std::atomic<const wchar_t*> g_pendingName{nullptr};

CWriteTarget Refused(std::string reason) { return {EWriteTarget::Refuse, {}, std::move(reason)}; }

std::wstring RandomSuffix() {
    static thread_local std::mt19937 random{std::random_device{}()};
    static constexpr wchar_t kChars[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::wstring suffix = L".";
    for (int i = 0; i < 6; ++i) suffix += kChars[random() % (sizeof kChars / sizeof kChars[0] - 1)];
    return suffix;
}

} // namespace

CWriteTarget ResolveWriteTarget(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st) || fs::is_regular_file(st)) return {EWriteTarget::Replace, path, {}};
    if (fs::is_directory(st)) return Refused(std::generic_category().message(EISDIR));
    return Refused("It is not a file");
}

CReplacingFile::~CReplacingFile() { Discard(); }

void CReplacingFile::Discard() {
    g_pendingName = nullptr;
    if (m_fd >= 0) _close(m_fd);
    if (!m_pendingName.empty()) DeleteFileW(m_pendingName.c_str());
    m_fd = -1;
    m_unnamed = false;
    m_pendingName.clear();
}

bool CReplacingFile::Open(const fs::path& target, int& error) {
    Discard();
    m_target = target;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = target;
        name += RandomSuffix();
        const int fd = _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                              _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            m_fd = fd;
            m_pendingName = std::move(name);
            g_pendingName = m_pendingName.c_str();
            return true;
        }
        if (errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    error = EEXIST;
    return false;
}

bool CReplacingFile::LinkUnnamed(int& error) {
    error = ENOSYS;
    return false;
}

bool CReplacingFile::Commit(int& error) {
    if (m_fd < 0) {
        error = EBADF;
        return false;
    }
    int err = 0;
    const int fd = m_fd;
    m_fd = -1;
    // On the disk before it takes the old file's place; a read-only target
    // refuses to be replaced.
    const bool synced = SyncDescriptor(fd, err);
    if (_close(fd) != 0 && synced) err = errno;
    if (err == 0) ReplaceFileAtomically(m_pendingName, m_target, err);
    if (err != 0) {
        error = err;
        Discard();
        return false;
    }
    g_pendingName = nullptr;
    m_pendingName.clear();
    return true;
}

const wchar_t* CReplacingFile::PendingNameForSignals() { return g_pendingName.load(); }

void CReplacingFile::RemovePendingForSignals() {
    if (const wchar_t* name = g_pendingName.load()) DeleteFileW(name);
}

// Windows has no unnamed files: every temporary file has a name.
void CReplacingFile::AllowUnnamed(bool) {}
#endif
