/*
 * Starts the built tool as a child with posix_spawn and collects its exit code and standard
 * output. Standard input and output go either to files in a temporary directory or to pipes that a
 * feeder and a drainer thread service; standard error goes to a path the caller chooses. SpawnCli
 * builds argv (optionally wrapped in /bin/sh -c), the merged environment and the file actions,
 * then polls waitpid until the child ends, calling the optional whileRunning hook on each idle
 * poll. It joins the threads only after that. RunCliWithTerminal opens a pseudo-terminal, passes
 * the slave's name as the standard error path, and drains the master through whileRunning.
 */
#if !defined(_WIN32)
#include "CliRunner.h"

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// POSIX leaves this for the program to declare; it is this process's environment, a
// null-terminated array of "NAME=value" strings.
extern char** environ;

namespace {

// The environment of this process with `extra` ("NAME=value") set on top.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so extra "LANG=C" drops "LANG=en_US.UTF-8" but keeps
        // "LANGUAGE=x". An entry without '=' gives an empty name, which every extra starts with.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return x.starts_with(name); }))
            env.push_back(entry);
    }
    // Extras go last, after any entry they replace has been skipped; the name match is
    // case-sensitive.
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

} // namespace

// run.err is not filled here: standard error goes to errPath, for the caller to read.
CliRun SpawnCli(const std::vector<std::string>& args, const std::string& input, const std::string& errPath,
                const CliSpawn& how) {
    // A tool that stops reading early must not end this process.
    if (how.inputOnPipe) std::signal(SIGPIPE, SIG_IGN);
    // Standard input and output go through files, so that no pipe can fill
    // up and block either side; or through pipes that threads fill and
    // drain.
    CTempDir io;
    const std::string inPath = io.File("stdin"), outPath = io.File("stdout");
    WriteBytes(inPath, input);
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
    // O_CLOEXEC keeps this process's pipe ends out of the child, so only the copies that adddup2
    // makes on 0 and 1 survive exec. The child therefore never holds the write end of its own
    // input, and it sees end of file when the feeder closes it.
    if (how.inputOnPipe && pipe2(inPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (how.outputOnPipe && pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    std::vector<std::string> argvStore;
    // The script runs how.shell and then replaces the shell by exec, with $0 bound to the tool
    // path pushed next and $@ to the arguments. The tool then runs under the process id that
    // waitpid watches.
    if (!how.shell.empty()) argvStore = {"/bin/sh", "-c", how.shell + "; exec \"$0\" \"$@\""};
    argvStore.push_back(QUILLET_CLI_PATH);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into argvStore's strings, which must stay unchanged until posix_spawn has used
    // them.
    for (std::string& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how.inputOnPipe)
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    if (how.outputOnPipe)
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // O_NOCTTY: when errPath names a terminal, opening it does not make it the child's controlling
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
    for (int fd : how.closed) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> envStore = EnvironmentWith(how.env);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path ("/bin/sh" or the tool); rc is
    // an error number, not errno.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argvStore[0]);
    std::thread feeder, drainer;
    std::string piped;
    if (how.inputOnPipe) {
        // Only the child holds the read end now, so once it exits the feeder's writes fail
        // (SIGPIPE is ignored) instead of blocking.
        close(inPipe[0]);
        feeder = std::thread([&how, fd = inPipe[1], &input] {
            if (how.feed) {
                how.feed(fd);
            } else {
                // Small pieces, so that the tool sees the input arrive in parts.
                for (std::size_t at = 0; at < input.size();) {
                    // At most 4093 bytes per write: 10000 bytes go as 4093, 4093 and 1814 when
                    // each write is taken whole.
                    const ssize_t put = write(fd, input.data() + at, std::min<std::size_t>(input.size() - at, 4093));
                    if (put <= 0) break;
                    at += std::size_t(put);
                }
            }
            close(fd);
        });
    }
    if (how.outputOnPipe) {
        // With the parent's write end closed, read returns 0 once the child's copies are closed,
        // which ends the drainer.
        close(outPipe[1]);
        drainer = std::thread([fd = outPipe[0], &piped] {
            char buf[65536];
            for (ssize_t got; (got = read(fd, buf, sizeof buf)) > 0;) piped.append(buf, std::size_t(got));
            close(fd);
        });
    }

    int status = 0;
    for (;;) {
        // Polling with WNOHANG every millisecond lets whileRunning act while the child lives;
        // EINTR is retried.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (how.whileRunning && done == 0) how.whileRunning(pid);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        usleep(1000);
    }
    if (feeder.joinable()) feeder.join();
    if (drainer.joinable()) drainer.join();
    CliRun run;
    // A child killed by a signal reports 128 plus the signal number, as shells do: SIGKILL gives
    // 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = how.outputOnPipe ? piped : ReadBytes(outPath);
    return run;
}

std::optional<CliRun> RunCliWithTerminal(const std::vector<std::string>& args, const std::string& input) {
    // Non-blocking, so drain returns as soon as nothing is waiting.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0) return std::nullopt;
    const char* name = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
    // This slave descriptor is held until after the last drain, so the terminal stays open on this
    // side while the child opens and closes it. It also lets the mode be set before the child
    // starts.
    const int keep = name != nullptr ? open(name, O_RDWR | O_NOCTTY) : -1;
    if (keep < 0) {
        close(master);
        return std::nullopt;
    }
    const std::string slave = name;
    // Keep the terminal's output exactly as written (no CR added to LF).
    termios tio{};
    tcgetattr(keep, &tio);
    cfmakeraw(&tio);
    tcsetattr(keep, TCSANOW, &tio);
    std::string err;
    auto drain = [&] {
        char buf[4096];
        ssize_t got;
        while ((got = read(master, buf, sizeof buf)) > 0) err.append(buf, std::size_t(got));
    };
    CliSpawn how;
    // Draining on every poll keeps the terminal's buffer from filling and stalling the tool's
    // writes to standard error.
    how.whileRunning = [&drain](pid_t) { drain(); };
    CliRun run = SpawnCli(args, input, slave, how);
    // A last drain picks up what was written after the final poll.
    drain();
    close(keep);
    close(master);
    run.err = err;
    return run;
}
#endif
