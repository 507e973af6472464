#pragma once
// The words dialog: a block of words or phrases, one per line. It opens empty
// every time and remembers nothing; the caller splits the text into terms.
#include "platform/Dialog.h"

class CBadWordsDlg : public CDialog {
    Q_OBJECT
public:
    explicit CBadWordsDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();

    // Replaces the template's caption when not empty; set before DoModal.
    CString m_strCaption;
    // The whole text of the box after OK, lines separated by CR LF.
    CString m_strWords;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
