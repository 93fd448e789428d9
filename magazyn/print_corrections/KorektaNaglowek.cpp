/*
 * Draws the page header of a printed correction, for the pages showing the state before and those
 * showing the current state. Both public functions run the same header routine, and a flag selects
 * the parts that belong to the state before alone. Each call first copies currency, export flag,
 * issuer and place from the correction into StanKorekty, then draws the seller, the party boxes,
 * the column heads and the title. NrStrony, RodzajEksportu and the corrected document's number and
 * date are read from StanKorekty but not set here, so the caller must fill them first.
 */
#include "magazyn/print_corrections/KorektaSprzedazy.h"

#include "magazyn/controls/basSprawdz.h"
#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/basPrint.h"

#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using magazyn::basSprawdz::DataTekst;

namespace magazyn::basDrukSprzedaz {

namespace {

// "NIP: ...", else "REGON: ..." of the customer row, else nothing.
QString taxLine(const QString &nip, const QString &regon)
{
    if (!nip.isEmpty())
        return u"NIP: "_s + nip;
    return regon.isEmpty() ? QString() : u"REGON: "_s + regon;
}

// A party box's lines from x: the name, the second name line when there is one, street,
// town and tax line; the lines under a second name move one line down.
void partyLines(PrintDevice &dev, double x, double h8, const QString &name, const QString &name2,
                const QString &street, const QString &town, const QString &tax)
{
    const QString second = name2.trimmed();
    // With h8 = 200 and a second name, the lines stand at 2000, 2200, 2400, 2600 and 2800; without
    // it, street, town and tax line move up to 2200, 2400 and 2600. A second name of spaces alone
    // counts as none.
    const double e = second.isEmpty() ? 0 : h8;
    DrukTekst(dev, name, x, h8 + 1800);
    if (!second.isEmpty())
        DrukTekst(dev, second, x, 2 * h8 + 1800);
    DrukTekst(dev, street, x, 2 * h8 + 1800 + e);
    DrukTekst(dev, town, x, 3 * h8 + 1800 + e);
    DrukTekst(dev, tax, x, 4 * h8 + 1800 + e);
}

void columnHeads(PrintDevice &dev, const DokumentSprzedazyDoWydruku &d, const QString &waluta)
{
    UstawCzcionke(dev, 8, true);
    const double y0 = 3856;
    // The line height depends on the current font, so the bold 8 must be set before this is
    // measured.
    const double y1 = y0 + double(WysokoscWiersza(dev));
    // These x positions have to agree with the vertical rules and the value columns drawn for the
    // items; move a head and its column together.
    DrukTekst(dev, u"Lp."_s, 0, y0);
    DrukTekst(dev, u"Nazwa towaru/usługi"_s, 400, y0);
    DrukTekst(dev, u"Indeks"_s, 400, y1);
    DrukTekst(dev, u":"_s, 2350, y1);
    DrukTekst(dev, u" CN"_s, 2400, y1);
    DrukTekst(dev, u"Ilość"_s, 3800, y0);
    DrukTekst(dev, u"Jm"_s, 4700, y0);
    // a margin document states no VAT of a line, only its gross price and value
    const bool marza = d.VAT_MARZA == 1;
    DrukTekst(dev, d.prog.PlatnikVat == 1 && !marza ? u"Cena Netto"_s : u"Cena Brutto"_s, 5300, y0);
    DrukTekst(dev, waluta, 5500, y1);
    // Leaves the net value and VAT columns without heads, matching the item lines and rules, which
    // drop the same columns for a margin document.
    if (!marza) {
        DrukTekst(dev, u"Wart.Netto"_s, 6570, y0);
        DrukTekst(dev, waluta, 6800, y1);
        DrukTekst(dev, u"%     Kwota"_s, 7900, y1);
        DrukTekst(dev, u"Podatek VAT"_s, 8020, y0);
    }
    DrukTekst(dev, u"Wart.Brutto"_s, 9430, y0);
    DrukTekst(dev, waluta, 9700, y1);
    UstawCzcionke(dev, 8, false);
}

// The header of one page of either state, from the correction's own row.
void header(PrintDevice &dev, const KorektaDoWydruku &k, const OpcjeWydruku &o, StanKorekty &st, bool przed)
{
    // Parties, dates and settings come from the correction even on pages of the state before; the
    // corrected document appears there only by its number and date.
    const DokumentSprzedazyDoWydruku &d = k.korekta;
    const UstawieniaSprzedazy &u = d.ust;
    const bool page1 = st.NrStrony == 1;
    UstawOrientacje(dev, 1);
    // Refreshed on each page, and needed before the drawing below: the export note reads
    // EksportDokumentu and the column heads take WalutaDokumentu.
    st.EksportDokumentu = d.eksport;
    st.WalutaDokumentu = WalutaKorekty(d);
    st.PrzedstawicielDokumentu = d.PRZEDSTAWICIEL;
    st.Wystawiajacy = d.WYSTAWIAJACY;
    st.MiejsceWystawienia = d.Miasto;

    UstawMarginesy(500, 500);
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, QString(), 500, 500);
    // Measured once in plain 8 and used for the spacing of the texts below, even after the font
    // changes.
    const double h8 = double(WysokoscWiersza(dev));
    double y = h8;
    basDrukInne::DrukujFirme(dev, d.firma, true, 100, y);

    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Sprzedawca:"_s, 0, 0);
    UstawCzcionke(dev, 8, false, false, false);
    // With DoPrawej the x is the right edge, so this line, the sale date and the duplicate note
    // all end at 10500.
    DrukTekst(dev, d.Miasto + u",dnia: "_s + DataTekst(d.data_dokumentu), 10500, 0, DoPrawej);
    DrukTekst(dev, DataSprzedazyKorekty(d, k.pelnaDataSprzedazy), 10500, h8, DoPrawej);
    // Repeated on each page of the state before, not only on its first.
    if (przed && o.duplikat)
        DrukTekst(dev, u"Duplikat z dnia: "_s + platform::text::formatDate(o.dataDuplikatu), 10500, 5 * h8,
                  DoPrawej);
    parts::originalMark(dev, u.print_druk_org_kop);
    UstawCzcionke(dev, 10, true, true);
    const double h10 = double(WysokoscWiersza(dev));
    const double W = double(SzerokoscStrony(dev));
    if (przed && d.Forma_platnosci == u"Zaliczka"_s)
        DrukTekst(dev, u"Rozliczenie zaliczki"_s, W - 100, 5 * h10, DoPrawej);
    // Unlike the prepayment note, this one is printed for both states.
    if (st.EksportDokumentu == 1 && st.RodzajEksportu == 1)
        DrukTekst(dev, u"Dostawa wewnątrzwspólnotowa"_s, W - 100, 5 * h10, DoPrawej);

    UstawCzcionke(dev, 8, false, false, false);
    DrukLinia(dev, -46.4, 1768, 5283, 1768);
    DrukLinia(dev, -46.4, 2902, 5283, 2902);
    // The side lines are optional, while the top and bottom lines of the box are drawn regardless.
    if (u.print_druk_linii) {
        DrukLinia(dev, -46.4, 1768, -46.4, 2902);
        DrukLinia(dev, 5283, 1768, 5283, 2902);
    }
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Nabywca:"_s, 50, 1815);
    UstawCzcionke(dev, 8, false, false, false);
    partyLines(dev, 150, h8, d.nabywca1, d.nabywca2, d.klient_ulica, d.klient_kod + u' ' + d.klient_miasto,
               taxLine(d.klient_nip2, d.klient_regon));
    // The recipient's box starts at x 5283, where the buyer's ends, so the two share that edge and
    // only the right side at 10556 is added.
    if (u.print_druk_platnika) {
        DrukLinia(dev, 5283, 1768, 10556, 1768);
        DrukLinia(dev, 5283, 2902, 10556, 2902);
        if (u.print_druk_linii)
            DrukLinia(dev, 10556, 1768, 10556, 2902);
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, u"Odbiorca:"_s, 95 * parts::Mm + 50, 1814);
        UstawCzcionke(dev, 8, false, false, false);
        partyLines(dev, 5536, h8, d.platnik1, d.platnik2, d.platnik_ulica, d.platnik_kod + u' ' + d.platnik_miasto,
                   taxLine(d.platnik_nip2, d.platnik_regon));
    }

    // Payment terms and the procedure marks belong to the document as a whole, so they are printed
    // once, on the first page of the state before.
    if (przed && page1) {
        DrukTekst(dev, u"Sposób zapłaty:    "_s + d.Forma_platnosci, 150, 3100);
        DrukTekst(dev, TerminPlatnosciKorekty(d), 150, h8 + 3100);
        // the state before is a correction: the invoice the chain corrects is named too
        if (k.pierwotny)
            DrukTekst(dev, DokumentKorygowanyTekst(*k.pierwotny, d.prog.NumerTekstowy), W - 100, 3100, DoPrawej);
        DrukujZnakiProcedur(dev, d, h8); // the corrected invoice's marks, which the correction keeps
        UstawCzcionke(dev, 8, false, false, false);
    }
    // "Stan obecny" appears only if NrStrony is 1 on the first page of the current state, so the
    // page count has to start again from 1 for that state.
    if (page1) {
        UstawCzcionke(dev, 10, true, false, false);
        const QString label = przed ? u"Stan poprzedni wg dokumentu: "_s + st.NumerKorygowanego + u" z dnia: "_s
                + DataTekst(st.DataKorygowanego)
                                    : u"Stan obecny: "_s;
        DrukTekst(dev, label, 150, 7 * parts::Mm + 3100);
        UstawCzcionke(dev, 8, false);
    }
    UstawCzcionke(dev, 8);
    // These two lines enclose the column heads; the vertical rules of the item area start at the
    // upper one, 3752, and must move with it.
    DrukLinia(dev, -46.4, 3752, 10556, 3752);
    DrukLinia(dev, -46.4, 4319, 10556, 4319);
    columnHeads(dev, d, st.WalutaDokumentu);

    // The current state is always a continuation of the document.
    const bool cd = !przed || !page1;
    UstawCzcionke(dev, 14, true);
    // "-cd." is missing from one heading only, that of the first page of the state before; the
    // title marks drawn next go with that same page.
    DrukTekst(dev, TytulDokumentuKorekty(d) + TekstNumeru(d) + (cd ? u" -cd."_s : QString()), W / 2, 1300,
              DoSrodka);
    if (przed && page1)
        DrukujZnakiTytulu(dev, d);
    UstawCzcionke(dev, 8, false, false, false);
}

} // namespace

// NumerKorygowanego and DataKorygowanego must be in st before page 1, where they form the "Stan
// poprzedni" line.
void DrukujNaglowekKorektyPrzed(PrintDevice &dev, const KorektaDoWydruku &k, const OpcjeWydruku &o,
                                StanKorekty &st)
{
    header(dev, k, o, st, true);
}

// Leaves out the duplicate date, the prepayment note, the payment terms and the marks, but repeats
// the parties and the column heads.
void DrukujNaglowekKorektyPo(PrintDevice &dev, const KorektaDoWydruku &k, const OpcjeWydruku &o, StanKorekty &st)
{
    header(dev, k, o, st, false);
}

} // namespace magazyn::basDrukSprzedaz
