#include "Output.h"

#include "Args.h"
#include "CliPlatform.h"
#include "CharClass.h"
#include "SystemFiles.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace {

// The whole list is encoded and written this many entries at a time.
constexpr std::size_t kEntriesPerWrite = 16384;

[[noreturn]] void FileError(const std::string& what, const std::string& name, int err) {
    throw CliError(kExitFileError, what + " " + name + ": " + std::strerror(err));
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

void EncodeEntries(CPhraseView entries, OutputFormat format, CByteBuffer& out) {
    static_assert(std::endian::native == std::endian::little, "UTF-16 output assumes a little-endian host");
    if (format.utf16) {
        const std::string_view separator = Bytes(format.comma ? u", " : u"\r\n");
        for (const std::u16string_view e : entries) AppendBytes(out, Bytes(e), separator);
        return;
    }
    const std::string_view separator = format.comma ? ", " : "\n";
    for (const std::u16string_view e : entries) {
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
    int err = 0;
    if (!WriteToDescriptor(m_fd, bytes, err)) FileError("cannot write", m_name, err);
}

void CByteSink::Write(const std::vector<std::string_view>& pieces) {
    int err = 0;
    if (!WritePieces(m_fd, pieces, err)) FileError("cannot write", m_name, err);
}

void CByteSink::WriteStart(OutputFormat format) {
    if (format.utf16) Write("\xFF\xFE");
}

void CByteSink::WriteEntries(CPhraseView entries, OutputFormat format) {
    CByteBuffer buffer;
    for (std::size_t i = 0; i < entries.size(); i += kEntriesPerWrite) {
        buffer.Clear();
        EncodeEntries(entries.Slice(i, kEntriesPerWrite), format, buffer);
        Write(buffer.View());
    }
}

COutputFile::COutputFile(std::string path) : m_name(QuoteName(path)) {
    if (int named = -1; NamesDescriptor(path, named)) {
        // /dev/stdout and the like: through the descriptor, at its position.
        int err = 0;
        m_streamFd = DuplicateDescriptor(named, err);
        if (m_streamFd < 0) FileError("cannot write", m_name, err);
        return;
    }
    const CWriteTarget target = ResolveWriteTarget(PathFromUtf8(path));
    if (target.kind == EWriteTarget::Refuse) throw CliError(kExitFileError, "cannot write " + m_name + ": " + target.reason);
    if (target.kind == EWriteTarget::Stream) {
        // A pipe, a device or a terminal takes the bytes as they come; a pipe
        // waits here until someone reads it.
        int err = 0;
        m_streamFd = OpenForWritingInPlace(target.path, err);
        if (m_streamFd < 0) FileError("cannot write", m_name, err);
        return;
    }
    // Replacing needs only the folder's permission: a read-only file is
    // refused as it would be written in place.
    if (IsWriteProtectedFile(target.path)) FileError("cannot write", m_name, EACCES);
    int err = 0;
    if (!m_file.Open(target.path, err)) FileError("cannot write", m_name, err);
    RemoveOutputFileOnInterrupt();
}

COutputFile::~COutputFile() {
    int ignored = 0;
    if (m_streamFd >= 0) CloseDescriptor(m_streamFd, ignored);
}

void COutputFile::Commit() {
    if (m_streamFd >= 0) {
        const int fd = m_streamFd;
        m_streamFd = -1;
        int err = 0;
        if (!CloseDescriptor(fd, err)) FileError("cannot write", m_name, err);
        return;
    }
    int err = 0;
    if (!m_file.Commit(err)) FileError("cannot write", m_name, err);
}
