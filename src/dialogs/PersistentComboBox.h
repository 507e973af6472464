#pragma once
// A drop-down box with an edit field that remembers its recent entries,
// newest first, and its last text in a profile section of its own. The owning
// dialog sets it up after its controls hold their values and calls
// SaveEntries when it closes, whichever button closed it.
#include "core/PersistentEntries.h"

#include <QComboBox>

#include <string>

class CPersistentComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CPersistentComboBox(QWidget* parent = nullptr);

    // Stores the section, limit and trim flag and loads the remembered
    // entries; a remembered non-empty text goes into the edit field.
    void Setup(const std::string& section, int limit = CPersistentEntries::kDefaultLimit, bool trimInput = false);
    // Puts `text` first in the list and selects it.
    void AddEntry(const CString& text);
    // Adds the edit field's text and writes the list and "Selection".
    void SaveEntries();

    const CPersistentEntries& Entries() const { return m_entries; }

private:
    void ShowEntries();

    CPersistentEntries m_entries;
};
