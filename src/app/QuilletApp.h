#pragma once
// The application object: prepares the process and runs the main window
// until it ends.
#include <QApplication>

class CQuilletDlg;

class CQuilletApp : public QApplication {
    Q_OBJECT
public:
    CQuilletApp(int& argc, char** argv);

    // Runs the whole program; returns false, after which the process ends.
    bool InitInstance();

    // Shows `dialog` and waits until it ends. The main window may hide in the
    // tray meanwhile, which must not end the wait the way it ends a modal
    // dialog's loop. Returns the dialog's result.
    static int RunMainDialog(CQuilletDlg& dialog);
};
