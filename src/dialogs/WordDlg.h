#pragma once
// "Word To Add": one word or phrase to put before or after entries, used
// exactly as typed (blanks included). The box remembers recent words in
// "Word List" and the dialog starts with the last one.
#include "platform/Dialog.h"

class CPersistentComboBox;

class CWordDlg : public CDialog {
    Q_OBJECT
public:
    explicit CWordDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();

    CString m_strCaption = u"Word To Add";
    CString m_strWord;

    CPersistentComboBox* WordBox() const { return m_cbWord; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    CPersistentComboBox* m_cbWord = nullptr; // owned by the dialog
};
