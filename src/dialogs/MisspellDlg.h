#pragma once
// "Create Misspellings": which phrases to vary (highlighted, all entries of
// the current list, or typed words), the kinds of typing error, and the list
// that receives the result. The OK handler stores the choices and builds the
// phrases under the progress dialog before the dialog closes.
#include "Dialog.h"
#include "dialogs/GeneratorDialogSetup.h"

#include "core/KeywordListModel.h"
#include "core/Progress.h"
#include "core/StringTypes.h"

enum : int {
    IDD_MISSPELL = 149,
    IDC_TYPED_WORDS = 1016,
    IDC_MISSPELL_HIGHLIGHTED = 1034,
    IDC_SOURCE_ALL = 1035,
    IDC_SOURCE_TYPED = 1036,
    IDC_DUPLICATE_CHARS = 1037,
    IDC_SWAPPED_CHARS = 1038,
    IDC_MISSING_CHARS = 1039,
    IDC_KBD_PROXIMITY = 1040,
    IDC_MISSPELL_TARGET = 1041,
};

const DialogTemplate& MisspellDialogTemplate();


class CMisspellDlg : public CDialog {
    Q_OBJECT
public:
    // Reads the stored choices. `progress` shows the generation run.
    explicit CMisspellDlg(IProgress& progress, QWidget* parent = nullptr);

    // Set by the caller before DoModal.
    int m_nCurrentList = 0;
    bool m_bNoHighlighted = false;
    bool m_bNoEntries = false;
    const CKeywordListModel* m_pSourceList = nullptr;

    // Filled by OK; read by the caller afterwards.
    CPhraseStore m_arResult;

    int m_nSource = 1;
    CString m_strTyped;
    int m_bDuplicate = 1;
    int m_bSwapped = 1;
    int m_bMissing = 1;
    int m_bKeyboard = 1;
    int m_nTargetList = 1;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnControlChanged(int id) override;

private:
    // The typed-words box takes words only while "Words Typed Below" is chosen.
    void EnableTypedWords();

    IProgress& m_progress;
};
