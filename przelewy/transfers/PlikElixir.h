#pragma once
// The home-banking file: with the company's option on, every new bank transfer the editor saves
// appends one record to it, after its commit. The file is named by the setting "PlikElixir" of
// the editor's section (default "Przelew.pli") and lies in the folder of the company database;
// it is Windows-1250 text, one record a line ending with CR LF:
//
//   YYYYMMDD,<payer account> <amount in grosze>  <payer> <payer address> <payer town> <payee account> PLN  <payee> Przelew  <title> 
//
// the payer being NAZWA and NAZWA1 of the company cut to 34 characters with " " and firma_NIP,
// the address ULICA, NR_DOMU and NR_LOKALU (or ULICA and NR_LOKALU without a house number) cut
// to 34, the town KOD and MIASTO cut to 34.

#include <QString>

namespace platform::db {
class Database;
}

namespace przelewy {

struct Przelew;

namespace PlikElixir {

// The payer's texts from the company row.
struct Zleceniodawca {
    QString nazwa, adres, miasto;
};
Zleceniodawca CzytajZleceniodawce(platform::db::Database &db);

// The record of one transfer, without its line end.
QString Wiersz(const Przelew &p, const Zleceniodawca &z);

// The file for the company database at `sciezkaBazy`.
QString Plik(const QString &sciezkaBazy);

// Appends the record; false with `blad` when the file cannot be written (nothing is appended).
bool Dopisz(const QString &plik, const QString &wiersz, QString &blad);

} // namespace PlikElixir

} // namespace przelewy
