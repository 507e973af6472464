#include "dialogs/SelectListDlg.h"

#include "dialogs/GeneratorDialogSetup.h"

#include "DataExchange.h"
#include "PlatformProfile.h"

#include <QComboBox>
#include <QPushButton>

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
    OnControlChanged(IDC_SELECT_LIST_COMBO);
    return true;
}

int CSelectListDlg::ChosenTarget() const {
    const auto* combo = Item<QComboBox>(IDC_SELECT_LIST_COMBO);
    const int index = combo ? combo->currentIndex() : -1;
    return index >= 0 && index < kListCount && index != m_nSourceList ? index : -1;
}

void CSelectListDlg::OnControlChanged(int id) {
    if (id != IDC_SELECT_LIST_COMBO) return;
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setEnabled(ChosenTarget() >= 0);
}

void CSelectListDlg::OnOK() {
    // Enter on the greyed OK, or a caller's own OK, while "----" is chosen.
    if (ChosenTarget() < 0) return;
    if (!UpdateData(true)) return;
    m_nChosenList = ChosenTarget();
    AppProfile().WriteProfileInt(kSettings, kClearValue, m_bClearTarget);
    AppProfile().WriteProfileInt(kSettings, kOutputListValue, m_nChosenList);
    EndDialog(IDOK);
}
