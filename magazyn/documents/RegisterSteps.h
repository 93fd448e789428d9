#pragma once
// Steps shared by the returns and deletions of saved documents: the frame of one transaction
// with its failure report, the reversal of a receipt with its shortage check, the shortage
// refusal, the recount of a counter after a deletion, and reading a document's row.

#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/RecordSet.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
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

// The goods of received line `line` out of its lot: with `naRoznice` whatever was issued of
// them meanwhile (a correction or a change weighs the lots once its own goods came in), else as
// takeBackReceipt.
void takeBackLine(cDatabaseServer &serwer, platform::db::Database &db, const cDatabaseServer::PrzyjetaLinia &line,
                  bool naRoznice, bool returnMessage);

// The row of document `id` in `table` with `columns`; a missing document is an error.
platform::db::RecordSet documentRow(platform::db::Database &db, const QString &table, const QString &columns,
                                    qint32 id);

// A goods line of a sales document: its code and quantity, the line's ID, the warehouse the
// document took it from, the unit purchase prices it left at as far as the line keeps them.
struct GoodsLine {
    QString indeks;
    Currency quantity;
    qint32 line = 0, warehouse = 0;
    std::optional<Currency> netPrice, grossPrice;
    bool ownTakeOnly = false; // of a document saved without taking stock: only what its records took
};
// The goods lines of sales document `id` (services passed over), in the register or kept by a
// collective invoice; of a document saved without taking stock only the lines that took goods
// themselves (a collective's beyond its sources), each with what its records took.
std::vector<GoodsLine> salesGoodsLines(platform::db::Database &db, qint32 id);

// The goods of every goods line of sales document `id` back into the lots they left (the
// service's return of an issued line); refused (refuseShortage) when the lots cannot take a
// line back.
void returnSalesLines(cDatabaseServer &serwer, platform::db::Database &db, qint32 id, bool returnMessage);
// The same lines taken from the lots again (the service's repeated issue), each line then worth
// what left; refused as above when the lots hold less.
void reissueSalesLines(cDatabaseServer &serwer, platform::db::Database &db, qint32 id);
// Sales document `id` whose lines were written again: when it is itself a correction, its lines
// are settled again against the document it corrects (LotRecords::settleCorrectionCosts).
void settleReissuedCorrection(platform::db::Database &db, qint32 id);

// Whether documents of kind `rodzaj` have a counter (the kind codes, "MM", "Nota korygująca").
bool hasCounter(const QString &rodzaj);

// Inside a deletion's transaction, after the document is gone: the counter of `rodzaj` of
// warehouse `magazyn` (the one that numbered the document; 0: the current one) is recounted
// from the stored documents, unless `keep` or the kind has no counter.
void recountInDeletion(const QString &rodzaj, bool keep, qint32 magazyn);

} // namespace magazyn::basDokumenty
