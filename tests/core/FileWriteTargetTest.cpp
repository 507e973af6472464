// The write rules: what a target is, links followed, and what writing the
// window's export file does to it; and the temporary file, with and
// without a name.
#include "FileWriteTarget.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#if !defined(_WIN32)

// Creates a uniquely named folder under the system temporary directory; mkdtemp replaces the
// trailing XXXXXX in the pattern buffer. The destructor deletes the folder with everything in it,
// and the error_code overload reports a failed removal through ec instead of throwing.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillet-write-target-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }
    // Sorting makes two listings comparable whatever order the directory is read in. Only the top
    // level is listed, so files made inside a subfolder do not appear.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A file that cannot be opened reads as an empty string.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TargetCase {
    const char* name;
    // Makes the target in the folder; returns the path to write to.
    std::function<fs::path(const fs::path& folder)> make;
    EWriteTarget kind;
    const char* resolvesTo;  // for Replace: the file written, relative to the folder
    const char* reason;      // part of the reason for Stream and Refuse
    // An empty list means the write must leave the folder listing unchanged; a non-empty list is
    // the whole sorted listing expected, as when writing creates new.txt.
    std::vector<std::string> namesAfterWrite; // the folder after WriteTextFileChecked
};

// gtest uses this to name the failing case instead of dumping the struct's bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class WriteTargetTest : public testing::TestWithParam<TargetCase> {};

TEST_P(WriteTargetTest, KindAndExportOutcome) {
    const TargetCase& c = GetParam();
    TempFolder folder;
    const fs::path path = c.make(folder.Path());
    const CWriteTarget target = ResolveWriteTarget(path);
    // ASSERT stops the test here, so the later checks never run against a target of the wrong
    // kind.
    ASSERT_EQ(int(target.kind), int(c.kind)) << target.reason;
    if (c.kind == EWriteTarget::Replace) {
        // weakly_canonical on both sides lets paths match when links sit in the existing part of
        // the path, or when the file does not exist yet, as with the missing file and the dangling
        // links.
        EXPECT_EQ(fs::weakly_canonical(target.path), fs::weakly_canonical(folder.Path() / c.resolvesTo));
    } else {
        // Only a fragment must appear, since the reason may hold more text, such as the system's
        // error message.
        EXPECT_NE(target.reason.find(c.reason), std::string::npos) << target.reason;
    }

    // The window's export writes regular files only, and leaves nothing else.
    const std::vector<std::string> before = folder.Names();
    // symlink_status records a link as a link rather than as what it points to. After the write
    // the link must still be a link, so the write went through it. A missing target is not_found
    // and is skipped, because the write creates it.
    const fs::file_type typeBefore = fs::symlink_status(path).type();
    const CFileResult written = WriteTextFileChecked(path, u"new");
    // A Stream target fails here too, giving the same reason fragment that ResolveWriteTarget
    // gave.
    EXPECT_EQ(written.ok, c.kind == EWriteTarget::Replace) << written.reason;
    if (c.kind == EWriteTarget::Replace) {
        // The bytes are read at the resolved file, so for a link the new content must land in the
        // file it points to.
        EXPECT_EQ(Bytes(folder.Path() / c.resolvesTo), EncodeUtf16LeWithBom(u"new"));
    } else {
        EXPECT_NE(written.reason.find(c.reason), std::string::npos) << written.reason;
    }
    if (typeBefore != fs::file_type::not_found) {
        EXPECT_EQ(fs::symlink_status(path).type(), typeBefore) << "the target itself stays what it was";
    }
    // Comparing the whole sorted listing catches any temporary file left beside the target.
    EXPECT_EQ(folder.Names(), c.namesAfterWrite.empty() ? before : c.namesAfterWrite);
}

fs::path Regular(const fs::path& f) {
    Put(f / "list.txt", "old");
    return f / "list.txt";
}

const TargetCase kTargetCases[] = {
    {"RegularFile", Regular, EWriteTarget::Replace, "list.txt", "", {}},
    {"MissingFile", [](const fs::path& f) { return f / "new.txt"; }, EWriteTarget::Replace, "new.txt", "", {"new.txt"}},
    {"LinkToRegularFile",
     [](const fs::path& f) {
         Regular(f);
         // A relative link target is resolved against the link's own folder, so this link points
         // to list.txt beside it.
         fs::create_symlink("list.txt", f / "link.txt");
         return f / "link.txt";
     },
     EWriteTarget::Replace, "list.txt", "", {}},
    {"DanglingLinkIntoExistingFolder",
     [](const fs::path& f) {
         fs::create_directory(f / "sub");
         // Writing creates sub/made.txt; the top-level listing (link.txt, sub) stays the same
         // because the listing does not look into sub.
         fs::create_symlink("sub/made.txt", f / "link.txt");
         return f / "link.txt";
     },
     EWriteTarget::Replace, "sub/made.txt", "", {}},
    {"NamedPipe",
     [](const fs::path& f) {
         // A FIFO counts as a Stream target, not as a file to replace.
         mkfifo((f / "fifo").c_str(), 0600);
         return f / "fifo";
     },
     EWriteTarget::Stream, "", "named pipe", {}},
    {"CharacterDevice", [](const fs::path&) { return fs::path("/dev/null"); }, EWriteTarget::Stream, "", "device", {}},
    {"LinkToNamedPipe",
     [](const fs::path& f) {
         mkfifo((f / "fifo").c_str(), 0600);
         // The link is followed first and the pipe it reaches decides the kind.
         fs::create_symlink("fifo", f / "link");
         return f / "link";
     },
     EWriteTarget::Stream, "", "named pipe", {}},
    {"SymlinkLoop",
     [](const fs::path& f) {
         // Each link points at the other, so resolving fails with the system's "too many links"
         // error, whose text the reason must contain.
         fs::create_symlink("b", f / "a");
         fs::create_symlink("a", f / "b");
         return f / "a";
     },
     EWriteTarget::Refuse, "", "Too many levels of symbolic links", {}},
    {"DanglingLinkIntoMissingFolder",
     [](const fs::path& f) {
         // The link's target lies in a folder that does not exist, so it cannot be created there.
         fs::create_symlink("missing/list.txt", f / "link.txt");
         return f / "link.txt";
     },
     EWriteTarget::Refuse, "", "No such file or directory", {}},
    {"Folder",
     [](const fs::path& f) {
         fs::create_directory(f / "folder");
         return f / "folder";
     },
     EWriteTarget::Refuse, "", "Is a directory", {}},
    {"Socket",
     [](const fs::path& f) {
         // Binding a Unix socket to a path creates a socket file there; closing the descriptor
         // leaves that file in the folder.
         const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         const std::string path = (f / "socket").string();
         std::copy(path.begin(), path.end(), addr.sun_path);
         bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
         close(sock);
         return f / "socket";
     },
     EWriteTarget::Refuse, "", "socket", {}},
};

INSTANTIATE_TEST_SUITE_P(Targets, WriteTargetTest, testing::ValuesIn(kTargetCases),
                         [](const testing::TestParamInfo<TargetCase>& row) { return row.param.name; });

// Both ways of making the replacement file run, with and without an unnamed temporary, and each
// must keep an existing file's mode.
TEST(ReplacingFile, ReplacedFileKeepsItsModeNewFileGetsTheUsualOne) {
    for (bool unnamed : {true, false}) {
        CReplacingFile::AllowUnnamed(unnamed);
        TempFolder folder;
        const fs::path existing = folder.Path() / "list.txt";
        Put(existing, "old");
        // The mode 0640 differs from what a new file would get, so a mode that was kept can be
        // told apart.
        fs::permissions(existing, fs::perms(0640));
        ASSERT_TRUE(WriteTextFileChecked(existing, u"x").ok);
        EXPECT_EQ(fs::status(existing).permissions() & fs::perms::mask, fs::perms(0640));
        // umask has no read-only form: setting 0 returns the old mask, which is then put back.
        const mode_t mask = umask(0);
        umask(mask);
        const fs::path fresh = folder.Path() / "new.txt";
        ASSERT_TRUE(WriteTextFileChecked(fresh, u"x").ok);
        // A new file gets 0666 minus the umask; with a umask of 022 that is 0644.
        EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::mask, fs::perms(0666 & ~mask));
    }
    // AllowUnnamed is a static setting seen by later tests, so it is set back to true.
    CReplacingFile::AllowUnnamed(true);
}

TEST(ReplacingFile, UntilCommittedOnlyANamedTemporaryFileIsSeenAndDiscardRemovesIt) {
    for (bool unnamed : {true, false}) {
        CReplacingFile::AllowUnnamed(unnamed);
        TempFolder folder;
        const fs::path target = folder.Path() / "list.txt";
        Put(target, "old");
        {
            // The inner scope ends with the file uncommitted, so its destructor must discard it.
            CReplacingFile file;
            int err = 0;
            ASSERT_TRUE(file.Open(target, err)) << err;
            ASSERT_EQ(write(file.Descriptor(), "new", 3), 3);
            // Without a name nothing shows; with one, the signal handler knows it.
            EXPECT_EQ(folder.Names().size(), unnamed ? 1u : 2u);
            EXPECT_EQ(CReplacingFile::PendingNameForSignals() != nullptr, !unnamed);
            // Writing to the descriptor leaves the target alone until Commit.
            EXPECT_EQ(Bytes(target), "old");
        }
        // Dropped uncommitted: the target as it was, nothing beside it.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        EXPECT_EQ(Bytes(target), "old");
        // Discarding also clears the name kept for signal handlers.
        EXPECT_EQ(CReplacingFile::PendingNameForSignals(), nullptr);

        CReplacingFile file;
        int err = 0;
        ASSERT_TRUE(file.Open(target, err));
        ASSERT_EQ(write(file.Descriptor(), "new", 3), 3);
        // Commit puts the new content in place of the target and removes the temporary file.
        ASSERT_TRUE(file.Commit(err)) << err;
        EXPECT_EQ(Bytes(target), "new");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
        EXPECT_EQ(CReplacingFile::PendingNameForSignals(), nullptr);
    }
    CReplacingFile::AllowUnnamed(true);
}

#endif

} // namespace
