#include "FileName.h"

#include "CharClass.h"
#include "FileDialog.h"
#include "PlatformProfile.h"
#include "TextFile.h"

#include <filesystem>

namespace {

constexpr char kFilePathSection[] = "File Path";

std::filesystem::path ToPath(const CString& path) { return std::filesystem::path(path); }

} // namespace

bool PromptForFileName(bool open, CString& path, const CString& filter, const CString& defExt, const CString& title) {
    const std::string entry = ToUtf8(defExt);
    const CString fallback = GetProgramFolder() + u"*." + defExt;
    const CString initial = AppProfile().GetProfileString(kFilePathSection, entry, fallback);

    CString chosen;
    if (!PlatformOpenFileDialog(open, chosen, title, filter, defExt, initial)) return false;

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

std::size_t PromptAndReadTextFile(CString& target, const CString& title, CString* failure) {
    if (failure) failure->clear();
    CString path;
    if (!PromptOpenTextFile(path, title)) return 0;
    const CFileResult result = ReadTextFileChecked(ToPath(path), target);
    if (!result) {
        if (failure) *failure = FromUtf8(result.reason);
        return 0;
    }
    return target.size();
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
