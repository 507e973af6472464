/*
 * Sends clipboard and browser requests to the ModalSeam while a test has it active, and to Qt's
 * clipboard and desktop services otherwise. Also keeps the main window that modeless helpers look
 * up. The clipboard's one-piece limit comes from a test override first, then, under xcb, from the
 * X server's largest request.
 */
#include "PlatformShell.h"

#include "ModalSeam.h"
#include "QtStrings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#if defined(QUILLET_HAVE_XCB)
#include <xcb/xcb.h>
#endif

bool PlatformSetClipboardText(const CString& text) {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) {
        // Under the seam the text is only recorded, and PlatformGetClipboardText then returns it
        // without touching the real clipboard.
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

namespace {
std::optional<std::size_t> g_testClipboardLimit;
}

void SetClipboardOnePieceLimitForTests(std::optional<std::size_t> limit) { g_testClipboardLimit = limit; }

std::optional<std::size_t> PlatformClipboardOnePieceLimit() {
    if (g_testClipboardLimit) return g_testClipboardLimit;
#if defined(QUILLET_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (x11 && x11->connection()) {
        // One property change request holds the text: the server's largest
        // request (in 4-byte units) less its 24-byte header, as Qt's xcb
        // clipboard sends it. Beyond that it hands over in pieces.
        const std::uint32_t units = xcb_get_maximum_request_length(x11->connection());
        // A server reporting 65535 units gives 65535*4-24 = 262116 bytes; six units or fewer leave
        // no room after the header, so no limit is returned.
        if (units > 6) return std::size_t(units) * 4 - 24;
    }
#endif
    return std::nullopt;
}

bool PlatformOpenUrl(const CString& url) {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) {
        seam.RecordOpenedUrl(url);
        // The address is recorded even when the browser is set to fail, so a test can check what
        // would have opened.
        return !seam.BrowserFails();
    }
    const QUrl address(ToQString(url), QUrl::TolerantMode);
    if (!address.isValid()) return false;
    return QDesktopServices::openUrl(address);
}

namespace {
// QPointer becomes null when the window is destroyed, so PlatformMainWindow then returns null
// rather than a dangling pointer.
QPointer<QWidget> g_mainWindow;
}

void SetPlatformMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* PlatformMainWindow() { return g_mainWindow; }
