#pragma once
// The records of what came into and went out of each stock lot (POBRANIA_PARTII), kept beside
// the documents whose lines moved the goods, in the save's own transaction:
//   - a line's record names its list table (LISTA) and line (LINIA), the lot (NR_TOWARU), the
//     quantity and whether it came into the lot (PRZYJECIE) or left it; ZWROCONO is what of it
//     went back since (an issue given back into the lot, a receipt taken back out of it), which
//     a correction or the deletion of a correction notes on the corrected document's records;
//   - a lot's own moves, made by no document line (the quantity its card started with or an
//     import gave it, a single issue or receipt, the return of a line stored before lines were
//     recorded, a new price given to what it holds), are recorded under the list "TOWARY" and the
//     lot's own ID, signed (below zero: going back);
//   - an opening balance records each lot's quantity under "BILANSE_OTWARCIA" and the balance's
//     row: the records before it no longer count.
// So a lot holds what its records since its last balance put in, less what they took out, and
// may take back (PROG_ZWROTU) what they took out.

#include "platform/text/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace platform::db {
class Database;
}

namespace magazyn::LotRecords {

// The list that names a lot's own moves, and that of an opening balance's records.
inline const QString OwnMoves = QStringLiteral("TOWARY");
inline const QString Balance = QStringLiteral("BILANSE_OTWARCIA");

// Lot `lot` took `quantity` in (`in`) or gave it out by itself (below zero: it went back), at its
// purchase prices, else at `prices` (net, gross) where the goods moved at others.
void recordOwnMove(platform::db::Database &db, qint32 lot, bool in, Currency quantity,
                   const std::optional<std::pair<Currency, Currency>> &prices = std::nullopt);

// The `quantity` lot `lot` holds passed from the purchase prices (fromN, fromB) to (toN, toB) by
// itself (the standard mode's receipt at a price the user agreed to, its undoing, the goods card):
// recorded as its own moves, that quantity going back at the old prices and coming in at the new,
// so that its records keep giving the lot's value.
void recordRevaluation(platform::db::Database &db, qint32 lot, Currency quantity, Currency fromN, Currency fromB,
                       Currency toN, Currency toB);

// `quantity` of what line `line` of list table `list` moved into (`in`) or out of lot `lot` went
// back where it came from (below zero: it moved again): noted on the line's records of that lot
// as far as they hold it, the rest recorded as the lot's own move.
void noteReturn(platform::db::Database &db, const QString &list, qint32 line, bool in, qint32 lot, Currency quantity);

// Every lot whose quantity or returnable quantity its records do not give gets records of its own
// that make up the difference (an older file, whose documents did not record every move); a line
// a lot each, naming it and what was recorded.
QStringList recordUnexplained(platform::db::Database &db);

// The gross purchase value of goods a line of an older file took without records of their prices,
// from a lot whose purchase rate is `stawka`, worth `netto` at net and `brutto` at gross as the line
// stored them: the net value with the VAT of that rate, to the ten-thousandth (98,76 at 23 % is
// 121,4748); the net value under a rate without VAT ("zw", "np"...); the value at the gross price
// where the lot names no rate. What a line took with records is worth the takings' quantity x the
// gross prices they left at (1 000 at 10,00 gross is 10 000,00, never 8 130,10 x 1,23 = 10 000,02).
Currency grossCost(Currency netto, Currency brutto, const QString &stawka);

// A sales line's gross purchase value (ZAKUP_BRUTTO) is stored with the line, so that no report
// reads the lots: the sum of what its records took at the gross prices they left at; a line whose
// records carry no prices (stored before they did) counts its net purchase value at the rate of the
// lot it names (grossCost). The sales save writes it with the line; any other path that writes a sales
// line's lots or purchase value writes it again through these.
void writeSaleGrossCost(platform::db::Database &db, qint64 line);
// What the records of sales line `line` took, at gross as above; none when a record carries no
// prices.
std::optional<Currency> saleRecordsGrossCost(platform::db::Database &db, qint64 line);
// Every sales goods line whose gross purchase value is Null (an older file).
void fillSaleGrossCosts(platform::db::Database &db);

// A sold line's purchase value as every report counts it: rounded once to the grosz, halves away
// from zero (a piece that left at 12,50 x 1,23 = 15,375 counts 15,38, given back -15,38).
Currency roundedCost(Currency cost);

// The goods lines of list `list`, stored by a sales correction (or the change of one) against the
// document it corrects (`corrected`), cost what that document's lines of their code count
// (roundedCost of each) with what the correction's records took beyond them, or less what they
// gave back, rounded once by the same rule: so the reports, which take the corrected document's
// lines from the correction's, count the pieces given back at what they left at, and a piece that
// went out and came back nets to nothing. The code's last line takes what its other lines, counted
// rounded, leave; the net (WARTOSC_CENA_ZAKUPU_N) and the gross purchase value (ZAKUP_BRUTTO) alike.
// A line of a code the corrected document lacks, or that counts so already, keeps what its records
// took.
void settleCorrectionCosts(platform::db::Database &db, qint32 list, qint32 corrected);

} // namespace magazyn::LotRecords
