#include "PersistentComboBox.h"

#include "platform/PlatformProfile.h"
#include "platform/QtStrings.h"

#include <QLineEdit>

CPersistentComboBox::CPersistentComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(30);
    // Typed text stays exactly as typed: no completion that could change its
    // case or add characters.
    setCompleter(nullptr);
}

void CPersistentComboBox::Setup(const std::string& section, int limit, bool trimInput) {
    m_entries.Setup(section, limit, trimInput);
    if (section.empty()) return;
    m_entries.Load(AppProfile());
    ShowEntries();
    if (!m_entries.Selection().empty()) setEditText(ToQString(m_entries.Selection()));
}

void CPersistentComboBox::ShowEntries() {
    // Rebuilding the list must not lose what stands in the edit field.
    const QString typed = currentText();
    clear();
    for (const CString& entry : m_entries.Entries()) addItem(ToQString(entry));
    setCurrentIndex(-1);
    setEditText(typed);
}

void CPersistentComboBox::AddEntry(const CString& text) {
    if (!m_entries.Add(text)) return;
    ShowEntries();
    setCurrentIndex(0);
}

void CPersistentComboBox::SaveEntries() {
    m_entries.Save(AppProfile(), ToCString(currentText()));
    ShowEntries();
}
