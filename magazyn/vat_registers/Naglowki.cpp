// The seller block and the ruled column headings of the VAT registers. The headings draw in the
// font the register has set, texts first, then lines.
#include "magazyn/vat_registers/RegisterPages.h"
#include "magazyn/vat_registers/RejestryVat.h"

#include "common/print/basPrint.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using magazyn::registers::KrokWiersza;
using magazyn::registers::labels;
using magazyn::registers::rules;
using magazyn::registers::verticals;

namespace magazyn {

namespace {

constexpr int L = BezWyrownania;
constexpr int C = DoSrodka;

// The net label over the VAT label of a rate column, centred on x.
void rateLabels(PrintDevice &dev, const QString &rate, double x, double yNet, double yVat)
{
    // The rate comes as bare text and the percent sign is added here: "23" gives "Netto 23%" above
    // "VAT 23%".
    DrukTekst(dev, u"Netto "_s + rate + u'%', x, yNet, C);
    DrukTekst(dev, u"VAT "_s + rate + u'%', x, yVat, C);
}

} // namespace

namespace BasWydruki {

// Changes the font to size 8 and leaves it so; a caller that needs another font for what follows
// has to set it again.
void NaglowekSprzedawcy(PrintDevice &dev, const DaneFirmy &f)
{
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, f.nazwa, 0, 0);
    // The address takes the second line, or the third when nazwa1 is filled, so an empty nazwa1
    // leaves no gap.
    double y = KrokWiersza;
    if (!f.nazwa1.isEmpty()) {
        DrukTekst(dev, f.nazwa1, 0, y);
        y += KrokWiersza;
    }
    // The flat number brings its own separator: street Polna, house 5 and flat 3 start the address
    // with "Polna 5 / 3, ", and without a flat it is "Polna 5, ".
    const QString lokal = f.nr_lokalu.isEmpty() ? QString() : u" / "_s + f.nr_lokalu;
    DrukTekst(dev, f.ulica + u' ' + f.nr_domu + lokal + u", "_s + f.kod + u' ' + f.miasto, 0, y);
    // No y is passed, so the place depends on the address having been printed just before; keep
    // the two calls together.
    if (!f.nip2.isEmpty())
        DrukTekst(dev, u"NIP: "_s + f.nip2, 0); // on the line under the address
}

// All its texts are fixed, so it needs no register data. Like the other headings here it fills the
// band from y 1134 to 2268, and centred texts mostly take the middle of their column: "Nr dowodu"
// stands at 1162.35, between the lines at 567 and 1758.
void NaglowekRejestruCz1(PrintDevice &dev)
{
    labels(dev,
           {
               {"Lp.", 85.05, 1219.05, L},
               {"Nr dowodu", 1162.35, 1219.05, C},
               {"Data", 2353.05, 1219.05, C},
               {"obowiązku", 2353.05, 1559.55, C},
               {"sprzedaży", 2353.05, 1900.05, C},
               {"Opis", 3685.5, 1219.05, C},
               {"zdarzenia", 3685.5, 1446.05, C},
               {"KONTRAHENT", 8391.6, 1219.05, C},
               {"NIP", 4507.65, 1786.05, L},
               {"Nazwa (imię i nazwisko)", 5981.85, 1786.05, L},
               {"Adres (siedziba)", 5981.85, 2013.05, L},
               {"Bezra-", 12955.95, 1219.05, C},
               {"chunkowa", 12955.95, 1446.05, C},
               {"sprzedaż", 12955.95, 1673.05, C},
               {"brutto", 12955.95, 1900.05, C},
               {"Sprzedaż", 13976.55, 1219.05, C},
               {"brutto", 13976.55, 1446.05, C},
               {"VAT", 13976.55, 1900.05, C},
           });
    // Each entry is x and y of the start, then x and y of the end. The lines at 1701 cover only
    // the customer and the last column; the columns between them have labels that run the full
    // height.
    rules(dev,
          {{0, 1134, 14402, 1134}, {0, 2268, 14402, 2268}, {4423, 1701, 12361, 1701}, {13381, 1701, 14402, 1701}});
    verticals(dev, 1134, 2268, {0, 567, 1758, 2948, 4423, 12361, 13381, 14402});
    // The line between NIP and name starts at 1701, so that it does not cut through "KONTRAHENT"
    // above.
    verticals(dev, 1701, 2268, {5897});
}

void NaglowekRejestruCz2(PrintDevice &dev, const RegisterData &data)
{
    // Takes rates 1, 3 and 4, where the other headings take 1, 2 and 3. The code that places the
    // amounts under this heading has to ask labelRates for the same set.
    const auto rates = labelRates(data, {1, 3, 4}, true);
    labels(
        dev,
        {{"Lp.", 283.5, 1219.05, C}, {"SPRZEDAŻ UDOKUMENTOWANA FAKTURAMI VAT I RACHUNKAMI", 4025.7, 1219.05, C}});
    rateLabels(dev, rates[0], 1077.3, 1597.05, 1975.05);
    rateLabels(dev, rates[1], 2097.9, 1597.05, 1975.05);
    rateLabels(dev, rates[2], 3118.5, 1597.05, 1975.05);
    labels(dev,
           {
               {"Stawka", 4025.7, 1739, C},
               {"Netto", 4932.9, 1597.05, C},
               {"VAT ", 4932.9, 1975.05, C},
               {"Stawka 0%", 6463.8, 1597.05, C},
               {"kraj/wewn.ue", 5953.5, 1975.05, C},
               {"eksport ", 6974.1, 1975.05, C},
               {"Sprzedaż", 7994.7, 1304.1, C},
               {"zwolniona", 7994.7, 1531.1, C},
               {"od podatku", 7994.7, 1758.1, C},
               {"VAT", 9015.3, 1446.05, C},
               {"Przychody nie podl. VAT", 10659.6, 1512, C},
               {"Uwagi", 10659.6, 1890, C},
           });
    // The line at 1890 stops at 3629 and resumes at 4423: the gap is the "Stawka" column, whose
    // label stands alone at mid-height, while its neighbours have one label above the line and one
    // below.
    rules(dev,
          {{0, 1134, 11794, 1134},
           {0, 2268, 11794, 2268},
           {567, 1512, 7484, 1512},
           {567, 1890, 3629, 1890},
           {4423, 1890, 7484, 1890}});
    verticals(dev, 1134, 2268, {0, 567, 7484, 8505, 9526, 11794});
    verticals(dev, 1512, 2268, {1588, 2608, 3629, 4423, 5443});
    // Splits the zero-rate column into home and export only below 1890; "Stawka 0%" is centred at
    // 6463.8 over both halves.
    verticals(dev, 1890, 2268, {6464});
}

} // namespace BasWydruki

namespace basDrukEwid {

void NaglowekSprzedazyCz1(PrintDevice &dev)
{
    labels(dev,
           {
               {"Lp.", 85.05, 1219.05, L},
               {"Nr dowodu", 1701, 1219.05, C},
               {"Data", 3969, 1219.05, C},
               {"wystawienia", 3402, 2013.05, C},
               {"sprzedaży", 4536, 2013.05, C},
               {"Opis zdarzenia", 5188.05, 1219.05, L},
               {"KONTRAHENT", 9468.9, 1219.05, C},
               {"NIP", 6889.05, 1786.05, L},
               {"Nazwa (imię i nazwisko)", 8249.85, 1786.05, L},
               {"Adres (siedziba)", 8249.85, 2013.05, L},
               {"Bezra-", 12842.55, 1219.05, C},
               {"chunkowa", 12842.55, 1446.05, C},
               {"sprzedaż", 12842.55, 1673.05, C},
               {"brutto", 12842.55, 1900.05, C},
               {"Sprzedaż", 14089.95, 1219.05, C},
               {"brutto", 14089.95, 1446.05, C},
               {"VAT", 14089.95, 1900.05, C},
           });
    rules(dev,
          {{0, 1134, 14629, 1134},
           {0, 2268, 14629, 2268},
           {2835, 1701, 5103, 1701},
           {6804, 1701, 12134, 1701},
           {13381, 1701, 14629, 1701}});
    // The lines at 12134, 13381 and 14629, with 8165 below, return in the sums ruling of
    // drawEwidencjaSprzedazy; a column moved here must move there too.
    verticals(dev, 1134, 2268, {0, 567, 2835, 5103, 6804, 12134, 13381, 14629});
    verticals(dev, 1701, 2268, {3969, 8165});
}

void NaglowekSprzedazyCz2(PrintDevice &dev, const RegisterData &data)
{
    // Same arguments as in drawEwidencjaSprzedazy, which puts the amounts into these columns.
    const auto rates = labelRates(data, {1, 2, 3}, true);
    labels(dev,
           {{"Lp.", 283.5, 1219.05, C},
            {"SPRZEDAŻ UDOKUMENTOWANA FAKTURAMI I RACHUNKAMI UPROSZCZONYMI", 4564.35, 1219.05, C}});
    // Each label stands midway between its column lines: 567 and 1758 give about 1162, 1758 and
    // 2948 give 2353, 2948 and 4139 give about 3543.
    rateLabels(dev, rates[0], 1162.35, 1597.05, 1975.05);
    rateLabels(dev, rates[1], 2353.05, 1597.05, 1975.05);
    rateLabels(dev, rates[2], 3543.75, 1597.05, 1975.05);
    labels(dev,
           {
               {"Stawka", 4564.35, 1739, C},
               {"Netto", 5584.95, 1597.05, C},
               {"VAT ", 5584.95, 1975.05, C},
               {"Stawka 0%", 7371, 1597.05, C},
               {"kraj ", 6775.65, 1975.05, C},
               {"eksport ", 7966.35, 1975.05, C},
               {"Sprzedaż", 9157.05, 1304.1, C},
               {"zwolniona", 9157.05, 1531.1, C},
               {"od podatku", 9157.05, 1758.1, C},
               {"Przychody", 10347.75, 1219.05, C},
               {"nie", 10347.75, 1446.05, C},
               {"opodatko-", 10347.75, 1673.05, C},
               {"wane", 10347.75, 1900.05, C},
               {"Uwagi", 12360.6, 1615.95, C},
           });
    rules(dev,
          {{0, 1134, 13778, 1134},
           {0, 2268, 13778, 2268},
           {567, 1512, 8562, 1512},
           {567, 1890, 4139, 1890},
           {4990, 1890, 8562, 1890}});
    // Three sets by starting height: full-height columns, then those under the group title from
    // 1512, then the split of the zero rate from 1890. Joined, they are the list that the sums
    // ruling of part 2 uses.
    verticals(dev, 1134, 2268, {0, 567, 8562, 9752, 10943, 13778});
    verticals(dev, 1512, 2268, {1758, 2948, 4139, 4990, 6180});
    verticals(dev, 1890, 2268, {7371});
}

void NaglowekZakupowCz1(PrintDevice &dev)
{
    labels(dev,
           {
               {"Lp.", 85.05, 1219.05, L},
               {"Nr dowodu", 1417.5, 1219.05, C},
               {"Data", 2835, 1219.05, C},
               {"otrzymania", 2835, 1597.05, C},
               {"wystawienia", 2835, 1975.05, C},
               {"Opis zdarzenia", 3487.05, 1219.05, L},
               {"KONTRAHENT", 9185.4, 1219.05, C},
               {"NIP", 6322.05, 1786.05, L},
               {"Nazwa (imię i nazwisko)", 7682.85, 1786.05, L},
               {"Adres (siedziba)", 7682.85, 2013.05, L},
               {"Wartość", 12842.55, 1219.05, C},
               {"brutto", 12842.55, 1446.05, C},
               {"VAT", 12842.55, 1786.05, C},
           });
    // The lines at 1512 and 1890 cut the date column into three bands of 378, and its three labels
    // follow the same step: 1219.05, 1597.05, 1975.05.
    rules(dev,
          {{0, 1134, 13381, 1134},
           {0, 2268, 13381, 2268},
           {2268, 1512, 3402, 1512},
           {2268, 1890, 3402, 1890},
           {6237, 1701, 13381, 1701}});
    verticals(dev, 1134, 2268, {0, 567, 2268, 3402, 6237, 12134, 13381});
    verticals(dev, 1701, 2268, {7598});
}

void NaglowekZakupowCz2(PrintDevice &dev, const RegisterData &data)
{
    // One result labels both groups of columns, so they cannot show different rates. The arguments
    // must match those in drawEwidencjaZakupow.
    const auto rates = labelRates(data, {1, 2, 3}, false);
    // The heading has an extra level: the general title above 1418, the group titles between 1418
    // and 1701, and the column labels below. The text rows follow that step of 283.5, from
    // 1176.525 to 1460.025 and 1743.525.
    labels(dev,
           {{"Lp.", 283.5, 1219.05, C},
            {"ZAKUPY OD KTÓRYCH PRZYSŁUGUJE ODLICZENIE PODATKU NALICZONEGO", 5783.4, 1176.525, C},
            {"ZAKUPY OPODATKOW. SŁUŻĄCE SPRZED. OPODATKOW.", 3487.05, 1460.025, C}});
    rateLabels(dev, rates[0], 1190.7, 1743.525, 2027.025);
    rateLabels(dev, rates[1], 2438.1, 1743.525, 2027.025);
    rateLabels(dev, rates[2], 3685.5, 1743.525, 2027.025);
    labels(dev,
           {{"Stawka", 4734.45, 1856.525, C},
            {"Netto", 5783.4, 1743.525, C},
            {"VAT", 5783.4, 2027.025, C},
            {"ZAKUPY OPOD. SŁUŻ. SPRZ. OPOD. I ZW.", 8703.45, 1460.025, C}});
    // The second group has columns for the first two rates only; rates[2] heads a column in the
    // first group alone.
    rateLabels(dev, rates[0], 7030.8, 1743.525, 2027.025);
    rateLabels(dev, rates[1], 8278.2, 1743.525, 2027.025);
    labels(dev,
           {
               {"Stawka", 9327.15, 1856.525, C},
               {"Netto", 10376.1, 1743.525, C},
               {"VAT", 10376.1, 2027.025, C},
               {"Zakupy", 11623.5, 1176.525, C},
               {"opod. 0%", 11623.5, 1403.525, C},
               {"Zakupy", 11623.5, 1743.525, C},
               {"nie opod.", 11623.5, 1970.525, C},
               {"Uwagi", 13437.9, 1615.95, C},
           });
    // The line at 1701 runs on past 11000 to 12247, dividing that column into zero-rate purchases
    // above and untaxed ones below, in the order in which the rows print the pair.
    rules(dev,
          {{0, 1134, 14629, 1134}, {0, 2268, 14629, 2268}, {567, 1418, 11000, 1418}, {567, 1701, 12247, 1701}});
    verticals(dev, 1134, 2268, {0, 567, 11000, 12247, 14629});
    // Parts the two groups from their titles down; above 1418 the general title spans both.
    verticals(dev, 1418, 2268, {6407});
    verticals(dev, 1701, 2268, {1814, 3062, 4309, 5160, 7654, 8902, 9752});
}

} // namespace basDrukEwid

} // namespace magazyn
