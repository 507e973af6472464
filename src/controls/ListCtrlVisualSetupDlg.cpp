/*
 * A modal dialog that edits a list's six row colours and its font in the list's profile section,
 * showing each change at once on a fixed preview list. OnInitDialog reads the profile into
 * members, paints the picker swatches and builds the preview; OnCommand sends each picker or the
 * font button to a chooser, whose answer reaches OnColorPicked or OnFontChosen, which update the
 * members and the preview; OnOK writes the members back. While ModalSeam is active, the choosers
 * take answers from process-wide queues filled by QueueColorChoice and QueueFontChoice instead of
 * opening Qt dialogs.
 */
#include "ListCtrlVisualSetupDlg.h"

#include "ModalSeam.h"
#include "PlatformProfile.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include <climits>
#include <cstdlib>
#include <deque>

namespace {

std::deque<std::optional<COLORREF>>& QueuedColors() {
    // A function-local static: one queue shared by every dialog in the process, built on first
    // use. A nullopt entry answers as a cancelled chooser.
    static std::deque<std::optional<COLORREF>> queue;
    return queue;
}

std::deque<std::optional<QFont>>& QueuedFonts() {
    static std::deque<std::optional<QFont>> queue;
    return queue;
}

QIcon ColorSwatch(COLORREF color) {
    // The 22x12 size matches the icon size that ShowPickerColor sets.
    QPixmap pm(22, 12);
    pm.fill(ColorFromColorRef(color));
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // The -1 keeps the one-pixel dark grey border inside the pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

} // namespace

const DialogTemplate& ListCtrlVisualSetupTemplate() {
    using C = CListCtrlVisualSetupDlg;
    // Built once. Every ColorPicker id here has a case in PickerMember; IDC_FONT is handled by
    // OnCommand before the pickers.
    static const DialogTemplate tpl{
        C::IDD,
        QStringLiteral("Colors and Font"),
        309,
        201,
        QStringLiteral("MS Shell Dlg"),
        8,
        false,
        {
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 251, 11, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 251, 28, 50, 14},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Even Row Colors"), 164, 7, 79, 47},
            {C::IDC_EVEN_BACK, CtlKind::ColorPicker, QStringLiteral("Back "), 180, 18, 49, 14},
            {C::IDC_EVEN_TEXT, CtlKind::ColorPicker, QStringLiteral("Text"), 180, 33, 49, 14},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Odd Row Colors"), 165, 56, 79, 47},
            {C::IDC_ODD_BACK, CtlKind::ColorPicker, QStringLiteral("Back"), 180, 67, 49, 14},
            {C::IDC_ODD_TEXT, CtlKind::ColorPicker, QStringLiteral("Text"), 180, 83, 49, 14},
            {C::IDC_SPECIAL_GROUP, CtlKind::GroupBox, QStringLiteral("Special Row Colors"), 166, 109, 79, 47},
            {C::IDC_SPECIAL_BACK, CtlKind::ColorPicker, QStringLiteral("Back"), 180, 121, 49, 14},
            {C::IDC_SPECIAL_TEXT, CtlKind::ColorPicker, QStringLiteral("Text"), 180, 137, 49, 14},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Font Face && Size"), 166, 163, 79, 31},
            {C::IDC_FONT, CtlKind::PushButton, QStringLiteral("Font..."), 180, 174, 49, 14},
            {IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Preview"), 10, 7, 147, 187},
            {C::IDC_PREVIEW, CtlKind::ListView, QString(), 20, 23, 126, 161},
        },
    };
    return tpl;
}

CListCtrlVisualSetupDlg::CListCtrlVisualSetupDlg(QWidget* parent) : CDialog(ListCtrlVisualSetupTemplate(), parent) {
    // Only a starting value: ApplyPreview(true) in OnInitDialog replaces it with the profile's
    // font.
    m_previewFont.setFamily(QStringLiteral("Arial"));
    m_previewFont.setPixelSize(15);
    m_previewFont.setWeight(QFont::Weight(551));
}

bool CListCtrlVisualSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    IProfile& profile = AppProfile();
    // The colour read here is dropped; OnOK stores the odd text colour in its place.
    COLORREF fontColor = 0; // read with the font, then replaced by the odd text colour
    ReadListFont(profile, m_logFont, fontColor, m_strRegistrySection);
    m_colors = ReadRowColors(profile, m_strRegistrySection);
    // The swatches are painted only after m_colors has been read.
    for (int id : {IDC_ODD_TEXT, IDC_EVEN_TEXT, IDC_SPECIAL_TEXT, IDC_ODD_BACK, IDC_EVEN_BACK, IDC_SPECIAL_BACK})
        ShowPickerColor(id);

    SetWindowText((QStringLiteral("Colors & Fonts (%1)").arg(QString::fromStdString(m_strRegistrySection)))
                      .toStdU16String());

    // The preview: a plain report list with one colour pair per row.
    auto* preview = new QTreeWidget;
    preview->setRootIsDecorated(false);
    preview->setUniformRowHeights(true);
    preview->setSortingEnabled(false);
    preview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview->setColumnCount(2);
    preview->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Column")});
    preview->header()->setSectionsClickable(false);
    preview->header()->setStretchLastSection(false);
    // The lists' headers show bold text in the window's font.
    QFont headerFont = font();
    headerFont.setBold(true);
    preview->header()->setFont(headerFont);
    ReplaceDlgItem(IDC_PREVIEW, preview);
    m_preview = preview;
    preview->setColumnWidth(0, 50);
    // The second column takes the width left after the frames and 70 pixels: a 250-pixel tree with
    // 1-pixel frames gives 178. It never goes below 0.
    preview->setColumnWidth(1, std::max(0, preview->width() - 2 * preview->frameWidth() - 70));
    // Zero-based even rows are labelled "Odd" because their "#" number, i + 1, is odd. When
    // special rows are enabled, rows 7..10 (shown as 8..11) match the range ApplyPreview colours
    // as special.
    for (int i = 0; i < kPreviewRows; ++i) {
        QString text = QStringLiteral("%1 Row").arg(i % 2 == 0 ? QStringLiteral("Odd") : QStringLiteral("Even"));
        if (m_bSpecialRowsEnabled && i >= 7 && i <= 10) text = QStringLiteral("Special Row");
        new QTreeWidgetItem(preview, {QString::number(i + 1), text});
    }
    // true also applies the profile font to the rows.
    ApplyPreview(true);

    // The special controls are only disabled: their colours are still read, and are written on OK.
    if (!m_bSpecialRowsEnabled) {
        for (int id : {IDC_SPECIAL_TEXT, IDC_SPECIAL_BACK, IDC_SPECIAL_GROUP}) {
            if (QWidget* w = GetDlgItem(id)) {
                w->setEnabled(false);
                w->setToolTip(QStringLiteral("The keyword lists have no special rows: these colours are not used."));
            }
        }
    }
    return true;
}

void CListCtrlVisualSetupDlg::OnOK() {
    // If UpdateData fails, nothing is written and the dialog stays open.
    if (!UpdateData(true)) return;
    IProfile& profile = AppProfile();
    WriteRowColors(profile, m_strRegistrySection, m_colors);
    // The odd text colour is stored beside the font.
    WriteListFont(profile, m_logFont, m_colors.textOdd, m_strRegistrySection);
    EndDialog(IDOK);
}

void CListCtrlVisualSetupDlg::OnCommand(int id) {
    if (id == IDC_FONT) {
        // The chooser starts from the current font. Cancelling leaves the font and the preview as
        // they were.
        if (const auto font = ChooseFont(FontFromLogFont(m_logFont))) OnFontChosen(*font);
        return;
    }
    // A non-null member is what marks a colour picker id. Every other id goes to CDialog.
    if (COLORREF* member = PickerMember(id)) {
        if (const auto color = ChooseColor(*member)) OnColorPicked(id, *color);
        return;
    }
    CDialog::OnCommand(id);
}

void CListCtrlVisualSetupDlg::OnColorPicked(int id, COLORREF color) {
    COLORREF* member = PickerMember(id);
    // The id is checked again, so an id with no colour member changes nothing.
    if (!member) return;
    *member = color;
    ShowPickerColor(id);
    ApplyPreview(false);
}

void CListCtrlVisualSetupDlg::OnFontChosen(const QFont& font) {
    // Only the font is taken; a colour the font dialog may offer is not used.
    m_logFont = LogFontFromFont(font, m_logFont);
    ApplyPreview(true);
}

COLORREF CListCtrlVisualSetupDlg::PickerColor(int id) const {
    // The const_cast only reuses the lookup; nothing is written. An unknown id gives 0.
    const COLORREF* member = const_cast<CListCtrlVisualSetupDlg*>(this)->PickerMember(id);
    return member ? *member : 0;
}

COLORREF* CListCtrlVisualSetupDlg::PickerMember(int id) {
    switch (id) {
    case IDC_ODD_TEXT: return &m_colors.textOdd;
    case IDC_EVEN_TEXT: return &m_colors.textEven;
    case IDC_SPECIAL_TEXT: return &m_colors.textSpecial;
    case IDC_ODD_BACK: return &m_colors.backOdd;
    case IDC_EVEN_BACK: return &m_colors.backEven;
    case IDC_SPECIAL_BACK: return &m_colors.backSpecial;
    default: return nullptr;
    }
}

void CListCtrlVisualSetupDlg::ShowPickerColor(int id) {
    // A control that is not a QPushButton, or an id with no colour, gets no swatch.
    auto* button = qobject_cast<QPushButton*>(GetDlgItem(id));
    const COLORREF* member = PickerMember(id);
    if (!button || !member) return;
    button->setIcon(ColorSwatch(*member));
    button->setIconSize(QSize(22, 12));
    button->setToolTip(ColorFromColorRef(*member).name(QColor::HexRgb));
}

void CListCtrlVisualSetupDlg::ApplyPreview(bool withFont) {
    if (!m_preview) return;
    for (int i = 0; i < m_preview->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_preview->topLevelItem(i);
        // The colours follow the same odd/even rule as the row labels, and the special range
        // overrides them.
        COLORREF text = i % 2 == 0 ? m_colors.textOdd : m_colors.textEven;
        COLORREF back = i % 2 == 0 ? m_colors.backOdd : m_colors.backEven;
        if (m_bSpecialRowsEnabled && i >= 7 && i <= 10) {
            text = m_colors.textSpecial;
            back = m_colors.backSpecial;
        }
        // Every column of a row gets the same pair.
        for (int c = 0; c < m_preview->columnCount(); ++c) {
            item->setForeground(c, ColorFromColorRef(text));
            item->setBackground(c, ColorFromColorRef(back));
        }
    }
    if (withFont) {
        // Only the rows take the list font: the list's header keeps its own,
        // as it will in the list after OK.
        m_previewFont = FontFromLogFont(m_logFont);
        for (int i = 0; i < m_preview->topLevelItemCount(); ++i)
            for (int c = 0; c < m_preview->columnCount(); ++c) m_preview->topLevelItem(i)->setFont(c, m_previewFont);
    }
    m_preview->viewport()->update();
}

std::optional<COLORREF> CListCtrlVisualSetupDlg::ChooseColor(COLORREF initial) {
    ModalSeam& seam = ModalSeam::Instance();
    // While the seam is active no Qt dialog opens. With an empty queue the request is recorded and
    // treated as a cancel.
    if (seam.IsActive()) {
        if (QueuedColors().empty()) {
            seam.RecordUnexpected(QStringLiteral("colour chooser"));
            return std::nullopt;
        }
        // The front entry is copied before it is popped, so each answer is used exactly once, in
        // queue order.
        const auto answer = QueuedColors().front();
        QueuedColors().pop_front();
        return answer;
    }
    const QColor chosen = QColorDialog::getColor(ColorFromColorRef(initial), this);
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return ColorRefFromColor(chosen);
}

QFont CListCtrlVisualSetupDlg::FontForChooser(QFont font) {
    // The family the desktop really draws: a missing face has a stand-in.
    const QString family = QFontInfo(font).family();
    QString best;
    int bestDistance = INT_MAX;
    // Picks the style whose weight is nearest the font's. A slant mismatch adds 1000, which on
    // Qt's 1..1000 weight scale outweighs any weight difference. For weight 800, upright: Bold
    // (700) and Black (900) both score 100, and the one listed first is kept because the test is
    // strict; Bold Italic scores 1100.
    for (const QString& style : QFontDatabase::styles(family)) {
        const int distance = std::abs(QFontDatabase::weight(family, style) - font.weight()) +
                             (QFontDatabase::italic(family, style) == font.italic() ? 0 : 1000);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = style;
        }
    }
    // A family with no styles leaves the font unchanged.
    if (!best.isEmpty()) font.setStyleName(best);
    return font;
}

std::optional<QFont> CListCtrlVisualSetupDlg::ChooseFont(const QFont& initial) {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) {
        if (QueuedFonts().empty()) {
            seam.RecordUnexpected(QStringLiteral("font chooser"));
            return std::nullopt;
        }
        const auto answer = QueuedFonts().front();
        QueuedFonts().pop_front();
        return answer;
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontForChooser(initial), this);
    // ok stays false when the dialog is cancelled.
    if (!ok) return std::nullopt;
    return chosen;
}

// Answers are consumed in the order they are queued; nullopt answers as a cancel.
void CListCtrlVisualSetupDlg::QueueColorChoice(std::optional<COLORREF> color) { QueuedColors().push_back(color); }

void CListCtrlVisualSetupDlg::QueueFontChoice(std::optional<QFont> font) { QueuedFonts().push_back(std::move(font)); }

// Clears both queues, so no leftover answer reaches a later chooser.
void CListCtrlVisualSetupDlg::ClearQueuedChoices() {
    QueuedColors().clear();
    QueuedFonts().clear();
}
