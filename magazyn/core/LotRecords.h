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

} // namespace magazyn::LotRecords
