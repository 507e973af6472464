#include "PlatformShell.h"

#include "ModalSeam.h"
#include "QtStrings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

bool PlatformSetClipboardText(const CString& text) {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) {
        seam.RecordClipboardText(text);
        return true;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(ToQString(text));
    return true;
}

CString PlatformGetClipboardText() {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) return seam.ClipboardText();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? ToCString(clipboard->text()) : CString();
}

bool PlatformOpenUrl(const CString& url) {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) {
        seam.RecordOpenedUrl(url);
        return !seam.BrowserFails();
    }
    const QUrl address(ToQString(url), QUrl::TolerantMode);
    if (!address.isValid()) return false;
    return QDesktopServices::openUrl(address);
}

namespace {
QPointer<QWidget> g_mainWindow;
}

void SetPlatformMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* PlatformMainWindow() { return g_mainWindow; }
