#pragma once
// "Colors & Fonts": picks the odd and even row colours and the font of one
// list, shows them in a preview list, and writes them to the list's settings
// section on OK (the list then reloads them). Cancel writes nothing.
#include "Dialog.h"
#include "ListCtrlExSettings.h"
#include "LogFont.h"

#include <QFont>

#include <optional>
#include <string>

class QTreeWidget;

class CListCtrlVisualSetupDlg : public CDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1603,
        IDC_EVEN_BACK = 1423,
        IDC_ODD_BACK = 1424,
        IDC_EVEN_TEXT = 1425,
        IDC_ODD_TEXT = 1426,
        IDC_FONT = 1427,
        IDC_PREVIEW = 1428,
        IDC_SPECIAL_BACK = 1438,
        IDC_SPECIAL_TEXT = 1439,
        IDC_SPECIAL_GROUP = 1440,
    };
    static constexpr int kPreviewRows = 40;

    explicit CListCtrlVisualSetupDlg(QWidget* parent = nullptr);

    void SetRegistrySection(const std::string& section) { m_strRegistrySection = section; }
    const std::string& GetRegistrySection() const { return m_strRegistrySection; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

    // What the user chose from the colour picker `id` (as if picked there).
    void OnColorPicked(int id, COLORREF color);
    // What the user chose in the font dialog.
    void OnFontChosen(const QFont& font);

    const RowColors& Colors() const { return m_colors; }
    const LogFont& FontDescription() const { return m_logFont; }
    QTreeWidget* PreviewList() const { return m_preview; }
    // The colour a picker shows.
    COLORREF PickerColor(int id) const;

    // While the platform's test seam is active the colour and font choosers
    // do not open: each one takes the next queued answer (nothing = cancelled).
    static void QueueColorChoice(std::optional<COLORREF> color);
    static void QueueFontChoice(std::optional<QFont> font);
    static void ClearQueuedChoices();

    // `font` with the style name of its family nearest its weight and slant,
    // so the font chooser opens on that style ("Bold" for a weight of 800 in
    // a family with only Regular and Bold) instead of its first one.
    static QFont FontForChooser(QFont font);

private:
    COLORREF* PickerMember(int id);
    void ShowPickerColor(int id);
    void ApplyPreview(bool withFont);
    std::optional<COLORREF> ChooseColor(COLORREF initial);
    std::optional<QFont> ChooseFont(const QFont& initial);

    std::string m_strRegistrySection = "List Ctrls";
    RowColors m_colors;
    LogFont m_logFont;
    QFont m_previewFont;
    bool m_bSpecialRowsEnabled = false;
    QTreeWidget* m_preview = nullptr;
};

// The dialog's template: 309×201 dialog units.
const DialogTemplate& ListCtrlVisualSetupTemplate();
