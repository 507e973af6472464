#include "ListStore.h"

#include "StoreFiles.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

CFileResult Failure(std::string reason) { return CFileResult{false, std::move(reason)}; }

// Reads and decodes one file; `reason` says why it cannot be used.
template <class Decode>
CImageRead::State LoadImage(const fs::path& path, std::string& reason, Decode decode) {
    CImageRead read = ReadImageFile(path);
    if (read.state != CImageRead::State::Ok) {
        reason = std::move(read.reason);
        return read.state;
    }
    const ListImageError error = decode(read.bytes);
    if (error == ListImageError::None) return CImageRead::State::Ok;
    reason = DescribeListImageError(error);
    return CImageRead::State::Unusable;
}

// The stored file, then the backup; unusable files are moved aside.
template <class Decode>
CListLoad::Outcome LoadWithBackup(const fs::path& stored, CListLoad& load, Decode decode) {
    std::string storedReason, backupReason;
    const CImageRead::State first = LoadImage(stored, storedReason, decode);
    if (first == CImageRead::State::Ok) return CListLoad::Outcome::Restored;
    const fs::path backup = CListStore::BackupPath(stored);
    const CImageRead::State second = LoadImage(backup, backupReason, decode);
    if (first == CImageRead::State::Missing && second == CImageRead::State::Missing)
        return CListLoad::Outcome::NothingStored;

    load.reason = first == CImageRead::State::Unusable ? storedReason : backupReason;
    auto moveAside = [&load](const fs::path& path) {
        const fs::path kept = MoveAside(path);
        if (!kept.empty()) load.keptAside.push_back(kept);
    };
    if (first == CImageRead::State::Unusable) moveAside(stored);
    if (second == CImageRead::State::Ok) return CListLoad::Outcome::RestoredFromBackup;
    if (second == CImageRead::State::Unusable) moveAside(backup);
    return CListLoad::Outcome::Lost;
}

} // namespace

CListStore::CListStore(fs::path folder) : m_folder(std::move(folder)) {}

fs::path CListStore::ListPath(std::string_view name) const {
    return m_folder / (std::string(name) + kListExtension);
}

fs::path CListStore::BackupPath(const fs::path& stored) {
    fs::path backup = stored;
    backup += ".bak";
    return backup;
}

CFileResult CListStore::WriteImage(const fs::path& target, const CListImage& image) {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) return Failure("The folder cannot be made: " + ec.message() + ".");
    RemoveStaleTemporaries(target);

    const fs::path temporary = NewTemporaryPath(target);
    CFileResult written = WriteImageFileSynced(temporary, image);
    if (!written) return written;

    // The file being replaced becomes the backup (replacing the older one in
    // one step); only then does the new file take the stored name.
    if (fs::exists(fs::symlink_status(target, ec))) {
        fs::rename(target, BackupPath(target), ec);
        if (ec) {
            const std::string reason = ec.message();
            fs::remove(temporary, ec);
            return Failure(reason + ".");
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temporary, ec);
        return Failure(reason + ".");
    }
    SyncFolder(m_folder);
    return CFileResult{true, {}};
}

CFileResult CListStore::WriteList(std::string_view name, const CListImage& image) {
    return WriteImage(ListPath(name), image);
}

CListLoad CListStore::ReadList(std::string_view name) {
    CListLoad load;
    load.outcome = LoadWithBackup(ListPath(name), load, [&load](const std::string& bytes) {
        return DecodeListImage(bytes, load.phrases, load.flags);
    });
    return load;
}

CFileResult CListStore::WriteWindowState(int currentTab) {
    return WriteImage(m_folder / kWindowStateName, EncodeWindowStateImage(currentTab));
}

std::optional<int> CListStore::ReadWindowState() {
    CListLoad load;
    int tab = 0;
    const CListLoad::Outcome outcome = LoadWithBackup(
        m_folder / kWindowStateName, load, [&tab](const std::string& bytes) { return DecodeWindowStateImage(bytes, tab); });
    if (outcome == CListLoad::Outcome::Restored || outcome == CListLoad::Outcome::RestoredFromBackup) return tab;
    return std::nullopt;
}

bool IsListStoreTemporaryName(std::string_view fileName) { return fileName.find(".tmp.") != std::string_view::npos; }
