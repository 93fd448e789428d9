#include "magazyn/print_corrections/KorektaParts.h"

#include "magazyn/print/PrintParts.h"

#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/print/PrintDevice.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz {

namespace {

constexpr double RowStep = 283.5; // 5 mm a rate row
constexpr double NetX = 624, VatX = 2154.9, GrossX = 3459;

// A VAT payer's document shows its VAT by rate; a margin invoice shows none.
bool tabelaVat(const DokumentSprzedazyDoWydruku &doc) { return doc.prog.PlatnikVat == 1 && doc.VAT_MARZA != 1; }

// y of the texts of rate row r (from 0).
double rowY(double y0, qsizetype r) { return y0 - 170.1 + double(r) * RowStep; }

// The last rule of a table of `rows` rate rows: five fit the frame, each further row
// extends it by one row.
double frameBottom(double y0, qsizetype rows)
{
    return y0 + 1201 + double(std::max<qsizetype>(rows - 5, 0)) * RowStep;
}

// The frame of a totals table: the total row and, with `rateRows`, the rate rows below it,
// the crossed-out rate cell of the total row and the column rules.
void frame(PrintDevice &dev, double x0, double y0, qsizetype rows, bool rateRows, bool columnRules)
{
    DrukLinia(dev, -56, y0 - 500, x0 - 670, y0 - 500);
    DrukLinia(dev, x0 - 670, y0 - 500, x0 + 3526, y0 - 500);
    DrukLinia(dev, x0 - 670, y0 - 216, x0 + 3526, y0 - 216);
    if (!rateRows)
        return;
    for (const double dy : {567.0, 850.5, 1134.0, 1417.5})
        DrukLinia(dev, x0 - 670, y0 + dy - 500, x0 + 3526, y0 + dy - 500);
    const double bottom = frameBottom(y0, rows);
    for (double y = y0 + 1201; y <= bottom + 0.5; y += RowStep)
        DrukLinia(dev, x0 - 670, y, x0 + 3526, y);
    DrukLinia(dev, x0 + 747, y0 - 500, x0 + 1031, y0 - 216);
    DrukLinia(dev, x0 + 747, y0 - 216, x0 + 1031, y0 - 500);
    if (columnRules) {
        for (const double x : {x0 - 670, x0 + 747, x0 + 1031, x0 + 2278, x0 + 3526})
            DrukLinia(dev, x, y0 - 500, x, bottom);
    }
}

void rateLabels(PrintDevice &dev, const TabelaStawek &t, double x0, double y0)
{
    for (qsizetype r = 0; r < t.wiersze(); ++r)
        DrukTekst(dev, t.etykieta(r), x0 + 794, rowY(y0, r));
}

void totalLabels(PrintDevice &dev, double x0, double y0, bool rateRows)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, x0 - 1417.5, y0 - 453.6);
    if (rateRows)
        DrukTekst(dev, u"w tym:"_s, x0 - 1417.5, y0 - 170.1);
    UstawCzcionke(dev, 8, false, false, false);
}

void amounts(PrintDevice &dev, double x0, double y, Currency netto, Currency vat, Currency brutto)
{
    DrukTekst(dev, FormatKwoty(netto), x0 + NetX, y, DoPrawej);
    DrukTekst(dev, FormatKwoty(vat), x0 + VatX, y, DoPrawej);
    DrukTekst(dev, FormatKwoty(brutto), x0 + GrossX, y, DoPrawej);
}

TabelaStawek tableOf(const KorektaDoWydruku &k, std::initializer_list<const DokumentSprzedazyDoWydruku *> docs)
{
    TabelaStawek t(k.stawki);
    for (const DokumentSprzedazyDoWydruku *doc : docs)
        t.dodaj(*doc);
    return t;
}

// The amount in words: zloty in its Polish forms, another currency by its label.
void inWords(PrintDevice &dev, Currency amount, const QString &waluta, double x, double &y, double width)
{
    if (isZloty(waluta))
        common::basSlownie::DrukSlownie(dev, amount, x, y, width);
    else
        common::basSlownie::DrukSlownieWaluta(dev, amount, walutaSlownie(waluta), x, y, width);
}

// Where the signature captions start: under the summary at y, 850,5 higher from 13000 down.
double signatureTop(double y) { return (y < 13000 ? y : double(wholeTwips(y - 850.5))) + 2551.5; }

} // namespace

namespace korekta {

double totalsBottom(PrintDevice &dev, const KorektaDoWydruku &k, const DokumentSprzedazyDoWydruku &doc, double y)
{
    const double h8 = parts::lineHeightAt(dev, 8);
    if (!tabelaVat(doc))
        return std::max(y - 216, y - 453.6 + h8);
    const qsizetype rows = tableOf(k, {&doc}).wiersze();
    return std::max(frameBottom(y, rows), rowY(y, rows - 1) + h8);
}

double summaryBottom(PrintDevice &dev, const KorektaDoWydruku &k, double y)
{
    const qsizetype rows = tableOf(k, {&k.korygowany, &k.korekta}).wiersze();
    const double table = std::max(frameBottom(y, rows), rowY(y, rows - 1) + parts::lineHeightAt(dev, 8));
    return std::max(table, signatureTop(y) + 6 * parts::lineHeightAt(dev, 6));
}

} // namespace korekta

void DrukujRazemKorekty(PrintDevice &dev, const KorektaDoWydruku &k, const DokumentSprzedazyDoWydruku &doc,
                        double x0, double y0)
{
    const bool vat = tabelaVat(doc);
    const TabelaStawek t = tableOf(k, {&doc});
    frame(dev, x0, y0, t.wiersze(), vat, vat && doc.ust.print_druk_linii);
    if (vat)
        rateLabels(dev, t, x0, y0);
    totalLabels(dev, x0, y0, vat);
    if (vat) {
        DrukTekst(dev, FormatKwoty(doc.wartosc_netto), x0 + NetX, y0 - 453.6, DoPrawej);
        DrukTekst(dev, FormatKwoty(doc.wartosc_vat), x0 + VatX, y0 - 453.6, DoPrawej);
    }
    DrukTekst(dev, FormatKwoty(doc.wartosc_brutto), x0 + GrossX, y0 - 453.6, DoPrawej);
    if (vat) {
        // A rate either state uses shows its amounts in both, 0,00 where this state has none: a
        // correction that takes a rate's goods back whole shows what is left of it, not a bare label.
        const DokumentSprzedazyDoWydruku &other = &doc == &k.korekta ? k.korygowany : k.korekta;
        const QList<TabelaStawek::Sumy> rows = t.sumy(doc);
        const QList<TabelaStawek::Sumy> otherRows = t.sumy(other);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (rows[r].uzyty || otherRows[r].uzyty)
                amounts(dev, x0, rowY(y0, r), rows[r].netto, rows[r].vat, rows[r].brutto);
        }
    }
    // The summary after the current state's totals starts in this font.
    UstawCzcionke(dev, 8, false, false, true);
}

void DrukujPodsumowanieKorekty(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st, double x0)
{
    const DokumentSprzedazyDoWydruku &przed = k.korygowany;
    const DokumentSprzedazyDoWydruku &po = k.korekta;
    double &Y = st.BiezacaPozycjaY;
    const double y0 = Y;
    const TabelaStawek t = tableOf(k, {&przed, &po});
    const QList<TabelaStawek::Sumy> rowsPrzed = t.sumy(przed);
    const QList<TabelaStawek::Sumy> rowsPo = t.sumy(po);
    const Currency D = po.wartosc_brutto - przed.wartosc_brutto;
    const Currency P = po.ile_zaplacono;
    st.RodzajDokumentuWydruku = po.rodzaj;

    // A margin invoice shows no VAT: its correction gives the change of the gross alone.
    const bool vat = po.VAT_MARZA != 1;
    frame(dev, x0, y0, t.wiersze(), vat, vat && po.ust.print_druk_linii);
    if (vat)
        rateLabels(dev, t, x0, y0);
    totalLabels(dev, x0, y0, vat);

    // Every row shows its own change with its sign, whichever way the net total went: a rate
    // whose amounts fell prints as a fall also on a correction that raises the total.
    auto diff = [](Currency before, Currency after) { return after - before; };
    if (!vat)
        DrukTekst(dev, FormatKwoty(diff(przed.wartosc_brutto, po.wartosc_brutto)), x0 + GrossX, y0 - 453.6,
                  DoPrawej);
    else
        amounts(dev, x0, y0 - 453.6, diff(przed.wartosc_netto, po.wartosc_netto),
                diff(przed.wartosc_vat, po.wartosc_vat), diff(przed.wartosc_brutto, po.wartosc_brutto));
    for (qsizetype r = 0; vat && r < t.wiersze(); ++r) {
        const TabelaStawek::Sumy &b = rowsPrzed[r];
        const TabelaStawek::Sumy &a = rowsPo[r];
        // a rate neither document uses changed nothing: its row stays empty, as in the totals
        if (b.uzyty || a.uzyty)
            amounts(dev, x0, rowY(y0, r), diff(b.netto, a.netto), diff(b.vat, a.vat), diff(b.brutto, a.brutto));
    }

    DrukTekst(dev, u"Tytuł korekty: "_s + st.TytulKorekty, 100, y0 - 850.5);
    UstawCzcionke(dev, 12, true);
    const QString direction = przed.wartosc_netto > po.wartosc_netto ? u"Zmniejszenie"_s
        : przed.wartosc_netto < po.wartosc_netto                     ? u"Zwiększenie"_s
                                                                     : u"Korekta"_s;
    DrukTekst(dev, direction, 150, y0 + 1417.5);

    UstawCzcionke(dev, 8);
    UstawCzcionke(dev, 10);
    if (st.EksportDokumentu == 0) {
        DrukTekst(dev, u"Słownie: "_s, 150, y0 + 1701);
        UstawCzcionke(dev, 10, true);
        double y = double(wholeTwips(y0 + 1701));
        inWords(dev, D.roundHalfAwayFromZero(2), st.WalutaDokumentu, 1171, y, 9000);
    }

    UstawCzcionke(dev, 8, false);
    const double h8 = double(WysokoscWiersza(dev));
    // A correction that lowers the total asks no payment: its fall is printed as such, never as
    // a negative amount to pay.
    DrukTekst(dev, D < Currency() ? u"Kwota zmniejszenia: "_s : u"Kwota płatności: "_s, 150, y0);
    DrukTekst(dev, FormatKwoty(D < Currency() ? Currency() - D : D), 3900, y0, DoPrawej);
    DrukTekst(dev, u"Zapłacono: "_s, 150, y0 + h8);
    DrukTekst(dev, FormatKwoty(P), 3900, y0 + h8, DoPrawej);
    // paid above the total after the correction: owed back to the buyer, never a negative amount due
    const Currency R = PozostaloKorekty(po.wartosc_brutto, P);
    DrukTekst(dev, R < Currency() ? u"Do zwrotu: "_s : u"Pozostało: "_s, 150, y0 + 2 * h8);
    DrukTekst(dev, FormatKwoty(R < Currency() ? Currency() - R : R), 3900, y0 + 2 * h8, DoPrawej);

    UstawCzcionke(dev, 8, false, false, false);
    const QString word = SlowoRodzaju(st.RodzajDokumentuWydruku);
    const double W = double(SzerokoscStrony(dev));
    const double xL = double(wholeTwips(W * 0.1)) + 500;
    const double xR = double(wholeTwips(W * 0.65)) + 2500;
    // From 13000 down the captions move up and the receiving person's name is left out.
    const bool name = Y < 13000;
    const double yS = signatureTop(Y);
    if (!name)
        Y = yS - 2551.5;
    parts::signatureBlock(dev, xL, yS, name ? st.PrzedstawicielDokumentu : QString(), QString(32, u'.'),
                          u"imię i nazwisko osoby"_s, u"uprawnionej do odbierania "_s + word);
    parts::signatureBlock(dev, xR, yS, st.Wystawiajacy, QString(30, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia "_s + word);
    UstawCzcionke(dev, 8);
}

} // namespace magazyn::basDrukSprzedaz
