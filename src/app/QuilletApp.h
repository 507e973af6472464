#pragma once
// The application object: prepares the process and runs the main window
// until it ends.
#include <QApplication>

class CQuilletDlg;

class CQuilletApp : public QApplication {
    Q_OBJECT
public:
    CQuilletApp(int& argc, char** argv);

    // Runs the whole program, opening `files` into the lists; returns false,
    // after which the process ends.
    bool InitInstance(const QStringList& files);

    // The files of the command line (without the program's name): every
    // argument, less a first "--" that ends the options. Another argument
    // before it that starts with "-" is an unknown option: it goes to
    // `unknownOption`, and no files are returned.
    static QStringList FilesToOpen(const QStringList& arguments, QString* unknownOption);

    // Shows `dialog` and waits until it ends. The main window may hide in the
    // tray meanwhile, which must not end the wait the way it ends a modal
    // dialog's loop. Returns the dialog's result.
    static int RunMainDialog(CQuilletDlg& dialog);
};
