#pragma once
// "Replace": a text to find and the text to put in its place, used exactly
// as typed. Each box remembers its recent texts in a section of its own.
#include "platform/Dialog.h"

class CPersistentComboBox;

class CReplaceDlg : public CDialog {
    Q_OBJECT
public:
    explicit CReplaceDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();

    CString m_strFind;
    CString m_strReplace;

    CPersistentComboBox* FindBox() const { return m_cbFind; }
    CPersistentComboBox* ReplaceBox() const { return m_cbReplace; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void SaveBoxes();

    CPersistentComboBox* m_cbFind = nullptr;    // owned by the dialog
    CPersistentComboBox* m_cbReplace = nullptr; // owned by the dialog
};
