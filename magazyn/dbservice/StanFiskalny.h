#pragma once
// Whether a sales document reached the fiscal printer: its mark FISKALNY. Null: no fiscal receipt
// is due (a kind or a setting without one, a collective, a correction) or it is not known (saved
// by an older version); 0 due and not printed; 1 printed; 2 a desk is printing it now. A document
// is marked printed only once the printer has closed its receipt. One that reached the printer is
// never printed again, and its lines and amounts change only through a correction.

#include "magazyn/dbservice/Dokumenty.h"

#include <QList>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::StanFiskalny {

inline constexpr qint32 Nalezny = 0;
inline constexpr qint32 Wydrukowany = 1;
inline constexpr qint32 WDruku = 2;

// The mark of sales document `id`; none for Null or a document that is gone.
std::optional<qint32> odczytaj(platform::db::Database &db, qint32 id);

// What a change of a printed document is told when it begins.
QString tekstZmiany();

// Inside the change's transaction, before the stored version of sales document `id` is removed:
// its mark, for the changed version to keep. Throws OdmowaZapisu when the document reached the
// fiscal printer and the changed lines (`pozycje`) would print otherwise than it did (a name,
// rate, quantity, unit gross price or value of a line, or the lines themselves), or while a desk
// is printing it.
std::optional<qint32> sprawdzZmiane(platform::db::Database &db, qint32 id, const QList<PozycjaDokumentu> &pozycje);

// Before its receipt is sent to the printer, in a transaction of its own: the document is taken
// for printing (marked WDruku) when it is not printed and no desk prints it.
enum class Zajecie {
    Zajety,      // taken: this desk prints it
    Wydrukowany, // printed already
    WDruku,      // another desk is printing it
    Brak,        // no such document
};
Zajecie zajmij(platform::db::Database &db, qint32 id);
// After the attempt: printed, or due again.
void zakoncz(platform::db::Database &db, qint32 id, bool wydrukowany);

} // namespace magazyn::StanFiskalny
