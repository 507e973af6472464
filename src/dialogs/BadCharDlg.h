#pragma once
// "Unwanted characters": the characters that the clean commands remove from
// every entry or strip from both ends, typed or taken from a preset, plus
// line feed, carriage return and tab by check box. The typed characters and
// the check boxes are remembered in "Settings".
#include "platform/Dialog.h"

#include "core/PhraseView.h"

#include <array>
#include <string_view>

class CBadCharDlg : public CDialog {
    Q_OBJECT
public:
    explicit CBadCharDlg(QWidget* parent = nullptr);

    static const DialogTemplate& Template();

    struct Preset {
        std::u16string_view name;
        std::u16string_view chars; // empty for "Custom": the edit box keeps its text
    };
    // The combo box's items, in their order.
    static const std::array<Preset, 6>& Presets();
    static constexpr std::u16string_view kCustomPreset = u"Custom";
    // After the fixed presets: the characters the ad platforms refuse that
    // occur in m_entries, found when it is chosen.
    static constexpr std::u16string_view kPlatformSafePreset = u"Platform-Safe Characters";
    // Offered when nothing is stored.
    static constexpr std::u16string_view kDefaultBadChars = u"`~,.<>/;:'\"[]}{|\\()_*^&%#!+=-?";

    // The characters followed by the chosen control characters; valid after OK.
    const CString& GetCharSet() const { return m_strCharSet; }

    CString m_strBadChars;
    int m_bIncludeLF = 1;
    int m_bIncludeCR = 1;
    int m_bIncludeTab = 1;
    CString m_strPreset;
    // The list the command works on, for the platform-safe preset (may be null).
    CPhraseView m_entries;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnControlChanged(int id) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ApplyPreset();
    void ApplyPlatformSafePreset();

    CString m_strCharSet;
};
