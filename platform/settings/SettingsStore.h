#pragma once
// Per-user settings store: application -> section -> key -> text value.
//
// One INI file per application name, <config>/<organisation>/<application>.ini, kept with
// QSettings. The config folder is, in this order: the folder given to SetConfigDir(), the
// environment variable SUITE_CONFIG_DIR, the user's config folder (QStandardPaths).
//
// Section and key names are compared without regard to case (as the old store did) and may hold
// any characters: blanks, Polish letters, "/" and "\" all round-trip. An empty application,
// section or key name is never stored: reads give the default, writes return false.
//
// Writes are flushed to disk at once; a write that could not be saved returns false.

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class QLockFile;

namespace platform::settings {

// Folder name under the config folder that holds the suite's settings files.
inline constexpr const char *kOrganisationFolder = "Welkarion";

// The value stored under (app, section, key), or defaultValue when there is none.
QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Stores the value; true when it was written to disk.
bool SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &value);

// Removes one key, or the whole section when key is empty. Removing something that is not
// there is a success. True when the file was saved.
bool DeleteSetting(const QString &app, const QString &section, const QString &key = QString());

// Gives a key a new name, keeping its value, in one write; the new name may differ from the
// old one only in case, and is then stored as given. False (and nothing changed) when there
// is no such key, when another key already has the new name, or when the file could not be
// saved.
bool RenameSetting(const QString &app, const QString &section, const QString &key,
                   const QString &newKey);

// Every (key, value) pair of a section, keys as stored; empty when the section is missing.
QList<std::pair<QString, QString>> GetAllSettings(const QString &app, const QString &section);

// Keeps other programs that take the same lock from changing an application's settings
// while this one reads them and writes what depends on them (choosing a free number, say).
// The lock file lies beside the settings file; the lock of a program that died is taken over.
class SettingsLock
{
public:
    // Waits up to `waitMs` for the lock.
    explicit SettingsLock(const QString &app, int waitMs = 10000);
    ~SettingsLock();
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    bool locked() const;

private:
    std::unique_ptr<QLockFile> m_file;
};

// Config folder override for tests and portable installs; an empty text goes back to the
// environment variable or the user's folder.
void SetConfigDir(const QString &dir);
// The config folder in force (see above).
QString ConfigDir();
// The file that holds the settings of one application.
QString SettingsFilePath(const QString &app);

// Forgets the SetConfigDir() override.
void ResetForTests();

} // namespace platform::settings
