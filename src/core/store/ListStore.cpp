#include "ListStore.h"

#include "StoreFiles.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

CFileResult Failure(std::string reason) { return CFileResult{false, std::move(reason)}; }

// Reads and decodes one file.
template <class Decode>
CImageRead LoadImage(const fs::path& path, Decode decode) {
    CImageRead read = ReadImageFile(path);
    if (read.state != CImageRead::State::Ok) return read;
    const ListImageError error = decode(read.bytes);
    std::string().swap(read.bytes);
    if (error == ListImageError::None) return read;
    read.state = IsDamage(error) ? CImageRead::State::Damaged : CImageRead::State::Held;
    read.error = error;
    read.reason = DescribeListImageError(error);
    return read;
}

void MoveAsideInto(const fs::path& path, CListLoad& load) {
    const fs::path kept = MoveAside(path);
    if (!kept.empty()) load.keptAside.push_back(kept);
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

CFileResult CListStore::WriteImage(const fs::path& target, const CListImage& image, Backup backup) {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) return Failure("The folder cannot be made: " + ec.message() + ".");
    ::RemoveStaleTemporaries(target);

    const fs::path temporary = NewTemporaryPath(target);
    CFileResult written = WriteImageFileSynced(temporary, image);
    if (!written) return written;

    // The file being replaced becomes the backup (replacing the older one in
    // one step); only then does the new file take the stored name. Kept, the
    // backup stays and the rename replaces the stored file in one step.
    if (backup == Backup::Rotate && fs::exists(fs::symlink_status(target, ec))) {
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

CFileResult CListStore::WriteList(std::string_view name, const CListImage& image, Backup backup) {
    return WriteImage(ListPath(name), image, backup);
}

CListLoad CListStore::ReadList(std::string_view name) {
    using State = CImageRead::State;
    CListLoad load;
    const fs::path stored = ListPath(name);
    const fs::path backup = BackupPath(stored);
    auto decode = [&load](const std::string& bytes) { return DecodeListImage(bytes, load.phrases, load.flags); };

    CImageRead first = LoadImage(stored, decode);
    if (first.state == State::Ok) {
        load.outcome = CListLoad::Outcome::Restored;
        return load;
    }
    load.reason = first.reason;
    if (first.state == State::Held) {
        // Sound but out of reach this time: no older copy stands in for it.
        load.outcome = CListLoad::Outcome::Held;
        load.held = stored;
        return load;
    }
    CPhraseStore part;
    if (first.error == ListImageError::Truncated) DecodeTruncatedListImage(first.bytes, part, &load.declared);
    std::string().swap(first.bytes);

    const CImageRead second = LoadImage(backup, decode);
    if (first.state == State::Missing && second.state == State::Missing) return load; // NothingStored
    if (first.state == State::Missing) load.reason = second.state == State::Ok ? "the saved file is missing" : second.reason;
    if (first.state == State::Damaged) MoveAsideInto(stored, load);
    if (second.state == State::Damaged) MoveAsideInto(backup, load);
    if (second.state == State::Ok) load.backupEntries = load.phrases.size();
    if (second.state != State::Ok && second.state != State::Missing) load.backupReason = second.reason;

    // The longer of the two wins: the entries before the cut are newer than
    // the backup's, the backup may hold more of them.
    if (!part.empty() && (second.state != State::Ok || part.size() > load.phrases.size())) {
        load.outcome = CListLoad::Outcome::RestoredFromPart;
        load.phrases = std::move(part);
        load.flags.assign(load.phrases.size(), 0);
    } else if (second.state == State::Ok) {
        load.outcome = CListLoad::Outcome::RestoredFromBackup;
    } else if (second.state == State::Held) {
        load.outcome = CListLoad::Outcome::Held;
        load.held = backup;
    } else {
        load.outcome = CListLoad::Outcome::Lost;
    }
    return load;
}

CFileResult CListStore::WriteWindowState(int currentTab) {
    return WriteImage(m_folder / kWindowStateName, EncodeWindowStateImage(currentTab), Backup::Rotate);
}

std::optional<int> CListStore::ReadWindowState() {
    int tab = 0;
    const fs::path stored = m_folder / kWindowStateName;
    for (const fs::path& path : {stored, BackupPath(stored)}) {
        const CImageRead read =
            LoadImage(path, [&tab](const std::string& bytes) { return DecodeWindowStateImage(bytes, tab); });
        if (read.state == CImageRead::State::Ok) return tab;
        if (read.state == CImageRead::State::Damaged) MoveAside(path);
    }
    return std::nullopt;
}

void CListStore::RemoveStaleTemporaries() { ::RemoveStaleTemporaries(m_folder / ""); }

bool IsListStoreTemporaryName(std::string_view fileName) { return fileName.find(".tmp.") != std::string_view::npos; }
