#pragma once
// The company list of one program in the per-user settings store, application "WelkarM":
//   section "ListaFirm", key <prefix><company name> = the suffix of the company's own section;
//   section <section prefix><suffix>, key "Baza" = full path of the company database;
//   section "FirmaStartowa", key <prefix> = the suffix of the start-up company.
// Prefixes: magazyn "Mg"/"Smg", przelewy "Pl"/"Spl", kasa "Ks"/"Sks".

#include <QList>
#include <QString>
#include <optional>

namespace components::companies {

enum class Program { Magazyn, Przelewy, Kasa };

struct Company {
    QString name;
    QString path;   // the database file
    QString suffix; // of the company's own section
};

class CompanyStore {
public:
    explicit CompanyStore(Program program);

    QList<Company> companies() const; // in Polish order of names
    // Name compared without regard to case; path as a cleaned full path.
    std::optional<Company> byName(const QString &name) const;
    std::optional<Company> byPath(const QString &path) const;
    // The company's own section of a database ("Spl" and its suffix for przelewy); the section
    // prefix alone for a database the list does not hold.
    QString sectionOf(const QString &path) const;

    // Registers a company under a new suffix; false (and nothing registered) when a write fails
    // or the name is taken.
    bool add(const QString &name, const QString &path);
    // False when a write fails or the name is taken; the old name then stays.
    bool rename(const Company &company, const QString &newName);

    QString startupSuffix() const;
    // An empty suffix clears the mark.
    bool setStartup(const QString &suffix);

private:
    QString m_prefix;
    QString m_sectionPrefix;
};

// A path in a form that compares equal for the same file ("\" read as "/").
QString cleanPath(const QString &path);

} // namespace components::companies
