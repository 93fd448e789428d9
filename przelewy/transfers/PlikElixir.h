#pragma once
// The home-banking file: with the company's option on, every new bank transfer the editor saves
// appends its record after its commit, a correction rewrites that record and a deletion removes
// it, so that the file pays what the register holds. The file is named by the setting
// "PlikElixir" of the editor's section (default "Przelew.pli") and lies in the folder of the
// company database. It is the layout Polish banks import for domestic transfer orders
// (Elixir-0), in Windows-1250, one record a line ending with CR LF, fields split by commas and
// texts in quotes:
//
//   110,YYYYMMDD,<amount in grosze>,<payer's bank>,0,"<payer's account>","<payee's account>",
//   "<payer>","<payee>",0,<payee's bank>,"<title>","","","51","<transfer ID>"
//
// accounts as their 26 digits, a bank as digits 3..10 of its account, the payer (the company's
// NAZWA and NAZWA1, its street with NR_DOMU and NR_LOKALU, KOD and MIASTO), the payee (name,
// continued name, street, postal code and town) and the title in parts of at most 35
// characters joined by "|", four at most; quotes and "|" of a text become blanks. The last field,
// the customer's reference, is the transfer's ID in the register: the record a correction or a
// deletion looks for.

#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy {

struct Przelew;

namespace PlikElixir {

// The payer's lines from the company row: name, address, town (empty lines dropped).
struct Zleceniodawca {
    QStringList wiersze;
};
Zleceniodawca CzytajZleceniodawce(platform::db::Database &db);

// The record of one transfer, without its line end; none, with the reason in `blad`, for a
// transfer whose account or the payee's has no 26 digits.
std::optional<QString> Wiersz(const Przelew &p, const Zleceniodawca &z, QString *blad = nullptr);

// The fields of a record, quotes taken off.
QStringList Pola(const QString &wiersz);

// The file for the company database at `sciezkaBazy`.
QString Plik(const QString &sciezkaBazy);

// Appends the record; false with `blad` when the file cannot be written (nothing is appended).
bool Dopisz(const QString &plik, const QString &wiersz, QString &blad);

enum class Zmiana {
    Zmieniony,  // the transfer's record was rewritten (or removed)
    BrakRekordu, // the file holds no record of it (no file either)
    Blad,        // the file could not be read or written: it is as it was
};
// Rewrites the record of transfer `id` with `wiersz`, or removes it without one; the file is
// replaced whole, so a failure leaves it as it was (`blad` says why).
Zmiana Zastap(const QString &plik, qint32 id, const std::optional<QString> &wiersz, QString &blad);

// After a save's commit: a new bank transfer's record appended when `dopisz` (the company's
// option), a corrected transfer's record rewritten, or removed when it is no bank transfer any
// more. What the user must be told (the transfer stays saved whatever happens to the file), or "".
QString PoZapisie(platform::db::Database &db, const Przelew &p, bool nowy, bool dopisz);
// After a deletion's commit: the transfer's record removed; what the user must be told, or "".
QString PoUsunieciu(platform::db::Database &db, qint32 id);

} // namespace PlikElixir

} // namespace przelewy
