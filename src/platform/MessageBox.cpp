#include "MessageBox.h"

#include "IdentityStrings.h"
#include "ModalSeam.h"
#include "PlatformShell.h"
#include "QtStrings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A short text ("Done    ") makes a box narrower than its title: keep room
// for the whole title beside the frame's buttons.
void KeepTitleRoom(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    constexpr int kFrameButtonsRoom = 120;
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kFrameButtonsRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QWidget* MessageBoxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return PlatformMainWindow();
}

void SetupMessageBox(QMessageBox& box, const CString& text, unsigned type, const CString& caption) {
    box.setWindowTitle(ToQString(caption.empty() ? GetDisplayName() : caption));
    box.setText(ToQString(text));
    box.setTextFormat(Qt::PlainText);
    unsigned icon = type & MB_ICONMASK;
    const unsigned buttons = type & MB_TYPEMASK;
    if (icon == 0) icon = (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONWARNING;
    switch (icon) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::Warning); break;
    }
    switch (buttons) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    KeepTitleRoom(box);
}

int ShowMessageBox(const CString& text, unsigned type, const CString& caption) {
    const CString title = caption.empty() ? GetDisplayName() : caption;
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) return seam.NextMessageBoxAnswer({text, type, title});

    // Owned by the window it belongs to, so it opens centred on that window.
    QMessageBox box(MessageBoxOwner());
    SetupMessageBox(box, text, type, title);
    const unsigned buttons = type & MB_TYPEMASK;
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Ok: return IDOK;
    default: return buttons == MB_OK ? IDOK : IDCANCEL;
    }
}
