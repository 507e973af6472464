#include "commands/IoCommands.h"

#include "common/Clipboard.h"
#include "common/FileName.h"
#include "dialogs/AddWordsDlg.h"
#include "dialogs/SelectListDlg.h"
#include "commands/AdPlatformCommands.h"
#include "commands/MultiplyGeneratorCommands.h"
#include "commands/CommandStep.h"
#include "commands/PassRunner.h"

#include "MessageBox.h"
#include "QtStrings.h"

#include "core/CharClass.h"
#include "core/TextFile.h"
#include "core/TextUtils.h"

#include <QString>

#include <filesystem>
#include <iterator>

namespace {

// The entries an export sends: the whole list, or its highlighted entries
// in row order (then `storage` holds them).
CPhraseView ExportEntries(CKeywordListModel& list, ExportSource source, CStringArray& storage) {
    if (source == ExportSource::All) return list.Phrases();
    list.GetHighlightedEntries(storage);
    return storage;
}

std::filesystem::path ToPath(const CString& path) { return std::filesystem::path(ToQString(path).toStdU16String()); }

} // namespace

namespace {

// Splits `text` into entries as a pass; false when it was cancelled, and then
// `entries` is to be dropped: a cancelled add leaves the list as it was.
bool SplitAsPass(const CommandContext& ctx, std::u16string_view text, CStringArray& entries) {
    bool complete = false;
    RunPass(ctx, {}, [&](IProgress& progress) {
        CCancelLatch latch(progress);
        SplitTextToArray(text, entries, kEntryDelimiters, latch);
        complete = !latch.Cancelled();
    });
    return complete;
}

} // namespace

void OnAddKeywords(CommandContext& ctx) {
    CKeywordListModel& list = ctx.Current();
    CAddWordsDlg dlg(ctx.owner);
    if (dlg.DoModal() != IDOK) return;

    CStringArray entries;
    if (!SplitAsPass(ctx, dlg.m_strText, entries) || entries.empty()) return;
    if (dlg.m_bAppend)
        list.AppendRows(std::move(entries));
    else
        list.ReplaceRows(std::move(entries));
}

void OnImport(CommandContext& ctx) {
    CString path;
    // Cancel ends quietly.
    if (!PromptOpenTextFile(path, CString(kImportPromptTitle))) return;
    ImportTextFile(ctx, ctx.Current(), path);
}

bool ImportTextFile(CommandContext& ctx, CKeywordListModel& list, const CString& path) {
    // Reading and splitting a file of millions of lines is the pass; a file
    // that cannot be read, or holds nothing but delimiters, says so after it
    // and the list stays as it is, as it does after Cancel.
    CString failure;
    CPhraseStore entries;
    EEntryRead outcome = EEntryRead::Cancelled;
    RunPass(ctx, {}, [&](IProgress& progress) {
        CCancelLatch latch(progress);
        outcome = ReadEntriesForImport(path, entries, latch, failure);
        if (latch.Cancelled()) outcome = EEntryRead::Cancelled;
    });
    if (outcome == EEntryRead::Failed) {
        ShowMessageBox(u"The keywords could not be read from\n" + path + u"\n\n" + failure, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (outcome == EEntryRead::Cancelled) return false;
    if (entries.empty()) {
        ShowMessageBox(u"There are no keywords in\n" + path, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    list.AppendRows(std::move(entries));
    return true;
}

bool AppendText(CommandContext& ctx, CKeywordListModel& list, const CString& text) {
    CStringArray entries;
    if (!SplitAsPass(ctx, text, entries) || entries.empty()) return false;
    list.AppendRows(std::move(entries));
    return true;
}

void PasteFromClipboard(CommandContext& ctx) {
    const CString text = GetClipboardText();
    if (!text.empty()) AppendText(ctx, ctx.Current(), text);
}

void LoadDemoKeywords(CommandContext& ctx, std::u16string_view text) {
    CStringArray entries;
    if (!SplitAsPass(ctx, text, entries) || entries.empty()) return;
    CommandStep step(ctx, u"Load Demo Keywords");
    ctx.Current().AppendRows(std::move(entries));
}

void ExportToTextFile(CommandContext& ctx, ExportSource source) {
    CStringArray storage;
    const CPhraseView entries = ExportEntries(ctx.Current(), source, storage);
    if (entries.empty()) return;

    // The text is ready before the prompt comes up; Cancel writes nothing.
    CString text;
    CCancelLatch latch(ctx.progress);
    if (JoinArrayToText(entries, text, u"\r\n", latch) == 0 || latch.Cancelled()) return;

    CString path;
    ETextFileEncoding encoding = ETextFileEncoding::Utf16LeWithBom;
    if (!PromptSaveTextFile(path, CString(kExportPromptTitle), encoding)) return;
    // UTF-8 is for other programs: it gets the platform's own line ends.
    if (encoding == ETextFileEncoding::Utf8 && kPlatformLineEnd != u"\r\n") {
        CString().swap(text);
        if (JoinArrayToText(entries, text, kPlatformLineEnd, latch) == 0 || latch.Cancelled()) return;
    }
    const CFileResult written = WriteTextFileChecked(ToPath(path), text, encoding);
    if (!written) {
        // The file that was there before is left as it was.
        ShowMessageBox(u"The keywords could not be saved to\n" + path + u"\n\n" + FromUtf8(written.reason),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    ShowMessageBox(CString(kExportDoneText), MB_OK | MB_ICONINFORMATION);
}

namespace {

// The entries of `source` joined as `form` says and put on the clipboard;
// false when there was nothing to put there or the clipboard refused it.
bool PutOnClipboard(CommandContext& ctx, ExportSource source, ClipboardForm form) {
    CStringArray storage;
    const CPhraseView entries = ExportEntries(ctx.Current(), source, storage);
    if (entries.empty()) return false;

    CString text;
    // A join cut short by Cancel puts nothing there.
    CCancelLatch latch(ctx.progress);
    const std::size_t length = form == ClipboardForm::Lines ? JoinArrayToText(entries, text, kClipboardLineEnd, latch)
                                                            : JoinArrayToCommaText(entries, text, latch);
    return length != 0 && !latch.Cancelled() && SetClipboardText(text);
}

} // namespace

void ExportToClipboard(CommandContext& ctx, ExportSource source, ClipboardForm form) {
    CStringArray storage;
    const std::uint64_t bytes = JoinedUtf8Size(ExportEntries(ctx.Current(), source, storage),
                                               form == ClipboardForm::Lines ? kClipboardLineEnd : u", ");
    CStringArray().swap(storage);
    const ClipboardCopyChoice choice = AskBeforeClipboardCopy(bytes);
    if (choice == ClipboardCopyChoice::ExportToFile) ExportToTextFile(ctx, source);
    if (choice != ClipboardCopyChoice::Copy && choice != ClipboardCopyChoice::CopyAnyway) return;
    if (PutOnClipboard(ctx, source, form))
        ShowMessageBox(ClipboardDoneText(choice, bytes, kClipboardDoneText), MB_OK | MB_ICONINFORMATION);
}

void CopyToClipboard(CommandContext& ctx) {
    const ExportSource source = ctx.Current().GetSelectedCount() > 0 ? ExportSource::Highlighted : ExportSource::All;
    PutOnClipboard(ctx, source, ClipboardForm::Lines);
}

void ExportToAnotherList(CommandContext& ctx, ExportSource source) {
    CKeywordListModel& list = ctx.Current();
    const int sourceIndex = CurrentListIndex(ctx);

    CSelectListDlg dlg(ctx.owner);
    dlg.m_nSourceList = sourceIndex;
    if (dlg.DoModal() != IDOK) return;
    CKeywordListModel* target = ListAt(ctx, dlg.m_nChosenList);
    if (!target || dlg.m_nChosenList == sourceIndex || target == &list) return;

    CStringArray entries;
    if (source == ExportSource::All)
        entries = list.Phrases().ToArray();
    else
        list.GetHighlightedEntries(entries);
    if (dlg.m_bClearTarget)
        target->ReplaceRows(std::move(entries));
    else
        target->AppendRows(std::move(entries));
}

bool RunIoAndGeneratorCommand(int commandId, CommandContext& ctx) {
    switch (commandId) {
    case ID_ADD_KEYWORDS:
        OnAddKeywords(ctx);
        return true;
    case ID_IMPORT_BUTTON:
        OnImport(ctx);
        return true;
    case ID_EXPORT_ALL_FILE:
        ExportToTextFile(ctx, ExportSource::All);
        return true;
    case ID_EXPORT_HIGHLIGHTED_FILE:
        ExportToTextFile(ctx, ExportSource::Highlighted);
        return true;
    case ID_EXPORT_ALL_CLIPBOARD:
        ExportToClipboard(ctx, ExportSource::All, ClipboardForm::Lines);
        return true;
    case ID_EXPORT_HIGHLIGHTED_CLIPBOARD:
        ExportToClipboard(ctx, ExportSource::Highlighted, ClipboardForm::Lines);
        return true;
    case ID_EXPORT_ALL_CLIPBOARD_COMMA:
        ExportToClipboard(ctx, ExportSource::All, ClipboardForm::Comma);
        return true;
    case ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA:
        ExportToClipboard(ctx, ExportSource::Highlighted, ClipboardForm::Comma);
        return true;
    case ID_EXPORT_ALL_LIST:
        ExportToAnotherList(ctx, ExportSource::All);
        return true;
    case ID_EXPORT_HIGHLIGHTED_LIST:
        ExportToAnotherList(ctx, ExportSource::Highlighted);
        return true;
    case ID_EXPORT_ALL_ADPLATFORMCSV:
        ExportToAdPlatformCsv(ctx, ExportSource::All);
        return true;
    case ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV:
        ExportToAdPlatformCsv(ctx, ExportSource::Highlighted);
        return true;
    case ID_LIST_COPY:
        CopyToClipboard(ctx);
        return true;
    case ID_LIST_PASTE:
        PasteFromClipboard(ctx);
        return true;
    case ID_MULTIPLY_MISSPELL:
        OnMultiplyMisspell(ctx);
        return true;
    case ID_MULTIPLY_RECOMBINE:
        OnMultiplyRecombine(ctx);
        return true;
    default:
        return false;
    }
}
