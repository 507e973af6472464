#pragma once
// Writing files that are never damaged. A target is looked at before
// anything is written: a regular file (or a name with no file yet) is
// written in full to a temporary file in its folder, which then takes its
// place in one step, so a failed or killed write leaves the old file as it
// was; links are followed, and the file they lead to is replaced, not the
// link. A named pipe or a device is no file to replace: the command-line
// tool writes into it directly, the window refuses it. Anything else (a
// folder, a socket, a block device, links that lead in a circle or into a
// folder that does not exist) is refused.
#include <filesystem>
#include <string>

enum class EWriteTarget {
    Replace, // a regular file, or none yet: written beside it, then put in its place
    Stream,  // a named pipe, a character device or a terminal: written into directly
    Refuse,  // nothing that can be written
};

struct CWriteTarget {
    EWriteTarget kind = EWriteTarget::Refuse;
    // Where the bytes go: for Replace the file the links lead to (which may
    // not exist yet); for Stream the path as given.
    std::filesystem::path path;
    // For Refuse: why, as a message shows it ("Is a directory"). For Stream:
    // what it is, for the window's refusal ("It is a named pipe, not a file").
    std::string reason;
};

CWriteTarget ResolveWriteTarget(const std::filesystem::path& path);

// The temporary file of a Replace target. On Linux it has no name until it
// takes the target's place (O_TMPFILE), so a process killed while writing
// leaves nothing behind; where the file system does not offer that (and on
// Windows), it is a named file beside the target, removed on failure and by
// the destructor. Its descriptor is the C library's, in binary mode.
class CReplacingFile {
public:
    CReplacingFile() = default;
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Creates the temporary file for `target` (a Replace path). False, with
    // the system's error number in `error`, when it cannot be made.
    bool Open(const std::filesystem::path& target, int& error);
    int Descriptor() const { return m_fd; }
    // The named temporary file of the replacing file in progress while
    // there is one, or nullptr (safe to read in a signal handler).
    static const std::filesystem::path::value_type* PendingNameForSignals();
    // Removes that file: what a signal handler (or, on Windows, the console's
    // Ctrl+C handler) does before the process ends.
    static void RemovePendingForSignals();
    // With false, files are made with a name as where the system offers no
    // unnamed ones (the tests check that form too).
    static void AllowUnnamed(bool allowed);

    // Writes the data to disk, gives the file the permissions of the file it
    // replaces (or those of a new file) and puts it in the target's place.
    // False, with the error number, when that fails: then the target is as
    // it was and no temporary file is left.
    bool Commit(int& error);
    // Drops the temporary file; the target stays as it was.
    void Discard();

private:
    // Gives the unnamed file a name beside the target.
    bool LinkUnnamed(int& error);

    std::filesystem::path m_target;
    std::filesystem::path m_pendingName;
    int m_fd = -1;
    bool m_unnamed = false;
};
