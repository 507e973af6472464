#include "Output.h"

#include "Args.h"
#include "CharClass.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <climits>

#include <fcntl.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole list is encoded and written this many entries at a time.
constexpr std::size_t kEntriesPerWrite = 16384;

[[noreturn]] void FileError(const std::string& what, const std::string& name, int err) {
    throw CliError(kExitFileError, what + " " + name + ": " + std::strerror(err));
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A named temporary output file goes when a signal ends the process.
extern "C" void RemovePendingTempAndDie(int sig) {
    if (const char* temp = CReplacingFile::PendingNameForSignals()) unlink(temp);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

char* CByteBuffer::Reserve(std::size_t extra) {
    if (m_size + extra > m_capacity) {
        const std::size_t capacity = std::max(m_size + extra, 2 * m_capacity);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }
    return m_data.get() + m_size;
}

namespace {

void AppendBytes(CByteBuffer& out, std::string_view text, std::string_view separator) {
    char* p = out.Reserve(text.size() + separator.size());
    std::memcpy(p, text.data(), text.size());
    std::memcpy(p + text.size(), separator.data(), separator.size());
    out.Commit(text.size() + separator.size());
}

std::string_view Bytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), 2 * text.size()};
}

} // namespace

void EncodeEntries(std::span<const CString> entries, OutputFormat format, CByteBuffer& out) {
    static_assert(std::endian::native == std::endian::little, "UTF-16 output assumes a little-endian host");
    if (format.utf16) {
        const std::string_view separator = Bytes(format.comma ? u", " : u"\r\n");
        for (const CString& e : entries) AppendBytes(out, Bytes(e), separator);
        return;
    }
    const std::string_view separator = format.comma ? ", " : "\n";
    for (const CString& e : entries) {
        // Most keyword lists are ASCII: those entries are narrowed directly
        // (two simple loops the compiler vectorises), everything else goes
        // through the core's converter.
        const std::size_t n = e.size();
        const char16_t* src = e.data();
        char16_t any = 0;
        for (std::size_t i = 0; i < n; ++i) any |= src[i];
        if (any >= 0x80) {
            AppendBytes(out, ToUtf8(e), separator);
            continue;
        }
        char* p = out.Reserve(n + separator.size());
        for (std::size_t i = 0; i < n; ++i) p[i] = char(src[i]);
        std::memcpy(p + n, separator.data(), separator.size());
        out.Commit(n + separator.size());
    }
}

void CByteSink::Write(std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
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

void CByteSink::Write(const std::vector<std::string_view>& pieces) {
    std::vector<iovec> vec;
    vec.reserve(pieces.size());
    for (std::string_view p : pieces)
        if (!p.empty()) vec.push_back({const_cast<char*>(p.data()), p.size()});
    std::size_t first = 0;
    while (first < vec.size()) {
        const int count = int(std::min<std::size_t>(vec.size() - first, IOV_MAX));
        const ssize_t put = writev(m_fd, vec.data() + first, count);
        if (put < 0) {
            if (errno == EINTR) continue;
            FileError("cannot write", m_name, errno);
        }
        // Skip what was written; a piece written in part goes on from there.
        std::size_t done = std::size_t(put);
        while (first < vec.size() && done >= vec[first].iov_len) done -= vec[first++].iov_len;
        if (done > 0) {
            vec[first].iov_base = static_cast<char*>(vec[first].iov_base) + done;
            vec[first].iov_len -= done;
        }
    }
}

void CByteSink::WriteStart(OutputFormat format) {
    if (format.utf16) Write("\xFF\xFE");
}

void CByteSink::WriteEntries(const CStringArray& entries, OutputFormat format) {
    CByteBuffer buffer;
    for (std::size_t i = 0; i < entries.size(); i += kEntriesPerWrite) {
        buffer.Clear();
        EncodeEntries(std::span(entries).subspan(i, std::min(kEntriesPerWrite, entries.size() - i)), format, buffer);
        Write(buffer.View());
    }
}

COutputFile::COutputFile(std::string path) : m_name(Quoted(path)) {
    const CWriteTarget target = ResolveWriteTarget(path);
    if (target.kind == EWriteTarget::Refuse) throw CliError(kExitFileError, "cannot write " + m_name + ": " + target.reason);
    if (target.kind == EWriteTarget::Stream) {
        // A pipe, a device or a terminal takes the bytes as they come; a pipe
        // waits here until someone reads it.
        m_streamFd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (m_streamFd < 0) FileError("cannot write", m_name, errno);
        return;
    }
    int err = 0;
    if (!m_file.Open(target.path, err)) FileError("cannot write", m_name, err);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, RemovePendingTempAndDie);
}

COutputFile::~COutputFile() {
    if (m_streamFd >= 0) close(m_streamFd);
}

void COutputFile::Commit() {
    if (m_streamFd >= 0) {
        const int fd = m_streamFd;
        m_streamFd = -1;
        if (close(fd) != 0) FileError("cannot write", m_name, errno);
        return;
    }
    int err = 0;
    if (!m_file.Commit(err)) FileError("cannot write", m_name, err);
}
