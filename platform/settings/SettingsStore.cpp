#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

namespace platform::settings {

using namespace Qt::StringLiterals;

namespace {

// The one program-wide value of the store.
QString &configDirOverride()
{
    static QString dir;
    return dir;
}

// QSettings reads "/" and "\" in names as group separators: keep them (and the escape
// character itself) out of its way.
QString escapeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%')
            out += u"%25";
        else if (c == u'/')
            out += u"%2F";
        else if (c == u'\\')
            out += u"%5C";
        else
            out += c;
    }
    return out;
}

QString unescapeName(const QString &stored)
{
    QString out = stored;
    out.replace(u"%2F"_s, u"/"_s, Qt::CaseInsensitive);
    out.replace(u"%5C"_s, u"\\"_s, Qt::CaseInsensitive);
    out.replace(u"%25"_s, u"%"_s);
    return out;
}

// The stored spelling of a name, found without regard to case; the escaped name when new.
QString storedName(const QStringList &stored, const QString &name)
{
    for (const QString &s : stored)
        if (unescapeName(s).compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return escapeName(name);
}

bool validName(const QString &name)
{
    return !name.isEmpty();
}

bool validApp(const QString &app)
{
    return !app.isEmpty() && !app.contains(u'/') && !app.contains(u'\\') && app != u"."_s
           && app != u".."_s;
}

// Opens the application's file positioned in the section's group.
struct Section
{
    QSettings settings;
    QString key(const QString &name) { return storedName(settings.childKeys(), name); }

    Section(const QString &app, const QString &section)
        : settings(SettingsFilePath(app), QSettings::IniFormat)
    {
        settings.beginGroup(storedName(settings.childGroups(), section));
    }

    bool save()
    {
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
};

} // namespace

QString ConfigDir()
{
    if (!configDirOverride().isEmpty())
        return configDirOverride();
    const QString fromEnvironment = qEnvironmentVariable("SUITE_CONFIG_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QString::fromLatin1(kOrganisationFolder));
}

void SetConfigDir(const QString &dir) { configDirOverride() = dir; }

void ResetForTests() { configDirOverride().clear(); }

QString SettingsFilePath(const QString &app)
{
    const QDir dir(ConfigDir());
    const QString wanted = app + u".ini"_s;
    // the file of the name as given, without listing the folder (asked at every look-up)
    if (const QString exact = dir.filePath(wanted); QFileInfo(exact).isFile())
        return exact;
    // Application names are found without regard to case, like sections and keys.
    for (const QString &existing : dir.entryList({u"*.ini"_s}, QDir::Files))
        if (existing.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(existing);
    return dir.filePath(wanted);
}

QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    if (!validApp(app) || !validName(section) || !validName(key))
        return defaultValue;
    Section s(app, section);
    const QString stored = s.key(key);
    if (!s.settings.contains(stored))
        return defaultValue;
    return s.settings.value(stored).toString();
}

bool SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &value)
{
    if (!validApp(app) || !validName(section) || !validName(key))
        return false;
    if (!QDir().mkpath(ConfigDir()))
        return false;
    Section s(app, section);
    // A file QSettings could not read would be rewritten without what it did not understand.
    if (s.settings.status() != QSettings::NoError || !s.settings.isWritable())
        return false;
    s.settings.setValue(s.key(key), value);
    return s.save();
}

bool DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    if (!validApp(app) || !validName(section))
        return false;
    Section s(app, section);
    if (s.settings.status() != QSettings::NoError)
        return false;
    if (key.isEmpty()) {
        const QString group = s.settings.group();
        s.settings.endGroup();
        if (!s.settings.childGroups().contains(group))
            return true;
        s.settings.remove(group);
    } else {
        const QString stored = s.key(key);
        if (!s.settings.contains(stored))
            return true;
        s.settings.remove(stored);
    }
    return s.settings.isWritable() && s.save();
}

bool RenameSetting(const QString &app, const QString &section, const QString &key,
                   const QString &newKey)
{
    if (!validApp(app) || !validName(section) || !validName(key) || !validName(newKey))
        return false;
    Section s(app, section);
    if (s.settings.status() != QSettings::NoError || !s.settings.isWritable())
        return false;
    const QString stored = s.key(key);
    if (!s.settings.contains(stored))
        return false;
    const QString target = s.key(newKey);
    if (target != stored && s.settings.contains(target))
        return false;
    const QVariant value = s.settings.value(stored);
    s.settings.remove(stored);
    s.settings.setValue(escapeName(newKey), value);
    return s.save();
}

SettingsLock::SettingsLock(const QString &app, int waitMs)
{
    if (!validApp(app) || !QDir().mkpath(ConfigDir()))
        return;
    // One lock whatever the case of the name; not QSettings' own "<file>.lock", which it
    // takes while writing.
    m_file = std::make_unique<QLockFile>(QDir(ConfigDir()).filePath(app.toLower() + u".update-lock"_s));
    m_file->tryLock(waitMs);
}

SettingsLock::~SettingsLock() = default;

bool SettingsLock::locked() const { return m_file && m_file->isLocked(); }

QList<std::pair<QString, QString>> GetAllSettings(const QString &app, const QString &section)
{
    QList<std::pair<QString, QString>> all;
    if (!validApp(app) || !validName(section))
        return all;
    Section s(app, section);
    for (const QString &key : s.settings.childKeys())
        all.append({unescapeName(key), s.settings.value(key).toString()});
    return all;
}

} // namespace platform::settings
