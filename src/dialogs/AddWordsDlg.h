#pragma once
// "Add Keywords": phrases typed one per line, and whether they go after the
// list's entries or replace them ("Append Added Words", stored on OK).
#include "Dialog.h"

#include "core/StringTypes.h"

enum : int {
    IDD_ADD_WORDS = 141,
    IDC_ADD_WORDS_TEXT = 1016,
    IDC_ADD_WORDS_APPEND = 1017,
};

const DialogTemplate& AddWordsDialogTemplate();

class CAddWordsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAddWordsDlg(QWidget* parent = nullptr);

    CString m_strText;
    int m_bAppend = 1;

    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;
};
