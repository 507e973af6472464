#pragma once
// The program's settings profile kept in QSettings (the registry under the
// maker's key on Windows, an INI file under the user's config folder on Linux).
#include "Profile.h"

#include <QSettings>

#include <memory>

class CQtProfile final : public IProfile {
public:
    // organisation = the maker's name, application "Quillet".
    CQtProfile();
    // For tests: a settings file of its own in the given format.
    CQtProfile(const QString& fileName, QSettings::Format format);
    ~CQtProfile() override;

    int GetProfileInt(const std::string& section, const std::string& entry, int def) override;
    CString GetProfileString(const std::string& section, const std::string& entry, const CString& def) override;
    std::optional<ByteArray> GetProfileBinary(const std::string& section, const std::string& entry) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry, const CString& value) override;
    bool WriteProfileBinary(const std::string& section, const std::string& entry, const ByteArray& value) override;

    // Writes pending changes to the store now.
    void Flush();
    QSettings& Settings() { return *m_settings; }

    // Longer strings or byte arrays are not settings this program wrote: they read as the default.
    static constexpr qsizetype kMaxValueLength = 1 << 20;

private:
    std::unique_ptr<QSettings> m_settings;
};

// The program's profile: a CQtProfile unless a test installed another one.
IProfile& AppProfile();
// Installs `profile` (not owned) as the program's profile; nullptr restores the default.
void SetAppProfile(IProfile* profile);
// Writes what the program's profile holds to its file now (a process that
// ends without running destructors would lose it).
void FlushAppProfile();
