/*
 * Builds the main window from a fixed control template and brings it up in a set order: the logo,
 * the base dialog, the six list tabs, the counts, the icon buttons, the kept lists, undo and drop,
 * then any command-line files on a later event-loop turn. Command ids reaching OnCommand go to the
 * handler the routing table gives, or else to CAppDialog. Handlers act on GetCurrentList, which
 * maps the tab widget's current index to one of the six lists. The finished signal emits ending
 * and then saves the lists.
 */
#include "app/QuilletDlg.h"

#include "app/CommandRouting.h"
#include "app/ListAutoSave.h"
#include "app/RestoreNote.h"
#include "common/ResData.h"
#include "core/IdentityStrings.h"

#include "QtStrings.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

// The template is built on the first call and kept in a function-local static, so every dialog
// gets the same object by reference. Controls are listed with id, kind, text and four geometry
// values.
const DialogTemplate& MainDialogTemplate() {
    using K = CtlKind;
    static const DialogTemplate tpl{
        IDD_QUILLET_DIALOG,
        QStringLiteral("Quillet"),
        364,
        256,
        QStringLiteral("MS Shell Dlg"),
        8,
        true,
        {
            {IDC_GROUP_INPUT, K::GroupBox, QStringLiteral("1. Make Input List"), 7, 5, 83, 75},
            {IDC_BTN_ADD, K::PushButton, QStringLiteral("Add..."), 13, 18, 69, 17},
            {IDC_BTN_IMPORT, K::PushButton, QStringLiteral("Import..."), 13, 37, 69, 17},
            {IDC_BTN_DELETE, K::PushButton, QStringLiteral("Delete..."), 13, 56, 69, 17},
            {IDC_GROUP_CHANGES, K::GroupBox, QStringLiteral("2. Make Changes"), 96, 5, 83, 75},
            {IDC_BTN_CLEAN, K::PushButton, QStringLiteral("Clean..."), 103, 18, 69, 17},
            {IDC_BTN_MODIFY, K::PushButton, QStringLiteral("Modify..."), 103, 37, 69, 17},
            {IDC_BTN_MULTIPLY, K::PushButton, QStringLiteral("Multiply..."), 103, 56, 69, 17},
            {IDC_GROUP_OUTPUT, K::GroupBox, QStringLiteral("3. Handle Output"), 185, 5, 87, 75},
            {IDC_BTN_HIGHLIGHT, K::PushButton, QStringLiteral("Highlight..."), 193, 18, 69, 17},
            {IDC_BTN_EXPORT, K::PushButton, QStringLiteral("Export..."), 193, 37, 69, 17},
            {IDC_TAB_LISTS, K::TabControl, {}, 7, 85, 267, 161},
            {IDC_STATUS_COUNTS, K::Static, {}, 9, 247, 263, 8},
            {IDC_GROUP_LOGO, K::GroupBox, {}, 282, 5, 74, 45},
            {IDC_LOGO, K::Picture, {}, 286, 17, 64, 17},
            {IDC_WEBSITE_LINK, K::Hyperlink, QStringLiteral("www.example.com"), 286, 36, 64, 8},
            {IDC_GROUP_CONFIG, K::GroupBox, {}, 282, 53, 74, 83},
            {IDC_BTN_CONFIG, K::PushButton, QStringLiteral("Config..."), 286, 66, 65, 17},
            {IDC_BTN_GETMORE, K::PushButton, QStringLiteral("Get More"), 286, 95, 65, 24},
            {IDC_GROUP_EXIT, K::GroupBox, {}, 282, 139, 74, 107},
            {IDC_BTN_ABOUT, K::PushButton, QStringLiteral("About..."), 286, 151, 65, 17},
            {IDC_BTN_TRAY, K::PushButton, QStringLiteral("Tray!"), 286, 172, 65, 17},
            {IDOK, K::DefPushButton, QStringLiteral("Close"), 286, 223, 65, 17},
        },
    };
    return tpl;
}

// The base class is handed the shared template, so the controls exist under the ids named there.
CQuilletDlg::CQuilletDlg(QWidget* parent) : CAppDialog(MainDialogTemplate(), parent) {
    SetButtonFont(QStringLiteral("Arial"), 14, 700);
    // The default runner shows the menu modally at the screen point; SetMenuRunner can replace it
    // so that no popup blocks.
    m_menuRunner = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    // Every way the window ends (Close, the close box, the tray's Exit) passes here.
    connect(this, &QDialog::finished, this, [this] {
        // Listeners get ending before SaveListsNow runs, while the lists are still open in memory.
        emit ending();
        SaveListsNow();
    });
}

CQuilletDlg::~CQuilletDlg() = default;

// Destroying the auto-save object leaves ListAutoSave() returning null from here on.
void CQuilletDlg::EndListStore() { m_listStore.reset(); }

bool CQuilletDlg::OnInitDialog() {
    if (auto* logo = Item<QLabel>(IDC_LOGO)) {
        // A bitmap picture takes the size of its bitmap, before the anchors
        // record it, so that resizing keeps that size.
        const QPixmap picture = LoadBitmapResource(IDB_LOGO);
        logo->setPixmap(picture);
        logo->resize(picture.size());
    }
    // The base result is kept and returned only after the rest of the setup has run.
    const bool result = CAppDialog::OnInitDialog();
    // SetupCounts connects to each list's model and skips any that is null, so it must come after
    // SetupTabs has created the lists and put them in tabs.
    SetupTabs();
    SetupCounts();
    SetupButtons();
    // Restoring the kept lists is not a step to take back.
    StartListStore();
    SetupUndo();
    SetupDrop();
    // Files named on the command line open once the window shows, so that
    // their progress and messages have a window to belong to.
    if (!m_filesToOpen.isEmpty()) {
        // Once the kept lists are back, too: they decide which lists are empty.
        m_filesReceived += std::exchange(m_filesToOpen, {});
        // A zero-interval single shot runs once control is back in the event loop, after this
        // method and the showing of the window.
        QTimer::singleShot(0, this, [this] { OpenReceivedFiles(); });
    }

    m_websiteLink.Attach(GetDlgItem(IDC_WEBSITE_LINK));
    if (QLabel* link = m_websiteLink.Control()) link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_websiteLink.SetURL(GetSitePageUrl(u"chome"));
    m_websiteLink.SetTipText(GetWebsiteDisplayText());
    // The window opens with the keyboard in the current list, not on a button.
    GetCurrentList()->setFocus(Qt::OtherFocusReason);
    return result;
}

// For i = 0 to 5 the names run "List-A" to "List-F"; each list gets that name as its settings
// section and accessible name before it is created in the tab widget.
void CQuilletDlg::SetupTabs() {
    QTabWidget* tab = TabControl();
    if (!tab) return;
    for (int i = 0; i < kKeywordListCount; ++i) {
        const std::string name = "List-" + std::string(1, char('A' + i));
        m_keywordLists[std::size_t(i)].SetRegistrySection(name);
        m_keywordLists[std::size_t(i)].setAccessibleName(QString::fromStdString(name));
        // A failed creation is only logged; the loop goes on to the next list.
        if (!m_keywordLists[std::size_t(i)].CreateList(tab)) qDebug("Failed to create listbox control.\n");
        // The runner captures the list's own index, so a header click sorts that list even when
        // another tab is current.
        m_keywordLists[std::size_t(i)].SetSortRunner(
            [this, i](int column, bool ascending) { RunListSort(i, column, ascending); });
    }

    // Labels are shortened when the tabs do not fit.
    tab->setElideMode(Qt::ElideRight);
    // Without scroll buttons all six tabs must share the width, which is why UpdateCounts picks
    // labels that fit.
    tab->setUsesScrollButtons(false);
    std::vector<QPixmap> images = LoadBitmapStrip(IDB_TAB_IMAGES);
    // With fewer than six images in the strip, no tab gets an icon, rather than only some of them.
    if (images.size() < std::size_t(kKeywordListCount)) {
        qDebug("Failed to create image list.\n");
        images.clear();
    }
    for (int i = 0; i < kKeywordListCount; ++i) {
        const QString label = QStringLiteral("List-%1").arg(QChar(u'A' + i));
        const QIcon icon = images.empty() ? QIcon() : QIcon(images[std::size_t(i)]);
        // insertTab returns the index it used; any other value stops the loop, leaving the later
        // tabs out.
        if (tab->insertTab(i, &m_keywordLists[std::size_t(i)], icon, label) != i) {
            qDebug("Failed to create Word List.\n");
            break;
        }
    }
    tab->setCurrentIndex(0);
}

// Icons and buttons pair up by position in the two arrays; 13 is the length of both.
void CQuilletDlg::SetupButtons() {
    static const int icons[] = {131, 132, 135, 134, 136, 133, 137, 138, 139, 140, 142, 152, 155};
    static const int buttons[] = {IDC_BTN_CLEAN, IDC_BTN_ADD,   IDC_BTN_IMPORT, IDC_BTN_EXPORT, IDC_BTN_MODIFY,
                                  IDC_BTN_MULTIPLY, IDOK,       IDC_BTN_CONFIG, IDC_BTN_TRAY,   IDC_BTN_ABOUT,
                                  IDC_BTN_DELETE, IDC_BTN_HIGHLIGHT, IDC_BTN_GETMORE};
    SetupIconButtons(icons, buttons, 10, 8, 13, QSize(16, 16));
}

void CQuilletDlg::SetupResize() {
    struct AnchorFactors {
        int id;
        double l, t, r, b;
    };
    static const AnchorFactors anchors[] = {
        // Only what holds content grows: the lists. The group boxes keep
        // their size so that no empty frame opens up in a wide window.
        {IDC_GROUP_INPUT, 0, 0, 0, 0},   {IDC_GROUP_CHANGES, 0, 0, 0, 0}, {IDC_GROUP_OUTPUT, 0, 0, 0, 0},
        {IDC_TAB_LISTS, 0, 0, 1, 1},     {IDOK, 1, 1, 1, 1},              {IDC_BTN_ABOUT, 1, 1, 1, 1},
        {IDC_BTN_TRAY, 1, 1, 1, 1},      {IDC_BTN_CONFIG, 1, 0, 1, 0},    {IDC_BTN_GETMORE, 1, 0, 1, 0},
        {IDC_GROUP_CONFIG, 1, 0, 1, 0},  {IDC_GROUP_EXIT, 1, 1, 1, 1},    {IDC_LOGO, 1, 0, 1, 0},
        {IDC_GROUP_LOGO, 1, 0, 1, 0},    {IDC_WEBSITE_LINK, 1, 0, 1, 0},  {IDC_STATUS_COUNTS, 0, 1, 1, 1},
    };
    // Each entry gives four factors for the left, top, right and bottom edges; per the comment
    // above, IDC_TAB_LISTS with {0,0,1,1} grows, while the group boxes with all zeros stay in
    // place at a fixed size.
    for (const AnchorFactors& a : anchors) SetResize(a.id, a.l, a.t, a.r, a.b);
}

// Null when the dialog has no tab control under that id; each caller checks for it.
QTabWidget* CQuilletDlg::TabControl() const { return Item<QTabWidget>(IDC_TAB_LISTS); }

CInputKeywordList* CQuilletDlg::GetCurrentList() {
    const QTabWidget* tab = TabControl();
    // A missing tab control becomes -1, which the range check sends to List-A.
    const int index = tab ? tab->currentIndex() : -1;
    if (index < 0 || index >= kKeywordListCount) return &m_keywordLists[0];
    return &m_keywordLists[std::size_t(index)];
}

void CQuilletDlg::OnCommand(int id) {
    // The handler is a pointer to a member function, called on this dialog.
    if (CommandHandler handler = FindCommandHandler(id)) {
        (this->*handler)();
        return;
    }
    CAppDialog::OnCommand(id);
}
