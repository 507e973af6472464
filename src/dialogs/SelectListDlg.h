#pragma once
// "List Selection": the list an export copies into, and whether that list
// is emptied first ("Output List Clear", stored on OK). It opens on the
// source list's "----", where OK is greyed: OK there would copy nothing, so
// it only becomes possible once a list is chosen.
#include "Dialog.h"

enum : int {
    IDD_SELECT_LIST = 150,
    IDC_SELECT_LIST_COMBO = 1042,
    IDC_SELECT_LIST_CLEAR = 1043,
};

const DialogTemplate& SelectListDialogTemplate();

class CSelectListDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSelectListDlg(QWidget* parent = nullptr);

    // Set by the caller: the list the entries come from (shown as "----").
    int m_nSourceList = 0;
    // The chosen list index, -1 when none; read after OK.
    int m_nChosenList = 0;
    int m_bClearTarget = 0;

private:
    // The index chosen in the box when it names another list, else -1.
    int ChosenTarget() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnControlChanged(int id) override;
    void DoDataExchange(CDataExchange& dx) override;
};
