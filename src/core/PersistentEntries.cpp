/*
 * Keeps a drop-down box's remembered entries. Setup fixes the profile section, limit and trimming.
 * Load fills the list and selection from the profile, Add moves or inserts text at the front, and
 * Save adds the edit text and writes everything back. Load, Add and Save read and write nothing
 * while the section is empty.
 */
#include "PersistentEntries.h"

#include "CharClass.h"

#include <algorithm>

void CPersistentEntries::Setup(std::string section, int limit, bool trimInput) {
    m_section = std::move(section);
    m_limit = limit;
    m_trimInput = trimInput;
}

// One more than the limit, since Add lets the list settle there: limit 50 gives 51, and a negative
// limit gives 1.
int CPersistentEntries::MaxLoadedEntries() const { return std::max(m_limit, 0) + 1; }

CString CPersistentEntries::Prepared(CString text) const {
    if (m_trimInput) text = CString(TrimWhiteSpace(text));
    return text;
}

void CPersistentEntries::Load(IProfile& profile) {
    m_entries.clear();
    m_selection.clear();
    if (m_section.empty()) return;
    const int count = std::min(profile.GetProfileInt(m_section, kPersistentCountEntry, 0), MaxLoadedEntries());
    for (int i = 1; i <= count; ++i) {
        CString entry = Prepared(profile.GetProfileString(m_section, std::to_string(i), {}));
        if (!entry.empty()) m_entries.push_back(std::move(entry));
    }
    m_selection = profile.GetProfileString(m_section, kPersistentSelectionEntry, {});
}

bool CPersistentEntries::Add(CString text) {
    if (m_section.empty()) return false;
    text = Prepared(std::move(text));
    if (text.empty()) return false;
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const CString& e) { return EqualFoldedAZ(e, text); });
    if (same != m_entries.end())
        m_entries.erase(same);
    else if (int(m_entries.size()) > m_limit && !m_entries.empty())
        m_entries.pop_back();
    m_entries.insert(m_entries.begin(), std::move(text));
    return true;
}

void CPersistentEntries::Save(IProfile& profile, const CString& editText) {
    if (m_section.empty()) return;
    if (editText.empty()) {
        m_selection.clear();
    } else {
        Add(editText);
        // The selection keeps the edit text as typed, even when the stored entry was trimmed.
        m_selection = editText;
    }
    profile.WriteProfileString(m_section, kPersistentSelectionEntry, m_selection);
    // Keys above the new count may remain from earlier saves, but Load never reads past "Count".
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        profile.WriteProfileString(m_section, std::to_string(i + 1), m_entries[i]);
    profile.WriteProfileInt(m_section, kPersistentCountEntry, int(m_entries.size()));
}
