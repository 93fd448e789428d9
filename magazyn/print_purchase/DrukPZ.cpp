/*
 * Prints the PZ goods receipt for a purchase document: company head, supplier frame, item table,
 * then totals, the amount in words and a signature. DrukujPZ loads everything into one DokumentPZ,
 * checks that it has items, and hands it to drawDokumentPZ, which is given no database. The
 * drawing first splits the items into pages, then draws head, rows and foot page by page at fixed
 * coordinates. Some coordinates are repeated between functions, so the page split, the row
 * positions and the closing block have to be changed together.
 */
#include "magazyn/print_purchase/PurchaseParts.h"
#include "magazyn/print_purchase/basDrukZakup.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/db/Database.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using magazyn::basSprawdz::DataTekst;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukZakup {

DokumentPZ loadDokumentPZ(Database &db, qint64 id)
{
    using namespace detail;
    DokumentPZ d;
    d.id = id;
    d.NumerTekstowy = g().NumerTekstowy;
    d.ust = loadPrintSettings();
    d.firma = loadFirma(db);
    // Declared outside the block because the list number is needed after it, while the record set
    // is destroyed at the closing brace, before the next queries run.
    qint64 lista = 0;
    {
        RecordSet rs = documentRow(db, u"SELECT * FROM dokumenty_zakupu WHERE id = ?"_s, id, u"dokument zakupu"_s);
        d.WYSTAWIAJACY = tekst(rs, u"WYSTAWIAJACY");
        lista = wymaganaLiczba(rs, u"lista_towarowa");
        // The number is cut into its parts for the title when printed as text.
        d.nr_rozszerzenie =
            d.NumerTekstowy == 1 ? wymaganyTekst(rs, u"nr_rozszerzenie") : tekst(rs, u"nr_rozszerzenie");
        d.dostawca = dostawca(rs);
        d.nr_dokumentu_dostawcy = wymaganyTekst(rs, u"nr_dokumentu_dostawcy");
        d.data_dokumentu = wymaganaData(rs, u"data_dokumentu");
        d.data_transakcji = wymaganaData(rs, u"data_transakcji");
        d.sumy = wymaganeSumy(rs);
    }
    // A line without a name prints its classification code in its place.
    if (db.scalar(u"SELECT COUNT(*) FROM listy_towarowe_zakupu WHERE nr_listy = ? AND nazwa IS NULL "
                  u"AND COALESCE(sww, '') = ''"_s,
                  {lista})
            .toLongLong()
        > 0)
        brakWartosci(u"nazwa");
    d.pozycje = loadPozycjeZakupu(db, lista, {u"indeks"_s, u"ilosc"_s, u"cena_zakupu_n"_s, u"W_CENA_ZAKUPU_N"_s});
    return d;
}

QString NumerPZ(const DokumentPZ &d)
{
    // Only the setting value 1 has the number rebuilt; with other values the stored text is the
    // number.
    return d.NumerTekstowy == 1 ? basDrukSprzedaz::rebuiltNumber(d.nr_rozszerzenie) : d.nr_rozszerzenie;
}

QString TytulPZ(const DokumentPZ &d, int strona)
{
    if (strona > 1)
        return u"Dokument PZ nr: "_s + d.nr_rozszerzenie + u" - cd."_s;
    return u"Dokument PZ nr: "_s + NumerPZ(d);
}

namespace {

// Row n of a page stands at 4536 + 185 * (n - 1), so the third row is at 4906.
constexpr double PierwszyWierszPZ = 4536;
constexpr double KrokPZ = 185;

// Repeated on each page, table head included. st.NumerStronyZakupu must be set before the call, as
// it picks the title.
void naglowekPZ(PrintDevice &dev, const DokumentPZ &d, const StanWydrukuZakupu &st)
{
    double y = 0;
    basDrukInne::DrukujFirme(dev, d.firma, true, 100, y);
    const double W = double(SzerokoscStrony(dev));
    UstawCzcionke(dev, 8, false, false, false);
    // Read after the font is set, because the line height follows the current font.
    const double h8 = double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Data przyjęcia: "_s + DataTekst(d.data_dokumentu), W, 0, DoPrawej);
    DrukTekst(dev, u"Data zakupu: "_s + DataTekst(d.data_transakcji), W, h8, DoPrawej);
    UstawCzcionke(dev, 14, true, false, false);
    DrukTekst(dev, TytulPZ(d, st.NumerStronyZakupu), W / 2, 1300, DoSrodka);
    parts::originalMark(dev, d.ust.print_druk_org_kop);

    detail::ramkaDostawcy(dev, d.dostawca, 10500, d.ust.print_druk_linii);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Numer dokumentu dostawcy: "_s, 150, 3100);
    UstawCzcionke(dev, 10, true);
    // The value starts at a fixed x, so a longer label at 150 could run into it.
    DrukTekst(dev, d.nr_dokumentu_dostawcy, 3268, 3100);

    DrukLinia(dev, -46, 3752, 10500, 3752);
    DrukLinia(dev, -46, 4319, 10500, 4319);
    UstawCzcionke(dev, 8, true);
    const double y0 = 3856;
    const double y1 = y0 + double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Lp."_s, 0, y0);
    DrukTekst(dev, u"Nazwa towaru"_s, 1200, y0);
    DrukTekst(dev, u"Indeks"_s, 4500, y0);
    DrukTekst(dev, u"Ilość"_s, 6300, y0);
    DrukTekst(dev, u"Jm"_s, 7500, y0);
    DrukTekst(dev, u"Cena Zak."_s, 8300, y0);
    DrukTekst(dev, u"    Netto"_s, 8300, y1);
    DrukTekst(dev, u"Wart. Zak."_s, 9500, y0);
    DrukTekst(dev, u"     Netto"_s, 9500, y1);
    UstawCzcionke(dev, 8, false, false, false);
}

// T is the bottom line of the table and everything here is offset from it. The offsets 1067
// (words) and 1917 (signature) come back in glebokoscPZ.
void zamkniecie(PrintDevice &dev, const DokumentPZ &d, double T)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, 7500, T + 273);
    UstawCzcionke(dev, 8, false);
    const Currency kwoty[] = {d.sumy.netto, d.sumy.vat, d.sumy.brutto};
    const char *const etykiety[] = {" Netto", "   VAT", "Brutto"};
    // Cells begin at T, T + 283 and T + 567, so each text stands 46 or 47 below the top of its
    // cell.
    const double ys[] = {T + 46, T + 330, T + 613};
    for (int i = 0; i < 3; ++i) {
        DrukTekst(dev, QString::fromLatin1(etykiety[i]), 8700, ys[i]);
        DrukTekst(dev, FormatKwoty(kwoty[i]), 10400, ys[i], DoPrawej);
    }
    DrukLinia(dev, 9300, T, 9300, T + 850);
    DrukLinia(dev, 10500, T, 10500, T + 850);
    for (const double dy : {283.0, 567.0, 850.0})
        DrukLinia(dev, 9300, T + dy, 10500, T + dy);

    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Słownie: "_s, 150, T + 1067);
    UstawCzcionke(dev, 10, true);
    double y = T + 1067;
    common::basSlownie::DrukSlownie(dev, d.sumy.brutto, 1284, y, 9000);
    parts::signatureBlock(dev, 8500, T + 1917, d.WYSTAWIAJACY, QString(47, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia dokumentu"_s);
    UstawCzcionke(dev, 8, false, false, false);
}

// Room kept under the table for zamkniecie: the deeper of the signature block and the amount in
// words. With line heights of 140 for size 6 and 230 for size 10 it is max(2757, 2217) = 2757.
double glebokoscPZ(PrintDevice &dev)
{
    return std::max(1917 + 6 * parts::lineHeightAt(dev, 6), 1067 + 5 * parts::lineHeightAt(dev, 10));
}

} // namespace

void drawDokumentPZ(const DokumentPZ &d, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(500, 500);
    UstawCzcionke(dev, 8, false, false, false);
    StanWydrukuZakupu st; // each run from zero
    st.IloscPozycjiZakupu = int(d.pozycje.size());
    const double H = WysokoscStrony(dev);
    const double depth = glebokoscPZ(dev);
    // The test passed in asks whether that many rows and the closing block fit the page height.
    // With H = 15800 and depth = 2757, 45 rows need 15685 and fit, while 46 need 15870 and do not.
    const QList<int> pages = UlozStrony(st.IloscPozycjiZakupu, st.WierszyNaStronieZakupu,
                                        [&](int lines) { return 4603 + KrokPZ * lines + depth <= H; });
    int numer = 1; // runs on over the pages
    // Index into the whole item list, not reset per page, so the counts in pages must add up to
    // the number of items.
    qsizetype i = 0;
    for (int k = 0; k < pages.size(); ++k) {
        st.NumerStronyZakupu = k + 1;
        naglowekPZ(dev, d, st);
        st.PrzesuniecieWierszaZakupu = 0;
        for (st.WierszStronyZakupu = 1; st.WierszStronyZakupu <= pages.at(k); ++st.WierszStronyZakupu, ++i) {
            const PozycjaZakupu &p = d.pozycje.at(i);
            st.IloscTekstZakupu = basForm::FormatLiczby(p.ilosc, d.ust.MiejscaIlosci);
            const QString nazwa = p.sww.isEmpty() ? p.nazwa : p.nazwa + u" : "_s + p.sww;
            parts::itemLine(dev, u' ' + QString::number(numer++) + u'.',
                            PierwszyWierszPZ + st.PrzesuniecieWierszaZakupu,
                            {{nazwa, 400},
                             {p.indeks, 3600},
                             {st.IloscTekstZakupu, 7000, DoPrawej},
                             {p.jm, 8000, DoPrawej},
                             {FormatKwoty4(p.cena_zakupu_n), 9200, DoPrawej},
                             {FormatKwoty(p.W_CENA_ZAKUPU_N), 10400, DoPrawej}});
            st.PrzesuniecieWierszaZakupu += KrokPZ;
        }
        // Same formula as in the page test above; 10 rows give T = 6453.
        const double T = 4603 + KrokPZ * pages.at(k);
        if (d.ust.print_druk_linii) {
            for (const double x : {-46.0, 350.0, 3500.0, 6000.0, 7100.0, 8100.0, 9300.0, 10500.0})
                DrukLinia(dev, x, 3752, x, T);
        }
        DrukLinia(dev, -46, T, 10500, T);
        // Only the last page gets the totals and ends the printout. The others get a notice and a
        // page break, and the next pass draws the head again.
        if (k + 1 < pages.size()) {
            UstawCzcionke(dev, 8, false, false, false);
            DrukTekst(dev, u"Ciąg dalszy na następnej stronie"_s, 9000, T + 330, DoPrawej);
            NowaStrona(dev);
        } else {
            zamkniecie(dev, d, T);
            KoniecWydruku(dev);
        }
    }
}

void DrukujPZ(const common::PrintRequest &request, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    const DokumentPZ doc = loadDokumentPZ(companyDb(), idOf(request.ParametrWydruku));
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"dokument PZ nr %1 nie ma pozycji"_s.arg(doc.nr_rozszerzenie));
    drawDokumentPZ(doc, dev);
}

} // namespace magazyn::basDrukZakup
