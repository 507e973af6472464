#include "FileName.h"

#include "CharClass.h"
#include "EntryReader.h"
#include "FileDialog.h"
#include "MemoryBudget.h"
#include "PlatformProfile.h"
#include "QtStrings.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace {

constexpr char kFilePathSection[] = "File Path";
// The file type last chosen in the save prompt (an ETextFileEncoding).
constexpr char kSaveTypeEntry[] = "Save Type";

std::filesystem::path ToPath(const CString& path) { return std::filesystem::path(path); }

} // namespace

CString GetDefaultPromptFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return ToCString(folder);
}

bool PromptForFileName(bool open, CString& path, const CString& filter, const CString& defExt, const CString& title,
                       int* filterIndex) {
    const std::string entry = ToUtf8(defExt);
    // The user's own files, not the folder the program is installed in.
    const CString fallback = GetDefaultPromptFolder() + u"*." + defExt;
    const CString initial = AppProfile().GetProfileString(kFilePathSection, entry, fallback);

    CString chosen;
    if (!PlatformOpenFileDialog(open, chosen, title, filter, defExt, initial, filterIndex)) return false;

    const std::size_t sep = chosen.find_last_of(u"/\\");
    if (sep != CString::npos)
        AppProfile().WriteProfileString(kFilePathSection, entry, chosen.substr(0, sep + 1) + u"*." + defExt);
    path = chosen;
    return true;
}

bool PromptOpenTextFile(CString& path, const CString& title) {
    return PromptForFileName(true, path, kTextFileFilter, kTextFileExtension, title);
}

bool PromptSaveTextFile(CString& path, const CString& title) {
    return PromptForFileName(false, path, kTextFileFilter, kTextFileExtension, title);
}

bool PromptSaveTextFile(CString& path, const CString& title, ETextFileEncoding& encoding) {
    IProfile& profile = AppProfile();
    int type = profile.GetProfileInt(kFilePathSection, kSaveTypeEntry, int(ETextFileEncoding::Utf16LeWithBom));
    if (type != int(ETextFileEncoding::Utf8)) type = int(ETextFileEncoding::Utf16LeWithBom);
    if (!PromptForFileName(false, path, kSaveTextFileFilter, kTextFileExtension, title, &type)) return false;
    encoding = type == int(ETextFileEncoding::Utf8) ? ETextFileEncoding::Utf8 : ETextFileEncoding::Utf16LeWithBom;
    profile.WriteProfileInt(kFilePathSection, kSaveTypeEntry, int(encoding));
    return true;
}

std::size_t PromptAndReadTextFile(CString& target, const CString& title, CString* failure, CString* chosenPath) {
    if (failure) failure->clear();
    if (chosenPath) chosenPath->clear();
    CString path;
    if (!PromptOpenTextFile(path, title)) return 0;
    if (chosenPath) *chosenPath = path;
    return ReadTextFileForImport(path, target, failure);
}

namespace {

// What every import asks before reading: a pipe or a device would hold the
// window forever (opening a pipe waits for a writer, and a device such as
// /dev/zero never ends), and a file that cannot fit four times over (the
// bytes, then the text at up to two bytes per byte, then the entries made
// from it) is not started, rather than exhausting the machine half-way.
// Empty when the file may be read, else the reason it is not.
CString RefuseBeforeReading(const CString& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(ToPath(path), ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return u"It is a device, a pipe or a socket, not a file.";
    const std::uintmax_t size = std::filesystem::file_size(ToPath(path), ec);
    if (!ec && !CMemoryBudget::ForThisProcess().Fits(SaturatingMul(size, 4)))
        return FromUtf8("The file is too large to read into memory (" + FormatByteSize(size) + ").");
    return {};
}

} // namespace

std::size_t ReadTextFileForImport(const CString& path, CString& target, CString* failure) {
    if (failure) failure->clear();
    const CString refused = RefuseBeforeReading(path);
    if (!refused.empty()) {
        if (failure) *failure = refused;
        return 0;
    }
    const CFileResult result = ReadTextFileChecked(ToPath(path), target);
    if (!result) {
        if (failure) *failure = FromUtf8(result.reason);
        return 0;
    }
    return target.size();
}

EEntryRead ReadEntriesForImport(const CString& path, CPhraseStore& entries, IProgress& progress, CString& failure) {
    failure = RefuseBeforeReading(path);
    if (!failure.empty()) return EEntryRead::Failed;
    const CEntryReadResult result = ReadFileEntries(ToPath(path), entries, progress);
    failure = FromUtf8(result.reason);
    return result.outcome;
}

bool PromptAndWriteTextFile(std::u16string_view text, CString* failure) {
    if (failure) failure->clear();
    CString path;
    if (!PromptSaveTextFile(path, u"Save File Name")) return false;
    const CFileResult result = WriteTextFileChecked(ToPath(path), text);
    if (!result) {
        if (failure) *failure = FromUtf8(result.reason);
        return false;
    }
    return true;
}
