/*
 * An in-memory settings profile: each value sits in one map keyed by the (section, entry) pair, as
 * an int, string or byte array. Reads look the key up without inserting and fall back to the
 * default, or an empty optional, when it is missing or holds another type. Writes replace whatever
 * was there, of any type, and always report success.
 */
#include "Profile.h"

int CMemoryProfile::GetProfileInt(const std::string& section, const std::string& entry, int def) {
    const auto it = m_values.find({section, entry});
    if (it == m_values.end()) return def;
    // A string or byte array stored under this key also reads as `def`.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

CString CMemoryProfile::GetProfileString(const std::string& section, const std::string& entry, const CString& def) {
    const auto it = m_values.find({section, entry});
    if (it == m_values.end()) return def;
    if (const CString* v = std::get_if<CString>(&it->second)) return *v;
    return def;
}

std::optional<ByteArray> CMemoryProfile::GetProfileBinary(const std::string& section, const std::string& entry) {
    const auto it = m_values.find({section, entry});
    if (it == m_values.end()) return std::nullopt;
    if (const ByteArray* v = std::get_if<ByteArray>(&it->second)) return *v;
    return std::nullopt;
}

bool CMemoryProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    // `operator[]` inserts the key when new, else overwrites the old value even if its type
    // differs.
    m_values[{section, entry}] = value;
    return true;
}

bool CMemoryProfile::WriteProfileString(const std::string& section, const std::string& entry, const CString& value) {
    m_values[{section, entry}] = value;
    return true;
}

bool CMemoryProfile::WriteProfileBinary(const std::string& section, const std::string& entry, const ByteArray& value) {
    m_values[{section, entry}] = value;
    return true;
}

bool CMemoryProfile::Has(const std::string& section, const std::string& entry) const {
    // True for a value of any type, including one the typed readers would ignore.
    return m_values.count({section, entry}) != 0;
}

// Lets tests plant a value of a mismatched type to check that readers fall back.
void CMemoryProfile::Set(const std::string& section, const std::string& entry, Value value) {
    m_values[{section, entry}] = std::move(value);
}
