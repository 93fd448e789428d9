/*
 * Supplies the shared drawing pieces of the purchase printouts and the loop that puts them on
 * pages. drukujStrony plans the pages, keeps the run's page fields in the shared state up to date
 * and calls back for the heading and items of each page. The other functions draw at fixed
 * positions that have to agree with one another, such as the table heading and the column lines
 * that both begin at 3752.
 */
#include "magazyn/print_purchase/PurchaseParts.h"

#include "common/print/basPrint.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukZakup::detail {

void naglowekTabeli(PrintDevice &dev, const QString &kod)
{
    DrukLinia(dev, -46, 3752, 10556, 3752);
    DrukLinia(dev, -46, 4319, 10556, 4319);
    // The bold font is set before the line height is measured, so the second heading row is spaced
    // for the font it is printed in.
    UstawCzcionke(dev, 8, true);
    const double y0 = 3856;
    const double y1 = y0 + double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Lp."_s, 0, y0);
    DrukTekst(dev, u"Nazwa towaru/usługi"_s, 400, y0);
    DrukTekst(dev, u"Indeks"_s, 400, y1);
    DrukTekst(dev, u":"_s, 2350, y1);
    DrukTekst(dev, kod, 2400, y1);
    DrukTekst(dev, u"Ilość"_s, 3800, y0);
    DrukTekst(dev, u"Jm"_s, 4700, y0);
    DrukTekst(dev, u"Cena Netto"_s, 5300, y0);
    DrukTekst(dev, u"[zł]"_s, 5500, y1);
    DrukTekst(dev, u"Wart.Netto"_s, 6570, y0);
    DrukTekst(dev, u"[zł]"_s, 6800, y1);
    DrukTekst(dev, u"%     Kwota"_s, 7900, y1);
    DrukTekst(dev, u"Podatek VAT"_s, 8020, y0);
    DrukTekst(dev, u"Wart.Brutto"_s, 9430, y0);
    DrukTekst(dev, u"[zł]"_s, 9700, y1);
    UstawCzcionke(dev, 8, false, false, false);
}

// dol is the bottom edge of the table on this page, which the caller works out from its rows.
void linieTabeli(PrintDevice &dev, double dol)
{
    for (const double x : {-46.0, 350.0, 3582.0, 4490.0, 5113.0, 6361.0, 7778.0, 9309.0, 10556.0})
        DrukLinia(dev, x, 3752, x, dol);
    // Splits the VAT column, 7778 to 9309, into rate and amount. Both lines start at 4036, below
    // the shared "Podatek VAT" heading, so they do not cross it.
    DrukLinia(dev, 8062, 4036, 8062, dol);
    DrukLinia(dev, 7778, 4036, 9309, 4036);
}

// Horizontal rules are drawn regardless of boki, which governs just the sides. An empty label
// leaves the space free.
void ramkaKontrahenta(PrintDevice &dev, bool boki, const QString &etykieta)
{
    DrukLinia(dev, -46, 1768, 5283, 1768);
    DrukLinia(dev, -46, 2902, 5283, 2902);
    if (boki) {
        DrukLinia(dev, -46, 1768, -46, 2902);
        DrukLinia(dev, 5283, 1768, 5283, 2902);
    }
    UstawCzcionke(dev, 8, true);
    if (!etykieta.isEmpty())
        DrukTekst(dev, etykieta, 50, 1815);
    UstawCzcionke(dev, 8, false, false, false);
}

void ramkaDostawcy(PrintDevice &dev, const DostawcaDokumentu &k, double prawa, bool boki)
{
    DrukLinia(dev, -46, 1768, prawa, 1768);
    DrukLinia(dev, -46, 2902, prawa, 2902);
    if (boki) {
        DrukLinia(dev, -46, 1768, -46, 2902);
        DrukLinia(dev, prawa, 1768, prawa, 2902);
    }
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Dostawca:"_s, 50, 1814);
    UstawCzcionke(dev, 8, false, false, false);
    // Measured after the return to the normal font, in which the address is printed. A blank
    // street still takes up its row, so the tax number stays on the fourth.
    const double h = double(WysokoscWiersza(dev));
    DrukTekst(dev, k.klient_nazwa, 150, 1928 + h);
    DrukTekst(dev, k.klient_ulica, 150, 1928 + 2 * h);
    DrukTekst(dev, k.klient_kod + u' ' + k.klient_miasto, 150, 1928 + 3 * h);
    DrukTekst(dev, u"NIP: "_s + k.klient_nip2, 150, 1928 + 4 * h);
}

void stronaRazem(PrintDevice &dev, StanWydrukuSprzedazy &st, int wyrownanie)
{
    // The box position travels in the shared state, so it must be set before DrukujRamkeSumy is
    // handed st.
    st.RamkaX = 7030;
    st.RamkaY = 10773;
    DrukLinia(dev, -46, 10150, 10556, 10150);
    basDrukSprzedaz::DrukujRamkeSumy(dev, st, u"STRONA RAZEM:"_s, -1984.5);
    DrukTekst(dev, u"Ciąg dalszy na następnej stronie"_s, double(SzerokoscStrony(dev)) - 1000, 12474, wyrownanie);
}

// The pozycje callback receives the index of the page's first line and the line count. It must
// also draw whatever closes the last page, because the printout ends as soon as it returns;
// glebokosc is the room reserved for that.
void drukujStrony(PrintDevice &dev, StanWydrukuSprzedazy &st, int n, double glebokosc,
                  const std::function<void()> &naglowek, const std::function<void(qsizetype, int)> &pozycje)
{
    UstawMarginesy(500, 500);
    const double H = WysokoscStrony(dev);
    const QList<int> pages = UlozStrony(
        n, WierszyNaStronie, [&](int lines) { return DolPierwszego + KrokWiersza * lines + glebokosc <= H; });
    st.IloscStron = int(pages.size());
    qsizetype first = 0;
    for (int k = 0; k < st.IloscStron; ++k) {
        st.NrStrony = k + 1;
        // The heading runs with NrStrony and IloscStron current but before PolozenieStrony is
        // updated, so it should not depend on the latter.
        naglowek();
        const bool last = st.NrStrony == st.IloscStron;
        // Last wins over first: three pages get 0, 1, 2, while a single page gets 2 and so counts
        // as closing.
        st.PolozenieStrony = last ? 2 : st.NrStrony == 1 ? 0 : 1;
        pozycje(first, pages.at(k));
        first += pages.at(k);
        if (last)
            KoniecWydruku(dev);
        else
            NowaStrona(dev);
    }
}

// Right alignment at 250 lines up the dots of 9. and 10., and the normal font is restored for the
// rest of the row.
void numerPozycji(PrintDevice &dev, qsizetype numer, double y)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, QString::number(numer) + u'.', 250, y, DoPrawej);
    UstawCzcionke(dev, 8, false, false, false);
}

} // namespace magazyn::basDrukZakup::detail
