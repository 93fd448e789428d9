#pragma once
// The text forms of report cells and the reading of amounts from report rows.

#include "platform/text/Currency.h"

#include <QString>
#include <QVariant>

#include <QHash>

namespace platform::db {
class Database;
class RecordSet;
} // namespace platform::db
namespace common {
struct ReportRows;
}

namespace magazyn {

inline const QString Crlf = QStringLiteral("\r\n");

// A row number with a blank before its digits (" 1").
QString numerWiersza(qint64 lp);
// Money in the system's currency form ("1 234,56 zł"); "" for Null.
QString tekstKwoty(Currency kwota);
QString tekstKwoty(const QVariant &kwota);
// The amount form of the printouts ("1 234,56").
QString kwotaWydruku(Currency kwota);
// A unit price in money form with the decimals it is stored in, two at least ("3,3333 zł").
QString tekstCeny(Currency cena);
// An amount as its money text shows it: rounded to the grosz, halves away from zero. A report's
// total adds up these, so that it is the sum of the rows it stands under.
inline Currency grosze(Currency kwota) { return kwota.roundHalfAwayFromZero(2); }
// A quantity grouped with `miejsc` decimals ("1 234,50").
QString tekstIlosci(Currency ilosc, int miejsc);
// A number's plain text: no grouping, no trailing zeros ("-2", "2,5").
QString tekstLiczby(Currency liczba);
// A field's text, "" for Null.
QString tekstPola(const QVariant &pole);
// An amount of a row, 0 for Null.
Currency kwotaLubZero(const platform::db::RecordSet &rs, int kolumna);
// Whether column `kolumna` marks an export document (1): its amounts are in its currency.
bool eksportowy(const platform::db::RecordSet &rs, int kolumna);
// A sales document's amount of column `kolumna` in zloty, 0 for Null: an export document's
// (column `eksport`) at the document's own stored rate (column `kurs`), any other as stored.
Currency kwotaWZlotych(const platform::db::RecordSet &rs, int kolumna, int eksport, int kurs);
// A text as the PL collation compares it for equality (letter case does not count).
inline QString kluczTekstu(const QString &tekst) { return tekst.toCaseFolded(); }
// The names of services by index (the first service of each index, its first 30 characters),
// keyed by kluczTekstu of the index: what a line without a name of its own is called.
QHash<QString, QString> nazwyUslug(platform::db::Database &db);
// The summary of quantities: "Ogółem sztuk" with its text, then the totals of the units "kg"
// and "szt." in plain text, each only when it is not 0.
void dodajSztuki(common::ReportRows &out, const QString &ogolem, Currency kg, Currency szt);
// The quantity as its text shows it: rounded to `miejsc` decimals, halves away from zero.
Currency widocznaIlosc(Currency ilosc, int miejsc);

} // namespace magazyn
