#include "ProcessGuards.h"

#if !defined(_WIN32)
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

CStandardDescriptors& Found() {
    static CStandardDescriptors found;
    return found;
}

#if !defined(_WIN32)
bool IsClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// Takes descriptor `fd` with /dev/null; it is the lowest free one, as the
// lower ones are open by now.
void Occupy(int fd) {
    const int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got >= 0 && got != fd) {
        // Something else took it meanwhile; move /dev/null into place.
        dup2(got, fd);
        close(got);
    }
}
#endif

} // namespace

const CStandardDescriptors& GuardProcessAtStart() {
    static const bool done = [] {
#if !defined(_WIN32)
        CStandardDescriptors& found = Found();
        bool* closed[] = {&found.inputClosed, &found.outputClosed, &found.errorClosed};
        for (int fd = 0; fd < 3; ++fd) {
            *closed[fd] = IsClosed(fd);
            if (*closed[fd]) Occupy(fd);
        }
        std::signal(SIGXFSZ, SIG_IGN);
#endif
        return true;
    }();
    (void)done;
    return Found();
}

const CStandardDescriptors& StandardDescriptorsAtStart() { return Found(); }
