#include "commands/AdPlatformCommands.h"

#include "commands/PassRunner.h"

#include "common/FileName.h"
#include "dialogs/AdPlatformCsvDlg.h"

#include "core/CharClass.h"
#include "core/TextFile.h"
#include "core/operations/AdPlatformCsv.h"
#include "core/operations/CombineListsOperations.h"
#include "core/operations/AdPlatformRules.h"
#include "core/operations/NegativeKeywords.h"
#include "platform/MessageBox.h"

#include <filesystem>
#include <string>

namespace {

void CheckForAdPlatforms(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    CAdPlatformCheckResult result;
    RunPass(ctx, {&list}, [&](IProgress& progress) { result = RunCheckForAdPlatforms(list, progress); });
    if (result.cancelled) return;
    ShowMessageBox(AdPlatformCheckMessage(result), MB_OK | (result.failing ? MB_ICONWARNING : MB_ICONINFORMATION));
}

// Both run as passes off the GUI thread, like every other long command.
void ModifyNegatives(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    if (list.Empty()) return;
    RunPass(ctx, {&list}, [&](IProgress& progress) { ModifyNegativeKeywords(list, progress); });
}

void MultiplyNegatives(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    CKeywordListModel* target = ctx.TabList();
    if (list.Empty() || !target) return;
    RunPass(ctx, {&list, target}, [&](IProgress& progress) { MultiplyNegativeKeywords(list, target, progress); });
}

} // namespace

CString ExportAnywayQuestion(std::size_t failing) {
    return FormatThousands(failing) + u" entries break the ad platforms' keyword rules. Export anyway?";
}

bool RunAdPlatformListCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_HIGHLIGHT_ADPLATFORMCHECK: CheckForAdPlatforms(ctx); return true;
    case ID_MODIFY_NEGATIVE: ModifyNegatives(ctx); return true;
    case ID_MULTIPLY_NEGATIVE: MultiplyNegatives(ctx); return true;
    default: return false;
    }
}

void ExportToAdPlatformCsv(CommandContext& ctx, ExportSource source) {
    CKeywordListModel& list = ctx.Current();
    CStringArray highlighted;
    if (source == ExportSource::Highlighted) list.GetHighlightedEntries(highlighted);
    const CPhraseView entries = source == ExportSource::All ? list.Phrases() : CPhraseView(highlighted);
    if (entries.empty()) return;

    CAdPlatformCsvDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;
    CAdPlatformCsvOptions options;
    options.format = AdPlatformFormats().at(std::size_t(dlg.m_nFormat)).format;
    options.campaign = dlg.m_strCampaign;
    options.adGroup = dlg.m_strAdGroup;
    options.unmarked = UnmarkedMatchTypes().at(std::size_t(dlg.m_nMatchType)).type;

    // The platform says why it refuses an entry, but one at a time: the user
    // hears of them all before the file is made.
    const CAdPlatformCheckResult check = CheckAdPlatformRules(entries, ctx.progress);
    if (check.cancelled) return;
    if (check.failing > 0 && ShowMessageBox(ExportAnywayQuestion(check.failing), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    std::string csv;
    if (!BuildAdPlatformCsv(entries, options, ctx.progress, csv)) return;

    CString path;
    if (!PromptForFileName(false, path, kCsvFileFilter, kCsvFileExtension, CString(kAdPlatformCsvPromptTitle))) return;
    const CFileResult written = WriteFileBytesChecked(std::filesystem::path(path), csv);
    if (!written) {
        // The file that was there before is left as it was.
        ShowMessageBox(u"The keywords could not be saved to\n" + path + u"\n\n" + FromUtf8(written.reason),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    ShowMessageBox(CString(kExportDoneText), MB_OK | MB_ICONINFORMATION);
}
