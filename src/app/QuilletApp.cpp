#include "app/QuilletApp.h"

#include "app/ExitSignals.h"
#include "app/ListAutoSave.h"
#include "app/QuilletDlg.h"
#include "app/SingleInstance.h"
#include "common/ResData.h"
#include "core/IdentityStrings.h"
#include "store/KeeperLock.h"

#include "PlatformProfile.h"
#include "QtStrings.h"

#include <QDialog>
#include <QEventLoop>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace {

// Long enough for an ending copy to write millions of rows.
constexpr std::chrono::milliseconds kEndingCopyWait{15000};

// Polls rather than blocks: the holder's lock is advisory and no call
// waits on it with a time limit.
void WaitForFreeLock(const std::filesystem::path& path, std::chrono::milliseconds timeout) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const auto until = std::chrono::steady_clock::now() + timeout;
    CKeeperLock probe(path);
    while (probe.TryLock() == CKeeperLock::Result::HeldByOther && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Taken: let go at once, the lists' keeper takes it again in a moment.
    probe.Unlock();
}

} // namespace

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
    const std::filesystem::path listFolder = CListAutoSave::DefaultFolder();
    // `quillet FILE...` while the program runs: the running copy opens them.
    CSingleInstance instance(CSingleInstance::SocketPathFor(listFolder));
    if (instance.HandOverOrListen(files)) return false;
    // A copy that is still ending holds the lists' lock while it writes
    // them: this start waits for it rather than become a copy that keeps nothing.
    WaitForFreeLock(listFolder / kKeeperLockName, kEndingCopyWait);

    // Owned here, and on purpose not destroyed at the end (see below).
    auto owned = std::make_unique<CQuilletDlg>();
    CQuilletDlg& dialog = *owned;
    // The lists are kept between runs in the program's data folder.
    dialog.SetListStoreFolder(listFolder);
    // `quillet FILE...` opens the files into the lists.
    dialog.SetFilesToOpen(files);
    connect(&instance, &CSingleInstance::filesReceived, &dialog, &CQuilletDlg::ReceiveFiles);
    // A window that ends takes no more files: the next start is a new copy.
    connect(&dialog, &CQuilletDlg::ending, &instance, &CSingleInstance::Close);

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
    instance.Close();
    // The lists are on the disk and their lock is free for the next start.
    dialog.EndListStore();
    FlushAppProfile();
    // Freeing millions of phrases and undo steps one by one would keep the
    // process alive for seconds after its window went, for nothing: the
    // system takes the memory back at once. The rest of the ending still
    // runs (the clipboard is handed to the desktop's clipboard keeper).
    static_cast<void>(owned.release());
    return false;
}

int CQuilletApp::RunMainDialog(CQuilletDlg& dialog) {
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    if (!dialog.Create()) return dialog.GetResult();
    loop.exec();
    return dialog.GetResult();
}
