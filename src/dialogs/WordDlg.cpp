#include "WordDlg.h"

#include "DialogIds.h"
#include "PersistentComboBox.h"
#include "SettingsNames.h"

#include "platform/DataExchange.h"
#include "platform/PlatformProfile.h"

const DialogTemplate& CWordDlg::Template() {
    static const DialogTemplate tpl{
        IDD_WORD,
        QStringLiteral("Word To Add"),
        186,
        97,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QString(), 7, 4, 172, 68},
            {IDC_WORD_COMBO, CtlKind::ComboDropDown, QString(), 15, 16, 156, 120, CF_HSCROLL | CF_VSCROLL},
            {IDC_STATIC, CtlKind::Static,
             QStringLiteral("While typing in the word, please include the leading or trailing blank space (if required)"),
             15, 38, 156, 26},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 75, 78, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 129, 78, 50, 14},
        }};
    return tpl;
}

CWordDlg::CWordDlg(QWidget* parent) : CDialog(Template(), parent) {
    m_cbWord = static_cast<CPersistentComboBox*>(ReplaceDlgItem(IDC_WORD_COMBO, new CPersistentComboBox(this)));
    m_strWord = AppProfile().GetProfileString(kWordListSection, kPersistentSelectionEntry, {});
}

void CWordDlg::DoDataExchange(CDataExchange& dx) { DDX_CBString(dx, IDC_WORD_COMBO, m_strWord); }

bool CWordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    m_cbWord->Setup(kWordListSection, kRememberedEntryLimit, false);
    m_cbWord->setFocus();
    return true;
}

void CWordDlg::OnOK() {
    CDialog::OnOK();
    if (IsEnded()) m_cbWord->SaveEntries();
}

void CWordDlg::OnCancel() {
    // Typed text is remembered also when the dialog is cancelled.
    m_cbWord->SaveEntries();
    CDialog::OnCancel();
}
