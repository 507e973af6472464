// The progress dialog in the middle of a pass.
#include "Gallery.h"

#include "PlatformShell.h"
#include "common/ProgressDlg.h"
#include "core/operations/ReplaceOperations.h"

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
    dlg.SetStatusText(kSearchReplaceStatus);
    dlg.SetProgress(100);
    const QPixmap picture = gallery::GrabWindow(&dlg);
    dlg.DestroyWindow();
    return picture;
}

// Every kind of template control at the sizes the program's dialogs use.
#include "Dialog.h"
#include "UpDownCtrl.h"

#include <QComboBox>

QUILLET_GALLERY_SHOT("platform-controls") {
    const DialogTemplate tpl{0, QStringLiteral("Unwanted characters"), 194, 169, QStringLiteral("MS Shell Dlg"), 8, false,
                             {
                                 {IDC_STATIC, CtlKind::GroupBox, "Type in the characters you don't want...", 7, 7, 180, 118},
                                 {1022, CtlKind::Edit, "`~,.<>/;:'\"[]}{|\\()_*^&%#!+=-?", 14, 20, 166, 14, CF_HSCROLL},
                                 {1023, CtlKind::CheckBox, "Include <Line Feed>", 14, 40, 110, 10},
                                 {1024, CtlKind::CheckBox, "Include <Carriage Return>", 14, 53, 110, 10},
                                 {1025, CtlKind::RadioButton, "Include <Tab>", 14, 66, 110, 10, CF_GROUP},
                                 {1027, CtlKind::Edit, "2", 130, 40, 40, 14},
                                 {1029, CtlKind::UpDown, "", 170, 40, 10, 14},
                                 {IDC_STATIC, CtlKind::EtchedLine, "", 14, 82, 166, 1},
                                 {IDC_STATIC, CtlKind::Static, "Pre-selected character sets", 14, 89, 166, 8},
                                 {1026, CtlKind::ComboDropList, "", 14, 100, 166, 80, CF_VSCROLL | CF_NOSORT},
                                 {IDC_STATIC, CtlKind::StaticRight, "Find:", 7, 134, 40, 8},
                                 {1032, CtlKind::ComboDropDown, "", 50, 131, 137, 80},
                                 {IDOK, CtlKind::DefPushButton, "OK", 83, 148, 50, 14},
                                 {IDCANCEL, CtlKind::PushButton, "Cancel", 137, 148, 50, 14},
                             }};
    CDialog dlg(tpl);
    dlg.Item<QComboBox>(1026)->addItems({QStringLiteral("Custom"), QStringLiteral("All Digits")});
    dlg.Item<QComboBox>(1026)->setCurrentIndex(1);
    dlg.Item<QComboBox>(1032)->setEditText(QStringLiteral("shoes"));
    dlg.Item<CUpDownCtrl>(1029)->SetRange(1, 25);
    return gallery::GrabWindow(&dlg);
}
