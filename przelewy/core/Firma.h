#pragma once
// What a company open of przelewy reads and decides without windows: the company's own section
// of the company list and its settings there, the print settings of the company database, the
// recurring payments due, and the folder of the open database. Where a name lies and the
// company's name are the shared shell's (common/shell/Firma.h).

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy {

namespace Firma {

// The print output a company's "drukowac" stands for: 1 (preview) for -1, 0 (printer) for
// any other number ("0" when absent), 1 for a text that is no number.
int TrybDruku(const QString &drukowac);
// One of the company's 40 accounts as its row holds it; a column the file lacks or that holds
// no value is empty (no balance).
struct KontoWiersza {
    QString nazwa, konto;
    std::optional<Currency> stan;
};
// The accounts of the company row (the lowest row id of FIRMA): entry n is account n (entry 0 is
// not used); all empty when there is no row.
std::array<KontoWiersza, 41> Konta(platform::db::Database &db);
// An account number as accounts are compared: without its blanks and dashes, in capitals ("" for
// none).
QString KluczKonta(const QString &konto);
// The same worked out by SQL from the text column `kolumna` (Null as "").
QString KluczKontaSql(const QString &kolumna);
// The counterparty card of a payee (table KONTRAHENCI): the lowest ID of a card of the name
// `nazwa` (bound, in any letters) at the account `konto` (as KluczKonta compares them; no account
// matches no account); 0 when there is none. A payee of that name at another account is another
// counterparty.
qint32 KartaOdbiorcy(platform::db::Database &db, const QString &nazwa, const QString &konto);
// The company row of a new company named `nazwa`, its other columns at their defaults; a file
// that holds a row already is left as it is.
void ZalozWiersz(platform::db::Database &db, const QString &nazwa);
// Reads the first rows of Ustawienia and Ustawienia2 into the print switches and offsets
// (Eliksir: any number but 0 is on, no value is off).
void WczytajUstawieniaDruku(platform::db::Database &db);

// The company's identifier a tax transfer prints, from FIRMA's TYPIDENTPOD (0 "N" the NIP; none
// counts as 0) and IDENTPOD: the identifier typed, or, for a NIP not typed there, the company's
// NIP (firma_NIP) without its dashes and blanks; "" when there is none to print.
QString IdentyfikatorPodatkowy(std::optional<int> typ, const QString &identyfikator, const QString &nip);
// The same read from the company row of `db`.
QString IdentyfikatorPodatkowy(platform::db::Database &db);

} // namespace Firma

namespace basWELKARION {

// The company's own section, found by its database's path in the company list: "Spl" and
// the company's suffix; "Spl" alone for a database the list does not hold.
void SekcjaFirmy(const QString &sciezkaBazy);
// A setting of the company's own section; "0" when absent.
QString Ustawienie(const QString &klucz);

} // namespace basWELKARION

namespace basPrint {

// The recurring payments due on `dzis`: those of its month whose alarm day has come and that
// were not issued for that month of that year (WystawionaZa), by payment day, each
// "<payment day> - <name>".
QStringList SprawdzTerminowe(platform::db::Database &db, const QDate &dzis);

// Whether recurring payment `idZaplaty` was issued for `miesiac` of `rok`: a transfer records that
// payment, month and year (other than `pominPrzelew`, the transfer being corrected); or, for a mark
// from before transfers recorded their payment, LASTWYSTAWM holds that month and no transfer
// records the payment at all. The transfer's ID when one records it, 0 for such an old mark,
// none when the payment is due.
std::optional<qint32> WystawionaZa(platform::db::Database &db, qint32 idZaplaty, int miesiac, int rok,
                                   qint32 pominPrzelew = 0);
// The folder of a database file (of the open company's when none is given), ending with a
// separator.
QString KatalogBazy();
QString KatalogBazy(const QString &sciezka);
// Removes the element at `indeks`; the later ones move down by one.
template <typename T>
void UsunElement(QList<T> &lista, qsizetype indeks)
{
    if (indeks >= 0 && indeks < lista.size())
        lista.removeAt(indeks);
}

} // namespace basPrint

} // namespace przelewy
