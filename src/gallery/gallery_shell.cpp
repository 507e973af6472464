// Gallery shots of the main window, its popup menus, the About box and the
// program's own artwork.
#include "Gallery.h"

#include "app/QuilletDlg.h"
#include "common/AboutDlg.h"
#include "common/ResData.h"

#include "commands/IoCommands.h"
#include "core/operations/DeleteOperations.h"

#include "MessageBox.h"
#include "QtStrings.h"

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A main window on `tab` with the demo list loaded into the lists given.
std::unique_ptr<CQuilletDlg> MainWindow(std::initializer_list<int> demoLists = {}, int tab = 0) {
    auto dlg = std::make_unique<CQuilletDlg>();
    dlg->Create();
    for (int list : demoLists) {
        dlg->TabControl()->setCurrentIndex(list);
        dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    }
    dlg->TabControl()->setCurrentIndex(tab);
    Settle();
    return dlg;
}

QPixmap GrabMenu(QMenu& menu) {
    menu.popup(QPoint(0, 0));
    Settle();
    QPixmap picture = menu.grab();
    menu.hide();
    return picture;
}

// The window with the popup of `button` drawn under the button, the way the
// user sees it; `openSub` also opens the sub-popup with that title beside it.
QPixmap WindowWithPopup(CQuilletDlg& dlg, int button, MenuPopup popup, const QString& openSub = {}) {
    std::unique_ptr<QMenu> menu = dlg.BuildPopupMenu(popup);
    const QPixmap window = gallery::GrabWindow(&dlg);
    const QPixmap popupPicture = GrabMenu(*menu);
    QPixmap subPicture;
    QPoint subAt;
    if (!openSub.isEmpty()) {
        for (QAction* action : menu->actions()) {
            if (action->menu() && action->menu()->title() == openSub && action->isEnabled()) {
                menu->popup(QPoint(0, 0));
                Settle();
                const QRect item = menu->actionGeometry(action);
                subAt = QPoint(item.right() - 4, item.top() - 3);
                subPicture = GrabMenu(*action->menu());
                menu->hide();
            }
        }
    }
    QWidget* b = dlg.GetDlgItem(button);
    const QPoint at = b->mapTo(&dlg, QPoint(0, b->height()));
    const int width = std::max(window.width(), at.x() + popupPicture.width() + subPicture.width());
    const int height = std::max(window.height(), at.y() + std::max(popupPicture.height(), subAt.y() + subPicture.height()));
    QPixmap canvas(width, height);
    canvas.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(at, popupPicture);
    if (!subPicture.isNull()) painter.drawPixmap(at + subAt, subPicture);
    return canvas;
}

struct PopupShot {
    const char* name;
    int button;
    MenuPopup popup;
    const char* sub;
};

const PopupShot kPopups[] = {
    {"clean", IDC_BTN_CLEAN, MenuPopup::Cleanup, nullptr},
    {"delete", IDC_BTN_DELETE, MenuPopup::Delete, nullptr},
    {"modify", IDC_BTN_MODIFY, MenuPopup::Modify, "Sort"},
    {"multiply", IDC_BTN_MULTIPLY, MenuPopup::Multiply, nullptr},
    {"export", IDC_BTN_EXPORT, MenuPopup::Export, nullptr},
    {"highlight", IDC_BTN_HIGHLIGHT, MenuPopup::Highlight, "Entries That Contain"},
    {"config", IDC_BTN_CONFIG, MenuPopup::Config, nullptr},
    {"add", IDC_BTN_ADD, MenuPopup::Add, nullptr},
};

// One picture per popup and list state: "greyed" is an empty list, "partly"
// a list with none highlighted, "enabled" one with some highlighted.
QPixmap PopupPicture(const PopupShot& shot, const char* state) {
    const bool empty = std::string(state) == "greyed";
    auto dlg = MainWindow(empty ? std::initializer_list<int>{} : std::initializer_list<int>{0});
    if (std::string(state) == "enabled") dlg->KeywordList(0).Model().SetSelectedRange(2, 6, true);
    return WindowWithPopup(*dlg, shot.button, shot.popup, shot.sub ? QString::fromLatin1(shot.sub) : QString());
}

} // namespace

QUILLET_GALLERY_SHOT("shell_main_empty") {
    auto dlg = MainWindow();
    return gallery::GrabWindow(dlg.get());
}

// Just after start-up: the window active and the keyboard in List-A.
QUILLET_GALLERY_SHOT("shell_main_startup_focus_on_list") {
    auto dlg = MainWindow({0}, 0);
    dlg->show();
    dlg->activateWindow();
    Settle();
    return gallery::GrabWindow(dlg.get());
}

// What an import that cannot read its file says.
QUILLET_GALLERY_SHOT("shell_message_import_failure") {
    QMessageBox box;
    SetupMessageBox(box, u"The keywords could not be read from\n/home/ann/Documents/keywords\n\nIt is a folder, not a file.",
                    MB_OK | MB_ICONWARNING);
    return gallery::GrabWindow(&box);
}

// The result messages: information icon, the whole title, grouped digits.
QUILLET_GALLERY_SHOT("shell_message_export_done") {
    QMessageBox box;
    SetupMessageBox(box, CString(kExportDoneText), MB_OK | MB_ICONINFORMATION);
    return gallery::GrabWindow(&box);
}

QUILLET_GALLERY_SHOT("shell_message_clipboard_done") {
    QMessageBox box;
    SetupMessageBox(box, CString(kClipboardDoneText), MB_OK | MB_ICONINFORMATION);
    return gallery::GrabWindow(&box);
}

QUILLET_GALLERY_SHOT("shell_message_duplicates_removed") {
    QMessageBox box;
    SetupMessageBox(box, ToCString(QLocale(QLocale::English, QLocale::UnitedStates).toString(2769924)) +
                             CString(kDuplicatesRemovedText), MB_OK | MB_ICONINFORMATION);
    return gallery::GrabWindow(&box);
}

QUILLET_GALLERY_SHOT("shell_message_no_browser") {
    QMessageBox box;
    SetupMessageBox(box, u"Unable to open URL\nhttps://www.example.com/update\n\nNo web browser could be started.",
                    MB_OK | MB_ICONWARNING);
    return gallery::GrabWindow(&box);
}

// Widened only: the group boxes keep their size and the logo its bitmap's.
QUILLET_GALLERY_SHOT("shell_main_wide") {
    auto dlg = MainWindow({0}, 0);
    dlg->resize(dlg->width() + 400, dlg->height());
    Settle();
    dlg->resize(dlg->width() + 20, dlg->height() + 20);
    Settle();
    return gallery::GrabWindow(dlg.get());
}

QUILLET_GALLERY_SHOT("shell_main_demo_list_a") {
    auto dlg = MainWindow({0}, 0);
    return gallery::GrabWindow(dlg.get());
}

// The counts on the tabs of the lists that hold entries (in a window wide
// enough for them), and the line under the lists for the one in front, with
// digit grouping.
QUILLET_GALLERY_SHOT("shell_main_counts") {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto dlg = MainWindow({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3}, 1);
    dlg->resize(900, dlg->height());
    dlg->KeywordList(1).Model().SetSelectedRange(1, 120, true);
    Settle();
    QPixmap picture = gallery::GrabWindow(dlg.get());
    QLocale::setDefault(before);
    return picture;
}

QUILLET_GALLERY_SHOT("shell_main_demo_list_d") {
    auto dlg = MainWindow({3}, 3);
    dlg->KeywordList(3).Model().SetSelectedRange(1, 3, true);
    return gallery::GrabWindow(dlg.get());
}

QUILLET_GALLERY_SHOT("shell_main_grown_200") {
    auto dlg = MainWindow({0}, 0);
    dlg->resize(dlg->width() + 200, dlg->height() + 200);
    Settle();
    return gallery::GrabWindow(dlg.get());
}

QUILLET_GALLERY_SHOT("shell_popup_clean_greyed") { return PopupPicture(kPopups[0], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_clean_enabled") { return PopupPicture(kPopups[0], "enabled"); }
QUILLET_GALLERY_SHOT("shell_popup_delete_greyed") { return PopupPicture(kPopups[1], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_delete_partly") { return PopupPicture(kPopups[1], "partly"); }
QUILLET_GALLERY_SHOT("shell_popup_delete_enabled") { return PopupPicture(kPopups[1], "enabled"); }
QUILLET_GALLERY_SHOT("shell_popup_modify_greyed") { return PopupPicture(kPopups[2], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_modify_enabled") { return PopupPicture(kPopups[2], "enabled"); }
// After two commands and one undo: both entries named after their steps.
QUILLET_GALLERY_SHOT("shell_popup_modify_undo_redo") {
    auto dlg = MainWindow({0}, 0);
    dlg->OnCommand(ID_MODIFY_PHRASEMATCH);
    dlg->OnCommand(ID_SORT_DESCENDING);
    dlg->OnEditUndo();
    return WindowWithPopup(*dlg, IDC_BTN_MODIFY, MenuPopup::Modify);
}
QUILLET_GALLERY_SHOT("shell_popup_multiply_greyed") { return PopupPicture(kPopups[3], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_multiply_enabled") { return PopupPicture(kPopups[3], "enabled"); }
QUILLET_GALLERY_SHOT("shell_popup_export_greyed") { return PopupPicture(kPopups[4], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_export_partly") { return PopupPicture(kPopups[4], "partly"); }
QUILLET_GALLERY_SHOT("shell_popup_export_enabled") { return PopupPicture(kPopups[4], "enabled"); }
QUILLET_GALLERY_SHOT("shell_popup_highlight_greyed") { return PopupPicture(kPopups[5], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_highlight_partly") { return PopupPicture(kPopups[5], "partly"); }
QUILLET_GALLERY_SHOT("shell_popup_highlight_enabled") { return PopupPicture(kPopups[5], "enabled"); }
QUILLET_GALLERY_SHOT("shell_popup_highlight_all_highlighted") {
    auto dlg = MainWindow({0});
    CInputKeywordList& list = dlg->KeywordList(0);
    list.Model().SetSelectedRange(0, list.GetItemCount() - 1, true);
    return WindowWithPopup(*dlg, IDC_BTN_HIGHLIGHT, MenuPopup::Highlight);
}
QUILLET_GALLERY_SHOT("shell_popup_config_empty") { return PopupPicture(kPopups[6], "greyed"); }
QUILLET_GALLERY_SHOT("shell_popup_add_empty") { return PopupPicture(kPopups[7], "greyed"); }

QUILLET_GALLERY_SHOT("shell_about") {
    CAboutDlg about;
    about.OnInitDialog();
    return gallery::GrabWindow(&about);
}

// Every icon and bitmap at its own size and enlarged three times, on light
// and dark ground, so that blurred edges and poor contrast show.
QUILLET_GALLERY_SHOT("shell_artwork") {
    const std::vector<int> icons = {128, 131, 132, 135, 134, 136, 133, 137, 138, 139, 140, 142, 152, 155, 1301};
    std::vector<QIcon> all;
    for (int id : icons) all.push_back(LoadIconResource(id));
    for (const QPixmap& p : LoadBitmapStrip(IDB_TAB_IMAGES)) all.push_back(QIcon(p));
    all.push_back(QIcon(LoadBitmapResource(IDB_HEADER)));

    const int cell = 56;
    QPixmap sheet(int(all.size()) * cell + 20, 2 * cell + 120);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.fillRect(0, cell, sheet.width(), cell, QColor(0x30, 0x34, 0x3a));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int x = 10 + int(i) * cell;
        for (int row = 0; row < 2; ++row) {
            painter.drawPixmap(x, row * cell + 4, all[i].pixmap(16, 16));
            painter.drawPixmap(x, row * cell + 4 + 18, all[i].pixmap(16, 16).scaled(32, 32));
        }
    }
    painter.drawPixmap(10, 2 * cell + 10, LoadBitmapResource(IDB_LOGO));
    painter.drawPixmap(130, 2 * cell + 10, LoadBitmapResource(IDB_ABOUT_LOGO));
    painter.drawPixmap(250, 2 * cell + 10, LoadBitmapResource(IDB_LOGO, {300, 81}));
    painter.drawPixmap(10, 2 * cell + 50, LoadIconResource(IDR_MAINFRAME).pixmap(32, 32));
    painter.drawPixmap(50, 2 * cell + 50, LoadIconResource(IDR_MAINFRAME).pixmap(64, 64));
    painter.end();
    return sheet;
}
