#pragma once
// Runs the built quillet-cli as a separate process with the given arguments
// and standard input, and collects its exit status and both outputs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {});

// How the tool is started, for the runs that need more than the defaults.
struct CliSpawn {
    std::vector<std::string> env; // set on top of this process's ("NAME=value")
    bool inputOnPipe = false;     // standard input a pipe, filled by `feed` or with the input
    std::function<void(int fd)> feed;
    bool outputOnPipe = false;    // standard output a pipe, drained into `out`
    std::vector<int> closed;      // standard descriptors the tool starts without (POSIX only)
    std::string shell;            // run by /bin/sh after these commands, e.g. "ulimit -f 64" (POSIX only)
    std::function<void(pid_t)> whileRunning; // called every millisecond until it ends
};
CliRun RunCliHow(const std::vector<std::string>& args, const std::string& input, const CliSpawn& how);
// The same with environment variables set ("NAME=value").
CliRun RunCliWithEnv(const std::vector<std::string>& env, const std::vector<std::string>& args,
                     const std::string& input = {});
// The same with standard input on a pipe, written to as the tool reads.
CliRun RunCliFromPipe(const std::vector<std::string>& args, const std::string& input);
// The same with standard error on a terminal (a pseudo-terminal read by the
// test); nothing when the system offers no pseudo-terminal.
std::optional<CliRun> RunCliWithTerminal(const std::vector<std::string>& args, const std::string& input = {});

// Starts the tool with standard input and output in files (or on pipes) and
// standard error at `errPath` (a file or a terminal), and waits for it; the
// system's own way of starting a process (CliSpawnPosix.cpp,
// CliSpawnWindows.cpp). Standard error is left in its file.
CliRun SpawnCli(const std::vector<std::string>& args, const std::string& input, const std::string& errPath,
                const CliSpawn& how);

// A temporary folder for one test, removed with everything in it.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> List() const;

private:
    std::string m_path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string Fixture(const std::string& name);
