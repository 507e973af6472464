#include "dialogs/MisspellDlg.h"

#include "DataExchange.h"
#include "MessageBox.h"
#include "PlatformProfile.h"

#include "core/operations/GeneratorCeiling.h"
#include "core/operations/MisspellOperations.h"

#include <QAbstractButton>

#include <new>

const DialogTemplate& MisspellDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_MISSPELL,
        QStringLiteral("Create Misspellings"),
        345,
        158,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Create Misspellings of"), 7, 4, 206, 147},
            {IDC_MISSPELL_HIGHLIGHTED, CtlKind::RadioButton, QStringLiteral("Highlighted Words"), 15, 16, 192, 10,
             CF_GROUP},
            {IDC_SOURCE_ALL, CtlKind::RadioButton, QStringLiteral("All Words"), 15, 29, 192, 10},
            {IDC_SOURCE_TYPED, CtlKind::RadioButton, QStringLiteral("Words Typed Below"), 15, 42, 192, 10},
            {IDC_TYPED_WORDS, CtlKind::MultiLineEdit, {}, 15, 56, 190, 88,
             CF_GROUP | CF_WANTRETURN | CF_HSCROLL | CF_VSCROLL},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Settings"), 220, 4, 118, 68},
            {IDC_DUPLICATE_CHARS, CtlKind::CheckBox, QStringLiteral("Duplicate Chars"), 228, 16, 104, 10, CF_GROUP},
            {IDC_SWAPPED_CHARS, CtlKind::CheckBox, QStringLiteral("Swapped Chars"), 228, 29, 104, 10},
            {IDC_MISSING_CHARS, CtlKind::CheckBox, QStringLiteral("Missing Chars"), 228, 42, 104, 10},
            {IDC_KBD_PROXIMITY, CtlKind::CheckBox, QStringLiteral("QWERTY Keyboard Errors"), 228, 55, 104, 10},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Add Created Words To"), 220, 76, 118, 36},
            {IDC_MISSPELL_TARGET, CtlKind::ComboDropList, {}, 228, 90, 102, 80, CF_GROUP},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 220, 137, 55, 14, CF_GROUP},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 283, 137, 55, 14},
        },
    };
    return tpl;
}

CMisspellDlg::CMisspellDlg(IProgress& progress, QWidget* parent)
    : CDialog(MisspellDialogTemplate(), parent), m_progress(progress) {
    MisspellSettings settings;
    settings.Load(AppProfile());
    m_nSource = settings.m_nSource;
    m_bDuplicate = settings.m_bDuplicate;
    m_bSwapped = settings.m_bSwapped;
    m_bMissing = settings.m_bMissing;
    m_bKeyboard = settings.m_bKeyboard;
    m_nTargetList = settings.m_nOutputList;
}

void CMisspellDlg::DoDataExchange(CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_MISSPELL_TARGET, m_nTargetList);
    DDX_Radio(dx, IDC_MISSPELL_HIGHLIGHTED, m_nSource);
    DDX_Text(dx, IDC_TYPED_WORDS, m_strTyped);
    DDX_Check(dx, IDC_DUPLICATE_CHARS, m_bDuplicate);
    DDX_Check(dx, IDC_SWAPPED_CHARS, m_bSwapped);
    DDX_Check(dx, IDC_MISSING_CHARS, m_bMissing);
    DDX_Check(dx, IDC_KBD_PROXIMITY, m_bKeyboard);
}

bool CMisspellDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const GeneratorSourceSetup setup{IDC_MISSPELL_HIGHLIGHTED, IDC_SOURCE_ALL, IDC_MISSPELL_TARGET};
    SetupGeneratorDialog(*this, setup, m_nCurrentList, m_bNoHighlighted, m_bNoEntries, m_nSource);
    EnableTypedWords();
    return true;
}

void CMisspellDlg::OnControlChanged(int id) {
    CDialog::OnControlChanged(id);
    if (id == IDC_MISSPELL_HIGHLIGHTED || id == IDC_SOURCE_ALL || id == IDC_SOURCE_TYPED) EnableTypedWords();
}

void CMisspellDlg::EnableTypedWords() {
    auto* typed = Item<QAbstractButton>(IDC_SOURCE_TYPED);
    if (QWidget* box = GetDlgItem(IDC_TYPED_WORDS)) box->setEnabled(typed && typed->isChecked());
}

void CMisspellDlg::OnOK() {
    if (!UpdateData(true)) return;

    MisspellSettings settings;
    settings.m_nSource = m_nSource;
    settings.m_bDuplicate = m_bDuplicate;
    settings.m_bSwapped = m_bSwapped;
    settings.m_bMissing = m_bMissing;
    settings.m_bKeyboard = m_bKeyboard;
    settings.m_nOutputList = m_nTargetList;
    settings.Save(AppProfile());

    MisspellRequest request;
    request.m_nSource = m_nSource;
    request.m_pSourceList = m_pSourceList;
    request.m_strTyped = m_strTyped;
    request.m_flags = settings.Flags();
    try {
        m_arResult = MisspellRun(request, m_progress);
    } catch (const CGeneratorTooLarge& refused) {
        // Refused before anything was made; the message states the count.
        ShowMessageBox(refused.Message(), MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return;
    } catch (const std::bad_alloc&) {
        // Millions of variants can outgrow memory; nothing reaches a list then.
        m_arResult.Clear();
        ShowMessageBox(u"Not enough memory to create these misspellings.", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return;
    }
    CDialog::OnOK();
}
