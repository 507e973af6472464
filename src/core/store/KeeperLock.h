#pragma once
// Which running copy of the program keeps the lists of a data folder: the one
// that holds the lock file there.
//
// The file names its holder, one line each: process id, program name, host
// name, machine id. Whether a holder is alive is shown, never assumed:
//   - on this machine, by an advisory lock the holder keeps on the file for
//     as long as it runs (the system drops it when the process ends, however
//     it ends); where the file system has no such locks, by the process id;
//   - from another machine sharing the folder, by the file's modification
//     time, which the holder refreshes every minute (Refresh).
// Anything else is stale and taken over: a file nobody holds, a zero-length
// or garbled one (a crash between creating and writing it, a full disk), a
// folder or other non-file in its place (moved aside, never deleted), a host's
// file not refreshed for kStaleAfter.
#include <chrono>
#include <filesystem>
#include <string>

class CKeeperLock {
public:
    // A holder on another machine that has not refreshed the file for this
    // long is taken for gone.
    static constexpr std::chrono::minutes kStaleAfter{5};
    static constexpr std::chrono::minutes kRefreshEvery{1};

    enum class Result {
        Taken,        // this copy keeps the lists
        HeldByOther,  // a live copy keeps them
        Failed,       // the file cannot be made (no folder, no rights): nobody can keep lists here
    };

    explicit CKeeperLock(std::filesystem::path path);
    // Lets go (the file is removed when it is still this copy's).
    ~CKeeperLock();
    CKeeperLock(const CKeeperLock&) = delete;
    CKeeperLock& operator=(const CKeeperLock&) = delete;

    Result TryLock();
    bool IsHeld() const;
    // Marks the lock as alive for copies on other machines. False when the
    // file is no longer this copy's (another copy took it over while this
    // one could not refresh it): this copy must stop writing.
    bool Refresh();
    void Unlock();

    const std::filesystem::path& Path() const { return m_path; }
    // For HeldByOther: "process 123 on host-name", as the file says; for
    // Failed: why.
    const std::string& Holder() const { return m_holder; }

private:
    std::filesystem::path m_path;
    std::string m_holder;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// The lock file's content for this process, and what a content says (for
// tests): false when it is not a holder's content at all.
std::string KeeperLockContent();
struct CKeeperLockHolder {
    long pid = 0;
    std::string host;
    std::string machine;
};
bool ParseKeeperLockContent(const std::string& content, CKeeperLockHolder& holder);
