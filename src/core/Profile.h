#pragma once
// The settings profile: integers, strings and byte arrays by section and
// value name. The program keeps it in QSettings; tests use CMemoryProfile.
// Stored values are outside input: readers must accept anything they find.
#include "StringTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using ByteArray = std::vector<std::uint8_t>;

class IProfile {
public:
    virtual ~IProfile() = default;
    // A missing value, or one of another type or out of the int range, reads as `def`.
    virtual int GetProfileInt(const std::string& section, const std::string& entry, int def) = 0;
    virtual CString GetProfileString(const std::string& section, const std::string& entry, const CString& def) = 0;
    // Empty optional when the value is missing or not a byte array.
    virtual std::optional<ByteArray> GetProfileBinary(const std::string& section, const std::string& entry) = 0;
    virtual bool WriteProfileInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& entry, const CString& value) = 0;
    virtual bool WriteProfileBinary(const std::string& section, const std::string& entry, const ByteArray& value) = 0;
};

// Keeps the values in memory; tests may store values of any type in any slot.
class CMemoryProfile final : public IProfile {
public:
    using Value = std::variant<int, CString, ByteArray>;

    int GetProfileInt(const std::string& section, const std::string& entry, int def) override;
    CString GetProfileString(const std::string& section, const std::string& entry, const CString& def) override;
    std::optional<ByteArray> GetProfileBinary(const std::string& section, const std::string& entry) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry, const CString& value) override;
    bool WriteProfileBinary(const std::string& section, const std::string& entry, const ByteArray& value) override;

    bool Has(const std::string& section, const std::string& entry) const;
    void Set(const std::string& section, const std::string& entry, Value value);
    const std::map<std::pair<std::string, std::string>, Value>& Values() const { return m_values; }

private:
    std::map<std::pair<std::string, std::string>, Value> m_values;
};
