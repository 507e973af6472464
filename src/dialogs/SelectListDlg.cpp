#include "dialogs/SelectListDlg.h"

#include "dialogs/GeneratorDialogSetup.h"

#include "DataExchange.h"
#include "PlatformProfile.h"

#include <QComboBox>

namespace {
constexpr const char* kSettings = "Settings";
constexpr const char* kClearValue = "Output List Clear";
constexpr const char* kOutputListValue = "Output List";
constexpr int kListCount = 6;
} // namespace

const DialogTemplate& SelectListDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_SELECT_LIST,
        QStringLiteral("List Selection"),
        270,
        92,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Select a list to export to"), 7, 4, 256, 60},
            {IDC_SELECT_LIST_COMBO, CtlKind::ComboDropList, {}, 15, 20, 100, 80, CF_GROUP},
            {IDC_SELECT_LIST_CLEAR, CtlKind::CheckBox,
             QStringLiteral("Empty the existing entries from target list before copying"), 15, 42, 244, 10, CF_GROUP},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 151, 71, 52, 14, CF_GROUP},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 211, 71, 52, 14},
        },
    };
    return tpl;
}

CSelectListDlg::CSelectListDlg(QWidget* parent) : CDialog(SelectListDialogTemplate(), parent) {
    m_bClearTarget = AppProfile().GetProfileInt(kSettings, kClearValue, 0);
    m_nChosenList = AppProfile().GetProfileInt(kSettings, kOutputListValue, 0);
}

void CSelectListDlg::DoDataExchange(CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_SELECT_LIST_CLEAR, m_bClearTarget);
}

bool CSelectListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* combo = Item<QComboBox>(IDC_SELECT_LIST_COMBO)) {
        combo->clear();
        for (int i = 0; i < kListCount; ++i)
            combo->addItem(i == m_nSourceList ? QStringLiteral("----") : QString::fromStdU16String(ListLetterName(i)));
        // Always opens on the source list, whatever was chosen last time.
        combo->setCurrentIndex(m_nSourceList >= 0 && m_nSourceList < kListCount ? m_nSourceList : -1);
    }
    return true;
}

void CSelectListDlg::OnOK() {
    if (!UpdateData(true)) return;
    const auto* combo = Item<QComboBox>(IDC_SELECT_LIST_COMBO);
    m_nChosenList = combo ? combo->currentIndex() : -1;
    AppProfile().WriteProfileInt(kSettings, kClearValue, m_bClearTarget);
    AppProfile().WriteProfileInt(kSettings, kOutputListValue, m_nChosenList);
    EndDialog(IDOK);
}
