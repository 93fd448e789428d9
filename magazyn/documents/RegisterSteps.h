#pragma once
// Steps shared by the returns and deletions of saved documents: the frame of one transaction
// with its failure report, the reversal of a receipt with its shortage check, the shortage
// refusal, the recount of a counter after a deletion, and reading a document's row.

#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/RecordSet.h"
#include "platform/text/Currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace platform::db {
class Database;
}

namespace magazyn::basDokumenty {

// How a frame reports a failure that was not reported yet.
enum class FailureReport {
    Return,      // "Błąd podczas próby zwrotu dokumentu." for every failure
    Transaction, // "Błąd. Anuluję transakcję." and the engine's errors
    Save,        // "Błąd podczas transakcji. Anuluję zapis" and the engine's errors
};

using Work = std::function<void(platform::db::Database &, cDatabaseServer &)>;

// Runs `work` in one transaction guard on the company database (nested in the caller's when
// one is open) and commits it. Any failure rolls the guard back and is reported as `report`
// says, except one already reported (error BladZgloszony, a refused stock operation), which
// says nothing more in the transaction frames. True when committed.
bool runInTransaction(FailureReport report, const Work &work);

// "Nie ma na magazynie wystarczającej ilości towaru do skasowania. Za dużo go sprzedano.",
// with `returnMessage` also the return's failure message, then error BladZgloszony.
[[noreturn]] void refuseShortage(bool returnMessage);

// Takes `quantity` of received goods back out of lot `lot`, undoing the price that received
// line `line` moved when given (cDatabaseServer::TowarZwrotPrzychodu); refused (refuseShortage)
// when the lot holds less, so no lot goes below zero.
void takeBackReceipt(cDatabaseServer &serwer, platform::db::Database &db, qint32 lot, Currency quantity,
                     bool returnMessage, const cDatabaseServer::PrzyjetaLinia *line = nullptr);

// The row of document `id` in `table` with `columns`; a missing document is an error.
platform::db::RecordSet documentRow(platform::db::Database &db, const QString &table, const QString &columns,
                                    qint32 id);

// One lot as the returns and the repeated issue change it.
struct Lot {
    qint32 id = 0;
    Currency quantity, returnable, total; // ILOSC, PROG_ZWROTU, ILOSC_CALKOWITA
};

// The lots of code `indeks` in the current warehouse, in the order `orderBy` of the routine.
std::vector<Lot> readLots(platform::db::Database &db, const QString &indeks, const QString &orderBy);
// Stores the lot's ILOSC and PROG_ZWROTU, with `ownTotal` also its ILOSC_CALKOWITA.
void storeLot(platform::db::Database &db, const Lot &lot, bool ownTotal);
// Modes 1 and 4 keep the total on the lot that changes; the others recount it for the code.
bool totalPerLot();

// A goods line of a sales document.
struct GoodsLine {
    QString indeks;
    Currency quantity;
};
// The goods lines of sales document `id` (services passed over); none when it took no stock.
std::vector<GoodsLine> salesGoodsLines(platform::db::Database &db, qint32 id);

// Whether documents of kind `rodzaj` have a counter (the kind codes, "MM", "Nota korygująca").
bool hasCounter(const QString &rodzaj);

// Inside a deletion's transaction, after the document is gone: the counter of `rodzaj` is
// recounted from the stored documents, unless `keep` or the kind has no counter.
void recountInDeletion(const QString &rodzaj, bool keep);

} // namespace magazyn::basDokumenty
