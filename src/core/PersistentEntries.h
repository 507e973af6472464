#pragma once
// The remembered entries of a drop-down box: newest first, kept in a profile
// section of their own as "Count", "1" ... "N" and "Selection". The rules live
// here, apart from the widget, so that they can be tested without a window.
#include "Profile.h"
#include "StringTypes.h"

#include <string>

class CPersistentEntries {
public:
    // A box remembers this many entries unless its owner says otherwise.
    static constexpr int kDefaultLimit = 100;

    // An empty section means the box remembers nothing.
    void Setup(std::string section, int limit = kDefaultLimit, bool trimInput = false);
    const std::string& Section() const { return m_section; }
    int Limit() const { return m_limit; }
    bool TrimInput() const { return m_trimInput; }

    // Reads "Count" entries "1".."Count" (empty ones skipped) and "Selection".
    // The stored count is outside input: a negative one reads no entry, and at
    // most MaxLoadedEntries() are read, the most this box ever writes itself.
    void Load(IProfile& profile);
    int MaxLoadedEntries() const;

    // Puts `text` first: an entry equal to it ignoring the case of A-Z is
    // removed; when there is none and the list already holds more than the
    // limit, the last entry goes. So a list with limit 50 settles at 51.
    // Empty text (after trimming, if asked) and a box without a section do
    // nothing. Returns true when the text was put first.
    bool Add(CString text);

    // What the box stores when its dialog closes (on OK and Cancel alike):
    // a non-empty edit text becomes the newest entry and the "Selection";
    // then every entry and the "Count". Nothing without a section.
    void Save(IProfile& profile, const CString& editText);

    const CStringArray& Entries() const { return m_entries; }
    const CString& Selection() const { return m_selection; }

private:
    CString Prepared(CString text) const;

    std::string m_section;
    int m_limit = kDefaultLimit;
    bool m_trimInput = false;
    CStringArray m_entries;
    CString m_selection;
};

// Value names of a persistent box.
inline constexpr char kPersistentCountEntry[] = "Count";
inline constexpr char kPersistentSelectionEntry[] = "Selection";
