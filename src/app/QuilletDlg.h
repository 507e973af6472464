#pragma once
// The main window: three numbered button groups, the six keyword lists in
// tab pages, and the column with Config, Get More, About, Tray and Close.
// Every command works on the list of the current tab.
#include "app/KeywordList.h"
#include "commands/MainPopupMenu.h"
#include "common/HyperLink.h"
#include "controls/AppDialog.h"
#include "core/undo/UndoHistory.h"

#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

class CListAutoSave;
class CRestoreNote;
class QMenu;
class QMimeData;
class QTabWidget;
struct CommandContext;

// Template 102 and its control ids.
enum : int {
    IDD_QUILLET_DIALOG = 102,
    IDC_TAB_LISTS = 1000,
    IDC_GROUP_INPUT = 1002,
    IDC_BTN_ADD = 1003,
    IDC_BTN_IMPORT = 1004,
    IDC_BTN_CLEAN = 1005,
    IDC_BTN_MULTIPLY = 1006,
    IDC_BTN_MODIFY = 1007,
    IDC_BTN_TRAY = 1008,
    IDC_BTN_CONFIG = 1009,
    IDC_GROUP_EXIT = 1010,
    IDC_BTN_EXPORT = 1011,
    IDC_LOGO = 1012,
    IDC_WEBSITE_LINK = 1013,
    IDC_GROUP_LOGO = 1014,
    IDC_BTN_ABOUT = 1015,
    IDC_BTN_HIGHLIGHT = 1016,
    IDC_GROUP_CHANGES = 1018,
    IDC_GROUP_OUTPUT = 1019,
    IDC_GROUP_CONFIG = 1020,
    IDC_BTN_DELETE = 1021,
    IDC_BTN_GETMORE = 1057,
    IDC_STATUS_COUNTS = 1060, // the line under the lists: entries and highlighted entries
};

inline constexpr int kKeywordListCount = 6;

// A count in two or three significant digits for the tabs: "950", "2.7k",
// "27k", "2.7M", "12M" (rounded to nearest).
QString CompactCount(int count);

const DialogTemplate& MainDialogTemplate();

class CQuilletDlg : public CAppDialog {
    Q_OBJECT
public:
    explicit CQuilletDlg(QWidget* parent = nullptr);
    ~CQuilletDlg() override;

    bool OnInitDialog() override;
    void OnCommand(int id) override;

    // The list of the selected tab; List-A when no valid tab is selected.
    CInputKeywordList* GetCurrentList();
    CInputKeywordList& KeywordList(int index) { return m_keywordLists.at(std::size_t(index)); }
    QTabWidget* TabControl() const;
    CHyperLink& WebsiteLink() { return m_websiteLink; }

    // Popup `popup` of the main popup menu, greyed for the current list.
    std::unique_ptr<QMenu> BuildPopupMenu(MenuPopup popup);
    // Shows a popup at a screen point until it closes; the command runs from
    // the action triggered in it, after the runner returns.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& at)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    // Keeps the lists in `folder` between runs (see CListAutoSave); call
    // before Create. Without it the lists live in memory only.
    void SetListStoreFolder(std::filesystem::path folder) { m_listStoreFolder = std::move(folder); }
    CListAutoSave* ListAutoSave() const { return m_listStore.get(); }
    // Writes the lists changed since their last write (the exit paths).
    void SaveListsNow(bool mayAsk = true);
    // Stops keeping the lists (after the last SaveListsNow) and frees their lock.
    void EndListStore();
    // Whether a command works on list `index` now, so that nothing else may read it.
    bool IsListBusy(int index) const;
    // Whether list `index` is still being restored from its kept file: it
    // takes no command until it is back.
    bool IsListRestoring(int index) const;
    // Called on the worker thread before each kept list is read (tests hold
    // a restore with it); set before Create.
    void SetRestoreGate(std::function<void(int index)> gate) { m_restoreGate = std::move(gate); }
    // Undo steps of all six lists under one memory cap.
    CUndoHistory& UndoHistory() { return m_undoHistory; }
    // Relabels the tabs and the line under the lists from the lists' counts
    // now; changes to the lists call it on the next turn of the event loop.
    void UpdateCounts();

    // Command handlers, one per button and menu command (see CommandRouting).
    void OnAddButton();
    void OnImportButton();
    void OnCleanButton();
    void OnDeleteButton();
    void OnModifyButton();
    void OnMultiplyButton();
    void OnHighlightButton();
    void OnExportButton();
    void OnConfigButton();
    void OnTrayButton();
    void OnAboutButton();
    void OnGetMoreButton();

    void OnSortAscending();
    void OnSortDescending();
    void OnSortWordCountAscending();
    void OnSortWordCountDescending();
    void OnColorsAndFont();
    void OnCheckForUpdates();
    void OnLoadDemoKeywords();
    void OnConfigRestoreLists();
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z, on the current tab's list.
    void OnEditUndo();
    void OnEditRedo();
    // Takes back (undo) or does again the current list's next step, as a pass.
    void RunUndoStep(bool undo);

    // Hands a dialog command to the dialog handlers with the lists and a progress dialog.
    void RunDialogCommand(int id);
    // Runs `command` with the six lists, tab `currentTab` as the current one
    // and a progress dialog, the lists marked busy meanwhile. Refused, with a
    // message, while the current list is being restored, or any list when
    // `anyList` (the command's dialog may choose any list).
    void RunInCommandContext(int currentTab, const std::function<void(CommandContext&)>& command,
                             bool anyList = false);
    // A sort of list `index` (menu command or header click) as a command.
    void RunListSort(int index, int column, bool ascending);
    void OnAddKeywords();
    void OnCleanupUnwantedChars();
    void OnCleanupUnwantedTerms();
    void OnCleanupRepeatedSpaces();
    void OnCleanupRepeatedChars();
    void OnCleanupTrailingLeading();
    void OnDeleteAll();
    void OnDeleteHighlighted();
    void OnDeleteDuplicates();
    void OnDeleteTermsAnywhere();
    void OnDeleteTermsAtStart();
    void OnDeleteTermsAtEnd();
    void OnDeleteTermsAtMiddle();
    void OnDeleteMoreThanN();
    void OnDeleteLessThanN();
    void OnDeleteExactlyN();
    void OnModifyPhraseMatch();
    void OnModifyExactMatch();
    void OnModifyBroadMatch();
    void OnModifyBroadMatchPlus();
    void OnModifyAddAtStart();
    void OnModifyAddAtEnd();
    void OnModifySearchReplace();
    void OnModifyLowercase();
    void OnModifyUppercase();
    void OnModifyFirstUpper();
    void OnMultiplyMisspell();
    void OnMultiplyReplaceDuplicate();
    void OnMultiplyRecombine();
    void OnMultiplyCombineLists();
    void OnMultiplyAddAtStart();
    void OnMultiplyAddAtEnd();
    void OnMultiplyPhraseMatch();
    void OnMultiplyExactMatch();
    void OnExportAllFile();
    void OnExportAllList();
    void OnExportAllClipboard();
    void OnExportAllClipboardComma();
    void OnExportHighlightedFile();
    void OnExportHighlightedList();
    void OnExportHighlightedClipboard();
    void OnExportHighlightedClipboardComma();
    void OnHighlightWordAtStart();
    void OnHighlightWordAtEnd();
    void OnHighlightWordAnywhere();
    void OnHighlightMoreThanN();
    void OnHighlightLessThanN();
    void OnHighlightEqualN();
    void OnHighlightInvert();
    void OnHighlightAll();
    void OnHighlightNone();
    void OnHighlightWordFrequencies();
    void OnHighlightAdPlatformCheck();
    void OnModifyNegative();
    void OnMultiplyNegative();
    void OnExportAllAdPlatformCsv();
    void OnExportHighlightedAdPlatformCsv();
    void OnListCopy();
    // Files given on the command line: opened once the window shows, each
    // into the next empty list (List-A first), as Import reads them.
    void SetFilesToOpen(QStringList paths) { m_filesToOpen = std::move(paths); }
    void OpenFiles(const QStringList& paths);
    // Files another start of the program handed over: the window comes to
    // the front (out of the tray too) and opens them as OpenFiles does, once
    // no command or dialog is under way.
    void ReceiveFiles(const QStringList& paths);
    // Shown where it was, not minimised, and active.
    void BringToFront();
    // Files dropped on list `index` (its view or its tab) are imported into
    // it one after another; dropped text (when no file is) is added as Add
    // Keywords adds it. One undo step for the whole drop.
    void DropOnList(int index, const QStringList& files, const QString& text);
    void OnListPaste();

signals:
    // The window ends; its lists are written next.
    void ending();

protected:
    void SetupResize() override;
    // Ctrl+1 ... Ctrl+6 and Ctrl+C, when the control with the keyboard leaves them.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Drops on the lists' views and tabs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupTabs();
    void SetupButtons();
    // Shows `popup` under button `buttonId` and routes the chosen command.
    void ShowButtonMenu(int buttonId, MenuPopup popup);
    // Menu commands shown with a check mark.
    std::set<int> CheckedMenuItems() const;
    void StartListStore();
    // True, after saying so, when a command must wait for a list being restored.
    bool RefusedWhileRestoring(int currentTab, bool anyList);
    void OnListRestored(int index);
    // Lets files and text be dropped on the lists' views and tabs.
    void SetupDrop();
    void OpenReceivedFiles();
    // The list whose view or tab is under `pos` of `watched`; -1 for none.
    int DropTarget(QObject* watched, const QPoint& pos);
    void SetupUndo();

    // Before the lists, which point to it.
    CUndoHistory m_undoHistory;
    // The counts on the tabs and the status line follow the lists' own
    // counts; a burst of changes relabels once, on the next event loop turn.
    void SetupCounts();
    void ScheduleCounts();

    // Before the lists: their views still report row changes while they go.
    QTimer m_countsTimer;
    std::array<CInputKeywordList, kKeywordListCount> m_keywordLists;
    CHyperLink m_websiteLink;
    MenuRunner m_menuRunner;
    std::filesystem::path m_listStoreFolder;
    int m_commandDepth = 0; // dialog commands under way (they may pump events)
    QStringList m_filesToOpen;
    QStringList m_filesReceived; // handed over while the window was busy
    bool m_receivedWaiting = false;
    std::function<void(int)> m_restoreGate;
    // After the lists, whose views hold them.
    std::array<std::unique_ptr<CRestoreNote>, kKeywordListCount> m_restoreNotes;
    // After the lists: it goes first.
    std::unique_ptr<CListAutoSave> m_listStore;
};
