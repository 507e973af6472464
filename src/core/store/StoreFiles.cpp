#include "StoreFiles.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryTag = ".tmp.";

CFileResult Failure(std::string reason) { return CFileResult{false, std::move(reason)}; }

std::string ErrnoText(int err, const char* fallback) {
    return err != 0 ? std::generic_category().message(err) : std::string(fallback);
}

bool ProcessIsGone(long pid) {
    if (pid == CurrentProcessId()) return true; // one writer per list: an own leftover is from a failed write
#ifdef _WIN32
    if (pid <= 0) return false;
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER; // no such process
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
#else
    return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#endif
}

std::string DateTag() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

#ifndef _WIN32
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}
#endif

} // namespace

long CurrentProcessId() {
#ifdef _WIN32
    return long(_getpid());
#else
    return long(getpid());
#endif
}

bool IsDamage(ListImageError error) {
    return error != ListImageError::None && error != ListImageError::NewerVersion && error != ListImageError::TooLarge;
}

CImageRead ReadImageFile(const fs::path& path) {
    CImageRead result;
    auto fail = [&result](ListImageError error, std::string reason = {}) {
        result.state = IsDamage(error) ? CImageRead::State::Damaged : CImageRead::State::Held;
        result.error = error;
        result.reason = reason.empty() ? DescribeListImageError(error) : std::move(reason);
        return result;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return result; // Missing
    // A file that cannot even be looked at may be there, out of reach for now.
    if (!fs::exists(status)) return fail(ListImageError::None, "the saved file cannot be read now (" + ec.message() + ")");
    if (!fs::is_regular_file(status)) {
        result.state = CImageRead::State::Damaged;
        result.reason = "the saved list is not a file";
        return result;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!in || ec) return fail(ListImageError::None, "the saved file cannot be read now (" + ErrnoText(errno, "no access") + ")");
    // The header first: its sizes must match the file before a byte of the
    // payload is allocated.
    std::string header(kListImageHeaderSize, '\0');
    in.read(header.data(), std::streamsize(header.size()));
    header.resize(std::size_t(in.gcount()));
    if (in.bad()) return fail(ListImageError::None, "the saved file cannot be read now (" + ErrnoText(errno, "read error") + ")");
    CListImageHeader parsed;
    const ListImageError error = ParseListImageHeader(header, size, parsed);
    // A file cut short is read as far as it goes: the entries before the cut may be saved.
    const bool cut = error == ListImageError::Truncated && header.size() == kListImageHeaderSize;
    if (error != ListImageError::None && !cut) return fail(error);
    try {
        result.bytes = std::move(header);
        result.bytes.resize(std::size_t(size));
        in.read(result.bytes.data() + kListImageHeaderSize, std::streamsize(size - kListImageHeaderSize));
        if (in.bad()) {
            result.bytes.clear();
            return fail(ListImageError::None, "the saved file cannot be read now (" + ErrnoText(errno, "read error") + ")");
        }
        if (std::uintmax_t(in.gcount()) != size - kListImageHeaderSize) {
            // It shrank while it was read.
            result.bytes.resize(kListImageHeaderSize + std::size_t(in.gcount()));
            return fail(ListImageError::Truncated);
        }
    } catch (const std::bad_alloc&) {
        result.bytes.clear();
        return fail(ListImageError::TooLarge);
    } catch (const std::length_error&) {
        result.bytes.clear();
        return fail(ListImageError::TooLarge);
    }
    if (cut) return fail(ListImageError::Truncated);
    result.state = CImageRead::State::Ok;
    return result;
}

fs::path NewTemporaryPath(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    temporary += std::string(kTemporaryTag) + std::to_string(CurrentProcessId()) + "." + std::to_string(++counter);
    return temporary;
}

void RemoveStaleTemporaries(const fs::path& target) {
    const std::string stored = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "<stored name>.tmp.<pid>.<n>"
        const std::size_t tag = stored.empty() ? name.rfind(kTemporaryTag) : stored.size();
        if (tag == std::string::npos || tag == 0 || name.size() <= tag + kTemporaryTag.size() ||
            name.compare(0, stored.size(), stored) != 0 ||
            name.compare(tag, kTemporaryTag.size(), kTemporaryTag) != 0)
            continue;
        long pid = 0;
        const char* first = name.data() + tag + kTemporaryTag.size();
        const auto [rest, parseError] = std::from_chars(first, name.data() + name.size(), pid);
        if (parseError != std::errc() || rest == first || *rest != '.') continue;
        std::error_code ignored;
        if (ProcessIsGone(pid)) fs::remove(it->path(), ignored);
    }
}

CFileResult WriteImageFileSynced(const fs::path& path, const CListImage& image) {
    std::string header = image.Header();
#ifdef _WIN32
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Failure(ErrnoText(errno, "The file cannot be created."));
    out.write(header.data(), std::streamsize(header.size()));
    for (const std::string& chunk : image.text) out.write(chunk.data(), std::streamsize(chunk.size()));
    out.write(image.extra.data(), std::streamsize(image.extra.size()));
    out.flush();
    const int error = errno;
    const bool ok = bool(out);
    out.close();
    if (!ok || !out) {
        std::error_code ignored;
        fs::remove(path, ignored);
        return Failure(ErrnoText(error, "The file cannot be written."));
    }
    return CFileResult{true, {}};
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Failure(ErrnoText(errno, "The file cannot be created."));
    bool ok = WriteAll(fd, header.data(), header.size());
    for (std::size_t i = 0; ok && i < image.text.size(); ++i)
        ok = WriteAll(fd, image.text[i].data(), image.text[i].size());
    ok = ok && WriteAll(fd, image.extra.data(), image.extra.size());
    // The data must be on the disk before the rename makes it the stored file.
    ok = ok && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(path.c_str());
        return Failure(ErrnoText(error, "The file cannot be written."));
    }
    return CFileResult{true, {}};
#endif
}

void SyncFolder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

fs::path MoveAside(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + DateTag();
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        fs::rename(path, candidate, ec);
        return ec ? fs::path() : candidate;
    }
    return {};
}
