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
// Reading tries the stored file, then the backup. A file that cannot be used
// (cut short, damaged, of a newer version) is renamed aside with the date in
// its name, never deleted, so that the next write cannot bury a good backup
// under it.
#include "ListImage.h"
#include "TextFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CListLoad {
    enum class Outcome {
        Restored,           // from the stored file
        RestoredFromBackup, // the stored file was missing or unusable
        NothingStored,      // neither file exists
        Lost,               // files exist but none can be used: the list starts empty
    };
    Outcome outcome = Outcome::NothingStored;
    CStringArray phrases;
    std::vector<std::uint8_t> flags;
    // Why the stored file (or, when it was missing, the backup) could not be
    // used, for a message box; empty when it could.
    std::string reason;
    // Where unusable files were moved.
    std::vector<std::filesystem::path> keptAside;
};

class CListStore {
public:
    explicit CListStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    // Where the list called `name` is kept, and its backup.
    std::filesystem::path ListPath(std::string_view name) const;
    static std::filesystem::path BackupPath(const std::filesystem::path& stored);

    // Stores `image` as the list `name` (creating the folder when needed).
    CFileResult WriteList(std::string_view name, const CListImage& image);
    CListLoad ReadList(std::string_view name);

    // The current tab of the window.
    CFileResult WriteWindowState(int currentTab);
    // Empty when nothing usable is stored.
    std::optional<int> ReadWindowState();

    static constexpr const char* kListExtension = ".qlist";
    static constexpr const char* kWindowStateName = "Window.qstate";

private:
    CFileResult WriteImage(const std::filesystem::path& target, const CListImage& image);

    std::filesystem::path m_folder;
};

// Whether `fileName` names a temporary file the store writes (for tests and
// tidy-up code).
bool IsListStoreTemporaryName(std::string_view fileName);
