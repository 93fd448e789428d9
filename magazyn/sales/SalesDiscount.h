#pragma once
// Percentage discounts on the sales editor's goods lines, on the current line or on every
// line: given, replaced by another, removed. The routines work on the grid's lines in memory;
// the window hands the changed lines back to the grid and recomputes the totals. A line's
// "Rabat" cell always holds the discount its price carries (0 for none).

#include "magazyn/controls/UnbGridStore.h"

#include "platform/text/Currency.h"

namespace magazyn {

// The goods grid's lines as the discount routines take them.
struct DiscountLines {
    UnbGridStore::Table dane; // [column][line]
    int wiersze = 0;          // lines of the document (a spare empty line may follow)
    int biezacy = 0;          // the grid's current line (wiersze or more on the new line)
    bool cenyOdNetto = true;  // the document's price direction
    // The line values are formed from the gross price whatever the direction (a receipt).
    bool wartosciOdBrutto = false;
};

// The driver: asks for the percentage and gives it to the current line or to every line
// (CalyDok). True when the lines changed; nothing changes on Cancel or a refused answer.
bool UdzielRabatu(DiscountLines &linie, bool CalyDok);
// Replaces the discount of the chosen lines by Rabat_N percent, working back from each
// line's price to the price before its discount. False with a message when a line's price
// cannot be worked back (a 100 % discount) or the percentage is above 100; nothing changes then.
bool NowyRabat(DiscountLines &linie, bool CalyDok, Currency Rabat_N);
// Removes the discount of the chosen lines; with CalyDok each line without one is reported
// first. False with a message, nothing changed, when a price cannot be worked back.
bool KasujRabaty(DiscountLines &linie, bool CalyDok);

} // namespace magazyn
