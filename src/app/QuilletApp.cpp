#include "app/QuilletApp.h"

#include "app/QuilletDlg.h"
#include "common/ResData.h"
#include "core/IdentityStrings.h"

#include "QtStrings.h"

#include <QEventLoop>

CQuilletApp::CQuilletApp(int& argc, char** argv) : QApplication(argc, argv) {
    // The settings live under the maker's name and the program's name.
    setOrganizationName(ToQString(GetMakerName()));
    setApplicationName(QStringLiteral("Quillet"));
    setApplicationDisplayName(ToQString(GetDisplayName()));
    setWindowIcon(LoadIconResource(IDR_MAINFRAME));
    // Hiding the window in the tray is not the end of the program.
    setQuitOnLastWindowClosed(false);
}

bool CQuilletApp::InitInstance() {
    // Nothing else to prepare: the controls need no initialisation here and
    // the program opens no network connections of its own.
    CQuilletDlg dialog;
    RunMainDialog(dialog);
    return false;
}

int CQuilletApp::RunMainDialog(CQuilletDlg& dialog) {
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    if (!dialog.Create()) return dialog.GetResult();
    loop.exec();
    return dialog.GetResult();
}
