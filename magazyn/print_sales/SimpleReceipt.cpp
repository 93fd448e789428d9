/*
 * Prints a sales document as a simple receipt: items with gross prices, a running total at the
 * foot of every page but the last, and there a closing block with the amount in words.
 * drawParagonProsty first has layout() share the items among pages by measured height, then draws
 * each page with header() and lines(), which finishes it through pageTotal() or closing(). One
 * StanWydrukuSprzedazy serves the whole run: SumaBrutto grows from page to page, and
 * PozycjaWiersza tells closing() where the items ended. The heights reckoned in layout() have to
 * match what lines() and closing() draw, so both sides must change together.
 */
#include "magazyn/print_sales/SalesParts.h"

#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz {

namespace {

using detail::lineHeight;

// With one-row items this cap ends the page before the height does: 50 * 185 = 9250 twips, and
// 9250 + 2618.5 = 11868.5 still lies above the page total's rule at 11974.
constexpr int LinesPerPage = 50;
constexpr double FirstRow = 2551.5;
constexpr double PageTotalRule = 11974;

// Both layout() and lines() take an item's rows from here, so the height reserved is the height
// drawn. Only a service name is wrapped; another name stays one row whatever its length.
QStringList nameRows(PrintDevice &dev, const PozycjaSprzedazy &p)
{
    if (!p.USLUGA_JEST)
        return {p.nazwa};
    // Wrapping measures in the device's current font, so 8 points plain is set for it and the
    // caller's font is put back afterwards.
    const platform::print::FontState kept = dev.font();
    UstawCzcionke(dev, 8, false, false, false);
    QStringList rows = ZawijajNazwe(dev, p.USLUGA_NAZWA);
    dev.setFont(kept);
    return rows;
}

// Depth from the end of the items to below the three print_tekst rows, which closing() starts at
// 4819.5 in 8 points.
double closingDepth(PrintDevice &dev)
{
    return 4819.5 + 3 * lineHeight(dev, 8);
}

// Fills pages in document order, with `pw` as the height already used on the current one. A
// document without items gives no pages.
QList<StronaWydruku> layout(const DokumentSprzedazyDoWydruku &d, PrintDevice &dev)
{
    QList<StronaWydruku> pages;
    const qsizetype n = d.pozycje.size();
    const double H = WysokoscStrony(dev);
    const double lh = lineHeight(dev, 8);
    const double depth = closingDepth(dev);
    qsizetype i = 0;
    while (i < n) {
        StronaWydruku page{i, 0};
        double pw = 0;
        while (i < n && page.ilosc < LinesPerPage) {
            // The 185 step covers the first name row and each further row adds a line height, so
            // three rows take 2 * lh + 185. lines() advances PozycjaWiersza by the same amount.
            const double h = double(nameRows(dev, d.pozycje.at(i)).size() - 1) * lh + 185;
            // The document's last item must leave room for the closing block within the page
            // height; any other must end above the page total's rule. A last item that fails on a
            // page with items moves to a new one, so the closing block always follows at least one
            // item.
            const bool fits = i == n - 1 ? pw + h + depth <= H : pw + h + 2618.5 <= PageTotalRule;
            // A page accepts its first item even when it is too tall; otherwise `i` would not
            // advance and the outer loop would never end.
            if (!fits && page.ilosc > 0)
                break;
            pw += h;
            ++page.ilosc;
            ++i;
        }
        pages.append(page);
    }
    return pages;
}

// Also stores the gross value and the issuer in the state for closing(). NrStrony has to be set
// before the call: page 1 gets the bare title, later pages add " -cd." and the page number.
void header(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, StanWydrukuSprzedazy &st)
{
    const QString title = d.rodzaj == u"PAS"_s ? u"Paragon nr: "_s + d.nr_rozszerzenie : QString();
    UstawMarginesy(500, 500);
    UstawCzcionke(dev, 8, false, false, false);
    st.WartoscParagonu = d.wartosc_brutto;
    st.Wystawiajacy = d.WYSTAWIAJACY;
    double y = double(WysokoscWiersza(dev));
    st.MiejsceWystawienia = basDrukInne::DrukujFirme(dev, d.firma, true, 100, y);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Sprzedawca:"_s, 0, 0);
    UstawCzcionke(dev, 8, false);
    st.MiejsceIDataParagonu = st.MiejsceWystawienia + u",dnia: "_s + platform::text::formatDate(d.data_dokumentu);
    DrukTekst(dev, st.MiejsceIDataParagonu, 10500, 0, DoPrawej);
    parts::originalMark(dev, d.ust.print_druk_org_kop);
    DrukLinia(dev, -46.4, 1768, 10500, 1768);
    DrukLinia(dev, -46.4, 2335, 10500, 2335);
    UstawCzcionke(dev, 8, true);
    const double y0 = 1871.1;
    const double y1 = y0 + double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Lp."_s, 0, y0);
    DrukTekst(dev, u"Nazwa towaru"_s, 400, y0);
    DrukTekst(dev, u"Indeks"_s, 4294, y0);
    DrukTekst(dev, u"Ilość"_s, 5763.9, y0);
    DrukTekst(dev, u"Jm"_s, 6734, y0);
    DrukTekst(dev, u" Cena"_s, 7747.4, y0);
    DrukTekst(dev, u"Brutto"_s, 7747.4, y1);
    DrukTekst(dev, u"Wartość"_s, 9253.6, y0);
    DrukTekst(dev, u"Brutto"_s, 9367, y1);
    const double W = double(SzerokoscStrony(dev));
    UstawCzcionke(dev, 14, true);
    if (st.NrStrony == 1) {
        DrukTekst(dev, title, W / 2, 1300, DoSrodka);
    } else {
        DrukTekst(dev, title + u" -cd."_s, W / 2 - 1000, 1300, DoSrodka);
        UstawCzcionke(dev, 8, false);
        DrukTekst(dev, u"Nr strony: "_s + QString::number(st.NrStrony), 9000, 1000);
    }
}

void carried(PrintDevice &dev, const StanWydrukuSprzedazy &st)
{
    DrukLinia(dev, 8799, 1484, 10500, 1484);
    if (st.print_druk_linii) {
        DrukLinia(dev, 8799, 1484, 8799, 1768);
        DrukLinia(dev, 10500, 1484, 10500, 1768);
    }
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, u"Z PRZENIESIENIA:"_s, 7217.9, 1541.2);
    DrukTekst(dev, FormatKwoty(st.SumaBrutto), 9939.5, 1541.2, DoPrawej);
}

void pageTotal(PrintDevice &dev, StanWydrukuSprzedazy &st)
{
    st.RamkaX = 7030;
    st.RamkaY = 12474;
    DrukLinia(dev, -46.4, 11974, 10500, 11974);
    DrukLinia(dev, 8799, 12258, 10500, 12258);
    if (st.print_druk_linii) {
        DrukLinia(dev, 8799, 11974, 8799, 12258);
        DrukLinia(dev, 10500, 11974, 10500, 12258);
    }
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"STRONA RAZEM:"_s, 5045.5, 12020.4);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, FormatKwoty(st.SumaBrutto), 9939.5, 12077.1, DoPrawej);
}

// Every position hangs on PozycjaWiersza, so the page's items have to be drawn first. The total,
// in figures and in words, is the document's stored gross value, not the sum built up in
// SumaBrutto.
void closing(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const StanWydrukuSprzedazy &st)
{
    const double Y = st.PozycjaWiersza;
    DrukLinia(dev, -46.4, Y + 2618.5, 10500, Y + 2618.5);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Razem:"_s, 7371, Y + 2788.6);
    DrukTekst(dev, FormatKwoty(st.WartoscParagonu), 10005, Y + 2731.9, DoPrawej);
    UstawCzcionke(dev, 8, false);
    DrukLinia(dev, 8799, Y + 2618.5, 8799, Y + 2902);
    DrukLinia(dev, 10500, Y + 2618.5, 10500, Y + 2902);
    DrukLinia(dev, 8799, Y + 2902, 10500, Y + 2902);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Słownie: "_s, 150, Y + 3118.5);
    UstawCzcionke(dev, 10, true);
    double words = double(wholeTwips(Y + 3118.5));
    common::basSlownie::DrukSlownie(dev, st.WartoscParagonu, 1284, words, 9000);
    UstawCzcionke(dev, 8, false, false, true);
    DrukTekst(dev, st.Wystawiajacy, 9000, Y + 3685.5, DoPrawej);
    UstawCzcionke(dev, 6, false, false, false);
    // Measured after the switch to 6 points, because the signature rows below are spaced by that
    // font's height.
    const double h6 = double(WysokoscWiersza(dev));
    DrukTekst(dev, QString(30, u'.'), 9000, Y + 3685.5 + 3 * h6, DoSrodka);
    DrukTekst(dev, u"imię,nazwisko i podpis"_s, 9000, Y + 3685.5 + 4 * h6, DoSrodka);
    DrukTekst(dev, u"osoby wystawiającej"_s, 9000, Y + 3685.5 + 5 * h6, DoSrodka);
    UstawCzcionke(dev, 8, false);
    const double h8 = double(WysokoscWiersza(dev));
    for (int j = 0; j < 3; ++j)
        DrukTekst(dev, d.ust.print_tekst[size_t(j)], 150, Y + 4819.5 + j * h8);
}

// Starts the item offset again at zero on each page, while SumaBrutto carries on from the page
// before.
void lines(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, StanWydrukuSprzedazy &st,
           const StronaWydruku &page)
{
    st.PozycjaWiersza = 0;
    // A one-page document has PolozenieStrony 2 on page 1, so the page number is tested too;
    // nothing has been summed yet there.
    if (st.PolozenieStrony != 0 && st.NrStrony > 1)
        carried(dev, st);
    const double lh = lineHeight(dev, 8);
    for (qsizetype j = 0; j < page.ilosc; ++j) {
        // Index in the whole document, so numbering continues across pages: a page with `pierwsza`
        // 50 starts at "51.".
        const qsizetype i = page.pierwsza + j;
        const PozycjaSprzedazy &p = d.pozycje.at(i);
        const double first = FirstRow + st.PozycjaWiersza;
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, QString::number(i + 1) + u'.', 250, first, DoPrawej);
        UstawCzcionke(dev, 8, false);
        const QStringList names = nameRows(dev, p);
        for (qsizetype k = 0; k < names.size(); ++k)
            DrukTekst(dev, names[k], 400, first + double(k) * lh);
        // The item's other columns stand beside the last row of a wrapped name, while its number
        // stands beside the first.
        const double row = first + double(names.size() - 1) * lh;
        const Currency value = KwotyParagonu::wartosc(p.cena_sprzedazy_b, p.ilosc);
        if (d.ust.print_druk_indeks)
            DrukTekst(dev, p.indeks, 3631.9, row);
        DrukTekst(dev, platform::text::formatGrouped(p.ilosc, d.prog.MiejscaIlosci), 6359.7, row, DoPrawej);
        DrukTekst(dev, p.jm, 7223.6, row, DoPrawej);
        DrukTekst(dev, FormatKwoty(KwotyParagonu::cena(p.cena_sprzedazy_b)), 8771, row, DoPrawej);
        DrukTekst(dev, FormatKwoty(value), 10005, row, DoPrawej);
        st.PozycjaWiersza = row - FirstRow + 185;
        st.SumaBrutto += value;
    }
    // The column rules wait until after the loop because their lower end depends on where the last
    // item stopped.
    if (st.print_druk_linii) {
        for (const double x : {-46.4, 350.0, 3582.0, 5567.0, 6417.0, 7268.0, 8799.0, 10500.0})
            DrukLinia(dev, x, 1768, x, st.PozycjaWiersza + 2618.5);
    }
    if (st.PolozenieStrony == 2)
        closing(dev, d, st);
    else
        pageTotal(dev, st);
}

} // namespace

// Without items there are no pages, so nothing is drawn and neither NowaStrona nor KoniecWydruku
// is called.
void drawParagonProsty(const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(500, 500);
    const QList<StronaWydruku> pages = layout(d, dev);
    StanWydrukuSprzedazy st;
    st.RodzajDokumentuWydruku = d.rodzaj;
    st.IdDokumentuWydruku = QString::number(d.id);
    st.print_druk_linii = d.ust.print_druk_linii;
    st.IloscStron = int(pages.size());
    for (int k = 0; k < st.IloscStron; ++k) {
        st.NrStrony = k + 1;
        header(dev, d, st);
        const bool last = st.NrStrony == st.IloscStron;
        // Three pages get 0, 1 and 2, a single page gets 2; lines() draws the closing block only
        // for 2.
        st.PolozenieStrony = last ? 2 : st.NrStrony == 1 ? 0 : 1;
        lines(dev, d, st, pages.at(k));
        if (last)
            KoniecWydruku(dev);
        else
            NowaStrona(dev);
    }
}

} // namespace magazyn::basDrukSprzedaz
