#pragma once
// The file of payment records that another program writes (default name PL.EXP), without
// windows. Lines end with CR LF in Windows-1250; a record begins at a marker line, whose first
// three characters are "***", and its lines 6 to 15 after the marker carry, each after its first
// "=", the payee's name and its continuation, street, postal code, city, bank, account number,
// the title, the amount and the date. Lines before the first marker belong to no record.

#include "platform/text/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace przelewy::ImportPlatnosci {

// Lines after the marker that a record needs: 14 to be listed, 15 to be shown.
inline constexpr int WierszeListy = 14;
inline constexpr int WierszeRekordu = 15;

// What the list shows of a record, and its lines as they stand in the file (its marker line
// first), by which it is found again however the file changed meanwhile.
struct Rekord {
    QString nazwa, tytul;
    Currency kwota;
    QByteArray tresc;
};

enum class Stan {
    Dobrze,
    BrakPliku,    // the file is gone or cannot be read
    KrotkiRekord, // the record ends before its 15th line
    BladZapisu,   // the file could not be written
    Zabrany,      // the record listed is no longer in the file: another desk took it
};

// The records in file order. One that ends before its 14th line or whose amount is no number is
// left out and named in `pominiete` ("3 (Kowalski; Faktura 12): kwota „sto”"), counted from 1
// among the file's records; BrakPliku when the file cannot be read.
Stan Czytaj(const QString &plik, QList<Rekord> &rekordy, QStringList *pominiete = nullptr);
// "name; title; 1 234,56 zł".
QString Wpis(const Rekord &r);

// Takes the record as listed, in one step under the file's lock (so that two desks never take
// one record, nor one desk another's): found by its lines among the file's records, its values
// of lines 6 to 15 as they stand into `wartosci` (when given), and with `usun` removed (its
// marker line and every line up to the next marker line or the end): a new file replaces the old
// one, every other line kept byte for byte; a file left without a marker line is deleted.
// Zabrany when the file no longer holds the record; nothing changes unless the result is Dobrze.
// `blad` says why a write failed.
Stan Wez(const QString &plik, const Rekord &rekord, bool usun, std::array<QString, 10> *wartosci = nullptr,
         QString *blad = nullptr);

// The message for a state other than Dobrze.
QString Komunikat(Stan stan, const QString &plik, const QString &blad = QString());

} // namespace przelewy::ImportPlatnosci
