#include "dialogs/GeneratorDialogSetup.h"

#include "Dialog.h"

#include "core/operations/MisspellOperations.h"

#include <QComboBox>

CString ListLetterName(int index) { return CString(u"List-") + char16_t(u'A' + index); }

void SetupGeneratorDialog(CDialog& dlg, const GeneratorSourceSetup& ids, int currentList, bool noHighlighted,
                          bool noEntries, int& sourceChoice) {
    const char16_t letter = char16_t(u'A' + (IsValidTargetListIndex(currentList) ? currentList : 0));
    dlg.SetDlgItemText(ids.highlightedRadioId, CString(u"Highlighted Words in List-") + letter);
    dlg.SetDlgItemText(ids.allRadioId, CString(u"All Words in List-") + letter);

    if (auto* target = dlg.Item<QComboBox>(ids.targetComboId)) {
        target->clear();
        for (int i = 0; i < kGeneratorListCount; ++i)
            target->addItem(QString::fromStdU16String(ListLetterName(i)));
        target->setCurrentIndex(IsValidTargetListIndex(currentList) ? currentList : -1);
    }

    if (noHighlighted) {
        if (QWidget* radio = dlg.GetDlgItem(ids.highlightedRadioId)) radio->setEnabled(false);
        if (sourceChoice == kSourceHighlighted) {
            sourceChoice = kSourceAllEntries;
            dlg.UpdateData(false);
        }
    }
    if (noEntries) {
        if (QWidget* radio = dlg.GetDlgItem(ids.allRadioId)) radio->setEnabled(false);
        if (sourceChoice != kSourceTyped) {
            sourceChoice = kSourceTyped;
            dlg.UpdateData(false);
        }
    }
}
