#include "dialogs/AddWordsDlg.h"

#include "DataExchange.h"
#include "PlatformProfile.h"

namespace {
constexpr const char* kSettings = "Settings";
constexpr const char* kAppendValue = "Append Added Words";
} // namespace

const DialogTemplate& AddWordsDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_ADD_WORDS,
        QStringLiteral("Add Keywords"),
        280,
        190,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Type in the keywords (one entry per line) and click OK"), 7,
             4, 266, 156},
            {IDC_ADD_WORDS_TEXT, CtlKind::MultiLineEdit, {}, 15, 17, 250, 136,
             CF_GROUP | CF_WANTRETURN | CF_HSCROLL | CF_VSCROLL},
            {IDC_ADD_WORDS_APPEND, CtlKind::CheckBox, QStringLiteral("Append these to the current keyword list"), 9,
             171, 150, 10, CF_GROUP},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 162, 169, 52, 14, CF_GROUP},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 221, 169, 52, 14},
        },
    };
    return tpl;
}

CAddWordsDlg::CAddWordsDlg(QWidget* parent) : CDialog(AddWordsDialogTemplate(), parent) {
    m_bAppend = AppProfile().GetProfileInt(kSettings, kAppendValue, 1);
}

void CAddWordsDlg::DoDataExchange(CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ADD_WORDS_TEXT, m_strText);
    DDX_Check(dx, IDC_ADD_WORDS_APPEND, m_bAppend);
}

void CAddWordsDlg::OnOK() {
    if (!UpdateData(true)) return;
    AppProfile().WriteProfileInt(kSettings, kAppendValue, m_bAppend);
    EndDialog(IDOK);
}
