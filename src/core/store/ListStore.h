#pragma once
// The keyword lists kept between runs: one file per list in a folder, plus a
// small file with the window's state.
//
// Writing never leaves a half-written file under a stored name: the image
// goes to a temporary file beside it, is flushed to the disk, the file it
// replaces becomes the backup (".bak") and the temporary file takes its
// name. Whatever moment the process dies at, the stored name holds the new
// or the previous image, or is missing while the backup holds the previous
// one. Temporary files of processes that died are removed by the next write.
//
// Reading tries the stored file, then the backup. A file whose content is
// wrong (cut short, damaged, not a list) is renamed aside with the date in
// its name, never deleted, so that the next write cannot bury a good backup
// under it; the entries before the cut of a file cut short are saved when
// there are more of them than the backup holds. A file that is sound as far
// as can be told but cannot be used now (too large for the memory of this
// run, out of reach, of a newer format) stays where it is and the list
// starts empty.
#include "ListImage.h"
#include "TextFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CListLoad {
    enum class Outcome {
        Restored,           // from the stored file
        RestoredFromBackup, // the stored file was missing or damaged
        RestoredFromPart,   // the entries before the cut of a stored file cut short, more than the backup held
        NothingStored,      // neither file exists
        Held,               // a file that cannot be used now stays untouched: the list starts empty
        Lost,               // files exist but none can be used: the list starts empty
    };
    Outcome outcome = Outcome::NothingStored;
    CPhraseStore phrases;
    std::vector<std::uint8_t> flags;
    // Why the stored file (or, when it was missing, the backup) could not be
    // used, for a message box; empty when it could.
    std::string reason;
    // Why the backup could not be used, when it was tried and is there.
    std::string backupReason;
    // Where damaged files were moved.
    std::vector<std::filesystem::path> keptAside;
    // The file left in place (Held).
    std::filesystem::path held;
    // RestoredFromPart: the entries the cut file declared, and those of the
    // backup (empty when it had none to offer).
    std::uint64_t declared = 0;
    std::optional<std::size_t> backupEntries;
};

class CListStore {
public:
    explicit CListStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    // Where the list called `name` is kept, and its backup.
    std::filesystem::path ListPath(std::string_view name) const;
    static std::filesystem::path BackupPath(const std::filesystem::path& stored);

    // What becomes of the file being replaced.
    enum class Backup {
        Rotate, // it becomes the backup, in place of the one before
        Keep,   // it goes; the backup stays as it is
    };
    // Stores `image` as the list `name` (creating the folder when needed).
    CFileResult WriteList(std::string_view name, const CListImage& image, Backup backup = Backup::Rotate);
    CListLoad ReadList(std::string_view name);

    // The current tab of the window.
    CFileResult WriteWindowState(int currentTab);
    // Empty when nothing usable is stored.
    std::optional<int> ReadWindowState();

    // Removes the temporary files of every stored name in the folder that
    // writers which no longer run left behind (a kill in the middle of a write).
    void RemoveStaleTemporaries();

    static constexpr const char* kListExtension = ".qlist";
    static constexpr const char* kWindowStateName = "Window.qstate";

private:
    CFileResult WriteImage(const std::filesystem::path& target, const CListImage& image, Backup backup);

    std::filesystem::path m_folder;
};

// Whether `fileName` names a temporary file the store writes (for tests and
// tidy-up code).
bool IsListStoreTemporaryName(std::string_view fileName);
