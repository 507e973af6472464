#include "BadWordsDlg.h"

#include "DialogIds.h"

#include "platform/DataExchange.h"

const DialogTemplate& CBadWordsDlg::Template() {
    static const DialogTemplate tpl{
        IDD_BAD_WORDS,
        QStringLiteral("Unwanted Words"),
        234,
        171,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Type in the words below (one entry per line) and click 'OK'"),
             7, 7, 220, 136},
            {IDC_BAD_WORDS, CtlKind::MultiLineEdit, QString(), 15, 21, 204, 114,
             CF_WANTRETURN | CF_HSCROLL | CF_VSCROLL},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 123, 150, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 177, 150, 50, 14},
        }};
    return tpl;
}

CBadWordsDlg::CBadWordsDlg(QWidget* parent) : CDialog(Template(), parent) {}

void CBadWordsDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_BAD_WORDS, m_strWords); }

bool CBadWordsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_strCaption.empty()) SetWindowText(m_strCaption);
    if (QWidget* edit = GetDlgItem(IDC_BAD_WORDS)) edit->setFocus();
    return true;
}
