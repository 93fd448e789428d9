#pragma once
// Pieces the RR invoice and the order draw alike: the item table's head and column rules,
// the page total under a page that is not the last, the counterparty box.

#include "magazyn/print_sales/basDrukSprzedaz.h"

#include <QString>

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
// Under the lines of a page that is not the last: the rule closing the table, the box with
// "STRONA RAZEM:" and the running sum, and "Ciąg dalszy na następnej stronie" at the width
// less 1000 (`wyrownanie` of that text).
void stronaRazem(PrintDevice &dev, StanWydrukuSprzedazy &st, int wyrownanie);
// The line number with its dot, in 8 points bold right-aligned at 250; the font is 8 points
// plain after.
void numerPozycji(PrintDevice &dev, qsizetype numer, double y);

} // namespace magazyn::basDrukZakup::detail
