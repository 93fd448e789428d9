#pragma once
// What a company open of kasa reads and decides without windows: the company's own section of
// the company list and its settings there, the print output in force and its two-slips setting.
// Where a name lies and the company's name are the shared shell's (common/shell/Firma.h).

#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace kasa::Firma {

// The company's own section, found by its database's path in the company list ("Sks" and the
// company's suffix; "Sks" alone for a database the list does not hold), into g().SekcjaFirmy.
void SekcjaFirmy(const QString &sciezkaBazy);
// A setting of the open company's own section; none when the section does not hold it.
std::optional<QString> Ustawienie(const QString &klucz);
// The print output (0 printer, 1 preview) the user's "DrukujNa" stands for: 1 is the preview,
// anything else (the first run's 2 included) the printer.
int TrybDrukuUzytkownika(const QString &drukujNa);
// The print output of a company: its own "drukowac" when it holds one (True or -1 the preview,
// False or another number the printer, a text that is neither the preview); without one the
// output in use stays.
int TrybDrukuFirmy(const std::optional<QString> &drukowac, int wUzyciu);
// DwaNaStr of the tWersja row: 1 when it holds 1, else 0 (no row, no value, any other number).
qint16 DwaNaStr(platform::db::Database &db);

// The company's own data as its printouts head a page with it; a Null column is the empty text.
struct Dane {
    QString nazwa, nazwa1, ulica, nrDomu, nrLokalu, kod, miasto, nip;
};
// The first FIRMA row; none when the table has no row.
std::optional<Dane> CzytajDane(platform::db::Database &db);

} // namespace kasa::Firma
