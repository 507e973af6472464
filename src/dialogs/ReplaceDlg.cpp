#include "ReplaceDlg.h"

#include "DialogIds.h"
#include "PersistentComboBox.h"
#include "SettingsNames.h"

#include "platform/DataExchange.h"

const DialogTemplate& CReplaceDlg::Template() {
    static const DialogTemplate tpl{
        IDD_REPLACE,
        QStringLiteral("Replace"),
        222,
        111,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QString(), 7, 4, 208, 78},
            {IDC_STATIC, CtlKind::StaticRight, QStringLiteral("Find:"), 13, 24, 38, 8},
            {IDC_FIND_COMBO, CtlKind::ComboDropDown, QString(), 55, 22, 150, 120, CF_HSCROLL | CF_VSCROLL},
            {IDC_STATIC, CtlKind::StaticRight, QStringLiteral("Replace:"), 13, 52, 38, 8},
            {IDC_REPLACE_COMBO, CtlKind::ComboDropDown, QString(), 55, 50, 150, 120, CF_HSCROLL | CF_VSCROLL},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 111, 90, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 165, 90, 50, 14},
        }};
    return tpl;
}

CReplaceDlg::CReplaceDlg(QWidget* parent) : CDialog(Template(), parent) {
    m_cbFind = static_cast<CPersistentComboBox*>(ReplaceDlgItem(IDC_FIND_COMBO, new CPersistentComboBox(this)));
    m_cbReplace = static_cast<CPersistentComboBox*>(ReplaceDlgItem(IDC_REPLACE_COMBO, new CPersistentComboBox(this)));
}

void CReplaceDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBString(dx, IDC_FIND_COMBO, m_strFind);
    DDX_CBString(dx, IDC_REPLACE_COMBO, m_strReplace);
}

bool CReplaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each box then shows its own last text.
    m_cbFind->Setup(kFindComboSection, kRememberedEntryLimit, false);
    m_cbReplace->Setup(kReplaceComboSection, kRememberedEntryLimit, false);
    m_cbFind->setFocus();
    return true;
}

void CReplaceDlg::SaveBoxes() {
    m_cbFind->SaveEntries();
    m_cbReplace->SaveEntries();
}

void CReplaceDlg::OnOK() {
    CDialog::OnOK();
    if (IsEnded()) SaveBoxes();
}

void CReplaceDlg::OnCancel() {
    SaveBoxes();
    CDialog::OnCancel();
}
