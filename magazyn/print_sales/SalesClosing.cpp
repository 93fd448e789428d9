/*
 * Draws the closing part of a sales document: discounts, totals with the VAT table, the amount
 * due, signatures and footer texts. drawPodsumowanie runs these steps in order, and they take
 * their heights from st.BiezacaPozycjaY, which it moves down when extra notes need room.
 * glebokoscPodsumowania gives the depth the whole part takes and has to follow any change in the
 * drawing. The font is state of the device shared by all steps, so a step sets its font before it
 * prints or measures a row height.
 */
#include "magazyn/print_sales/SalesParts.h"

#include "magazyn/print/PrintParts.h"

#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz::detail {

namespace {

// Selects the case whose tax note pushes the signatures and the footer down by three rows.
// drawPodsumowanie tests the same values in st, so d and st must describe the same document for
// depth and drawing to agree.
bool triangular(const DokumentSprzedazyDoWydruku &d)
{
    return d.eksport == 1 && d.RODZAJ_EKSPORTU == 2;
}

void discounts(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, double Y)
{
    // Collects one entry for each position with a discount above zero, numbered as on the
    // printout. A discount of 5 on the third position gives "3/5%; ".
    QString text;
    for (qsizetype i = 0; i < d.pozycje.size(); ++i) {
        const Currency rabat = d.pozycje.at(i).Rabat;
        if (rabat > Currency())
            text += QString::number(i + 1) + u'/' + platform::text::formatShortest(rabat) + u"%; "_s;
    }
    if (text.isEmpty())
        return;
    // the caption and one or two lines of discounts end above "Słownie" at Y + 30 mm
    UstawCzcionke(dev, 8, true);
    const double h = double(WysokoscWiersza(dev));
    const QStringList lines = text.size() > 100 ? QStringList{text.left(100), text.mid(100, 100)} : QStringList{text};
    // Counts back from the lower edge: the caption and the lines take lines.size() + 1 rows, and
    // the last one ends 40 units above Y + 30 mm. One more line therefore moves the caption up,
    // not the text below it down. The height is measured in bold because the lines are printed in
    // bold.
    double y = Y + 30 * Mm - 40 - double(lines.size() + 1) * h;
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, u"Udzielono rabatu: (Lp./rabat)"_s, 150, y);
    UstawCzcionke(dev, 8, true);
    for (const QString &line : lines)
        DrukTekst(dev, line, 150, y += h);
    UstawCzcionke(dev, 8, false);
}

// Totals row and the VAT table: one row per slot with a net amount, in slot order,
// labelled with the slot's own rate.
void totals(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
            const StanWydrukuSprzedazy &st, double X, double Y)
{
    const bool vat = d.prog.PlatnikVat == 1;
    // Holds pointers into d.sloty, so they are valid only as long as d is. Negative amounts stay
    // in, because only a net amount of exactly zero drops a slot.
    QList<const SlotVat *> used;
    for (const SlotVat &s : d.sloty) {
        if (s.netto != Currency())
            used.append(&s);
    }
    DrukLinia(dev, -56, Y - 500, X - 670, Y - 500);
    DrukLinia(dev, X - 670, Y - 500, X + 3526, Y - 500);
    DrukLinia(dev, X - 670, Y - 216, X + 3526, Y - 216);
    double bottom = Y + 1201;
    if (vat) {
        for (const int mm : {10, 15, 20, 25})
            DrukLinia(dev, X - 670, Y + mm * Mm - 500, X + 3526, Y + mm * Mm - 500);
        DrukLinia(dev, X - 670, Y + 1201, X + 3526, Y + 1201);
        // The frame has room for five slots below the totals row. A sixth needs one more row of 5
        // mm, and bottom moves with it so that the column rules reach the new edge.
        if (used.size() > 5) {
            bottom = Y + 35 * Mm - 500;
            DrukLinia(dev, X - 670, bottom, X + 3526, bottom);
        }
        // Crosses out the rate cell of the totals row, since a sum over several rates has no rate
        // of its own.
        DrukLinia(dev, X + 747, Y - 500, X + 1031, Y - 216);
        DrukLinia(dev, X + 747, Y - 216, X + 1031, Y - 500);
        if (d.ust.print_druk_linii) {
            for (const double x : {X - 670, X + 747, X + 1031, X + 2278, X + 3526})
                DrukLinia(dev, x, Y - 500, x, bottom);
        }
        for (qsizetype r = 0; r < used.size(); ++r)
            DrukTekst(dev, used[r]->stawka, X + 794, Y - 3 * Mm + double(r) * 5 * Mm);
    }
    if (d.ust.druk_iloscrazem) {
        DrukTekst(dev, u"Ilość razem:"_s, 45 * Mm, Y - 8 * Mm);
        DrukTekst(dev, platform::text::formatGrouped(st.SumaIlosci, d.prog.MiejscaIlosci), 79 * Mm, Y - 8 * Mm,
                  DoPrawej);
    }
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, X - 25 * Mm, Y - 8 * Mm);
    if (vat)
        DrukTekst(dev, u"w tym:"_s, X - 25 * Mm, Y - 3 * Mm);
    UstawCzcionke(dev, 8, false, false, false);
    // Leaves only after the frame, the rates and the captions are drawn, so a printout without
    // prices keeps its form and lacks just the amounts.
    if (bezCen(d, o))
        return;
    // Right edges of the net, tax and gross columns. The totals row and the slot rows share them,
    // which keeps the amounts aligned.
    const double xn = X - 10 * Mm + 1191, xv = X + 17 * Mm + 1191, xb = X + 40 * Mm + 1191;
    if (vat) {
        DrukTekst(dev, FormatKwoty(d.wartosc_netto), xn, Y - 8 * Mm, DoPrawej);
        DrukTekst(dev, FormatKwoty(VatWZlotych(d, d.wartosc_vat)), xv, Y - 8 * Mm, DoPrawej);
    }
    DrukTekst(dev, FormatKwoty(d.wartosc_brutto), xb, Y - 8 * Mm, DoPrawej);
    if (!vat)
        return;
    for (qsizetype r = 0; r < used.size(); ++r) {
        const SlotVat &s = *used[r];
        const bool eksport = d.eksport == 1;
        const double y = Y - 3 * Mm + double(r) * 5 * Mm;
        DrukTekst(dev, FormatKwoty(s.netto), xn, y, DoPrawej);
        // An export document shows zero tax in each slot, so its gross column repeats the net
        // amount to keep the row adding up.
        DrukTekst(dev, FormatKwoty(eksport ? Currency() : VatWZlotych(d, s.vat)), xv, y, DoPrawej);
        DrukTekst(dev, FormatKwoty(eksport ? s.netto : s.brutto), xb, y, DoPrawej);
    }
}

void amountDue(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
               const StanWydrukuSprzedazy &st, double Y)
{
    UstawCzcionke(dev, 12, true);
    const Currency due = st.WartoscBruttoDokumentu;
    if (due > Currency())
        DrukTekst(dev, u"Razem: "_s + FormatKwoty(due) + u' ' + st.WalutaDokumentu, 150, Y + 15 * Mm);
    UstawCzcionke(dev, 10, false);
    const bool eksport = st.EksportDokumentu == 1;
    // The amount in words is left out for exports of kind 2, whose tax note is printed at Y + 35
    // mm.
    if (!eksport || st.RodzajEksportu == 0 || st.RodzajEksportu == 1) {
        DrukTekst(dev, u"Słownie: "_s, 150, Y + 30 * Mm);
        UstawCzcionke(dev, 10, true);
        double y = double(wholeTwips(Y + 30 * Mm));
        const double x = double(wholeTwips(20 * Mm + 150));
        const QString &w = st.WalutaDokumentu;
        if (isZloty(w))
            common::basSlownie::DrukSlownie(dev, due, x, y, 8000);
        else
            common::basSlownie::DrukSlownieWaluta(dev, due, walutaSlownie(w), x, y, 8000);
        // The rate counts for 100 units of the currency: 50,00 at a rate of 430 gives 50 x 430 /
        // 100 = 215,00. The product is rounded to four decimals, halves away from zero, before it
        // is formatted.
        if (eksport && o.przelicznik) {
            UstawCzcionke(dev, 8, false);
            DrukTekst(dev,
                      u"W przeliczeniu na złote wg tabeli kursów z dn. "_s + platform::text::formatDate(st.DataKursu) +
                          u" do zapłaty:  "_s + FormatKwoty((due * st.KursDokumentu / 100).roundHalfAwayFromZero(4)),
                      150, Y + 35 * Mm);
        }
    }
    UstawCzcionke(dev, 8, false);
    const double h8 = double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Kwota płatności: "_s, 150, Y);
    DrukTekst(dev, FormatKwoty(due), 3900, Y, DoPrawej);
    DrukTekst(dev, u"Zapłacono: "_s, 150, Y + h8);
    DrukTekst(dev, FormatKwoty(st.ZaplaconoDokumentu), 3900, Y + h8, DoPrawej);
    const Currency left = due - st.ZaplaconoDokumentu;
    // Bold marks a balance that is not settled, in either direction. The height is measured again
    // because the font may have changed. With 100 due and 120 paid, left is -20 and 20,00 is
    // printed as the overpayment.
    UstawCzcionke(dev, 8, left != Currency());
    const double h = double(WysokoscWiersza(dev));
    // paid above the amount: an overpayment, owed back to the buyer, never an amount due below zero
    const bool overpaid = left < Currency();
    DrukTekst(dev, overpaid ? u"Nadpłata: "_s : u"Pozostało do zapłaty: "_s, 150, Y + 2 * h);
    DrukTekst(dev, FormatKwoty(overpaid ? Currency() - left : left), 3900, Y + 2 * h, DoPrawej);
    UstawCzcionke(dev, 8, false);
}

// Returns the word in the form that fits after "do wystawienia" and "do odbierania". An unknown
// kind gives an empty string, and the caption then ends without a noun.
QString documentWord(const QString &kind)
{
    if (kind == u"FVS"_s || kind == u"RUS"_s || kind == u"FPS"_s)
        return u"faktury"_s;
    if (kind == u"WZS"_s)
        return u"WZ"_s;
    if (kind == u"PAS"_s)
        return u"paragonu"_s;
    return {};
}

} // namespace

// The footer starts 65 mm below Y and has up to seven rows. The triangular case adds the three
// rows by which drawPodsumowanie lowers Y, which makes ten.
double glebokoscPodsumowania(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d)
{
    return 65 * Mm + (triangular(d) ? 10 : 7) * lineHeight(dev, 8);
}

void drawPodsumowanie(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
                      StanWydrukuSprzedazy &st)
{
    const double X = 7030;
    // A reference, not a copy: lowering Y below also moves the position kept in st, and the caller
    // sees the new value afterwards.
    double &Y = st.BiezacaPozycjaY;
    const bool wz = d.rodzaj == u"WZS"_s;
    discounts(dev, d, Y);

    DrukLinia(dev, -56, Y - 500, 5130, Y - 500);
    if (st.VatMarza == 1 && d.prog.PlatnikVat == 1) // under the margin lines' price and value
        DrukLinia(dev, -56, Y - 500, 10556, Y - 500);
    // A margin document gets no totals table, so neither tax nor a split by rate is shown for it.
    if (st.VatMarza == 0)
        totals(dev, d, o, st, X, Y);
    if (!wz)
        amountDue(dev, d, o, st, Y);

    const double W = double(SzerokoscStrony(dev));
    const double W10 = double(wholeTwips(0.1 * W));
    UstawCzcionke(dev, 8, false, false, true);
    // Measured right after the font is set to size 8. It is used for the shift of Y and for the
    // footer rows, so it must not be taken while another size is active.
    const double h8 = double(WysokoscWiersza(dev));
    if (st.OdwrotneObciazenie == 1)
        DrukTekst(dev,
                  u"Dokument zawiera pozycje, dla których podatek VAT rozlicza nabywca (pozycje z podatkiem o symbolu "
                  u"'--') - odwrotne obciążenie."_s,
                  150, Y + 35 * Mm);
    if (st.EksportDokumentu == 1 && st.RodzajEksportu == 2) {
        DrukTekst(dev, u"VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu"_s, 500, Y + 35 * Mm);
        // The first step makes room for the second row of the note, and the two further steps
        // below lower everything that follows. Totals and amount due are already drawn by then and
        // stay where they were.
        Y += h8;
        DrukTekst(dev, u"Podatek z tytułu dokonanej dostawy zostanie rozliczony przez nabywcę."_s, 500,
                  Y + 35 * Mm);
        Y += 2 * h8;
    }
    const QString &kind = st.RodzajDokumentuNaglowka;
    const QString word = documentWord(kind);
    // Taken only after the note may have lowered Y, so the signatures keep their distance from it.
    const double top = Y + 45 * Mm;
    if (kind == u"FVS"_s || kind == u"RUS"_s || kind == u"WZS"_s || kind == u"FPS"_s)
        parts::signatureBlock(dev, W10 + 500, top, st.PrzedstawicielDokumentu, QString(32, u'.'),
                              u"imię i nazwisko osoby"_s, u"uprawnionej do odbierania "_s + word);
    // Only a WZ has this third signature, placed between receiver and issuer. Its dots and caption
    // sit on rows 3 and 4 counted in the height of the size 6 font.
    if (wz) {
        UstawCzcionke(dev, 6, false, false, false);
        const double h6 = double(WysokoscWiersza(dev));
        DrukTekst(dev, QString(29, u'.'), W10 + 80 * Mm, top + 3 * h6, DoSrodka);
        DrukTekst(dev, u"      zatwierdził"_s, W10 + 80 * Mm, top + 4 * h6, DoSrodka);
    }
    const double W65 = double(wholeTwips(0.65 * W));
    parts::signatureBlock(dev, W65 + 2500, top, st.Wystawiajacy, QString(30, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia "_s + word);
    // Goes back to size 8, because the footer rows are spaced by h8 and other sizes were in use
    // above.
    UstawCzcionke(dev, 8, false, false, false);
    if (wz)
        return;
    // The first additional description decides for all: if it is filled, five texts of the
    // document replace the seven from the settings, and the two sets are never mixed. An empty
    // text keeps its row because the height comes from j.
    const bool extra = !d.DodOpis[0].isEmpty();
    const int count = extra ? 5 : 7;
    for (int j = 0; j < count; ++j)
        DrukTekst(dev, extra ? d.DodOpis[size_t(j)] : d.ust.print_tekst[size_t(j)], 150, Y + 65 * Mm + j * h8);
}

} // namespace magazyn::basDrukSprzedaz::detail
