#pragma once
// The company-list component: the companies of one program, their database files in the
// databases folder "bazy" beside the program folder, and the start-up company.

#include "components/companies/CompanyStore.h"
#include "interfaces/ICompanyList.h"

#include <QString>

namespace components::companies {

class CompanyList : public ICompanyList {
public:
    explicit CompanyList(Program program);

    QString NowaFirma(const QStringList &szablony, IStrukturaBazy &struktura) override;
    QString WybierzFirme() override;
    QString FirmaStartowa() override;
    void UstawKatalog(const QString &katalog) override;
    bool ZmienNazweFirmy(const QString &baza, const QString &nazwa) override;

    // The databases folder set by UstawKatalog.
    QString databasesFolder() const { return m_databases; }
    // The lock file that programs creating companies in the suite folder take in turn.
    QString creationLockPath() const;
    // How long a new company waits for another program creating one (30 s unless set).
    void setLockWait(int ms) { m_lockWaitMs = ms; }

private:
    // Builds and registers a new company; false (and nothing left behind) on failure.
    bool createCompany(const QString &name, qint32 warehouseMode, IStrukturaBazy &struktura, QString &path);
    // Puts on the list the company files of this program in the databases folder that it does
    // not hold yet (made at another desk sharing the suite folder), named after their files.
    void addFilesOfTheFolder();
    // A free path in the databases folder for the company name.
    QString newDatabasePath(const QString &name) const;

    Program m_program;
    CompanyStore m_store;
    QString m_databases;
    int m_lockWaitMs = 30000;
};

// A file name (without folder and extension) made of the letters and digits of a company
// name: no separators, dots or other characters that could lead out of the folder.
QString safeFileName(const QString &name);

// Checks a company name typed by the user and says what is wrong with it; the name trimmed
// when it is acceptable, "" otherwise. `except` is the company being renamed, if any.
QString acceptableName(const CompanyStore &store, const QString &typed, const QString &exceptSuffix = QString());

// Renames a company in the list, saying why when it cannot; true when renamed.
bool renameCompany(CompanyStore &store, const Company &company, const QString &typed);

} // namespace components::companies
