/*
 * Does on Windows what the POSIX spawner does, through CreateProcessW. It quotes each argument
 * into one command line and builds a wide environment block with the extras set on top. It passes
 * inheritable handles for the standard streams: files in a temporary directory, or anonymous pipes
 * whose other ends become C runtime descriptors serviced by a feeder and a drainer thread.
 * SpawnCli waits on the process handle, calling whileRunning each millisecond when it is set, and
 * returns the raw exit code. The shell and closed options are rejected, and RunCliWithTerminal
 * always gives no result here.
 */
#if defined(_WIN32)
#include "CliRunner.h"

#include "CharClass.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

std::wstring Wide(const std::string& utf8) {
    // wchar_t is 16 bits on Windows, so the UTF-16 units are copied one by one.
    const std::u16string text = FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

// One argument quoted as the C runtime splits a command line: backslashes
// are literal except before a quote.
std::wstring Quoted(const std::wstring& arg) {
    // Plain words pass as they are; an empty argument must still become "" or it would vanish from
    // the line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote: in a\"b the
        // single backslash becomes three, giving "a\\\"b", which the runtime reads back as a\"b.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

// This process's environment with `extra` ("NAME=value") set on top, as the
// block CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
    std::vector<std::wstring> entries;
    wchar_t* block = GetEnvironmentStringsW();
    // The block is a run of NUL-terminated strings that ends at an empty one.
    for (const wchar_t* e = block; *e != L'\0'; e += wcslen(e) + 1) entries.emplace_back(e);
    FreeEnvironmentStringsW(block);
    for (const std::string& x : extra) {
        const std::wstring entry = Wide(x);
        const std::wstring name = entry.substr(0, entry.find(L'=') + 1);
        // The comparison ignores case, as Windows variable names do, so extra "Path=x" replaces
        // "PATH=...". Each extra also erases earlier extras of the same name, so the last one
        // wins.
        std::erase_if(entries, [&](const std::wstring& e) { return _wcsnicmp(e.c_str(), name.c_str(), name.size()) == 0; });
        entries.push_back(entry);
    }
    std::wstring out;
    for (const std::wstring& e : entries) out += e + L'\0';
    // Each entry keeps its own NUL, and one more ends the block.
    return out + L'\0';
}

HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The share modes let the file be opened, written or deleted elsewhere while this handle is
    // open.
    const HANDLE h = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    return h;
}

// A pipe whose end `childEnd` (0 reading, 1 writing) the tool inherits; the
// other end becomes a descriptor of this process.
void MakePipe(HANDLE& childSide, int& ourFd, int childEnd) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE ends[2];
    if (!CreatePipe(&ends[0], &ends[1], &inherit, 0)) throw std::runtime_error("pipe failed");
    childSide = ends[childEnd];
    // Our end must not be inherited: a child holding it would keep the pipe open, and neither side
    // would see end of file.
    SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
    // The descriptor owns the handle from here; _close on it closes the handle as well.
    ourFd = _open_osfhandle(intptr_t(ends[1 - childEnd]), (childEnd == 0 ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
}

} // namespace

CliRun SpawnCli(const std::vector<std::string>& args, const std::string& input, const std::string& errPath,
                const CliSpawn& how) {
    // These options need a POSIX shell and descriptor numbers, so they throw instead of being
    // ignored.
    if (!how.shell.empty() || !how.closed.empty()) throw std::runtime_error("a POSIX-only way of starting the tool");
    CTempDir io;
    const std::string inPath = io.File("stdin"), outPath = io.File("stdout");
    WriteBytes(inPath, input);

    HANDLE in = nullptr, out = nullptr;
    int inFd = -1, outFd = -1;
    if (how.inputOnPipe) MakePipe(in, inFd, 0);
    else in = InheritableFile(inPath, GENERIC_READ, OPEN_EXISTING);
    if (how.outputOnPipe) MakePipe(out, outFd, 1);
    else out = InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);

    std::wstring commandLine = Quoted(Wide(QUILLET_CLI_PATH));
    for (const std::string& a : args) commandLine += L" " + Quoted(Wide(a));
    std::wstring environment = EnvironmentBlock(how.env);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // With inheritance on, the child gets every inheritable handle, the three standard ones among
    // them. The command line buffer must be writable, hence data(), and the block is wide, hence
    // CREATE_UNICODE_ENVIRONMENT.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process);
    // These are closed here, even when the start failed, so the pipe ends are held only by the
    // child and close when it exits.
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) throw std::runtime_error("cannot start " + std::string(QUILLET_CLI_PATH));
    CloseHandle(process.hThread);

    std::thread feeder, drainer;
    std::string piped;
    if (how.inputOnPipe) {
        feeder = std::thread([&how, fd = inFd, &input] {
            if (how.feed) {
                how.feed(fd);
            } else {
                for (std::size_t at = 0; at < input.size();) {
                    const int put = _write(fd, input.data() + at, unsigned(std::min<std::size_t>(input.size() - at, 4093)));
                    if (put <= 0) break;
                    at += std::size_t(put);
                }
            }
            _close(fd);
        });
    }
    if (how.outputOnPipe) {
        drainer = std::thread([fd = outFd, &piped] {
            char buf[65536];
            for (int got; (got = _read(fd, buf, sizeof buf)) > 0;) piped.append(buf, std::size_t(got));
            _close(fd);
        });
    }
    // With a hook, this waits in 1 ms steps and calls the hook after each timeout; without one, it
    // waits once until the process ends.
    while (WaitForSingleObject(process.hProcess, how.whileRunning ? 1 : INFINITE) == WAIT_TIMEOUT)
        how.whileRunning(pid_t(process.dwProcessId));
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (feeder.joinable()) feeder.join();
    if (drainer.joinable()) drainer.join();
    CliRun run;
    // The exit code is passed on unmapped; values above INT_MAX become negative.
    run.exitCode = int(status);
    // The output file is read only after the process has ended, so it is complete.
    run.out = how.outputOnPipe ? piped : ReadBytes(outPath);
    return run;
}

// A Windows console cannot be handed to a child as a file: the terminal
// tests do not run here.
std::optional<CliRun> RunCliWithTerminal(const std::vector<std::string>&, const std::string&) { return std::nullopt; }
#endif
