#pragma once
// The automation server of przelewy, as one run of the program with its server switch serves a
// call (platform/shell's ServerExchange): OtworzBaze and ZamknijBaze on the server's own
// connection, UruchomZBaza (the main window on a company database, through the shell), and
// WystawPrzelew, which records a bank transfer from company account 1 for the payment of a
// document and prints its form. Every item of a call is checked before anything is opened.

#include "platform/shell/ServerExchange.h"
#include "przelewy/transfers/FormularzSerwera.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <memory>

namespace platform::db {
class Database;
class Workspace;
} // namespace platform::db

namespace przelewy {

class clsSerwer {
public:
    clsSerwer();
    ~clsSerwer();

    // Opens the company database file for the server (a name without a folder is taken from the
    // current folder); never makes a file. Throws when it does not open.
    void OtworzBaze(const QString &nazwa);
    // Closes it; throws when none is open.
    void ZamknijBaze();
    // The main window on that company database (a bare name lies in the databases folder); true
    // when the company opened.
    bool UruchomZBaza(const QString &nazwaBazy);

    struct Wynik {
        bool zapisany = false; // stored (or stored before for this payment)
        QString powod;         // why not, or after a true what else happened
    };
    // The 14 items of the call: 1 the company database (a file that is there), 2 save and 3
    // print (each true or false), 4-8 the payee (each within its column), 9 the paid document's
    // kind (not used), 10 its number and date (the title after "Zapłata za: ", 150 characters
    // in all), 11 the amount (above zero, rounded to grosze), 12 the date, 13 and 14 the
    // payee's bank and account. `tozsamosc`, when the caller gives it, is the payment's
    // identity: stored with the transfer, and a payment whose transfer is there already is
    // answered true with its number, nothing stored or printed. A print that fails after a save
    // is said beside a true. A 15th item true makes it money coming in: a pay-in form ("Bankowy
    // dowód wpłaty") with the company and its first account as the payee and items 4-8, 13 and 14
    // as the one who pays; it charges none of the company's accounts. Never throws.
    Wynik WystawPrzelew(const QJsonArray &parametry, const QJsonValue &tozsamosc = QJsonValue::Undefined);

    // The transfer the last call assembled.
    const FormularzSerwera &Formularz() const { return m_formularz; }

    // One member of a request.
    static platform::shell::ServerResult Obsluz(const platform::shell::ServerRequest &zadanie);

private:
    qint32 ZapiszPrzelew(); // the new transfer's id

    bool m_wplata = false; // the last call's form is for the other party to pay the company

    std::unique_ptr<platform::db::Workspace> m_obszar;
    std::unique_ptr<platform::db::Database> m_baza;
    FormularzSerwera m_formularz;
};

} // namespace przelewy
