// Commands of the main window that belong to the shell: sorting, the list's
// colours and font, the website pages, About, tray and the demo list.
#include "app/QuilletDlg.h"

#include "common/OpenUrl.h"
#include "commands/IoCommands.h"
#include "common/ResData.h"
#include "core/IdentityStrings.h"

#include <QTabWidget>

void CQuilletDlg::OnSortAscending() { GetCurrentList()->SortByColumn(1, true); }
void CQuilletDlg::OnSortDescending() { GetCurrentList()->SortByColumn(1, false); }
void CQuilletDlg::OnSortWordCountAscending() { GetCurrentList()->SortByColumn(0, true); }
void CQuilletDlg::OnSortWordCountDescending() { GetCurrentList()->SortByColumn(0, false); }

void CQuilletDlg::OnColorsAndFont() { GetCurrentList()->ShowColorsAndFontDialog(); }

void CQuilletDlg::OnCheckForUpdates() { OpenUrl(GetSitePageUrl(u"update")); }
void CQuilletDlg::OnGetMoreButton() { OpenUrl(GetSitePageUrl(u"more")); }

void CQuilletDlg::OnAboutButton() { ShowAboutBox(); }
void CQuilletDlg::OnTrayButton() { ToggleTray(); }

void CQuilletDlg::OnLoadDemoKeywords() {
    CString text;
    if (LoadTextResource(IDR_DEMO_KEYWORDS, text) == 0) return;
    // Split through the progress window, as Import reads a file.
    const QTabWidget* tab = TabControl();
    RunInCommandContext(tab ? tab->currentIndex() : 0,
                        [&text](CommandContext& context) { LoadDemoKeywords(context, text); });
}
