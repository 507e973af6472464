#include "MultiRowEntryDlg.h"

#include "DialogIds.h"
#include "SettingsNames.h"

#include "platform/DataExchange.h"
#include "platform/PlatformProfile.h"
#include "platform/QtStrings.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

const DialogTemplate& CMultiRowEntryDlg::Template() {
    static const DialogTemplate tpl{
        IDD_MULTI_ROW_ENTRY,
        QStringLiteral("Multiple Row Entry"),
        187,
        187,
        QStringLiteral("MS Shell Dlg"),
        8,
        true,
        {
            {IDC_MULTI_ROW_PROMPT, CtlKind::Static,
             QStringLiteral("Please type in the words to search for (one entry per row)"), 7, 7, 173, 26},
            {IDC_MULTI_ROW_TEXT, CtlKind::MultiLineEdit, QString(), 7, 36, 173, 98,
             CF_WANTRETURN | CF_HSCROLL | CF_VSCROLL},
            {IDC_MULTI_ROW_LOCATION_LABEL, CtlKind::Static, QStringLiteral("Please specify the word location"), 7, 140,
             173, 8},
            {IDC_MULTI_ROW_LOCATION, CtlKind::ComboDropList, QString(), 7, 151, 173, 80, CF_VSCROLL},
            {IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 76, 168, 50, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 130, 168, 50, 14},
        }};
    return tpl;
}

CMultiRowEntryDlg::CMultiRowEntryDlg(QWidget* parent) : CResizeDialog(Template(), parent) {
    m_cbLocation = Item<QComboBox>(IDC_MULTI_ROW_LOCATION);
    m_editText = Item<QPlainTextEdit>(IDC_MULTI_ROW_TEXT);
    m_nWordPosition = AppProfile().GetProfileInt(kSettingsSection, kWordPositionEntry, 0);
    // A stored index that names no location is not ours: start at the first.
    if (m_nWordPosition < 0 || m_nWordPosition >= int(kWordLocations.size())) m_nWordPosition = 0;
    if (m_editText) {
        connect(m_editText->document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
            m_insertAt = at;
            m_inserted = added;
        });
        m_editText->setToolTip(
            QStringLiteral("Holds up to %1 characters; what does not fit is left out.").arg(QLocale().toString(kMaxTextLength)));
    }
}

void CMultiRowEntryDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_MULTI_ROW_LOCATION, m_nWordPosition);
    DDX_Text(dx, IDC_MULTI_ROW_TEXT, m_strText);
}

bool CMultiRowEntryDlg::OnInitDialog() {
    CResizeDialog::OnInitDialog();
    LimitText();

    for (std::u16string_view location : kWordLocations) m_cbLocation->addItem(ToQString(location));
    m_cbLocation->setCurrentIndex(m_nWordPosition);

    if (!m_strCaption.empty()) SetWindowText(m_strCaption);
    if (!m_strPrompt.empty()) SetDlgItemText(IDC_MULTI_ROW_PROMPT, m_strPrompt);

    if (m_bHideLocation) {
        QWidget* label = GetDlgItem(IDC_MULTI_ROW_LOCATION_LABEL);
        label->hide();
        m_cbLocation->hide();
        QRect r = m_editText->geometry();
        r.setBottom(m_cbLocation->geometry().bottom());
        m_editText->setGeometry(r);
    }

    SetResize(IDC_MULTI_ROW_TEXT, 0, 0, 1, 1);
    SetResize(IDOK, 1, 1, 1, 1);
    SetResize(IDCANCEL, 1, 1, 1, 1);
    SetResize(IDC_MULTI_ROW_PROMPT, 0, 0, 1, 0);
    SetResize(IDC_MULTI_ROW_LOCATION_LABEL, 0, 1, 1, 1);
    SetResize(IDC_MULTI_ROW_LOCATION, 0, 1, 1, 1);

    // Nothing in the text box starts selected.
    QTextCursor cursor = m_editText->textCursor();
    cursor.clearSelection();
    m_editText->setTextCursor(cursor);
    m_editText->setFocus();

    // Applied when a placement is stored; written back whenever the dialog ends.
    LoadPlacement(kMultiRowEntrySection);
    return true;
}

void CMultiRowEntryDlg::OnControlChanged(int id) {
    if (id == IDC_MULTI_ROW_TEXT) LimitText();
}

// A row break counts as the two characters CR LF that the text carries.
void CMultiRowEntryDlg::LimitText() {
    if (m_limiting || !m_editText) return;
    QTextDocument* doc = m_editText->document();
    const qint64 length = qint64(doc->characterCount()) - 1 + (doc->blockCount() - 1);
    if (length <= kMaxTextLength) return;
    m_limiting = true;
    QApplication::beep();
    // The end of what just went in is dropped until the rest fits.
    const int insertEnd = std::min(m_insertAt + m_inserted, doc->characterCount() - 1);
    qint64 over = length - kMaxTextLength;
    int drop = insertEnd;
    while (over > 0 && drop > m_insertAt) {
        --drop;
        over -= doc->characterAt(drop) == QChar::ParagraphSeparator ? 2 : 1;
    }
    if (over <= 0) {
        QTextCursor cursor(doc);
        cursor.setPosition(drop);
        cursor.setPosition(insertEnd, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextCursor caret = m_editText->textCursor();
        caret.setPosition(drop);
        m_editText->setTextCursor(caret);
        m_inserted = 0;
        m_limiting = false;
        return;
    }
    // Text that was too long before any edit (set by the program) is cut at the limit.
    // Find the document position at which the CR LF length reaches the limit.
    qint64 budget = kMaxTextLength;
    int cut = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const qint64 blockLength = block.length() - 1; // without its separator
        if (blockLength >= budget) {
            cut = block.position() + int(budget);
            break;
        }
        budget -= blockLength;
        if (budget < 2 || !block.next().isValid()) {
            cut = block.position() + int(blockLength);
            break;
        }
        budget -= 2;
    }
    QTextCursor cursor(m_editText->document());
    cursor.setPosition(cut);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_editText->moveCursor(QTextCursor::End);
    m_limiting = false;
}

void CMultiRowEntryDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Written also when the location is hidden, so the stored value stays.
    AppProfile().WriteProfileInt(kSettingsSection, kWordPositionEntry, m_nWordPosition);
    EndDialog(IDOK);
}
