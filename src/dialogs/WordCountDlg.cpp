#include "WordCountDlg.h"

#include "DialogIds.h"
#include "SettingsNames.h"

#include "platform/DataExchange.h"
#include "platform/PlatformProfile.h"
#include "platform/UpDownCtrl.h"

const DialogTemplate& CWordCountDlg::Template() {
    static const DialogTemplate tpl{
        IDD_WORD_COUNT,
        QStringLiteral("Select Number of Words"),
        186,
        86,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Select the number of words"), 7, 7, 172, 48},
            {IDC_WORD_COUNT, CtlKind::Edit, QString(), 16, 26, 70, 14, CF_HSCROLL},
            {IDC_WORD_COUNT_SPIN, CtlKind::UpDown, QString(), 86, 26, 11, 14},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 75, 65, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 129, 65, 50, 14},
        }};
    return tpl;
}

CWordCountDlg::CWordCountDlg(QWidget* parent) : CDialog(Template(), parent) {
    m_nWordCount = AppProfile().GetProfileInt(kSettingsSection, kWordCountEntry, kDefaultWordCount);
}

void CWordCountDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_WORD_COUNT, m_nWordCount); }

bool CWordCountDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The range bounds only the arrows; the box takes any integer typed.
    if (auto* spin = Item<CUpDownCtrl>(IDC_WORD_COUNT_SPIN)) spin->SetRange(kSpinLower, kSpinUpper);
    if (!m_strCaption.empty()) SetWindowText(m_strCaption);
    if (QWidget* edit = GetDlgItem(IDC_WORD_COUNT)) edit->setFocus();
    return true;
}

void CWordCountDlg::OnOK() {
    // No integer in the box: the exchange has said "Enter an integer." and
    // the dialog stays open with nothing stored.
    if (!UpdateData(true)) return;
    AppProfile().WriteProfileInt(kSettingsSection, kWordCountEntry, m_nWordCount);
    EndDialog(IDOK);
}
