/*
 * Decides how a path may be written on POSIX systems and provides the temporary file that replaces
 * a regular one. ResolveWriteTarget classifies the path with lstat and stat, following links to
 * the file they lead to or, for a dangling link, to the name it would create. CReplacingFile is
 * used in order: Open, then writes to Descriptor, then Commit or Discard (the destructor also
 * discards). The name of a pending named file is kept in a process-wide atomic pointer so that a
 * signal handler can unlink it.
 */
#if !defined(_WIN32)
// The POSIX form; FileWriteTargetWindows.cpp is the Windows one.
#include "FileWriteTarget.h"

#include "SystemFiles.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The named temporary file of the replacing file in progress, for a signal
// handler (a plain pointer read atomically; the string outlives its use).
std::atomic<const char*> g_pendingName{nullptr};
// Read by each Open; false sends it straight to the named form, as on file systems without
// O_TMPFILE. Set by AllowUnnamed.
std::atomic<bool> g_unnamedAllowed{true};

// The system's message for an errno value, as the Refuse reason shows it.
std::string ErrorText(int err) { return std::generic_category().message(err); }

// A Refuse target carries no path, only the reason.
CWriteTarget Refused(std::string reason) { return {EWriteTarget::Refuse, {}, std::move(reason)}; }

// Links followed one at a time up to the first name that does not exist:
// where writing through a dangling link creates the file.
bool FollowToMissing(fs::path path, fs::path& missing, int& err) {
    // Each step looks at the link itself with lstat. ENOENT means this name is the one to create;
    // any other existing non-link stops the walk with EEXIST. After 40 links it gives up with
    // ELOOP, so a circle of links ends.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) {
            err = errno;
            if (err != ENOENT) return false;
            missing = path;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            err = EEXIST;
            return false;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            err = ec.value();
            return false;
        }
        // A relative link target is taken from the link's own folder: dir/a pointing to "b"
        // continues at dir/b.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    err = ELOOP;
    return false;
}

// A pipe or device is streamed under the name as given; a regular file is replaced at the resolved
// path, so the link survives and its target is swapped.
CWriteTarget ByType(const struct stat& st, const fs::path& asGiven, const fs::path& resolved) {
    if (S_ISREG(st.st_mode)) return {EWriteTarget::Replace, resolved, {}};
    if (S_ISFIFO(st.st_mode)) return {EWriteTarget::Stream, asGiven, "It is a named pipe, not a file"};
    if (S_ISCHR(st.st_mode)) return {EWriteTarget::Stream, asGiven, "It is a device, not a file"};
    if (S_ISDIR(st.st_mode)) return Refused(ErrorText(EISDIR));
    if (S_ISSOCK(st.st_mode)) return Refused("It is a socket, not a file");
    if (S_ISBLK(st.st_mode)) return Refused("It is a block device, not a file");
    return Refused("It is not a file");
}

// A dot and six characters out of 62, from an engine seeded once per thread.
std::string RandomSuffix() {
    static thread_local std::mt19937 random{std::random_device{}()};
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = ".";
    // The minus one leaves the array's terminating zero out of the choice.
    for (int i = 0; i < 6; ++i) suffix += kChars[random() % (sizeof kChars - 1)];
    return suffix;
}

} // namespace

// lstat first, so a link is seen as a link rather than as what it leads to.
CWriteTarget ResolveWriteTarget(const fs::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        // Nothing there yet: a new file (a missing folder fails when it is made).
        if (errno == ENOENT) return {EWriteTarget::Replace, path, {}};
        return Refused(ErrorText(errno));
    }
    if (!S_ISLNK(st.st_mode)) return ByType(st, path, path);
    struct stat target {};
    // stat follows the link; when canonical fails, the link's own path is written through instead.
    if (stat(path.c_str(), &target) == 0) {
        std::error_code ec;
        const fs::path resolved = fs::canonical(path, ec);
        return ByType(target, path, ec ? path : resolved);
    }
    // errno is saved before the calls below can change it.
    const int err = errno;
    if (err != ENOENT) return Refused(ErrorText(err));
    // A dangling link: the file it names is made, when its folder exists.
    fs::path missing;
    int followErr = 0;
    if (!FollowToMissing(path, missing, followErr)) return Refused(ErrorText(followErr));
    struct stat folder {};
    // A bare name has no parent, so its folder is the current one.
    const fs::path parent = missing.has_parent_path() ? missing.parent_path() : fs::path(".");
    // The missing file's folder must exist and be a folder, else it is refused with the ENOENT
    // message.
    if (stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return Refused(ErrorText(ENOENT));
    return {EWriteTarget::Replace, missing, {}};
}

CReplacingFile::~CReplacingFile() { Discard(); }

// Clears the shared pointer before the string it points into is cleared, so a handler never sees a
// stale name. Safe to call again: every field ends reset.
void CReplacingFile::Discard() {
    if (m_fd >= 0) close(m_fd);
    if (!m_pendingName.empty()) unlink(m_pendingName.c_str());
    m_fd = -1;
    m_unnamed = false;
    g_pendingName = nullptr;
    m_pendingName.clear();
}

bool CReplacingFile::Open(const fs::path& target, int& error) {
    // A second Open drops any temporary file left from the first.
    Discard();
    m_target = target;
#if defined(O_TMPFILE)
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // O_TMPFILE on the folder gives a file with no name, so nothing is left if the process dies;
    // its mode is set later in Commit.
    const int unnamed = g_unnamedAllowed ? open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    if (unnamed >= 0) {
        m_fd = unnamed;
        m_unnamed = true;
        return true;
    }
    // Not offered here (or no folder, which the named file then reports).
    std::string name = target.string() + ".XXXXXX";
    // mkostemp replaces the six X characters in place and creates the file exclusively.
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    m_fd = fd;
    m_pendingName = std::move(name);
    // Points into m_pendingName's buffer; it stays valid until Discard or Commit clears both.
    g_pendingName = m_pendingName.c_str();
    return true;
#endif
}

// Gives the unnamed file a random name beside the target, first through /proc/self/fd with
// AT_SYMLINK_FOLLOW, then with AT_EMPTY_PATH when /proc is missing. A name already taken is
// retried, up to 100 times.
bool CReplacingFile::LinkUnnamed(int& error) {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    const auto link = [&](const std::string& name) {
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        // Without /proc only the privileged form is left.
        if (errno == ENOENT && linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        return errno;
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = m_target.string() + RandomSuffix();
        const int err = link(name);
        if (err == 0) {
            m_pendingName = std::move(name);
            g_pendingName = m_pendingName.c_str();
            return true;
        }
        if (err != EEXIST) {
            error = err;
            return false;
        }
    }
    error = EEXIST;
    return false;
}

// Order matters: mode, fsync and naming first, then close, then the move into place; any failure
// discards the temporary file and leaves the target untouched.
bool CReplacingFile::Commit(int& error) {
    if (m_fd < 0) {
        error = EBADF;
        return false;
    }
    // The new file gets the mode of the one it replaces, or the usual mode
    // of a new file.
    struct stat st {};
    mode_t mode;
    if (stat(m_target.c_str(), &st) == 0) {
        // 07777 keeps the permission bits along with setuid, setgid and sticky.
        mode = st.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set back at once; a mask of 022 gives
        // mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    if (fchmod(m_fd, mode) != 0 || fsync(m_fd) != 0) err = errno;
    else if (m_unnamed && !LinkUnnamed(err)) err = err != 0 ? err : EIO;
    if (err != 0) {
        error = err;
        Discard();
        return false;
    }
    // m_fd is cleared before close, so the Discard after a failed close does not close it a second
    // time.
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0) err = errno;
    else ReplaceFileAtomically(m_pendingName, m_target, err);
    if (err != 0) {
        error = err;
        Discard();
        return false;
    }
    // The temporary name is now the target's, so it is forgotten and no later Discard or
    // destructor unlinks it.
    g_pendingName = nullptr;
    m_pendingName.clear();
    m_unnamed = false;
    return true;
}

const char* CReplacingFile::PendingNameForSignals() { return g_pendingName.load(); }

void CReplacingFile::RemovePendingForSignals() {
    // Only an atomic load and unlink, both fit for a signal handler.
    if (const char* name = g_pendingName.load()) unlink(name);
}

// Takes effect from the next Open.
void CReplacingFile::AllowUnnamed(bool allowed) { g_unnamedAllowed = allowed; }
#endif
