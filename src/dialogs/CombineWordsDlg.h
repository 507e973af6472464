#pragma once
// "Combine Words": every ordering of the words of the chosen phrases
// (highlighted, all entries of the current list, or typed), up to a word
// limit, into the chosen list. The OK handler stores the choices and builds
// the phrases under the progress dialog before the dialog closes.
#include "Dialog.h"
#include "dialogs/GeneratorDialogSetup.h"

#include "core/KeywordListModel.h"
#include "core/Progress.h"
#include "core/StringTypes.h"

enum : int {
    IDD_COMBINE_WORDS = 151,
    IDC_COMBINE_TYPED_WORDS = 1016,
    IDC_COMBINE_SPIN = 1028,
    IDC_COMBINE_ALL = 1035,
    IDC_COMBINE_TYPED = 1036,
    IDC_COMBINE_HIGHLIGHTED = 1044,
    IDC_COMBINE_TARGET = 1046,
    IDC_COMBINE_MAX_WORDS = 1056,
};

const DialogTemplate& CombineWordsDialogTemplate();

class CCombineWordsDlg : public CDialog {
    Q_OBJECT
public:
    // Reads the stored choices. `progress` shows the recombination run.
    explicit CCombineWordsDlg(IProgress& progress, QWidget* parent = nullptr);

    // Set by the caller before DoModal.
    int m_nCurrentList = 0;
    bool m_bNoHighlighted = false;
    bool m_bNoEntries = false;
    const CKeywordListModel* m_pSourceList = nullptr;

    // Filled by OK; read by the caller afterwards.
    CPhraseStore m_arResult;

    int m_nSource = 1;
    CString m_strTyped;
    int m_nTargetList = 1;
    int m_nMaxWords = 5;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    IProgress& m_progress;
};
