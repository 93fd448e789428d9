/*
 * Splits a document's lines into pages and draws the lines, the column rules and the running
 * totals. UlozStrony measures first and hands out ranges of lines; drawPozycje then draws one such
 * range, moving a vertical offset in StanWydrukuSprzedazy and adding to the sums as it goes. A
 * page ends either in the document's summary or in a page total with a note that more follows.
 * Measuring and drawing use the same row heights and the same constants, and have to change
 * together, or lines would run into the foot.
 */
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/print_sales/SalesParts.h"

#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/basMain.h"

#include "common/print/basPrint.h"

#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz {

// Breaks a name at spaces; runs of spaces collapse. With cutToWidth off, an overlong word is cut
// every 28 characters without measuring. An empty name still gives one empty row, so callers can
// count on at least one.
QStringList ZawijajNazwe(PrintDevice &dev, const QString &nazwa, bool cutToWidth)
{
    // Words fill a row while it stays under 3000 twips; a word wider than the column is cut
    // into pieces of 28 characters, or of as many as fit.
    QStringList rows;
    QString row;
    QStringList words = nazwa.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString candidate = row.isEmpty() ? words[i] : row + u' ' + words[i];
        if (SzerokoscTekstu(dev, candidate) < 3000) {
            row = candidate;
            continue;
        }
        if (!row.isEmpty()) {
            rows.append(row);
            row.clear();
            // Stepping back makes the loop meet the same word again with an empty row. The index
            // is signed, so going to -1 at the first word is harmless before the ++i.
            --i; // the word starts the next row
            continue;
        }
        qsizetype piece = 28;
        if (cutToWidth) {
            // Starts at one character, so even a very narrow column takes something off the word
            // and the loop ends.
            piece = 1;
            while (piece < words[i].size() && SzerokoscTekstu(dev, words[i].left(piece + 1)) < 3000)
                ++piece;
        }
        rows.append(words[i].left(piece));
        // The rest of the word goes round again and may share its row with the words that follow.
        words[i] = words[i].mid(piece);
        --i;
    }
    if (!row.isEmpty() || rows.isEmpty())
        rows.append(row);
    return rows;
}

namespace detail {

namespace {

// A second name of a service: up to 50 characters a row, two rows at most.
void extra(QList<WierszNazwy> &rows, const QString &opis, const QString &nazwa)
{
    // The description decides: a name stored without one is not printed. Otherwise it adds two
    // rows, or three when the name is longer than 50 characters, and characters past the 99th are
    // dropped.
    if (opis.isEmpty())
        return;
    rows.append({opis, true});
    if (nazwa.size() > 50) {
        rows.append({nazwa.left(50)});
        rows.append({nazwa.mid(50, 49)});
    } else {
        rows.append({nazwa});
    }
}

} // namespace

// Used both for measuring and for drawing, so the row count cannot differ between the two. Goods
// take one unwrapped row; a service name is wrapped after its apostrophes are removed, then
// followed by its further names.
QList<WierszNazwy> wierszeNazwy(PrintDevice &dev, const PozycjaSprzedazy &p)
{
    QList<WierszNazwy> rows;
    if (!p.USLUGA_JEST) {
        rows.append({p.nazwa});
        return rows;
    }
    // Wrapping depends on the font, so size 8 is set for measuring and the caller's font is put
    // back afterwards.
    const platform::print::FontState kept = dev.font();
    UstawCzcionke(dev, 8, false, false, false);
    for (const QString &row : ZawijajNazwe(dev, QString(p.USLUGA_NAZWA).remove(u'\'')))
        rows.append({row});
    dev.setFont(kept);
    extra(rows, p.NAZWA_2_OPIS, p.NAZWA_2);
    extra(rows, p.NAZWA_3_OPIS, p.NAZWA_3);
    extra(rows, p.NAZWA_4_OPIS, p.NAZWA_4);
    return rows;
}

// Must equal the distance by which line() moves st.PozycjaWiersza. Three name rows and a group at
// a row height of 200 give 2 * 200 + 200 + 370 = 970.
double wysokoscPozycji(PrintDevice &dev, const PozycjaSprzedazy &p)
{
    const double lh = lineHeight(dev, 8);
    return double(wierszeNazwy(dev, p).size() - 1) * lh + (p.gtu != 0 ? lh : 0) + 370;
}

} // namespace detail

// Draws the empty box around st.RamkaX and RamkaY, which callers set first. At X = 7030 its edges
// fall at 6360, 7777, 8061, 9308 and 10556, in line with the item columns to within a twip or so.
// The two diagonals cross out the narrow cell of the VAT rate.
void DrukujRamkeSumy(PrintDevice &dev, const StanWydrukuSprzedazy &st)
{
    const double X = st.RamkaX;
    const double Y = st.RamkaY;
    DrukLinia(dev, X - 670, Y - 500, X + 3526, Y - 500);
    DrukLinia(dev, X - 670, Y - 216, X + 3526, Y - 216);
    DrukLinia(dev, X + 747, Y - 500, X + 1031, Y - 216);
    DrukLinia(dev, X + 747, Y - 216, X + 1031, Y - 500);
    if (st.print_druk_linii) {
        for (const double x : {X - 670, X + 747, X + 1031, X + 2278, X + 3526})
            DrukLinia(dev, x, Y - 500, x, Y - 216);
    }
}

void DrukujRamkeSumy(PrintDevice &dev, const StanWydrukuSprzedazy &st, const QString &label, double labelX)
{
    DrukujRamkeSumy(dev, st);
    if (st.RodzajDokumentuWydruku == u"WZS"_s && st.CenyNaWZ == 7)
        return; // a WZ without prices
    const double X = st.RamkaX;
    const double Y = st.RamkaY;
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, label, X + labelX, Y - 453.6);
    UstawCzcionke(dev, 8, false, false, false);
    // Only the sum in the document's price direction is printed: net in the left cell, ending at X
    // + 624, or gross in the right one, ending at X + 3459.
    if (st.CenyOdNetto)
        DrukTekst(dev, FormatKwoty(st.SumaNetto), X - 567 + 1191, Y - 396.9, DoPrawej);
    else
        DrukTekst(dev, FormatKwoty(st.SumaBrutto), X + 2268 + 1191, Y - 396.9, DoPrawej);
}

namespace detail {

namespace {

void continued(PrintDevice &dev, double y)
{
    DrukTekst(dev, u"Ciąg dalszy na następnej stronie"_s, double(SzerokoscStrony(dev)) - 1000, y, DoSrodka);
}

// Puts the page total at a fixed place near the foot, for pages without a service. The box spans
// 10273 to 10557, so the lines must end above it, which UlozStrony checks.
void DrukujRazemStrony(PrintDevice &dev, StanWydrukuSprzedazy &st)
{
    st.RamkaX = 7030;
    st.RamkaY = 10773;
    DrukLinia(dev, -46.4, 10150, 10556, 10150);
    DrukujRamkeSumy(dev, st, u"STRONA RAZEM:"_s);
    continued(dev, 12474);
}

// Service lines vary in height, so here the total follows the last line instead. `y` is
// st.BiezacaPozycjaY, and y - 500 is where rules() ends the vertical lines, so the closing rule
// meets them.
void DrukujRazemStronyPodPozycjami(PrintDevice &dev, StanWydrukuSprzedazy &st, double y)
{
    st.RamkaX = 7030;
    st.RamkaY = y;
    DrukLinia(dev, -46.4, y - 500, 10556, y - 500);
    DrukujRamkeSumy(dev, st, u"STRONA RAZEM:"_s);
    continued(dev, y);
}

// Pads to two digits: 5 gives ": GTU-05" and 12 gives ": GTU-12". Group 0 means none and is
// filtered out by the caller.
QString gtuText(int gtu)
{
    return (gtu < 10 ? u": GTU-0"_s : u": GTU-"_s) + QString::number(gtu);
}

void prices(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
            const StanWydrukuSprzedazy &st, const PozycjaSprzedazy &p, double row)
{
    if (bezCen(d, o))
        return; // a WZ without prices shows no amount at all
    const bool vat = d.prog.PlatnikVat == 1;
    const bool netto = st.CenyOdNetto;
    const UstawieniaSprzedazy &u = d.ust;
    // a margin invoice states each line's gross price and value, and no VAT of a line
    if (st.VatMarza != 0) {
        DrukTekst(dev, FormatKwoty(p.cena_sprzedazy_b), 6300, row, DoPrawej);
        DrukTekst(dev, FormatKwoty(p.W_CENA_SPRZEDAZY_B), 10450, row, DoPrawej);
        return;
    }
    // The value in the document's own price direction is printed for a VAT payer in either case;
    // druk_wartoscbrutto adds the other one. So gross appears here for gross prices, and for net
    // prices only with the setting on.
    if (u.druk_wartoscbrutto || (!netto && vat))
        DrukTekst(dev, FormatKwoty(p.W_CENA_SPRZEDAZY_B), 10450, row, DoPrawej);
    if (netto) {
        if (vat)
            DrukTekst(dev, FormatKwoty(p.cena_sprzedazy_n), 6300, row, DoPrawej);
        if (u.druk_nettobrutto) {
            const Currency b = p.cena_sprzedazy_n + basMain::ObliczVat(p.vat_stawka, p.cena_sprzedazy_n, 0);
            DrukTekst(dev, FormatKwoty(b), 6300, row + 170, DoPrawej);
        }
    } else {
        DrukTekst(dev, FormatKwoty(p.cena_sprzedazy_b), 6300, row, DoPrawej);
        if (u.druk_nettobrutto) {
            // The last argument of ObliczVat follows the kind of amount passed: 0 with a net
            // price, whose VAT is added, and 1 with a gross price, whose VAT is taken off.
            const Currency n = p.cena_sprzedazy_b - basMain::ObliczVat(p.vat_stawka, p.cena_sprzedazy_b, 1);
            DrukTekst(dev, FormatKwoty(n), 6300, row + 170, DoPrawej);
        }
    }
    if (vat) {
        if (u.druk_wartoscbrutto || netto)
            DrukTekst(dev, FormatKwoty(p.W_CENA_SPRZEDAZY_N), 7620, row, DoPrawej);
        DrukTekst(dev, p.vat_stawka, 8000, row, DoPrawej);
        DrukTekst(dev, FormatKwoty(VatWZlotych(d, p.W_VAT_WARTOSC)), 9150, row, DoPrawej);
    } else {
        const Currency b = p.cena_sprzedazy_n + basMain::ObliczVat(p.vat_stawka, p.cena_sprzedazy_n, 0);
        DrukTekst(dev, FormatKwoty(b), 6300, row + 170, DoPrawej);
        DrukTekst(dev, FormatKwoty(p.W_CENA_SPRZEDAZY_B), 10450, row, DoPrawej);
    }
}

// Runs after the lines, since the bottom end depends on how far they reached. One line of height
// 370 gives BiezacaPozycjaY 5103 + 370 + 50 = 5523, so the rules stop at 5023.
void rules(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const StanWydrukuSprzedazy &st)
{
    const double bottom = st.BiezacaPozycjaY - 500;
    auto rule = [&](double x, double top = 3752) { DrukLinia(dev, x, top, x, bottom); };
    for (const double x : {-46.4, 3582.4, 4490.0, 5113.0})
        rule(x);
    const bool vat = d.prog.PlatnikVat == 1;
    if (st.VatMarza == 0 && vat) {
        for (const double x : {6361.0, 7778.0, 9309.0, 10556.0})
            rule(x);
        // The line between rate and amount starts lower, at 4036, because the heading "Podatek
        // VAT" spans both columns above it.
        rule(8062, 4036);
        DrukLinia(dev, 7778, 4036, 9309, 4036);
    }
    if (st.VatMarza == 1 && vat) {
        rule(6361);
        rule(10556);
    }
    if (!vat) {
        for (const double x : {6361.0, 9309.0, 10556.0})
            rule(x);
    }
}

// Draws one line and adds it to the sums. `row` moves to the last name row, and one further for a
// group, so that quantity and prices stand at the lower end of a long name. `number` counts
// through the whole document, not the page.
void line(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o, StanWydrukuSprzedazy &st,
          const PozycjaSprzedazy &p, qsizetype number)
{
    const double lh = lineHeight(dev, 8);
    const double first = ItemTop + st.PozycjaWiersza;
    st.SumaIlosci += p.ilosc;

    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, QString::number(number) + u'.', 250, first, DoPrawej);
    const QList<WierszNazwy> names = wierszeNazwy(dev, p);
    for (qsizetype k = 0; k < names.size(); ++k) {
        UstawCzcionke(dev, 8, names[k].opis, false, names[k].opis);
        DrukTekst(dev, names[k].tekst, 400, first + double(k) * lh);
    }
    UstawCzcionke(dev, 8, false, false, false);
    double row = first + double(names.size() - 1) * lh;

    const bool indeks = d.ust.print_druk_indeks;
    if (!p.sww2.isEmpty()) {
        if (indeks)
            DrukTekst(dev, p.indeks + u" : "_s + p.sww + u" : "_s + p.sww2, 400, row + lh);
        if (!p.sww.isEmpty())
            DrukTekst(dev, u": "_s + p.sww + u" : "_s + p.sww2, 2350, row + lh);
    } else {
        if (indeks)
            DrukTekst(dev, p.indeks, 400, row + lh);
        if (!p.sww.isEmpty())
            DrukTekst(dev, u": "_s + p.sww, 2350, row + lh);
    }
    if (p.gtu != 0) {
        row += lh;
        DrukTekst(dev, gtuText(p.gtu), 2500, row + lh);
    }
    DrukTekst(dev, platform::text::formatGrouped(p.ilosc, d.prog.MiejscaIlosci), 4470, row, DoPrawej);
    DrukTekst(dev, p.jm, 5070, row, DoPrawej);
    prices(dev, d, o, st, p, row);

    // Leaves the offset for the next line, 370 below the last row used; the result matches
    // wysokoscPozycji.
    st.PozycjaWiersza = row - ItemTop + 370;
    // Net and gross sums are worked out from price and quantity, with receipts using their own
    // rounding rule, whereas the VAT sum takes the stored amount. They grow even when prices are
    // hidden, because the decision not to show them is made where they are printed.
    st.SumaNetto += roundedProduct(p.ilosc, p.cena_sprzedazy_n);
    st.SumaBrutto += KwotyParagonu::jestParagonem(d.rodzaj) ? KwotyParagonu::wartosc(p.cena_sprzedazy_b, p.ilosc)
                                                            : p.cena_sprzedazy_b * p.ilosc;
    st.SumaVat += p.W_VAT_WARTOSC;
}

} // namespace

// The amount carried forward is printed before the first line adds to the sums, so it shows them
// as the earlier pages left them.
void drawPozycje(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
                 StanWydrukuSprzedazy &st, const StronaWydruku &strona)
{
    st.PozycjaWiersza = 0;
    if (st.PolozenieStrony != 0 && st.NrStrony > 1)
        DrukujZPrzeniesienia(dev, st);
    bool service = false;
    for (qsizetype j = 0; j < strona.ilosc; ++j) {
        const qsizetype i = strona.pierwsza + j;
        const PozycjaSprzedazy &p = d.pozycje.at(i);
        service = service || p.USLUGA_JEST;
        line(dev, d, o, st, p, i + 1);
        // The last line gets 50 twips of extra room; UlozStrony counts the same 50 in its test.
        if (j == strona.ilosc - 1)
            st.PozycjaWiersza += 50;
        st.BiezacaPozycjaY = 5103 + st.PozycjaWiersza;
    }
    if (d.ust.print_druk_linii)
        rules(dev, d, st);
    // Position 2 marks the page that bears the summary. On other pages a single service line is
    // enough to move the total from its fixed place to just under the lines.
    if (st.PolozenieStrony == 2)
        drawPodsumowanie(dev, d, o, st);
    else if (service)
        DrukujRazemStronyPodPozycjami(dev, st, st.BiezacaPozycjaY);
    else
        DrukujRazemStrony(dev, st);
}

} // namespace detail

// Y = 3769 puts the box between 3269 and 3553, above the column heads that start at 3752.
void DrukujZPrzeniesienia(PrintDevice &dev, StanWydrukuSprzedazy &stan)
{
    stan.RamkaX = 7030;
    stan.RamkaY = 3769;
    DrukujRamkeSumy(dev, stan, u"Z PRZENIESIENIA:"_s);
}

// Fills pages greedily in line order; a document without lines gives an empty list. The device is
// needed only for measuring, and gets the same margins as drawNaglowek sets.
QList<StronaWydruku> UlozStrony(const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &, PrintDevice &dev)
{
    using namespace detail;
    QList<StronaWydruku> pages;
    const qsizetype n = d.pozycje.size();
    if (n == 0)
        return pages;
    // The limit for all pages comes from the first line alone: 8 lines if its service name exceeds
    // 100 characters, otherwise 15.
    const int perPage = d.pozycje.first().USLUGA_NAZWA.size() > 100 ? 8 : 15;
    UstawMarginesy(500, double(wholeTwips(d.prog.MarginesGornyDokumentu * Mm)));
    const double H = WysokoscStrony(dev);
    const double lh = lineHeight(dev, 8);
    const double depth = glebokoscPodsumowania(dev, d);
    qsizetype i = 0;
    while (i < n) {
        StronaWydruku page{i, 0};
        double pw = 0;
        bool service = false;
        while (i < n && page.ilosc < perPage) {
            const PozycjaSprzedazy &p = d.pozycje.at(i);
            const double h = wysokoscPozycji(dev, p);
            const double Y = 5103 + pw + h + 50;
            const bool svc = service || p.USLUGA_JEST;
            // Three limits: the document's last line must leave room for the whole summary, a page
            // with a service needs one text row under its lines, and other pages must end above
            // the fixed total box. If the last line fails its test, it moves to a new page and the
            // summary goes with it.
            const bool fits = i == n - 1 ? Y + depth <= H : svc ? Y + lh <= H : Y - 500 <= FootBoxTop;
            // The first line of a page is accepted even if it is too tall; otherwise the page
            // would stay empty and the outer loop would never end.
            if (!fits && page.ilosc > 0)
                break;
            pw += h;
            service = svc;
            ++page.ilosc;
            ++i;
        }
        pages.append(page);
    }
    return pages;
}

} // namespace magazyn::basDrukSprzedaz
