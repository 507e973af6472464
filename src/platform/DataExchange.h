#pragma once
// Moves values between a dialog's members and its controls. Writing
// (saveAndValidate false) fills the controls; reading validates, and the first
// failure stops the exchange: later calls then do nothing and UpdateData
// returns false.
#include "StringTypes.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dlg, bool saveAndValidate) : m_pDlgWnd(dlg), m_bSaveAndValidate(saveAndValidate) {}

    // Reports a failed field: focuses control `id` and marks the exchange failed.
    void Fail(int id);
    bool Failed() const { return m_bFailed; }

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
};

// Text of an edit box, combo box or label.
void DDX_Text(CDataExchange& dx, int id, CString& value);
// Reads like "%d": leading white space, optional sign, digits, the rest ignored.
// No integer: message "Enter an integer.", focus to the control, exchange fails.
void DDX_Text(CDataExchange& dx, int id, int& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange& dx, int id, int& value);
// Index of the checked radio of the group starting at firstId; -1 when none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
// Selected item index of a combo box; -1 when none.
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
// Reads the combo's text; writes by selecting the first item that starts with
// the value (ignoring case), else puts the value into an editable combo's field.
void DDX_CBString(CDataExchange& dx, int id, CString& value);
