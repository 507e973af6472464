#pragma once
// "Multiple Row Entry": free text of several rows, and optionally where the
// words should stand. Resizable; its size and position are kept between runs
// under "Multi Row Entry Dlg" / "WindowPlacement".
#include "platform/ResizeDialog.h"

#include <array>
#include <string_view>

class QComboBox;
class QPlainTextEdit;

class CMultiRowEntryDlg : public CResizeDialog {
    Q_OBJECT
public:
    explicit CMultiRowEntryDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();
    // The text box takes at most this many characters (2 to the power 21).
    static constexpr int kMaxTextLength = 2097152;
    // The word locations of the location box, by index.
    static constexpr std::array<std::u16string_view, 5> kWordLocations = {
        u"Word At Start", u"Word At End", u"Word in The Middle", u"Word Anywhere", u"Word At Start or At End",
    };

    // Window title and prompt; the template's stay when these are empty.
    CString m_strCaption;
    CString m_strPrompt;
    // Hides the location controls and gives their room to the text box.
    bool m_bHideLocation = false;
    // Index in the location box; "Settings" / "Word Position".
    int m_nWordPosition = 0;
    // The rows typed, separated by CR LF, exactly as typed.
    CString m_strText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnControlChanged(int id) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Refuses what went beyond the limit: the end of the text just typed or
    // pasted, wherever it went in, so the text already there stays whole.
    void LimitText();

    QComboBox* m_cbLocation = nullptr;  // control 1445, owned by the dialog
    QPlainTextEdit* m_editText = nullptr; // control 1443, owned by the dialog
    bool m_limiting = false;
    // Where the last edit put text in, in document positions.
    int m_insertAt = 0;
    int m_inserted = 0;
};
