#include "ProcessGuards.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

CStandardDescriptors& Found() {
    static CStandardDescriptors found;
    return found;
}

#if defined(_WIN32)
// Started without a standard handle, the C runtime's descriptor has none (or
// the "no console" mark, -2).
bool IsClosed(int fd) {
    const intptr_t handle = _get_osfhandle(fd);
    return handle == -1 || handle == -2;
}

void Occupy(int fd) {
    const int got = _open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (got >= 0 && got != fd) {
        _dup2(got, fd);
        _close(got);
    }
}
#else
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
        CStandardDescriptors& found = Found();
        bool* closed[] = {&found.inputClosed, &found.outputClosed, &found.errorClosed};
        for (int fd = 0; fd < 3; ++fd) {
            *closed[fd] = IsClosed(fd);
            if (*closed[fd]) Occupy(fd);
        }
#if defined(_WIN32)
        // Bytes in and out as they are: no CR added before our LF, no CR LF
        // taken for a line end or Ctrl+Z for the end of the input.
        for (int fd = 0; fd < 3; ++fd) _setmode(fd, _O_BINARY);
#else
        std::signal(SIGXFSZ, SIG_IGN);
#endif
        return true;
    }();
    (void)done;
    return Found();
}

const CStandardDescriptors& StandardDescriptorsAtStart() { return Found(); }
