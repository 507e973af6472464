#pragma once
// The base of the program's dialogs: built from a template in dialog units,
// controls addressed by id, data exchange between members and controls, and
// the OK/Cancel routing the program's dialogs rely on.
#include "DialogTemplate.h"
#include "PlatformDefs.h"
#include "StringTypes.h"

#include <QDialog>
#include <QRect>

#include <map>
#include <vector>

class CDataExchange;
class ModalSeam;

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(const DialogTemplate& tpl, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; returns the EndDialog value (IDOK, IDCANCEL, ...).
    // Under the test seam it plays the queued script instead and never blocks.
    int DoModal();
    // Shows the dialog modeless (OnInitDialog runs first). `owner` becomes the
    // window it stays above; the dialog stays a top-level window of its own.
    bool Create(QWidget* owner = nullptr);

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A push button other than OK (1) and Cancel (2), a hyperlink or a colour button.
    virtual void OnCommand(int id);
    // Edit text changed, combo selection changed, check box toggled, radio
    // checked: by the user in any way or by the program, but not by the
    // dialog's own UpdateData(false).
    virtual void OnControlChanged(int id);
    virtual void DoDataExchange(CDataExchange& dx);

    bool UpdateData(bool saveAndValidate = true);
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }

    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* Item(int id) const {
        return qobject_cast<T*>(GetDlgItem(id));
    }
    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const CString& text);
    void SetWindowText(const CString& text);
    CString GetWindowText() const;

    // Dialog units to pixels with this dialog's font.
    QRect MapDialogRect(QRect dlu) const;
    int DluToPixelsX(int x) const;
    int DluToPixelsY(int y) const;
    // Horizontal and vertical base units: average character width and font height in pixels.
    int BaseUnitX() const { return m_baseX; }
    int BaseUnitY() const { return m_baseY; }

    // Puts `widget` (owned by the dialog from now on) in place of control `id`,
    // with its geometry, id and tab position; the old widget is deleted.
    QWidget* ReplaceDlgItem(int id, QWidget* widget);

    const DialogTemplate& Template() const { return m_template; }
    const ControlTemplate* FindControlTemplate(int id) const;
    // Ids of the radio group that starts at `firstId`, in template order.
    std::vector<int> RadioGroup(int firstId) const;

protected:
    void reject() override;
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ModalSeam;
    void BuildControls();
    QWidget* CreateControl(const ControlTemplate& ctl);
    void ConnectControl(QWidget* widget, const ControlTemplate& ctl);
    void OnButtonClicked(int id);
    void SetTabOrder();
    // Links each edit box to the static text before it.
    void SetLabelBuddies();
    void BeginRun();
    // OnInitDialog, its changes to the controls not reported.
    void InitDialog();
    // After OnInitDialog: focus the first control when the dialog chose none,
    // and select the whole text of a one-line box that opens with the focus.
    void SetInitialFocus();

    DialogTemplate m_template;
    int m_baseX = 6;
    int m_baseY = 13;
    std::map<int, QWidget*> m_items;         // first control of each id
    std::vector<QWidget*> m_controlWidgets;  // every control, in template order
    bool m_ended = false;
    int m_result = IDCANCEL;
    bool m_inModalLoop = false;
    int m_writingControls = 0; // UpdateData(false) under way
};
