#if !defined(_WIN32)
#include "CliPlatform.h"

#include "FileWriteTarget.h"
#include "ProcessGuards.h"
#include "SystemFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// A named temporary output file goes when a signal ends the process.
extern "C" void RemovePendingTempAndDie(int sig) {
    CReplacingFile::RemovePendingForSignals();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

int TerminalWidth(std::FILE* stream) {
    winsize ws{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

void PrepareTerminal(std::FILE*) {}

void RemoveOutputFileOnInterrupt() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, RemovePendingTempAndDie);
}

bool NamesDescriptor(const std::string& path, int& fd) {
    if (path == "/dev/stdin") fd = STDIN_FILENO;
    else if (path == "/dev/stdout") fd = STDOUT_FILENO;
    else if (path == "/dev/stderr") fd = STDERR_FILENO;
    else {
        std::string_view rest = path;
        const std::string self = "/proc/" + std::to_string(getpid()) + "/fd/";
        bool found = false;
        for (std::string_view folder : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                        std::string_view("/proc/thread-self/fd/"), std::string_view(self)})
            if (rest.starts_with(folder)) {
                rest.remove_prefix(folder.size());
                found = true;
                break;
            }
        if (!found || rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        fd = std::stoi(std::string(rest));
    }
    return true;
}

int DuplicateDescriptor(int fd, int& error) {
    // A standard descriptor that was closed at the start holds /dev/null now.
    const CStandardDescriptors& closed = StandardDescriptorsAtStart();
    if ((fd == STDIN_FILENO && closed.inputClosed) || (fd == STDOUT_FILENO && closed.outputClosed) ||
        (fd == STDERR_FILENO && closed.errorClosed)) {
        error = EBADF;
        return -1;
    }
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) error = errno;
    return copy;
}

std::uint64_t DescriptorPosition(int fd) {
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return at > 0 ? std::uint64_t(at) : 0;
}

namespace {

// The mapped files; the signal handler only reads them, and a slot's text
// changes only while the slot is free.
struct CWatchedMapping {
    std::atomic<const char*> begin{nullptr};
    std::atomic<std::size_t> size{0};
    std::string message;
};
CWatchedMapping g_mappings[8];

extern "C" void OnBusError(int sig, siginfo_t* info, void*) {
    const char* at = static_cast<const char*>(info->si_addr);
    for (CWatchedMapping& m : g_mappings) {
        const char* begin = m.begin.load();
        if (begin != nullptr && at >= begin && at < begin + m.size.load()) {
            CReplacingFile::RemovePendingForSignals();
            [[maybe_unused]] const ssize_t put = write(STDERR_FILENO, m.message.data(), m.message.size());
            _exit(1);
        }
    }
    // Not a mapped input: the fault is what it is.
    std::signal(sig, SIG_DFL);
}

} // namespace

void WatchMappedFile(const char* begin, std::size_t size, const std::string& name) {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    if (!installed) return;
    for (CWatchedMapping& m : g_mappings)
        if (m.begin.load() == nullptr) {
            m.message = "quillet-cli: " + name + " changed while being read\n";
            m.size.store(size);
            m.begin.store(begin);
            return;
        }
}

void UnwatchMappedFile(const char* begin) {
    for (CWatchedMapping& m : g_mappings)
        if (m.begin.load() == begin) m.begin.store(nullptr);
}

bool WritePieces(int fd, const std::vector<std::string_view>& pieces, int& error) {
    std::vector<iovec> vec;
    vec.reserve(pieces.size());
    for (std::string_view p : pieces)
        if (!p.empty()) vec.push_back({const_cast<char*>(p.data()), p.size()});
    std::size_t first = 0;
    while (first < vec.size()) {
        const int count = int(std::min<std::size_t>(vec.size() - first, IOV_MAX));
        const ssize_t put = writev(fd, vec.data() + first, count);
        if (put < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // Skip what was written; a piece written in part goes on from there.
        std::size_t done = std::size_t(put);
        while (first < vec.size() && done >= vec[first].iov_len) done -= vec[first++].iov_len;
        if (done > 0) {
            vec[first].iov_base = static_cast<char*>(vec[first].iov_base) + done;
            vec[first].iov_len -= done;
        }
    }
    return true;
}
#endif
