#pragma once
// Pieces the purchase printouts draw alike: the RR and order item table's head and column
// rules, their pages and page total, the counterparty and supplier boxes.

#include "magazyn/print_purchase/PurchaseData.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"

#include <QString>
#include <functional>

namespace magazyn::basDrukZakup::detail {

using basDrukSprzedaz::StanWydrukuSprzedazy;
using platform::print::PrintDevice;

inline constexpr double PierwszyWiersz = 4536; // row 1 of a page's first item line
inline constexpr double KrokWiersza = 370;     // from one item line to the next
inline constexpr double DolPierwszego = 5103;  // below the first line: where a page's closing starts
inline constexpr int WierszyNaStronie = 15;

// The heading band and the column heads; `kod` heads the code column under the name.
void naglowekTabeli(PrintDevice &dev, const QString &kod);
// Column rules of the item table from its head down to `dol`.
void linieTabeli(PrintDevice &dev, double dol);
// The box of the counterparty (rules at 1768 and 2902, sides with `boki`) and its label.
void ramkaKontrahenta(PrintDevice &dev, bool boki, const QString &etykieta);
// The supplier's box of the PZ printouts: rules at 1768 and 2902 from -46 to `prawa` (sides
// with `boki`), "Dostawca:" and the supplier's four lines; the font is 8 points plain after.
void ramkaDostawcy(PrintDevice &dev, const DostawcaDokumentu &k, double prawa, bool boki);
// Under the lines of a page that is not the last: the rule closing the table, the box with
// "STRONA RAZEM:" and the running sum, and "Ciąg dalszy na następnej stronie" at the width
// less 1000 (`wyrownanie` of that text).
void stronaRazem(PrintDevice &dev, StanWydrukuSprzedazy &st, int wyrownanie);
// The pages of a printout of `n` lines, 15 a page, the last one keeping `glebokosc` below its
// lines for the closing block: for each page (NrStrony, IloscStron and PolozenieStrony set)
// its header, then its lines (first index, count), then a new page or the end.
void drukujStrony(PrintDevice &dev, StanWydrukuSprzedazy &st, int n, double glebokosc,
                  const std::function<void()> &naglowek, const std::function<void(qsizetype, int)> &pozycje);
// The line number with its dot, in 8 points bold right-aligned at 250; the font is 8 points
// plain after.
void numerPozycji(PrintDevice &dev, qsizetype numer, double y);

} // namespace magazyn::basDrukZakup::detail
