#pragma once
// Measures the correction's pages are laid out by, shared by its source files.

#include "magazyn/print_corrections/KorektaSprzedazy.h"

namespace magazyn::basDrukSprzedaz::korekta {

inline constexpr int LinesPerPage = 12;
inline constexpr double ItemTop = 4536;    // first row of the item area
inline constexpr double BelowLines = 5103; // BiezacaPozycjaY under no line
inline constexpr double TableX = 7030;     // anchor of the totals tables
inline constexpr double SummaryGap = 2300; // from the current state's totals to the summary

// Rows an item's name takes: a service name wrapped under 3000 twips, a goods name one row.
QStringList nameRows(PrintDevice &dev, const PozycjaSprzedazy &p);
// Bottom of the state totals anchored at y.
double totalsBottom(PrintDevice &dev, const KorektaDoWydruku &k, const DokumentSprzedazyDoWydruku &doc, double y);
// Bottom of the summary at y, down to its last signature line.
double summaryBottom(PrintDevice &dev, const KorektaDoWydruku &k, double y);

} // namespace magazyn::basDrukSprzedaz::korekta
