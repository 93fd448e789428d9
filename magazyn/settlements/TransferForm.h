#pragma once
// magazyn's own transfer form without its window: the four kinds, the fields of one transfer as
// typed, the check of what is missing, the store into table przelewy, a stored transfer read
// back, the payee taken from a customer, and the printout "przelew" of a stored transfer.

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace common {
struct PrintRequest;
}
namespace platform::db {
class Database;
}
namespace platform::print {
class PrintDevice;
}

namespace magazyn {

// The kinds in the order of the kind list; a transfer stores the index.
const QStringList &rodzajePrzelewow();
inline constexpr int PrzekazPocztowy = 2; // the kind that needs no account

// One transfer as the form's fields hold it (texts as typed).
struct Przelew {
    int rodzaj = 0;
    QString data, nazwa, ulica, kod, miasto, bank, konto, tytul, wartosc;
};

// The first field left empty (blanks only count as empty), named as the message names it:
// "Daty", "Nazwy klienta", "Banku", "Konta" (not for a postal order), "Wartości przelewu",
// "Tytułem"; empty when every one is given.
QString brakujacePole(const Przelew &p);

// Stores the transfer as a new row and returns its id. The amount and the date must be
// readable (the form checks them first); a failure throws DbError and stores nothing.
qint32 zapiszPrzelew(platform::db::Database &db, const Przelew &p);

// The stored transfer `id` as the fields show it (the amount in the złoty form); nothing
// when there is no such row.
std::optional<Przelew> wczytajPrzelew(platform::db::Database &db, qint32 id);

// The payee's fields from the customer `id`: name, street, postal code, town, bank, account.
std::optional<Przelew> odbiorcaZKontrahenta(platform::db::Database &db, qint32 id);

// The printout "przelew": the stored transfer of the request's parameter on one page.
struct DrukPrzelewu {
    int rodzaj = 0;
    QDate data;
    QString nazwa, ulica, kod, miasto, bank, konto, tytul;
    Currency wartosc;
};
DrukPrzelewu loadPrzelew(platform::db::Database &db, qint64 id);
void drawPrzelew(const DrukPrzelewu &p, platform::print::PrintDevice &dev);
void DrukujPrzelew(const common::PrintRequest &request, platform::print::PrintDevice &dev);

} // namespace magazyn
