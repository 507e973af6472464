/*
 * Keeps the program's settings in one QSettings object. Each section and entry pair becomes one
 * key. A read accepts only stored types that fit what is asked for, and anything else gives the
 * caller's default or no value. Each write reports whether QSettings shows an error afterwards.
 * AppProfile hands out an installed profile if there is one, else a default CQtProfile built on
 * first use, and FlushAppProfile syncs only when the current profile is that concrete type.
 */
#include "PlatformProfile.h"

#include "IdentityStrings.h"
#include "QtStrings.h"

#include <QByteArray>
#include <QVariant>

#include <climits>

namespace {

// Section "Window" and entry "Pos" give the key "Window/Pos"; both halves are decoded as UTF-8,
// and QSettings treats any slash as a group separator.
QString Key(const std::string& section, const std::string& entry) {
    return QString::fromUtf8(section.data(), qsizetype(section.size())) + QLatin1Char('/') +
           QString::fromUtf8(entry.data(), qsizetype(entry.size()));
}

} // namespace

CQtProfile::CQtProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             ToQString(GetMakerName()), QStringLiteral("Quillet"))) {}

CQtProfile::CQtProfile(const QString& fileName, QSettings::Format format)
    : m_settings(std::make_unique<QSettings>(fileName, format)) {}

CQtProfile::~CQtProfile() { m_settings->sync(); }

int CQtProfile::GetProfileInt(const std::string& section, const std::string& entry, int def) {
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid()) return def;
    bool ok = false;
    qlonglong n = 0;
    // Only integer types and strings are converted, so a stored bool, double or byte array reads
    // as the default; a string such as " 42 " is trimmed and parsed as 42, and one over 32
    // characters is refused without parsing.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        n = v.toLongLong(&ok);
        break;
    case QMetaType::ULongLong:
        // An unsigned value above INT_MAX is refused here by leaving ok false.
        if (v.toULongLong() <= qulonglong(INT_MAX)) n = v.toLongLong(&ok);
        break;
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.size() <= 32) n = s.trimmed().toLongLong(&ok);
        break;
    }
    default:
        break;
    }
    // A value that fits in 64 bits but not in int, such as 3000000000, gives def instead of being
    // truncated.
    if (!ok || n < INT_MIN || n > INT_MAX) return def;
    return int(n);
}

CString CQtProfile::GetProfileString(const std::string& section, const std::string& entry, const CString& def) {
    const QVariant v = m_settings->value(Key(section, entry));
    // Only a stored string counts: a number stored under the same key reads as the default, not as
    // its digits.
    if (!v.isValid() || v.typeId() != QMetaType::QString) return def;
    const QString s = v.toString();
    if (s.size() > kMaxValueLength) return def;
    return ToCString(s);
}

std::optional<ByteArray> CQtProfile::GetProfileBinary(const std::string& section, const std::string& entry) {
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray bytes = v.toByteArray();
    if (bytes.size() > kMaxValueLength) return std::nullopt;
    return ByteArray(bytes.begin(), bytes.end());
}

bool CQtProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    m_settings->setValue(Key(section, entry), value);
    // True when QSettings reports no error once the value is set; the store itself is written on
    // sync.
    return m_settings->status() == QSettings::NoError;
}

bool CQtProfile::WriteProfileString(const std::string& section, const std::string& entry, const CString& value) {
    m_settings->setValue(Key(section, entry), ToQString(value));
    return m_settings->status() == QSettings::NoError;
}

bool CQtProfile::WriteProfileBinary(const std::string& section, const std::string& entry, const ByteArray& value) {
    m_settings->setValue(Key(section, entry),
                         QByteArray(reinterpret_cast<const char*>(value.data()), qsizetype(value.size())));
    return m_settings->status() == QSettings::NoError;
}

void CQtProfile::Flush() { m_settings->sync(); }

namespace {
IProfile* g_installedProfile = nullptr;
}

// An installed profile always wins; the default is built on first use and lives until exit, when
// its destructor syncs it.
IProfile& AppProfile() {
    if (g_installedProfile) return *g_installedProfile;
    static CQtProfile profile;
    return profile;
}

void SetAppProfile(IProfile* profile) { g_installedProfile = profile; }

void FlushAppProfile() {
    // An installed profile of another type is not flushed here.
    if (auto* profile = dynamic_cast<CQtProfile*>(&AppProfile())) profile->Flush();
}
