// Files the tool writes are never damaged, on hostile machines: closed
// standard descriptors, special files at the target, a file-size limit, a
// kill while writing, input that outgrows memory.
//
// All of it is Unix-specific: descriptors started closed, named pipes,
// links, /dev files, ulimit and signals have no counterpart that Windows
// programs meet the same way (CliPortabilityTest covers what both share).
#if !defined(_WIN32)
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A list with one duplicate, so that delete-duplicates has a message for
// standard error, and what it becomes in the export format.
const std::string kInput = "b\na\nb\n";

std::string ExportOf(const std::string& lines) {
    std::string out = "\xFF\xFE";
    for (char c : lines) out += c == '\n' ? std::string("\r\0\n\0", 4) : std::string{c, '\0'};
    return out;
}

struct ClosedCase {
    const char* name;
    std::vector<int> closed; // descriptors the tool starts without
    bool toFile;             // -o FILE, else standard output
    int exitCode;
    std::string message; // on standard error (empty: nothing there)
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ClosedDescriptorTest : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedDescriptorTest, NoFileTakesTheirPlace) {
    const ClosedCase& c = GetParam();
    CTempDir dir;
    const std::string list = dir.File("list.txt"), out = dir.File("out.txt");
    WriteBytes(list, kInput);
    WriteBytes(out, "old content");
    std::vector<std::string> args;
    if (c.toFile) args = {"-o", out};
    // The list comes from standard input when that is what the case closes.
    if (std::find(c.closed.begin(), c.closed.end(), 0) == c.closed.end()) args.insert(args.end(), {"-i", list});
    args.insert(args.end(), {"sort", "asc", "delete-duplicates"});
    CliSpawn how;
    how.closed = c.closed;
    const CliRun run = RunCliHow(args, "", how);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.message.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The target holds the list and nothing else, or is as it was.
    if (c.toFile) {
        EXPECT_EQ(ReadBytes(out), c.exitCode == 0 ? ExportOf("a\nb\n") : "old content");
    }
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"list.txt", "out.txt"}));
}

const ClosedCase kClosedCases[] = {
    {"InputClosedIsNoInput", {0}, true, 1, "cannot read standard input"},
    {"ErrorClosedMessageDropped", {2}, true, 0, ""},
    {"OutputClosedWithFile", {1}, true, 0, "1 duplicates removed."},
    {"OutputClosedIsNoOutput", {1}, false, 1, "cannot write standard output"},
    {"AllClosedWithFile", {0, 1, 2}, true, 1, ""},
    {"OutputAndErrorClosedWithFile", {1, 2}, true, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedDescriptorTest, testing::ValuesIn(kClosedCases),
                         [](const testing::TestParamInfo<ClosedCase>& row) { return row.param.name; });

TEST(OutputTarget, StandardOutputOnAPipeIsWrittenThrough) {
    // /dev/stdout is a link to /proc/self/fd/1; the same link in a test
    // folder, so that a tool that replaced links could only damage that.
    CTempDir dir;
    const std::string link = dir.File("stdout");
    ASSERT_EQ(symlink("/proc/self/fd/1", link.c_str()), 0);
    CliSpawn how;
    how.outputOnPipe = true;
    const CliRun run = RunCliHow({"-o", link, "sort", "asc"}, "b\na\n", how);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ExportOf("a\nb\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"stdout"});
    // The real /dev/stdout is the same link on this system (tried only when
    // the test link survived).
    std::error_code ec;
    if (!testing::Test::HasFailure() && fs::read_symlink("/dev/stdout", ec) == "/proc/self/fd/1") {
        const CliRun real = RunCliHow({"-o", "/dev/stdout", "lowercase"}, "A\n", how);
        EXPECT_EQ(real.exitCode, 0) << real.err;
        EXPECT_EQ(real.out, ExportOf("a\n"));
        EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
    }
}

TEST(OutputTarget, NamedPipeWithAReaderIsWrittenThrough) {
    CTempDir dir;
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] {
        const int fd = open(fifo.c_str(), O_RDONLY);
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) got.append(buf, std::size_t(n));
        close(fd);
    });
    const CliRun run = RunCli({"-o", fifo, "sort", "asc"}, "b\na\n");
    reader.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(got, ExportOf("a\nb\n"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"fifo"});
}

TEST(OutputTarget, CharacterDeviceIsWrittenThrough) {
    const CliRun run = RunCli({"-o", "/dev/null", "lowercase"}, "A\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(OutputTarget, WhatCannotBeWrittenIsRefused) {
    CTempDir dir;
    ASSERT_EQ(symlink("loop-b", dir.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", dir.File("loop-b").c_str()), 0);
    ASSERT_EQ(symlink("missing-folder/list.txt", dir.File("dangling").c_str()), 0);
    fs::create_directory(dir.File("folder"));
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string socketPath = dir.File("socket");
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), addr.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::vector<std::pair<std::string, std::string>> refused = {
        {"loop-a", "Too many levels of symbolic links"},
        {"dangling", "No such file or directory"},
        {"folder", "Is a directory"},
        {"socket", "socket"},
    };
    // A block device, where the system has one to name.
    for (const char* device : {"/dev/loop0", "/dev/sda", "/dev/vda", "/dev/nvme0n1"})
        if (fs::is_block_file(device)) {
            refused.push_back({device, "block device"});
            break;
        }
    const std::vector<std::string> before = dir.List();
    for (const auto& [name, message] : refused) {
        const std::string target = name.starts_with("/") ? name : dir.File(name);
        const CliRun run = RunCli({"-o", target, "lowercase"}, "A\n");
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.err.find("cannot write '" + target + "': "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(dir.List(), before) << name;
    }
    close(sock);
}

TEST(OutputTarget, FileSizeLimitIsAnErrorAndLeavesNothing) {
    // Under a limit of 64 KB a 1 MB export cannot be written: an error, the
    // old file as it was, no temporary file.
    CTempDir dir;
    const std::string out = dir.File("out.txt");
    WriteBytes(out, "old content");
    std::string input;
    while (input.size() < (std::size_t(1) << 20)) input += "red shoes " + std::to_string(input.size()) + "\n";
    CliSpawn how;
    how.shell = "ulimit -f 64";
    const CliRun run = RunCliHow({"-o", out, "lowercase"}, input, how);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write '" + out + "': File too large"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(out), "old content");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"out.txt"});
}

// Whether files in `folder` can be made without a name (O_TMPFILE).
bool UnnamedFilesIn(const std::string& folder) {
#if defined(O_TMPFILE)
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
#else
    (void)folder;
    return false;
#endif
}

// Whether the process has a file without a name open in `folder`, with
// something written to it: its temporary output file.
bool WritingUnnamedFileIn(pid_t pid, const std::string& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string to = fs::read_symlink(e.path(), ec).string();
        if (to.starts_with(folder + "/") && to.ends_with("(deleted)") && fs::file_size(e.path(), ec) > 0) return true;
    }
    return false;
}

// Starts lowercase -o `out` on a pipe that delivers 1 MB and then waits;
// sends `sig` once the tool is writing its temporary file.
CliRun SignalWhileWriting(const std::string& out, const std::string& folder, int sig) {
    std::string part;
    while (part.size() < (std::size_t(1) << 20)) part += "red shoes " + std::to_string(part.size()) + "\n";
    std::atomic<bool> sent{false};
    CliSpawn how;
    how.shell = "ulimit -c 0"; // a quit signal ends it without a core file
    how.inputOnPipe = true;
    how.feed = [&](int fd) {
        for (std::size_t at = 0; at < part.size();) {
            const ssize_t put = write(fd, part.data() + at, part.size() - at);
            if (put <= 0) return;
            at += std::size_t(put);
        }
        while (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    how.whileRunning = [&](pid_t pid) {
        if (!sent && WritingUnnamedFileIn(pid, folder)) {
            kill(pid, sig);
            sent = true;
        }
    };
    CliRun run = RunCliHow({"-o", out, "lowercase"}, "", how);
    EXPECT_TRUE(sent);
    return run;
}

TEST(OutputTarget, KillWhileWritingLeavesNothingBeside) {
    // The temporary file has no name until it takes the target's place, so
    // a kill (which no handler sees) leaves nothing; a quit signal ends the
    // tool as a terminate signal does.
    for (int sig : {SIGKILL, SIGTERM, SIGQUIT}) {
        CTempDir dir;
        if (!UnnamedFilesIn(dir.Path())) GTEST_SKIP() << "the file system makes no files without a name";
        const std::string out = dir.File("out.txt");
        WriteBytes(out, "old content");
        const CliRun run = SignalWhileWriting(out, dir.Path(), sig);
        EXPECT_EQ(run.exitCode, 128 + sig);
        EXPECT_EQ(ReadBytes(out), "old content");
        EXPECT_EQ(dir.List(), std::vector<std::string>{"out.txt"}) << sig;
    }
}

TEST(Input, TooLargeForMemoryStopsAtOnce) {
    // Under an address-space limit of 200 MB, endless input (here for a
    // command that needs the whole list) stops with a message as soon as it
    // passes what memory can hold.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
    CTempDir dir;
    const std::string out = dir.File("out.txt");
    CliSpawn how;
    how.shell = "ulimit -v 200000";
    const CliRun run = RunCliHow({"-i", "/dev/zero", "-o", out, "sort", "asc"}, "", how);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot read '/dev/zero': input too large for memory"), std::string::npos) << run.err;
    EXPECT_TRUE(dir.List().empty());
}

} // namespace
#endif
