#pragma once
// The file of payment records that another program writes (default name PL.EXP), without
// windows. Lines end with CR LF in Windows-1250; a record begins at a marker line, whose first
// three characters are "***", and its lines 6 to 15 after the marker carry, each after its first
// "=", the payee's name and its continuation, street, postal code, city, bank, account number,
// the title, the amount and the date. Lines before the first marker belong to no record.

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <array>

namespace przelewy::ImportPlatnosci {

// Lines after the marker that a record needs: 14 to be listed, 15 to be shown.
inline constexpr int WierszeListy = 14;
inline constexpr int WierszeRekordu = 15;

// What the list shows of a record.
struct Rekord {
    QString nazwa, tytul;
    Currency kwota;
};

enum class Stan {
    Dobrze,
    BrakPliku,    // the file is gone or cannot be read
    BrakRekordu,  // the file holds no such record any more
    KrotkiRekord, // the record ends before its 15th line
    BladZapisu,   // the file could not be written
};

// The records in file order, up to the first one that ends before its 14th line or whose amount
// is no number; BrakPliku when the file cannot be read.
Stan Czytaj(const QString &plik, QList<Rekord> &rekordy);
// "name; title; 1 234,56 zł".
QString Wpis(const Rekord &r);

// The values of lines 6 to 15 of record k (counted from 0), as they stand.
Stan Wartosci(const QString &plik, int k, std::array<QString, 10> &wartosci);

// Removes record k (its marker line and every line up to the next marker line or the end): a new
// file replaces the old one, every other line kept byte for byte; a file left without a marker
// line is deleted. `blad` says why a write failed.
Stan Usun(const QString &plik, int k, QString *blad = nullptr);

// The message for a state other than Dobrze and BrakRekordu.
QString Komunikat(Stan stan, const QString &plik, const QString &blad = QString());

} // namespace przelewy::ImportPlatnosci
