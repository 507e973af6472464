#if !defined(_WIN32)
#include "CliPlatform.h"

#include "FileWriteTarget.h"
#include "SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include <sys/ioctl.h>
#include <sys/resource.h>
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

std::uint64_t WithinProcessLimits(std::uint64_t available) {
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit rl{};
        if (getrlimit(resource, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
            available = std::min<std::uint64_t>(available, rl.rlim_cur);
    }
    return available;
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
