#include "app/QuilletApp.h"

#include "app/ExitSignals.h"
#include "app/ListAutoSave.h"
#include "app/QuilletDlg.h"
#include "common/ResData.h"
#include "core/IdentityStrings.h"

#include "QtStrings.h"

#include <QEventLoop>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

CQuilletApp::CQuilletApp(int& argc, char** argv) : QApplication(argc, argv) {
    // The settings live under the maker's name and the program's name.
    setOrganizationName(ToQString(GetMakerName()));
    setApplicationName(QStringLiteral("Quillet"));
    // No application display name: the desktop would append it to every
    // window title ("About — Quillet"). The main window and the message boxes
    // carry the program's name in their own titles.
    setWindowIcon(LoadIconResource(IDR_MAINFRAME));
    // Lets the desktop match the window to its launcher entry and icon.
    setDesktopFileName(QStringLiteral("com.example.Quillet"));
    // Hiding the window in the tray is not the end of the program.
    setQuitOnLastWindowClosed(false);
}

QStringList CQuilletApp::FilesToOpen(const QStringList& arguments, QString* unknownOption) {
    QStringList files;
    bool options = true;
    for (const QString& arg : arguments) {
        if (options && arg == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && arg.size() > 1 && arg.startsWith(u'-')) {
            if (unknownOption) *unknownOption = arg;
            return {};
        }
        files.append(arg);
    }
    return files;
}

bool CQuilletApp::InitInstance(const QStringList& files) {
    // Nothing else to prepare: the controls need no initialisation here and
    // the program opens no network connections of its own.
    CQuilletDlg dialog;
    // The lists are kept between runs in the program's data folder.
    dialog.SetListStoreFolder(CListAutoSave::DefaultFolder());
    // `quillet FILE...` opens the files into the lists.
    dialog.SetFilesToOpen(files);

    // The desktop session ends, or the system asks the program to end: the
    // lists are written first, without questions nobody may be there to answer.
#if QT_CONFIG(sessionmanager)
    connect(this, &QGuiApplication::commitDataRequest, &dialog, [&dialog](QSessionManager&) { dialog.SaveListsNow(false); });
#endif
    connect(this, &QCoreApplication::aboutToQuit, &dialog, [&dialog] { dialog.SaveListsNow(false); });
    CExitSignals exitSignals;
    connect(&exitSignals, &CExitSignals::exitRequested, &dialog, [&dialog] {
        dialog.SaveListsNow(false);
        dialog.RequestExit();
        dialog.OnCancel();
        // Whatever else is open (a message box, a dialog, a menu, a pass's
        // progress) ends too, and nothing opens again: every event loop of
        // this thread returns at once from now on. A pass still running is
        // cancelled and waited for; what changes after this save is written
        // on the way out below.
        QCoreApplication::exit(0);
    });

    RunMainDialog(dialog);
    // A list a command still worked on when the window ended is written now.
    dialog.SaveListsNow();
    return false;
}

int CQuilletApp::RunMainDialog(CQuilletDlg& dialog) {
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    if (!dialog.Create()) return dialog.GetResult();
    loop.exec();
    return dialog.GetResult();
}
