/*
 * Reads an order whole into a ZamowienieDoWydruku and then draws it page by page from that copy.
 * DrukujZamowienie loads and checks the order, and drawZamowienie hands drukujStrony two
 * callbacks: one draws a page's header, the other its lines and what closes them. Both share one
 * StanWydrukuSprzedazy, whose sums run on from page to page while the row offset restarts on each.
 * The header must come first on a page, because it sets the orientation, margins, signatory names
 * and document kind that the closing block uses.
 */
#include "magazyn/print_purchase/FakturaRRZamowienie.h"
#include "magazyn/print_purchase/PurchaseParts.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/db/Database.h"
#include "platform/print/PrintDevice.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using namespace magazyn::basDrukZakup::detail;
using magazyn::basSprawdz::DataTekst;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukSprzedaz {

// Fills the whole document before drawing begins, so a Null in a needed column stops the printout
// before any page is drawn. Columns read with tekst may be Null and print as empty text.
ZamowienieDoWydruku loadZamowienie(Database &db, qint64 id)
{
    ZamowienieDoWydruku d;
    d.id = id;
    // Decides which running sum the page boxes show: net when set, gross otherwise.
    d.CenyOdNetto = g().CenyOdNetto;
    d.ust = loadPrintSettings();
    {
        // The braces end the header's record set before the queries that follow.
        RecordSet rs = documentRow(db, u"SELECT * FROM dokumenty_zamowienia WHERE id = ?"_s, id, u"zamówienie"_s);
        d.rodzaj = wymaganyTekst(rs, u"rodzaj");
        d.lista_towarowa = wymaganaLiczba(rs, u"lista_towarowa");
        d.nr_rozszerzenie = tekst(rs, u"nr_rozszerzenie");
        d.data_dokumentu = wymaganaData(rs, u"data_dokumentu");
        d.WYSTAWIAJACY = tekst(rs, u"WYSTAWIAJACY");
        d.PRZEDSTAWICIEL = tekst(rs, u"PRZEDSTAWICIEL");
        d.klient_nazwa = wymaganyTekst(rs, u"klient_nazwa");
        d.klient_ulica = tekst(rs, u"klient_ulica");
        d.klient_kod = tekst(rs, u"klient_kod");
        d.klient_miasto = tekst(rs, u"klient_miasto");
        d.klient_nip2 = tekst(rs, u"klient_nip2");
    }
    d.firma = loadFirma(db);
    d.zaklad_chroniony = tak(db.query(u"SELECT zaklad_chroniony FROM firma"_s), u"zaklad_chroniony");

    // A Null in these columns stops the printout. The index joins them only when the setting
    // prints it, so an order with missing indexes still prints with that setting off.
    QStringList wymagane = {u"ilosc"_s, u"cena_n"_s, u"vat_stawka"_s, u"nazwa"_s, u"W_CENA_N"_s};
    if (d.ust.print_druk_indeks)
        wymagane << u"indeks"_s;
    // The order by id fixes the sequence of the lines and with it the numbers printed beside them,
    // since numbers come from the position in the list.
    for (RecordSet rs = db.query(u"SELECT * FROM listy_towarowe_zamowienia WHERE nr_listy = ? ORDER BY id"_s,
                                 {d.lista_towarowa});
         !rs.eof(); rs.next()) {
        auto text = [&](QStringView c) {
            return wymagane.contains(c, Qt::CaseInsensitive) ? wymaganyTekst(rs, c) : tekst(rs, c);
        };
        PozycjaZamowienia p;
        p.nazwa = text(u"nazwa");
        p.indeks = text(u"indeks");
        p.sww = text(u"sww");
        p.jm = text(u"jm");
        p.vat_stawka = text(u"vat_stawka");
        p.ilosc = wymaganaKwota(rs, u"ilosc");
        p.cena_n = wymaganaKwota(rs, u"cena_n");
        p.W_CENA_N = wymaganaKwota(rs, u"W_CENA_N");
        d.pozycje.append(p);
    }
    return d;
}

// A kind other than ZDD and ZDO gets no name, so number 7 gives " nr: 7" with its leading space. A
// Null number leaves the title ending after "nr: ".
QString TytulZamowienia(const ZamowienieDoWydruku &d)
{
    const QString numer = (d.zaklad_chroniony ? u" ZPChr nr: "_s : u" nr: "_s) + d.nr_rozszerzenie;
    if (d.rodzaj == u"ZDD"_s)
        return u"Zamówienie do dostawcy"_s + numer;
    if (d.rodzaj == u"ZDO"_s)
        return u"Zamówienie do odbiorcy"_s + numer;
    return numer;
}

namespace {

// Runs once for each page and sets the state that the page's closing reads later. It leaves the
// font at 8 points plain for the lines that follow.
void naglowekZamowienia(PrintDevice &dev, const ZamowienieDoWydruku &d, StanWydrukuSprzedazy &st)
{
    UstawOrientacje(dev, 1);
    const QString T = st.NrStrony > 1 ? TytulZamowienia(d) + u" -cd."_s : TytulZamowienia(d);
    st.RodzajDokumentuWydruku = d.rodzaj;
    UstawMarginesy(500, 500);
    st.NrListyWydruku = d.lista_towarowa;
    st.Wystawiajacy = d.WYSTAWIAJACY;
    st.PrzedstawicielDokumentu = d.PRZEDSTAWICIEL;

    UstawCzcionke(dev, 8, false, false, false);
    // The seller's block starts one line of the 8 point font below the top.
    double y = double(WysokoscWiersza(dev));
    st.MiejsceWystawienia = basDrukInne::DrukujFirme(dev, d.firma, true, 100, y);
    DrukTekst(dev, st.MiejsceWystawienia + u",dnia: "_s + DataTekst(d.data_dokumentu), 10500, 0, DoPrawej);
    parts::originalMark(dev, d.ust.print_druk_org_kop);

    // An unknown kind leaves the box without a label, but the counterparty's data still print in
    // it.
    const QString etykieta = d.rodzaj == u"ZDD"_s ? u"Dostawca:"_s
        : d.rodzaj == u"ZDO"_s                    ? u"Odbiorca:"_s
                                                  : QString();
    ramkaKontrahenta(dev, d.ust.print_druk_linii, etykieta);
    // Measured after the box and its label are drawn, so it follows the font which that call
    // leaves set. The four lines start one height below 1800, which keeps the first row free for
    // the label.
    const double h = double(WysokoscWiersza(dev));
    DrukTekst(dev, d.klient_nazwa, 150, 1800 + h);
    DrukTekst(dev, d.klient_ulica, 150, 1800 + 2 * h);
    DrukTekst(dev, d.klient_kod + u' ' + d.klient_miasto, 150, 1800 + 3 * h);
    DrukTekst(dev, u"NIP: "_s + d.klient_nip2, 150, 1800 + 4 * h);

    naglowekTabeli(dev, u"PKWiU"_s);
    UstawCzcionke(dev, 14, true);
    DrukTekst(dev, T, double(SzerokoscStrony(dev)) / 2, 1300, DoSrodka);
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, u"Nr strony: "_s + QString::number(st.NrStrony), 9000, 1000);
}

// The last page: the total row under the lines, the amount in words and the signatures.
void podsumowanieZamowienia(PrintDevice &dev, const ZamowienieDoWydruku &d, StanWydrukuSprzedazy &st, double X)
{
    // The base of the closing block is 5103 plus 370 for each line on this page: 5473 after one
    // line, 5103 for an empty table. The rule at Y - 500 lies level with the bottom of the column
    // rules.
    const double Y = st.BiezacaPozycjaY;
    st.RamkaX = X;
    st.RamkaY = Y;
    DrukLinia(dev, -56, Y - 500, X - 670, Y - 500);
    DrukujRamkeSumy(dev, st);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, X - 1417.5, Y - 453.6);
    UstawCzcionke(dev, 8, false, false, false);
    // With X at 7030 the right edges are 7654 for net, 9184.9 for VAT and 10489 for gross, a
    // little to the right of the matching columns in the lines.
    DrukTekst(dev, FormatKwoty(st.SumaNetto), X - 567 + 1191, Y - 453.6, DoPrawej);
    DrukTekst(dev, FormatKwoty(st.SumaVat), X + 963.9 + 1191, Y - 453.6, DoPrawej);
    DrukTekst(dev, FormatKwoty(st.SumaBrutto), X + 2268 + 1191, Y - 453.6, DoPrawej);

    // The words and the signatures hang from this second base: the words come about 567 twips
    // below Y, the signatures about 1701. glebokoscZamowienia repeats these offsets, so change
    // both together.
    const double B = double(wholeTwips(Y - 850.5));
    st.BiezacaPozycjaY = B;
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, u"Słownie: "_s, 150, B + 1417.5);
    double y = double(wholeTwips(B + 1417.5));
    common::basSlownie::DrukSlownie(dev, st.SumaBrutto.roundHalfAwayFromZero(2), 1171, y, 9000);

    const double W = double(SzerokoscStrony(dev));
    // Only an order to a supplier has the second block, on the left, for the representative who
    // accepts it. The issuer's block below prints for each kind.
    if (st.RodzajDokumentuWydruku == u"ZDD"_s)
        parts::signatureBlock(dev, double(wholeTwips(0.1 * W)) + 500, B + 2551.5, st.PrzedstawicielDokumentu,
                              QString(32, u'.'), u"imię i nazwisko osoby"_s,
                              u"uprawnionej do odbierania zamówienia"_s);
    parts::signatureBlock(dev, double(wholeTwips(0.65 * W)) + 2500, B + 2551.5, st.Wystawiajacy, QString(30, u'.'),
                          u"podpis osoby uprawnionej"_s, u"do wystawienia zamówienia"_s);
    UstawCzcionke(dev, 8, false, false, false);
}

// How far the last page's block reaches below the last line.
double glebokoscZamowienia(PrintDevice &dev)
{
    // Takes the deeper of two reaches, both counted from Y: the signatures at 1701 plus six 6
    // point lines, and the words at 567 plus five 10 point lines. drukujStrony keeps this much
    // room under the last page's lines, so too small a value would let the block run off the page.
    return -850.5 + std::max(2551.5 + 6 * parts::lineHeightAt(dev, 6), 1417.5 + 5 * parts::lineHeightAt(dev, 10));
}

// Draws `ile` lines starting at index `pierwsza`, adds them to the running sums, and closes the
// page with either the totals or the page sum.
void pozycjeZamowienia(PrintDevice &dev, const ZamowienieDoWydruku &d, StanWydrukuSprzedazy &st,
                       qsizetype pierwsza, int ile)
{
    // Only the row offset restarts here. The sums stay, which makes "STRONA RAZEM:" a running
    // total.
    st.PozycjaWiersza = 0;
    st.BiezacaPozycjaY = DolPierwszego; // an empty table closes below its head
    // Must come before the loop: the carried sum has to equal the previous page's "STRONA RAZEM:",
    // and the loop adds this page's lines to the same sums.
    if (st.PolozenieStrony != 0 && st.NrStrony > 1)
        DrukujZPrzeniesienia(dev, st);
    const double h = parts::lineHeightAt(dev, 8);
    for (int i = 0; i < ile; ++i) {
        const PozycjaZamowienia &p = d.pozycje.at(pierwsza + i);
        const double y = PierwszyWiersz + st.PozycjaWiersza;
        // The printed net value is the base of the line's VAT and gross and of the sums.
        const Currency netto = p.W_CENA_N.roundHalfAwayFromZero(2);
        // VAT is taken on the rounded net: 9.9999 becomes 10.00, and at 23 percent gives 2.30 and
        // a gross of 12.30.
        const Currency vat = basMain::ObliczVat(p.vat_stawka, netto, 0);
        // Numbers run on across pages: index 15, the first on page 2, prints as 16.
        numerPozycji(dev, pierwsza + i + 1, y);
        DrukTekst(dev, p.nazwa, 400, y);
        if (d.ust.print_druk_indeks)
            DrukTekst(dev, p.indeks, 400, y + h);
        if (!p.sww.isEmpty())
            DrukTekst(dev, u": "_s + p.sww, 2350, y + h);
        DrukTekst(dev, basForm::FormatLiczby(p.ilosc, d.ust.MiejscaIlosci), 4470, y, DoPrawej);
        DrukTekst(dev, p.jm, 5070, y, DoPrawej);
        DrukTekst(dev, FormatKwoty(p.cena_n), 6300, y, DoPrawej);
        DrukTekst(dev, FormatKwoty(netto), 7620, y, DoPrawej);
        DrukTekst(dev, p.vat_stawka, 8000, y, DoPrawej);
        DrukTekst(dev, FormatKwoty(vat), 9150, y, DoPrawej);
        DrukTekst(dev, FormatKwoty(netto + vat), 10450, y, DoPrawej);
        st.PozycjaWiersza += KrokWiersza;
        st.SumaNetto += netto;
        st.SumaVat += vat;
        st.SumaBrutto += netto + vat;
        // Moves the closing base along with the lines: a full page of 15 ends at 5103 + 5550 =
        // 10653.
        st.BiezacaPozycjaY = st.PozycjaWiersza + DolPierwszego;
    }
    // Drawn after the loop, because the height of the table is known only then.
    if (d.ust.print_druk_linii)
        linieTabeli(dev, st.BiezacaPozycjaY - 500);
    if (st.PolozenieStrony == 2)
        podsumowanieZamowienia(dev, d, st, 7030);
    else
        stronaRazem(dev, st, DoPrawej);
}

} // namespace

// Also accepts an order without lines and draws one page with the header, an empty table and the
// totals.
void drawZamowienie(const ZamowienieDoWydruku &d, PrintDevice &dev)
{
    // Set before glebokoscZamowienia measures line heights on the device.
    UstawOrientacje(dev, 1);
    StanWydrukuSprzedazy st; // each run from zero
    st.IdDokumentuWydruku = QString::number(d.id);
    st.CenyOdNetto = d.CenyOdNetto;
    st.print_druk_linii = d.ust.print_druk_linii;
    // The callbacks hold `st` and `d` by reference, so they must not outlive this call.
    drukujStrony(
        dev, st, int(d.pozycje.size()), glebokoscZamowienia(dev), [&] { naglowekZamowienia(dev, d, st); },
        [&](qsizetype first, int count) { pozycjeZamowienia(dev, d, st, first, count); });
}

void DrukujZamowienie(const common::PrintRequest &request, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    const ZamowienieDoWydruku doc = loadZamowienie(companyDb(), idOf(request.ParametrWydruku));
    // The check stands here and not in drawZamowienie, so the message can name the order's kind
    // and number.
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"zamówienie %1 nr %2 nie ma pozycji"_s.arg(doc.rodzaj, doc.nr_rozszerzenie));
    drawZamowienie(doc, dev);
}

} // namespace magazyn::basDrukSprzedaz
