#pragma once
// Company-list component: the user's companies of one program and their database files.
// A program creates it for one use and calls UstawKatalog first.

#include <QString>
#include <QStringList>

class IStrukturaBazy;

class ICompanyList {
public:
    virtual ~ICompanyList() = default;

    // Asks for a new company (name, template) and builds its database through
    // struktura.CreateDatabase; the full path of the new database, or "" when nothing was made.
    virtual QString NowaFirma(const QStringList &szablony, IStrukturaBazy &struktura) = 0;
    // Lets the user choose a company; its database path, or "".
    virtual QString WybierzFirme() = 0;
    // The database path of the company marked to open at start-up, or "".
    virtual QString FirmaStartowa() = 0;
    // The program folder; the databases folder is "bazy" beside it.
    virtual void UstawKatalog(const QString &katalog) = 0;
    // Gives the company whose database is `baza` a new name in the list. False when the name
    // was refused or could not be written (the component has said why); true otherwise, also
    // for a database the list does not hold.
    virtual bool ZmienNazweFirmy(const QString &baza, const QString &nazwa) = 0;
};
