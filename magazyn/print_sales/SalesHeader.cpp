/*
 * Prints the top part of a sales document page and supplies the texts that go with it: title,
 * number, payment term, currency and procedure marks. drawNaglowek runs once for a page; it copies
 * document values into the shared StanWydrukuSprzedazy, draws the seller, dates, buyer, payer and
 * column heads, then adds the payment details on page 1 or a short continuation title on later
 * pages. The state has to be filled before the column heads, which print the currency from it.
 * Positions are fixed, with rows spaced by the line height of the font in force, so the order of
 * font changes and height readings matters.
 */
#include "magazyn/print_sales/SalesParts.h"

#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/basPrint.h"

#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using magazyn::basSprawdz::DataTekst;

namespace magazyn::basDrukSprzedaz {

// The first matching case wins, so the order of the tests decides. Within FVS, export comes before
// MalyPodatnik, then VAT_MARZA, then the advance payment: an export invoice paid as "Zaliczka" is
// still titled as an export. An unknown rodzaj gives an empty title. Some titles end in a space;
// TytulZNumerem evens that out.
QString TytulDokumentu(const DokumentSprzedazyDoWydruku &d)
{
    const QString &r = d.rodzaj;
    if (r == u"WZS"_s)
        return u"WZ"_s;
    if (r == u"PAS"_s)
        return u"Paragon"_s;
    if (r == u"FPS"_s)
        return u"Faktura PRO FORMA"_s;
    // The three kinds above keep their titles whatever the seller's VAT status; the remaining
    // kinds become a plain "Faktura" when PlatnikVat is not 1.
    if (d.prog.PlatnikVat != 1)
        return u"Faktura"_s;
    // Titles change with the document's own date, not today's, so a reprint of a 2012 invoice
    // keeps the wording "Faktura VAT". An invalid QDate has year 0 and takes the older wording.
    const bool nowy = d.data_dokumentu.year() >= 2013;
    if (r == u"FVS"_s) {
        if (d.eksport == 1 && d.RODZAJ_EKSPORTU == 0)
            return nowy ? u"Faktura eksportowa "_s : u"Faktura VAT"_s;
        if (d.eksport == 1)
            return nowy ? u"Faktura "_s : u"Faktura VAT"_s;
        if (d.prog.MalyPodatnik == 1 && d.METODAKASOWA == 1)
            return nowy ? u"Faktura (metoda kasowa)"_s : u"Faktura VAT MP"_s;
        if (d.prog.MalyPodatnik == 1)
            return nowy ? u"Faktura"_s : u"Faktura VAT MP"_s;
        if (d.VAT_MARZA == 1)
            return nowy ? u"Faktura marża"_s : u"Faktura VAT marża"_s;
        if (d.Forma_platnosci == u"Zaliczka"_s)
            return nowy ? u"Faktura zaliczkowa "_s : u"Faktura zaliczkowa VAT "_s;
        return nowy ? u"Faktura "_s : u"Faktura VAT "_s;
    }
    if (r == u"RUS"_s) {
        if (d.prog.MalyPodatnik == 1)
            return u"Faktura VAT MP (fiskalna)"_s;
        return nowy ? u"Faktura "_s : u"Faktura VAT"_s;
    }
    return {};
}

QString TekstNumeru(const DokumentSprzedazyDoWydruku &d)
{
    return (d.zaklad_chroniony ? u" ZPChr nr: "_s : u" nr: "_s) +
           basMagazyn::printedNumber(d.nr_rozszerzenie, d.prog.NumerTekstowy, d.zaklad_chroniony);
}

// Joins title and number on one line without the "nr:" label. For a printed number 12/2013,
// "Faktura " and " nr: 12/2013" become "Faktura 12/2013"; simplified() removes the doubled space
// left by titles that end in one.
QString TytulZNumerem(const QString &tytul, const DokumentSprzedazyDoWydruku &d)
{
    QString title = tytul + TekstNumeru(d);
    return title.replace(u" nr: "_s, u" "_s).simplified();
}

// Passes fixed arguments where TekstNumeru passes the program's NumerTekstowy and the
// zaklad_chroniony flag, so neither of those influences this form of the number.
QString rebuiltNumber(const QString &nr_rozszerzenie)
{
    return basMagazyn::printedNumber(nr_rozszerzenie, 1, false);
}

// The due date is counted from the document date plus w_ciagu_dni; data_platnosci is not used
// here. One day takes the singular "dzień", other counts such as 0 or 14 take "dni". With "Zgodnie
// z umową" the date is left out.
QString TerminPlatnosci(const DokumentSprzedazyDoWydruku &d)
{
    const int dni = d.w_ciagu_dni;
    QString text = u"Termin płatności:  "_s + QString::number(dni) + (dni == 1 ? u" dzień"_s : u" dni"_s);
    if (d.Forma_platnosci != u"Zgodnie z umową"_s)
        text += u"     (do dnia: "_s + DataTekst(d.data_dokumentu.addDays(dni)) + u')';
    return text;
}

// Pieces are added in a fixed order, each with a leading space: with mechanizm and TP both 1 and a
// procedure mark X the text is " MPP, TP, X". It is empty when none applies, which
// DrukujZnakiProcedur uses to skip its line.
QString ZnacznikiProcedur(const DokumentSprzedazyDoWydruku &d)
{
    QString m;
    if (d.mechanizm == 1)
        m += u" MPP,"_s;
    if (d.TP == 1)
        m += u" TP,"_s;
    if (const QString znak = basMain::ZnacznikProcedury(d.PROCEDURY); !znak.isEmpty())
        m += u' ' + znak;
    return m;
}

// The bare "zł" needs three things: no export, an empty SYMBOL, and a SYMBOL that was not Null.
// Otherwise the symbol is put in brackets, for example "[EUR]". isZloty and walutaSlownie rely on
// this form.
QString Waluta(const DokumentSprzedazyDoWydruku &d)
{
    if (d.eksport != 1 && d.SYMBOL.isEmpty() && !d.SYMBOL_null)
        return u"zł"_s;
    return u'[' + d.SYMBOL + u']';
}

// Expects the text as Waluta() builds it, brackets included: "[PLN]" matches in capitals only,
// "[zł]" in either case, and a bare "PLN" does not match.
bool isZloty(const QString &w)
{
    return w == u"[PLN]"_s || w == u"zł"_s || w.compare(u"[zł]"_s, Qt::CaseInsensitive) == 0;
}

// Takes off the brackets that Waluta() adds: "[EUR]" gives "EUR", while "zł" passes unchanged.
// Both brackets must be present for either to be removed.
QString walutaSlownie(const QString &waluta)
{
    const QString w = waluta.trimmed();
    return w.startsWith(u'[') && w.endsWith(u']') ? w.mid(1, w.size() - 2).trimmed() : w;
}

Currency VatWZlotych(const DokumentSprzedazyDoWydruku &d, Currency vat)
{
    // A document in zloty keeps its VAT; a rate is the price of 100 units.
    if (isZloty(Waluta(d)))
        return vat;
    return basMain::WZlotych(vat, d.KURS);
}

namespace {

// The words of a margin invoice's procedure on its printout; the empty text for no kind.
QString marginProcedure(int typ)
{
    switch (typ) {
    case 1: return u"procedura marży dla biur podróży"_s;
    case 2: return u"procedura marży – towary używane"_s;
    case 3: return u"procedura marży – dzieła sztuki"_s;
    case 4: return u"procedura marży – przedmioty kolekcjonerskie i antyki"_s;
    default: return {};
    }
}

} // namespace

// Draws the marks at the right edge, level with the title at 1300. The second moves down a row
// only if the first was printed, so a single mark always stands at the top. Size 8 regular is
// restored at the end, and firstPage measures its row height right after this call.
void DrukujZnakiTytulu(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d)
{
    const double W = double(SzerokoscStrony(dev));
    double y = 1300;
    UstawCzcionke(dev, 10, false, false, true);
    if (d.odwrotne == 1) {
        DrukTekst(dev, u"odwrotne obciążenie"_s, W, y, DoPrawej);
        y += double(WysokoscWiersza(dev));
    }
    if (d.mechanizm == 1)
        DrukTekst(dev, u"mechanizm podzielonej płatności"_s, W, y, DoPrawej);
    UstawCzcionke(dev, 8, false, false, false);
}

// Both texts are placed from the caller's `lh`, not from a fresh reading: the margin text on the
// second row of the payment block, the marks on the third. A TYPMARZY outside 1 to 4 prints no
// margin text.
void DrukujZnakiProcedur(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, double lh)
{
    const double W = double(SzerokoscStrony(dev));
    const QString m = ZnacznikiProcedur(d);
    if (!m.isEmpty())
        DrukTekst(dev, u"PROCEDURY: "_s + m, W - 100, 3100 + 2 * lh, DoPrawej);
    const QString marza = marginProcedure(d.TYPMARZY);
    if (!marza.isEmpty()) {
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, marza, W - 100, 3100 + lh, DoPrawej);
    }
}

namespace detail {

// Prices are left out only for a WZS and only on the answer vbNo; for other kinds the option is
// ignored.
bool bezCen(const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje)
{
    return doc.rodzaj == u"WZS"_s && opcje.CenyNaWZ == platform::ui::vbNo;
}

namespace {

// With formatdatasprz on, only month and year are given, and the year is dropped when the date is
// invalid. Otherwise the two dates are compared as printed text: if they differ the label ends in
// "od:", and drawNaglowek adds the matching "do:" on the next row.
QString saleDate(const DokumentSprzedazyDoWydruku &d)
{
    const bool nowy = d.data_dokumentu.year() >= 2013;
    const QString D1 = DataTekst(d.data_transakcji);
    const QString D2 = DataTekst(d.data_transakcji_do);
    if (d.ust.formatdatasprz) {
        const QString month = basSprawdz::NazwaMiesiaca(d.data_transakcji.month()) + u'/' +
                              (d.data_transakcji.isValid() ? QString::number(d.data_transakcji.year()) : QString());
        return (nowy ? u"Data zakończenia dostawy/wykonania usługi: "_s : u"Data sprzedaży: "_s) + month;
    }
    if (nowy)
        return (D1 == D2 ? u"Data zakończenia dostawy/wykonania usługi: "_s
                         : u"Data zakończenia dostawy/wykonania usługi od: "_s) + D1;
    return (D1 == D2 ? u"Data sprzedaży: "_s : u"Data sprzedaży od: "_s) + D1;
}


// A party's address line: its street, its post code and town, and `numer` (its NIP, REGON or
// PESEL with its label), each only when stored; empty when none is.
QString adres(const QString &ulica, const QString &kod, const QString &miasto, const QString &numer)
{
    QStringList czesci;
    // Post code and town are trimmed together as one part, so a missing code leaves no leading
    // space and a missing pair adds no comma.
    for (const QString &c : {ulica.trimmed(), (kod.trimmed() + u' ' + miasto.trimmed()).trimmed()})
        if (!c.isEmpty())
            czesci << c;
    QString a = czesci.join(u", "_s);
    // The label may start with a space, as the buyer's " NIP: " does; it is trimmed only when the
    // number opens the line.
    if (!numer.trimmed().isEmpty())
        a = a.isEmpty() ? numer.trimmed() : a + u", "_s + numer;
    return a;
}

// Uses three rows from 1800: two name lines, then address and number. The payer block starts at
// the fourth row, so another row here would run into it.
void buyer(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Nabywca:"_s, 50, 1800);
    UstawCzcionke(dev, 8, false);
    const double lh = double(WysokoscWiersza(dev));
    DrukTekst(dev, d.nabywca1, 1000, 1800);
    DrukTekst(dev, d.nabywca2, 1000, 1800 + lh);
    // "Nr rej." alone is a label with no number behind it and is treated like an empty field.
    if (!d.nr_rej.trimmed().isEmpty() && d.nr_rej != u"Nr rej."_s)
        DrukTekst(dev, u"Nr rej.: "_s + d.nr_rej, 9072, 1800 + 2 * lh);
    QString numer;
    if (d.klient_nip2.isEmpty()) {
        // A PESEL has 11 digits and a NIP has 10, so the length tells them apart in the shared
        // column. It is tested only for RUS documents dated after 2011; an 11-character number on
        // an FVS is still labelled NIP.
        if (!d.klient_regon.isEmpty())
            numer = u"REGON: "_s + d.klient_regon;
    } else if (d.data_dokumentu.year() > 2011 && d.rodzaj == u"RUS"_s && d.klient_nip2.size() == 11) {
        numer = u" Pesel: "_s + d.klient_nip2;
    } else {
        numer = u" NIP: "_s + d.klient_nip2;
    }
    DrukTekst(dev, adres(d.klient_ulica, d.klient_kod, d.klient_miasto, numer), 1000, 1800 + 2 * lh);
}

// Continues below the buyer, `odstep` twips lower. With a row height of 200 and odstep 50 its rows
// start at 2450, 2650 and 2850, above the rule at 3000. The height is read in the regular font, as
// in buyer(), so the two blocks keep the same spacing.
void payer(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, double odstep)
{
    UstawCzcionke(dev, 8, false);
    const double lh = double(WysokoscWiersza(dev));
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Odbiorca:"_s, 50, 1800 + 3 * lh + odstep);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, d.platnik1, 1000, 1800 + 3 * lh + odstep);
    DrukTekst(dev, d.platnik2, 1000, 1800 + 4 * lh + odstep);
    const QString numer = !d.platnik_nip2.isEmpty()     ? u"NIP: "_s + d.platnik_nip2
                          : !d.platnik_regon.isEmpty() ? u"REGON: "_s + d.platnik_regon
                                                       : QString();
    DrukTekst(dev, adres(d.platnik_ulica, d.platnik_kod, d.platnik_miasto, numer), 1000, 1800 + 5 * lh + odstep);
}

// Three layouts: VAT columns, a margin invoice with gross amounts only, and a seller without VAT.
// The x positions must agree with the columns that prices() fills and the vertical lines that
// rules() draws.
void columnHeads(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const StanWydrukuSprzedazy &st)
{
    const bool vat = d.prog.PlatnikVat == 1;
    const bool marza = st.VatMarza == 1;
    UstawCzcionke(dev, 8, false);
    if (!marza && vat) {
        DrukLinia(dev, -46.4, 3752, 10556, 3752);
        DrukLinia(dev, -46.4, 4319, 10556, 4319);
    } else {
        // Only the left part of the two rules is drawn here. Without VAT the right part follows at
        // once; a margin invoice of a VAT payer gets the full width together with its value
        // heading further down.
        DrukLinia(dev, -46.4, 3752, 5130, 3752);
        DrukLinia(dev, -46.4, 4319, 5130, 4319);
        if (!vat) {
            DrukLinia(dev, 5130, 3752, 10556, 3752);
            DrukLinia(dev, 5130, 4319, 10556, 4319);
        }
    }
    UstawCzcionke(dev, 8, true);
    const double y0 = 3856;
    const double y1 = y0 + double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Lp."_s, 0, y0);
    DrukTekst(dev, u"Nazwa towaru/usługi"_s, 400, y0);
    DrukTekst(dev, u"Indeks"_s, 400, y1);
    DrukTekst(dev, u":"_s, 2350, y1);
    DrukTekst(dev, u" CN"_s, 2400, y1);
    DrukTekst(dev, u"Ilość"_s, 3800, y0);
    DrukTekst(dev, u"Jm"_s, 4700, y0);
    if (marza) {
        DrukTekst(dev, u"Cena jedn."_s, 5300, y0);
        DrukTekst(dev, u"  brutto"_s, 5300, y1);
    } else {
        DrukTekst(dev, u"Cena jedn."_s, 5300, y0);
        if (vat) {
            const bool nb = d.ust.druk_nettobrutto;
            // The first word names the price on the line's own row, the second the converted price
            // that prices() puts 170 twips below it.
            DrukTekst(dev, st.CenyOdNetto ? (nb ? u"netto/brutto"_s : u"  netto"_s)
                                          : (nb ? u"brutto/netto"_s : u"  brutto"_s),
                      5300, y1);
        }
    }
    if (marza && vat) {
        DrukTekst(dev, u"Wart. Brutto"_s, 9430, y0);
        DrukLinia(dev, -46.4, 3752, 10556, 3752);
        DrukLinia(dev, -46.4, 4319, 10556, 4319);
    }
    if (!marza && vat) {
        DrukTekst(dev, u"Wart. Netto"_s, 6570, y0);
        DrukTekst(dev, st.WalutaDokumentu, 6800, y1);
        DrukTekst(dev, u"Podatek VAT"_s, 8020, y0);
        // The VAT amount is headed in PLN whatever the document currency, because prices() passes
        // it through VatWZlotych; net and gross keep the document currency.
        DrukTekst(dev, u"%   Kwota [PLN]"_s, 7900, y1);
        DrukTekst(dev, u"Wart. Brutto"_s, 9430, y0);
        DrukTekst(dev, st.WalutaDokumentu, 9700, y1);
    }
    if (!vat)
        DrukTekst(dev, u"Wartość"_s, 9430, y0);
    UstawCzcionke(dev, 8, false);
}

void firstPage(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
               const StanWydrukuSprzedazy &st, const QString &T)
{
    const double W = double(SzerokoscStrony(dev));
    UstawCzcionke(dev, 14, true, false, false);
    DrukTekst(dev, T, W / 2, 1300, DoSrodka);
    DrukujZnakiTytulu(dev, d);
    const double lh = double(WysokoscWiersza(dev));
    if (st.IloscStron > 1)
        DrukTekst(dev, u"Nr strony: "_s + QString::number(st.NrStrony), 9000, 1000);
    DrukTekst(dev, u"Sposób zapłaty:    "_s + d.Forma_platnosci, 150, 3100);
    const bool wz = d.rodzaj == u"WZS"_s;
    if (!wz) {
        DrukTekst(dev, TerminPlatnosci(d), 150, 3100 + lh);
        if (d.ust.druksrodektransportu)
            DrukTekst(dev, u"Środek transportu: "_s + d.srodek_transportu, 150, 3100 + 2 * lh);
        DrukujZnakiProcedur(dev, d, lh);
    }
    if (!d.do_dok.isEmpty()) {
        // The text is cut by character count, 47 on the labelled row and 64 on the next three, so
        // at most 239 characters are printed. left() and mid() past the end give empty strings, so
        // short texts need no check.
        DrukTekst(dev, u"Do dokumentów: "_s + d.do_dok.left(47), 5250, 3100);
        DrukTekst(dev, d.do_dok.mid(47, 64), 5250, 3250);
        DrukTekst(dev, d.do_dok.mid(111, 64), 5250, 3400);
        DrukTekst(dev, d.do_dok.mid(175, 64), 5250, 3550);
    }
    if (!o.NumerZamowienia.isEmpty())
        DrukTekst(dev, u"Zamówienie: "_s + o.NumerZamowienia, 5250, 3100 + 2 * lh);
}

} // namespace

// Draws the heading for the page number in st.NrStrony, which the caller sets beforehand together
// with IloscStron and VatMarza. Payment details appear on page 1 only.
void drawNaglowek(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o,
                  StanWydrukuSprzedazy &st)
{
    UstawOrientacje(dev, 1);
    const QString T = TytulDokumentu(d) + TekstNumeru(d);
    st.EksportDokumentu = d.eksport;
    st.WalutaDokumentu = Waluta(d);
    st.DataKursu = d.eksport == 1 ? d.DATA_KURSU : QDate();
    // The rate kept for later printing is rounded to 2 places, while VatWZlotych calculates with
    // the unrounded d.KURS.
    st.KursDokumentu = d.KURS.roundHalfAwayFromZero(2);
    st.RodzajDokumentuNaglowka = d.rodzaj;
    st.OdwrotneObciazenie = d.odwrotne == 1 ? 1 : 0;
    st.MechanizmPodzielony = d.mechanizm == 1 ? 1 : 0;

    if (d.prog.DrukLogo == 1) {
        // A logo that cannot be drawn is reported in a message box and the printing goes on;
        // without the catch the exception would end the document.
        try {
            DrukujObrazek(dev, d.prog.plikLogo, 500, 0, 2835, 1418);
        } catch (const std::exception &) {
            platform::ui::MsgBox(u"Za duże logo - powinno mieć rozmiar: szer: 5cm, wys: 2,5cm"_s,
                                 platform::ui::vbOKOnly, u"Uwaga"_s);
        }
    }
    UstawMarginesy(500, double(wholeTwips(d.prog.MarginesGornyDokumentu * Mm)));
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, QString(), 500, 500);

    st.NrListyWydruku = d.lista_towarowa;
    st.WartoscBruttoDokumentu = d.wartosc_brutto;
    st.ZaplaconoDokumentu = d.ile_zaplacono;
    st.PrzedstawicielDokumentu = d.PRZEDSTAWICIEL;
    st.Wystawiajacy = d.WYSTAWIAJACY;

    double y = double(WysokoscWiersza(dev));
    basDrukInne::DrukujFirme(dev, d.firma, true, 100, y);
    st.MiejsceWystawienia = d.Miasto;
    const QString P = st.MiejsceWystawienia + u",dnia: "_s + DataTekst(d.data_dokumentu);

    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Sprzedawca:"_s, 0, 0);
    UstawCzcionke(dev, 8, false);
    double lh = double(WysokoscWiersza(dev));
    DrukTekst(dev, P, 10500, 0, DoPrawej);
    DrukTekst(dev, saleDate(d), 10500, lh, DoPrawej);
    const QString D2 = DataTekst(d.data_transakcji_do);
    if (DataTekst(d.data_transakcji) != D2)
        DrukTekst(dev, u"do: "_s + D2, 10500, 2 * lh, DoPrawej);
    if (o.duplikat)
        DrukTekst(dev, u"Duplikat z dnia: "_s + platform::text::formatDate(o.dataDuplikatu), 10500, 5 * lh, DoPrawej);
    UstawCzcionke(dev, 10, false);
    // Read again because the font has just grown to 10; the copy mark below is spaced by this
    // height, the dates above by that of size 8.
    lh = double(WysokoscWiersza(dev));
    if (d.ust.print_druk_org_kop)
        DrukTekst(dev, o.NrKopii == 1 ? u"ORYGINAŁ"_s : u"KOPIA"_s, 10500, 3 * lh, DoPrawej);
    if (st.EksportDokumentu == 1 && st.RodzajEksportu == 1) {
        UstawCzcionke(dev, 10, true, true);
        DrukTekst(dev, u"Dostawa wewnątrzwspólnotowa"_s, double(SzerokoscStrony(dev)) - 100, 5 * lh, DoPrawej);
    }

    UstawCzcionke(dev, 8, false, false, false);
    DrukLinia(dev, -46.4, 1768, 5283, 1768);
    DrukLinia(dev, -46.4, 3000, 5283, 3000);
    if (d.ust.print_druk_linii)
        DrukLinia(dev, -46.4, 1768, -46.4, 3000);
    buyer(dev, d);
    UstawCzcionke(dev, 8, false);
    DrukLinia(dev, 5283, 1768, 10556, 1768);
    DrukLinia(dev, 5283, 3000, 10556, 3000);
    if (d.ust.print_druk_linii)
        DrukLinia(dev, 10556, 1768, 10556, 3000);
    if (d.ust.print_druk_platnika)
        payer(dev, d, 50);

    columnHeads(dev, d, st);

    if (st.NrStrony == 1) {
        firstPage(dev, d, o, st, T);
    } else {
        UstawCzcionke(dev, 14, true, false, false);
        DrukTekst(dev, T + u" -cd."_s, double(SzerokoscStrony(dev)) / 2, 1300, DoSrodka);
        UstawCzcionke(dev, 8, false);
        DrukTekst(dev, u"Nr strony: "_s + QString::number(st.NrStrony), 9000, 1000);
    }
    UstawCzcionke(dev, 8, false, false, false);
}

} // namespace detail

} // namespace magazyn::basDrukSprzedaz
