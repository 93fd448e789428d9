#pragma once
// Pieces of the sales printout shared by its source files.

#include "magazyn/print/PrintParts.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"

namespace magazyn::basDrukSprzedaz::detail {

inline constexpr double Mm = 56.7; // twips a millimetre
inline constexpr double ItemTop = 4536;   // top of the item area
inline constexpr double FootBoxTop = 10273; // top of the page total at the foot

// One row printed for an item's name: the wrapped service name and the service extras
// (descriptions in bold italic).
struct WierszNazwy {
    QString tekst;
    bool opis = false;
};
QList<WierszNazwy> wierszeNazwy(PrintDevice &dev, const PozycjaSprzedazy &p);
// How far one item line moves the current row (the page's last line 50 more).
double wysokoscPozycji(PrintDevice &dev, const PozycjaSprzedazy &p);
// Height at `points` plain, the device's font kept.
inline double lineHeight(PrintDevice &dev, int points) { return parts::lineHeightAt(dev, points); }
// True for a WZ printed without prices.
bool bezCen(const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje);

void drawNaglowek(PrintDevice &dev, const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje,
                  StanWydrukuSprzedazy &st);
void drawPozycje(PrintDevice &dev, const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje,
                 StanWydrukuSprzedazy &st, const StronaWydruku &strona);
void drawPodsumowanie(PrintDevice &dev, const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje,
                      StanWydrukuSprzedazy &st);
// Depth of the closing block below BiezacaPozycjaY.
double glebokoscPodsumowania(PrintDevice &dev, const DokumentSprzedazyDoWydruku &doc);

} // namespace magazyn::basDrukSprzedaz::detail
