// The progress dialog in the middle of a pass.
#include "Gallery.h"

#include "PlatformShell.h"
#include "common/ProgressDlg.h"

#include <QApplication>
#include <QWidget>

QUILLET_GALLERY_SHOT("progress-dialog") {
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    SetPlatformMainWindow(&owner);
    CProgressDlg dlg;
    dlg.Create();
    dlg.SetProgress(0);
    dlg.SetStatusText(u"Removing Entries...");
    dlg.SetProgress(37);
    const QPixmap picture = gallery::GrabWindow(&dlg);
    dlg.DestroyWindow();
    SetPlatformMainWindow(nullptr);
    return picture;
}

QUILLET_GALLERY_SHOT("progress-dialog-full") {
    CProgressDlg dlg;
    dlg.Create();
    dlg.SetProgress(0);
    dlg.SetStatusText(u"Search && Replace...");
    dlg.SetProgress(100);
    const QPixmap picture = gallery::GrabWindow(&dlg);
    dlg.DestroyWindow();
    return picture;
}
