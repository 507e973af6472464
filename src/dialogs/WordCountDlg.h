#pragma once
// The word count dialog: one whole number N, offered from and stored to
// "Settings" / "Word Count" (stored only when OK succeeds). Any integer may be
// typed; the arrows step within 1..25.
#include "platform/Dialog.h"

class CWordCountDlg : public CDialog {
    Q_OBJECT
public:
    explicit CWordCountDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();
    static constexpr int kDefaultWordCount = 2;
    static constexpr int kSpinLower = 1;
    static constexpr int kSpinUpper = 25;

    // Replaces the template's caption when not empty; set before DoModal.
    CString m_strCaption;
    int m_nWordCount = kDefaultWordCount;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;
};
