#pragma once
// Line and total computation of the sales editor, without widgets. Amounts are rounded the
// way the editor writes and reads its cells: every price and value goes through its
// two-decimal text (halves away from zero) and the VAT through basMain::ObliczVat (halves up).

#include "magazyn/controls/UnbGridStore.h"

#include "platform/text/Currency.h"

#include <QList>
#include <QString>

namespace magazyn {

// Columns of the goods grid.
namespace SalesColumn {
inline constexpr int Nazwa = 0, Indeks = 1, Ilosc = 2, Jm = 3, Netto = 4, Vat = 5, Brutto = 6, WartNetto = 7,
                     WartVat = 8, WartBrutto = 9, Rabat = 10, PKWiU = 11, Usluga = 12, KodKreskowy = 13;
inline constexpr int Liczba = 14;
} // namespace SalesColumn

// The gross total of an invoice selling goods of annex 15 above which split payment is due.
inline const Currency SplitPaymentThreshold = Currency::fromUnits(15000);
// The GTU groups of goods listed in annex 15 to the VAT act: 5 waste, 6 electronic devices and
// their parts, 8 metals.
inline bool GrupaZalacznika15(int gtu) { return gtu == 5 || gtu == 6 || gtu == 8; }

// The cells of one line that the computation reads and writes, as texts.
struct LineCells {
    QString ilosc, netto, stawka, brutto, wartNetto, wartVat, wartBrutto;
};

// Two-decimal text of an amount, and an amount rounded as writing and reading it back does.
QString amountText(Currency kwota);
Currency toGrosz(Currency kwota);
// Shortest decimal text: "1,6", "6,94", "12".
QString plainText(Currency kwota);
// A typed cell read as an amount: blanks removed, "." or "," as separator, empty = 0.
Currency readAmount(QString tekst);

// Recomputes a line in direction 1 (from the net price) or 2 (from the gross price); after
// the net pass a company with gross prices runs the gross pass too.
void recomputeLine(LineCells &linia, int kierunek, bool cenyOdNetto);

// Document totals from the grid's lines: grouped by rate text (every rate, in the order of
// first occurrence), the VAT of each rate computed on the rate's total. A receipt (`paragon`) is
// summed from gross, each line's gross value its unit gross price times its quantity.
struct EditorTotals {
    Currency netto, vat, brutto;
    int stawki = 0;     // distinct rate texts among the lines
    Currency sumaIlosci;
};
EditorTotals computeTotals(const UnbGridStore::Table &dane, int wiersze, bool cenyOdNetto, bool eksport,
                           bool paragon = false);

} // namespace magazyn
