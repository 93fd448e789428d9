/*
 * Splits the items of each state of a correction into pages and prints them with their closing
 * totals. UlozStronyKorekty measures first and returns ranges of items; the two DrukujPozycje
 * functions then print one range each through the shared lines routine. Measuring and printing
 * rely on the same steps and gaps, so a change to one needs the same change in the other.
 * StanKorekty carries the row position within a page and the running sums from page to page, and
 * its PolozenieStrony value 2 selects the totals that close a state.
 */
#include "magazyn/print_corrections/KorektaParts.h"

#include "magazyn/print/PrintParts.h"

#include "common/print/basPrint.h"

#include "platform/print/PrintDevice.h"

#include "platform/text/PolishFormat.h"
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz {

namespace korekta {

QStringList nameRows(PrintDevice &dev, const PozycjaSprzedazy &p)
{
    if (!p.USLUGA_JEST)
        return {p.nazwa};
    // Wrapping depends on the font, so the name is measured in the plain 8 it is printed in, and
    // the caller's font is put back afterwards.
    const platform::print::FontState kept = dev.font();
    UstawCzcionke(dev, 8, false, false, false);
    QStringList rows = ZawijajNazwe(dev, p.USLUGA_NAZWA, true);
    dev.setFont(kept);
    return rows;
}

} // namespace korekta

using namespace korekta;

namespace {

const DokumentSprzedazyDoWydruku &stateDocument(const KorektaDoWydruku &k, bool poKorekcie)
{
    return poKorekcie ? k.korekta : k.korygowany;
}

// What a line moves the next one down: 370 and a line height for every wrapped name row.
double lineStep(PrintDevice &dev, const PozycjaSprzedazy &p, double h8)
{
    // A name of three rows at h8 = 200 takes 370 + 2 * 200 = 770; a single row takes 370.
    return 370 + double(nameRows(dev, p).size() - 1) * h8;
}

// Bottom of what closes a state whose last line leaves BiezacaPozycjaY at y.
double closingBottom(PrintDevice &dev, const KorektaDoWydruku &k, bool poKorekcie, double y)
{
    const double totals = totalsBottom(dev, k, stateDocument(k, poKorekcie), y);
    // The summary starts SummaryGap below y, as when printed. The totals table grows separately
    // and may reach lower, so the larger bottom decides.
    return poKorekcie ? std::max(totals, summaryBottom(dev, k, y + SummaryGap)) : totals;
}

// A margin document has no VAT of a line: its lines hold the gross price and value alone.
bool marginDocument(const DokumentSprzedazyDoWydruku &d) { return d.VAT_MARZA == 1; }

void rules(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, double bottom)
{
    for (const double x : {-46.4, 350.0, 3582.0, 4490.0, 5113.0, 6361.0})
        DrukLinia(dev, x, 3752, x, bottom);
    if (!marginDocument(d)) {
        for (const double x : {7778.0, 9309.0})
            DrukLinia(dev, x, 3752, x, bottom);
        // Starts lower than the other rules, because it parts the rate from the amount while the
        // "Podatek VAT" head above spans both.
        DrukLinia(dev, 8062, 4036, 8062, bottom);
    }
    DrukLinia(dev, 10556, 3752, 10556, bottom);
}

void line(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, StanKorekty &st, const PozycjaSprzedazy &p,
          qsizetype number)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, QString::number(number) + u'.', 250, st.PozycjaWiersza + ItemTop, DoPrawej);
    UstawCzcionke(dev, 8, false);
    const double h = double(WysokoscWiersza(dev));
    const QStringList names = nameRows(dev, p);
    for (qsizetype r = 0; r < names.size(); ++r) {
        // Wrapped rows move PozycjaWiersza itself, and 370 is added at the end: two rows at h =
        // 200 give 570, the same as lineStep. If the two differ, pages overflow or break early.
        if (r > 0)
            st.PozycjaWiersza += h;
        DrukTekst(dev, names[r], 400, st.PozycjaWiersza + ItemTop);
    }
    // Index, quantity and amounts share the row under the last name row, however many rows the
    // name takes.
    const double row = st.PozycjaWiersza + ItemTop + h;
    if (d.ust.print_druk_indeks)
        DrukTekst(dev, p.indeks, 400, row);
    if (!p.sww.isEmpty())
        DrukTekst(dev, u": "_s + p.sww, 2350, row);
    DrukTekst(dev, platform::text::formatGrouped(p.ilosc, d.prog.MiejscaIlosci), 4470, row, DoPrawej);
    DrukTekst(dev, p.jm, 5070, row, DoPrawej);
    const bool marza = marginDocument(d);
    DrukTekst(dev, FormatKwoty(marza ? p.cena_sprzedazy_b : p.cena_sprzedazy_n), 6300, row, DoPrawej);
    if (d.prog.PlatnikVat == 1 && !marza) {
        DrukTekst(dev, FormatKwoty(p.W_CENA_SPRZEDAZY_N), 7620, row, DoPrawej);
        DrukTekst(dev, p.vat_stawka, 8000, row, DoPrawej);
        DrukTekst(dev, FormatKwoty(p.W_VAT_WARTOSC), 9150, row, DoPrawej);
    }
    DrukTekst(dev, FormatKwoty(p.W_CENA_SPRZEDAZY_B), 10450, row, DoPrawej);
    st.PozycjaWiersza += 370;
    // The running sums come from the unit prices at four decimals, not the printed values.
    st.SumaNetto += p.ilosc * p.cena_sprzedazy_n;
    st.SumaBrutto += p.ilosc * p.cena_sprzedazy_b;
}

void lines(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st, const StronaWydruku &strona, bool po)
{
    const DokumentSprzedazyDoWydruku &d = stateDocument(k, po);
    // The row position starts again on each page but SumaNetto and SumaBrutto do not, so they
    // accumulate over the pages; they must be zeroed before a new state begins.
    st.PozycjaWiersza = 0;
    st.BiezacaPozycjaY = BelowLines;
    st.WierszeStrony = int(strona.ilosc);
    // The NrStrony test covers a state that fits on one page: PolozenieStrony is 2 there to get
    // its totals, yet nothing is carried over.
    if (st.PolozenieStrony != 0 && st.NrStrony > 1)
        DrukujZPrzeniesienia(dev, st);
    for (qsizetype j = 0; j < strona.ilosc; ++j) {
        const qsizetype i = strona.pierwsza + j;
        // Numbering runs on across pages: a page whose pierwsza is 12 begins with "13.".
        line(dev, d, st, d.pozycje.at(i), i + 1);
        st.BiezacaPozycjaY = st.PozycjaWiersza + BelowLines;
    }
    // After one single-row item BiezacaPozycjaY is 370 + 5103 = 5473, so the rules end at 4973,
    // where the page total draws its horizontal line.
    if (d.ust.print_druk_linii)
        rules(dev, d, st.BiezacaPozycjaY - 500);

    if (st.PolozenieStrony != 2) {
        if (po)
            DrukujStroneRazemKorektyPo(dev, st, st.BiezacaPozycjaY);
        else
            DrukujStroneRazemKorektyPrzed(dev, st, st.BiezacaPozycjaY);
        return;
    }
    DrukujRazemKorekty(dev, k, d, TableX, st.BiezacaPozycjaY);
    if (po) {
        st.BiezacaPozycjaY += SummaryGap;
        DrukujPodsumowanieKorekty(dev, k, st, TableX);
    } else {
        // Ends the sheet after the totals of the state before, so the current state starts on a
        // new one. Pages closed by a page total return above without this call.
        NowaStrona(dev);
    }
}

} // namespace

QList<StronaWydruku> UlozStronyKorekty(PrintDevice &dev, const KorektaDoWydruku &k, bool poKorekcie)
{
    const QList<PozycjaSprzedazy> &items = stateDocument(k, poKorekcie).pozycje;
    const qsizetype n = items.size();
    QList<StronaWydruku> pages;
    if (n == 0) {
        // With no items the state before gets no page at all, while the current state gets one
        // empty page so that its totals and the summary are still printed.
        if (poKorekcie)
            pages.append({0, 0});
        return pages;
    }
    // The same margins as the header sets, so the page height is measured under the conditions of
    // printing.
    UstawMarginesy(500, 500);
    const double H = WysokoscStrony(dev);
    const double h8 = parts::lineHeightAt(dev, 8);
    qsizetype i = 0;
    while (i < n) {
        StronaWydruku page{i, 0};
        double below = BelowLines;
        while (i < n && page.ilosc < LinesPerPage) {
            const double y = below + lineStep(dev, items.at(i), h8);
            // The page total ends with the note under the box.
            const double bottom = i == n - 1 ? closingBottom(dev, k, poKorekcie, y) : y + 567 + h8;
            // The last item is tested together with the closing block, so if that does not fit,
            // the item moves to the next page with it. An item alone on a page is accepted
            // whatever its height; otherwise i would not advance and the loop would not end.
            if (bottom > H && page.ilosc > 0)
                break;
            below = y;
            ++page.ilosc;
            ++i;
        }
        pages.append(page);
    }
    return pages;
}

// strona has to come from UlozStronyKorekty with poKorekcie false, as its range indexes the items
// of k.korygowany.
void DrukujPozycjeKorektyPrzed(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st,
                               const StronaWydruku &strona)
{
    lines(dev, k, st, strona, false);
}

// Takes ranges laid out with poKorekcie true. The empty range {0, 0} prints no items, only what
// closes the page.
void DrukujPozycjeKorektyPo(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st,
                            const StronaWydruku &strona)
{
    lines(dev, k, st, strona, true);
}

void DrukujStroneRazemKorektyPrzed(PrintDevice &dev, StanKorekty &st, double y)
{
    st.RamkaX = TableX;
    // A y of zero or less falls back to a fixed place at 10773. The line, the box and the note all
    // hang on RamkaY.
    st.RamkaY = y > 0 ? y : 10773;
    DrukLinia(dev, -46.4, st.RamkaY - 500, 10556, st.RamkaY - 500);
    DrukujRamkeSumy(dev, st, u"STRONA RAZEM:"_s, -1984.5);
    DrukTekst(dev, u"Ciąg dalszy na następnej stronie"_s, double(SzerokoscStrony(dev)) - 1000, st.RamkaY + 567,
              DoSrodka);
}

void DrukujStroneRazemKorektyPo(PrintDevice &dev, StanKorekty &st, double y)
{
    // Both states share one page total, so a change to the function above alters the pages of
    // both.
    DrukujStroneRazemKorektyPrzed(dev, st, y);
}

} // namespace magazyn::basDrukSprzedaz
