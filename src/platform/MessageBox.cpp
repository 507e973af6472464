#include "MessageBox.h"

#include "IdentityStrings.h"
#include "ModalSeam.h"
#include "QtStrings.h"

#include <QApplication>
#include <QMessageBox>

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
}

int ShowMessageBox(const CString& text, unsigned type, const CString& caption) {
    const CString title = caption.empty() ? GetDisplayName() : caption;
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) return seam.NextMessageBoxAnswer({text, type, title});

    QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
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
