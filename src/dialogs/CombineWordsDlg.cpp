#include "dialogs/CombineWordsDlg.h"

#include "DataExchange.h"
#include "MessageBox.h"
#include "PlatformProfile.h"
#include "UpDownCtrl.h"

#include "core/operations/GeneratorCeiling.h"
#include "core/operations/RecombineOperations.h"

#include <new>

const DialogTemplate& CombineWordsDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_COMBINE_WORDS,
        QStringLiteral("Combine Words"),
        270,
        214,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Combine Words From"), 7, 4, 256, 150},
            {IDC_COMBINE_HIGHLIGHTED, CtlKind::RadioButton, QStringLiteral("Highlighted Words"), 15, 16, 240, 10,
             CF_GROUP},
            {IDC_COMBINE_ALL, CtlKind::RadioButton, QStringLiteral("All Words"), 15, 29, 240, 10},
            {IDC_COMBINE_TYPED, CtlKind::RadioButton, QStringLiteral("Words Typed Below"), 15, 42, 240, 10},
            {IDC_COMBINE_TYPED_WORDS, CtlKind::MultiLineEdit, {}, 15, 56, 240, 72,
             CF_GROUP | CF_WANTRETURN | CF_HSCROLL | CF_VSCROLL},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Ignore phrases with more than "), 15, 137, 108, 8},
            {IDC_COMBINE_MAX_WORDS, CtlKind::Edit, {}, 124, 135, 40, 12, CF_GROUP | CF_HSCROLL},
            {IDC_COMBINE_SPIN, CtlKind::UpDown, {}, 154, 135, 10, 12},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("words."), 170, 137, 40, 8},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Add Created Phrases To"), 7, 158, 120, 49},
            {IDC_COMBINE_TARGET, CtlKind::ComboDropList, {}, 15, 176, 104, 80, CF_GROUP},
            {IDC_STATIC, CtlKind::StaticCenter,
             QStringLiteral("In some cases you will need to remove duplicates after creating the phrases."), 135,
             162, 128, 24},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 141, 193, 55, 14, CF_GROUP},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 208, 193, 55, 14},
        },
    };
    return tpl;
}

CCombineWordsDlg::CCombineWordsDlg(IProgress& progress, QWidget* parent)
    : CDialog(CombineWordsDialogTemplate(), parent), m_progress(progress) {
    CombineSettings settings;
    settings.Load(AppProfile());
    m_nSource = settings.m_nSource;
    m_nTargetList = settings.m_nOutputList;
    m_nMaxWords = settings.m_nMaxWords;
}

void CCombineWordsDlg::DoDataExchange(CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_COMBINE_TARGET, m_nTargetList);
    DDX_Radio(dx, IDC_COMBINE_HIGHLIGHTED, m_nSource);
    DDX_Text(dx, IDC_COMBINE_TYPED_WORDS, m_strTyped);
    DDX_Text(dx, IDC_COMBINE_MAX_WORDS, m_nMaxWords);
}

bool CCombineWordsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const GeneratorSourceSetup setup{IDC_COMBINE_HIGHLIGHTED, IDC_COMBINE_ALL, IDC_COMBINE_TARGET};
    SetupGeneratorDialog(*this, setup, m_nCurrentList, m_bNoHighlighted, m_bNoEntries, m_nSource);
    // The range bounds the arrows only; any integer may be typed.
    if (auto* spin = Item<CUpDownCtrl>(IDC_COMBINE_SPIN)) spin->SetRange(2, 7);
    return true;
}

void CCombineWordsDlg::OnOK() {
    if (!UpdateData(true)) return;

    CombineSettings settings;
    settings.m_nSource = m_nSource;
    settings.m_nOutputList = m_nTargetList;
    settings.m_nMaxWords = m_nMaxWords;
    settings.Save(AppProfile());

    RecombineRequest request;
    request.m_nSource = m_nSource;
    request.m_pSourceList = m_pSourceList;
    request.m_strTyped = m_strTyped;
    request.m_nMaxWords = m_nMaxWords;
    const auto askLongPhrase = [] {
        return ShowMessageBox(CString(kRecombineLongPhraseQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
    };
    try {
        m_arResult = RecombineRun(request, m_progress, askLongPhrase);
    } catch (const CGeneratorTooLarge& refused) {
        // Refused before anything was made; the message states the count.
        ShowMessageBox(refused.Message(), MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return;
    } catch (const std::bad_alloc&) {
        // Long phrases give factorially many orderings; nothing reaches a list then.
        m_arResult.Clear();
        ShowMessageBox(u"Not enough memory to recombine these phrases.", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return;
    }
    CDialog::OnOK();
}
