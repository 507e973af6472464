#include "Output.h"

#include "Args.h"
#include "CharClass.h"

#include <bit>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <new>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = std::size_t(1) << 20;

[[noreturn]] void FileError(const std::string& what, const std::string& name, int err) {
    throw CliError(kExitFileError, what + " " + name + ": " + std::strerror(err));
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The temporary output file to remove if a signal ends the process.
const char* volatile g_pendingTemp = nullptr;

extern "C" void RemovePendingTempAndDie(int sig) {
    if (const char* temp = g_pendingTemp) unlink(temp);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

CByteSink::CByteSink(int fd, std::string name)
    : m_fd(fd), m_name(std::move(name)),
      m_buffer(static_cast<char*>(mmap(nullptr, kBufferSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
    if (m_buffer == MAP_FAILED) throw std::bad_alloc();
}

CByteSink::~CByteSink() { munmap(m_buffer, kBufferSize); }

char* CByteSink::Reserve(std::size_t size) {
    if (m_used + size > kBufferSize) Flush();
    return size <= kBufferSize ? m_buffer + m_used : nullptr;
}

void CByteSink::Append(const char* data, std::size_t size) {
    if (char* dst = Reserve(size)) {
        std::memcpy(dst, data, size);
        m_used += size;
        return;
    }
    // Larger than the buffer: write it straight through.
    while (size > 0) {
        const ssize_t put = write(m_fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            FileError("cannot write", m_name, errno);
        }
        data += put;
        size -= std::size_t(put);
    }
}

void CByteSink::AppendUtf8(std::u16string_view entry, std::string_view separator) {
    // Most keyword lists are ASCII: those entries are narrowed directly (two
    // simple loops the compiler vectorises), everything else goes through the
    // core's converter.
    const std::size_t n = entry.size();
    char16_t any = 0;
    for (char16_t c : entry) any |= c;
    if (any < 0x80) {
        if (char* dst = Reserve(n + separator.size())) {
            for (std::size_t i = 0; i < n; ++i) dst[i] = char(entry[i]);
            std::memcpy(dst + n, separator.data(), separator.size());
            m_used += n + separator.size();
            return;
        }
    }
    const std::string utf8 = ToUtf8(entry);
    Append(utf8.data(), utf8.size());
    Append(separator.data(), separator.size());
}

void CByteSink::AppendUtf16(std::u16string_view entry, std::u16string_view separator) {
    static_assert(std::endian::native == std::endian::little, "UTF-16 output assumes a little-endian host");
    Append(reinterpret_cast<const char*>(entry.data()), entry.size() * 2);
    Append(reinterpret_cast<const char*>(separator.data()), separator.size() * 2);
}

void CByteSink::Flush() {
    const char* data = m_buffer;
    std::size_t size = m_used;
    m_used = 0;
    while (size > 0) {
        const ssize_t put = write(m_fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            FileError("cannot write", m_name, errno);
        }
        data += put;
        size -= std::size_t(put);
    }
}

void WriteUtf8(const CStringArray& entries, bool comma) {
    CByteSink sink(STDOUT_FILENO, "standard output");
    const std::string_view separator = comma ? ", " : "\n";
    for (const CString& e : entries) sink.AppendUtf8(e, separator);
    sink.Flush();
}

COutputFile::COutputFile(std::string path) : m_name(Quoted(path)), m_path(std::move(path)) {
    // A link is followed: the file it points to is replaced, not the link.
    std::error_code ec;
    if (std::filesystem::is_symlink(m_path, ec)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(m_path, ec);
        if (!ec) m_path = target.string();
    }
    m_tempPath = m_path + ".XXXXXX";
    m_fd = mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) FileError("cannot write", m_name, errno);
    g_pendingTemp = m_tempPath.c_str();
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, RemovePendingTempAndDie);
}

COutputFile::~COutputFile() {
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_tempPath.c_str());
    }
    g_pendingTemp = nullptr;
}

void COutputFile::Write(const CStringArray& entries, bool comma) {
    CByteSink sink(m_fd, m_name);
    const char bom[2] = {'\xFF', '\xFE'};
    sink.Append(bom, 2);
    const std::u16string_view separator = comma ? u", " : u"\r\n";
    for (const CString& e : entries) sink.AppendUtf16(e, separator);
    sink.Flush();
}

void COutputFile::Commit() {
    // The new file gets the mode of the one it replaces, or the usual mode
    // of a new file (mkstemp makes it private).
    struct stat st {};
    mode_t mode;
    if (stat(m_path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(m_fd, mode) != 0 || fsync(m_fd) != 0) FileError("cannot write", m_name, errno);
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 || rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const int err = errno;
        unlink(m_tempPath.c_str());
        FileError("cannot write", m_name, err);
    }
    g_pendingTemp = nullptr;
}
