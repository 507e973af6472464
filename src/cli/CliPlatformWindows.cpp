#if defined(_WIN32)
#include "CliPlatform.h"

#include "CharClass.h"
#include "FileWriteTarget.h"
#include "SystemFiles.h"

#include <cerrno>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace {

HANDLE ConsoleOf(std::FILE* stream) {
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    return handle == -1 || handle == -2 ? nullptr : reinterpret_cast<HANDLE>(handle);
}

// Ctrl+C, Ctrl+Break or the console closing: the temporary output file goes,
// then the system's own handler ends the process.
BOOL WINAPI RemovePendingTemp(DWORD) {
    CReplacingFile::RemovePendingForSignals();
    return FALSE;
}

} // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> args;
    args.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::wstring_view arg(wide[i]);
        args.push_back(ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(arg.data()), arg.size())));
    }
    LocalFree(wide);
    // Our output is UTF-8; a console shows it as such.
    SetConsoleOutputCP(CP_UTF8);
    return args;
}

bool IsTerminal(std::FILE* stream) {
    // _isatty says yes for any character device (NUL too): a console is
    // what has a console mode.
    DWORD mode = 0;
    const HANDLE handle = ConsoleOf(stream);
    return handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

int TerminalWidth(std::FILE* stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const HANDLE handle = ConsoleOf(stream);
    if (handle != nullptr && GetConsoleScreenBufferInfo(handle, &info)) {
        const int width = info.srWindow.Right - info.srWindow.Left + 1;
        if (width > 0) return width;
    }
    return 80;
}

void PrepareTerminal(std::FILE* stream) {
    // The bar redraws its line with CR and "erase to the end of the line".
    DWORD mode = 0;
    const HANDLE handle = ConsoleOf(stream);
    if (handle != nullptr && GetConsoleMode(handle, &mode))
        SetConsoleMode(handle, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void RemoveOutputFileOnInterrupt() { SetConsoleCtrlHandler(RemovePendingTemp, TRUE); }

// Windows has no names for open descriptors, and its input is never mapped.
bool NamesDescriptor(const std::string&, int&) { return false; }

int DuplicateDescriptor(int fd, int& error) {
    const int copy = _dup(fd);
    if (copy < 0) error = errno;
    return copy;
}

std::uint64_t DescriptorPosition(int fd) {
    const __int64 at = _lseeki64(fd, 0, SEEK_CUR);
    return at > 0 ? std::uint64_t(at) : 0;
}

void WatchMappedFile(const char*, std::size_t, const std::string&) {}
void UnwatchMappedFile(const char*) {}

bool WritePieces(int fd, const std::vector<std::string_view>& pieces, int& error) {
    for (std::string_view piece : pieces)
        if (!WriteToDescriptor(fd, piece, error)) return false;
    return true;
}
#endif
