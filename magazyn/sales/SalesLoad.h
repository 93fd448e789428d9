#pragma once
// The sales editor's loads without widgets: a stored sales document shown for browsing,
// changed, or taken as the start of a new correction, and a customer's order turned into a
// new sale. Each load starts from the editor's clean reset and then shows the document's own
// values, hidden ones included (export and margin marks, price direction).

#include "magazyn/controls/UnbGridStore.h"

#include <QtGlobal>

namespace magazyn {

class SalesEditor;
class SalesLines;

// Editor modes of a loaded document.
namespace TrybSprzedazy {
inline constexpr qint32 Nowy = 0, Przegladanie = 1, Zmiana = 2, Korekta = 3;
}

// The stored sales document `id` in mode 1, 2 or 3 into the editor and its goods grid.
// A document that is gone shows "Ten dokument został już skasowany", resets the editor to a
// new document and returns false.
bool loadSalesDocument(SalesEditor &e, SalesLines &linie, qint32 id, qint32 tryb);

// A new sale from the order `id`: the reset, then the order's customer as buyer and payer,
// its lines with no discount and the totals from them; the editor keeps the order so that
// its next issue offers to delete it. An order that is gone is told as a deleted document.
bool loadSalesOrder(SalesEditor &e, SalesLines &linie, qint32 id);

// The lines of a correction's preview grid: the goods columns without "Usluga".
UnbGridStore::Table correctionPreview(const UnbGridStore::Table &linie);

} // namespace magazyn
