/*
 * Moves values between a dialog's controls and their members through the dialog's id lookup, in
 * the direction set by m_bSaveAndValidate. Every DDX function returns at once once the exchange
 * has failed, so the first bad field stops the whole exchange. A control that is missing or of the
 * wrong type makes the call do nothing, and the member keeps its value.
 */
#include "DataExchange.h"

#include "Dialog.h"
#include "MessageBox.h"
#include "QtStrings.h"
#include "ScanInt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// The flag is set even when no control has this id. Selecting the text of a line edit means what
// is typed next replaces the rejected text.
void CDataExchange::Fail(int id) {
    m_bFailed = true;
    if (QWidget* w = m_pDlgWnd->GetDlgItem(id)) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

void DDX_Text(CDataExchange& dx, int id, CString& value) {
    if (dx.m_bFailed) return;
    if (dx.m_bSaveAndValidate)
        value = dx.m_pDlgWnd->GetDlgItemText(id);
    else
        dx.m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    if (dx.m_bFailed) return;
    if (!dx.m_bSaveAndValidate) {
        dx.m_pDlgWnd->SetDlgItemText(id, ToCString(QString::number(value)));
        return;
    }
    // On failure the member keeps its old value.
    const std::optional<int> read = ScanInt(ToQString(dx.m_pDlgWnd->GetDlgItemText(id)));
    if (!read) {
        ShowMessageBox(u"Enter an integer.", MB_OK);
        dx.Fail(id);
        return;
    }
    value = *read;
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    if (dx.m_bFailed) return;
    auto* box = dx.m_pDlgWnd->Item<QCheckBox>(id);
    if (!box) return;
    if (dx.m_bSaveAndValidate) {
        const Qt::CheckState state = box->checkState();
        // Unchecked gives 0, checked gives 1 and partially checked gives 2.
        value = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
    } else if (value == 0) {
        box->setCheckState(Qt::Unchecked);
    } else if (value == 2 && box->isTristate()) {
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(Qt::Checked);
    }
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
    if (dx.m_bFailed) return;
    const std::vector<int> ids = dx.m_pDlgWnd->RadioGroup(firstId);
    if (dx.m_bSaveAndValidate) {
        // Stays -1 when no radio is checked, or when firstId is not a radio so the group is empty.
        value = -1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto* b = dx.m_pDlgWnd->Item<QAbstractButton>(ids[i]);
            if (b && b->isChecked()) {
                // The value is the position within the group, so the third radio gives 2, whatever
                // its id.
                value = int(i);
                break;
            }
        }
        return;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* b = dx.m_pDlgWnd->Item<QAbstractButton>(ids[i]);
        if (!b) continue;
        // An exclusive group refuses to uncheck its checked button; an
        // out-of-range value must leave the whole group unchecked.
        QButtonGroup* group = b->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive) group->setExclusive(false);
        b->setChecked(int(i) == value);
        if (exclusive) group->setExclusive(true);
    }
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index) {
    if (dx.m_bFailed) return;
    auto* combo = dx.m_pDlgWnd->Item<QComboBox>(id);
    if (!combo) return;
    if (dx.m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_CBString(CDataExchange& dx, int id, CString& value) {
    if (dx.m_bFailed) return;
    auto* combo = dx.m_pDlgWnd->Item<QComboBox>(id);
    if (!combo) return;
    if (dx.m_bSaveAndValidate) {
        value = ToCString(combo->currentText());
        return;
    }
    const QString text = ToQString(value);
    int found = -1;
    // An empty value matches no item.
    if (!text.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            // The first match in item order wins: "ap" picks "Apple" before a later "apricot".
            if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                found = i;
                break;
            }
        }
    }
    // With no match, a drop-list combo keeps its current selection unchanged.
    if (found >= 0) {
        combo->setCurrentIndex(found);
    } else if (combo->isEditable()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}
