// The dialogs the main window opens belong to it: their parent is the main
// window, they open centred on it wherever it is, and their title is their
// own caption. Message boxes belong to the window they are shown over.
#include "MainDialogFixture.h"

#include "Dialog.h"
#include "MessageBox.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <QScreen>

namespace {

struct OwnedDialog {
    const char* name;
    int command;
    QString title;
};

TEST_F(MainDialogTest, AboutAndColorsAndFontsAreOwnedByTheMainWindowAndCentredOnIt) {
    dlg->move(120, 90);
    QApplication::processEvents();
    const OwnedDialog rows[] = {
        {"about", ID_APP_ABOUT, QStringLiteral("About")},
        {"colors and fonts", ID_CONFIG_COLORSFONT, QStringLiteral("Colors & Fonts (List-A)")},
    };
    for (const OwnedDialog& row : rows) {
        QWidget* parent = nullptr;
        QPoint offset;
        QString title;
        ModalSeam::Instance().QueueDialog(DialogScript()
                                              .Do([&](CDialog& d) {
                                                  parent = d.parentWidget();
                                                  title = d.windowTitle();
                                                  d.show();
                                                  QApplication::processEvents();
                                                  offset = d.frameGeometry().center() - dlg->frameGeometry().center();
                                                  d.hide();
                                              })
                                              .Press(IDCANCEL));
        dlg->OnCommand(row.command);
        EXPECT_EQ(parent, dlg.get()) << row.name;
        EXPECT_EQ(title, row.title) << row.name;
        EXPECT_LE(offset.manhattanLength(), 2) << row.name << ": off by " << offset.x() << "," << offset.y();
    }
    EXPECT_EQ(ModalSeam::Instance().UnexpectedCount(), 0);
}

TEST_F(MainDialogTest, AMessageBoxBelongsToTheModalDialogOrElseTheMainWindow) {
    SetPlatformMainWindow(dlg.get());
    EXPECT_EQ(MessageBoxOwner(), dlg.get());
    QWidget* during = nullptr;
    QWidget* open = nullptr;
    ModalSeam::Instance().QueueDialog(DialogScript()
                                          .Do([&](CDialog& d) {
                                              d.setWindowModality(Qt::ApplicationModal);
                                              d.show();
                                              QApplication::processEvents();
                                              during = MessageBoxOwner();
                                              open = &d;
                                              d.hide();
                                          })
                                          .Press(IDCANCEL));
    dlg->OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(during, open) << "the open dialog owns the box, not the window behind it";
}

} // namespace
