/*
 * Prints a correction of a purchase receipt as two item tables, the state before and the state
 * after, followed by the difference between them. Loading comes first and fills one KorektaPZ from
 * the correction's row, the row of the document it corrects and the item list of each. Drawing
 * then works from that struct alone, laying out the previous state's pages before the current
 * state's under one running page number. The vertical offset returned by the item table positions
 * the totals, the difference, the amount in words and the signature below it.
 */
#include "magazyn/print_purchase/PurchaseParts.h"
#include "magazyn/print_purchase/basDrukZakup.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using magazyn::basSprawdz::DataTekst;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukZakup {

// Reads the correction first, because its KOREKTA_DO_DOKUMENTU is the key for the second row and
// both rows supply the list numbers for the items. A Null in a required column throws, so a partly
// filled struct is not returned.
KorektaPZ loadKorektaPZ(Database &db, qint64 id)
{
    using namespace detail;
    KorektaPZ d;
    d.id = id;
    d.ust = loadPrintSettings();
    d.firma = loadFirma(db);
    qint64 lista = 0;
    {
        RecordSet rs = documentRow(db, u"SELECT * FROM dokumenty_zakupu WHERE id = ?"_s, id, u"korekta zakupu"_s);
        d.KOREKTA_DO_DOKUMENTU = wymaganaLiczba(rs, u"KOREKTA_DO_DOKUMENTU");
        // Null stops the printout here, while a stored blank name passes and is replaced by a
        // generated basis text in roznica.
        d.korekta_nazwa = wymaganyTekst(rs, u"korekta_nazwa");
        lista = wymaganaLiczba(rs, u"lista_towarowa");
        d.nr_rozszerzenie = tekst(rs, u"nr_rozszerzenie");
        d.data_dokumentu = wymaganaData(rs, u"data_dokumentu");
        d.dostawca = dostawca(rs);
        // Totals of both states come from the stored document rows and are not summed from the
        // lines, so the printed difference follows the documents even where line values round
        // differently.
        d.obecne = wymaganeSumy(rs);
        d.WYSTAWIAJACY = tekst(rs, u"WYSTAWIAJACY");
    }
    qint64 listaPrzed = 0;
    {
        RecordSet rs = rowOf(db, u"SELECT * FROM dokumenty_zakupu WHERE id = ?"_s, d.KOREKTA_DO_DOKUMENTU,
                             u"dokument korygowany"_s);
        // named with its kind: a correction of a correction is not read as the receipt of that number
        d.nr_korygowanego = (tekst(rs, u"rodzaj").trimmed() + u' ' + tekst(rs, u"nr_rozszerzenie")).trimmed();
        d.data_korygowanego = data(rs, u"data_dokumentu");
        listaPrzed = wymaganaLiczba(rs, u"LISTA_TOWAROWA");
        d.poprzednie = wymaganeSumy(rs);
    }
    QStringList wymagane = {u"ilosc"_s, u"cena_zakupu_n"_s, u"nazwa"_s};
    // The index is required for the current state whatever the setting, since tabelaKorekty prints
    // that column there unconditionally. The previous state needs it only when print_druk_indeks
    // is on, so this load has to come before the list is extended.
    d.po = loadPozycjeZakupu(db, lista, wymagane + QStringList{u"indeks"_s});
    if (d.ust.print_druk_indeks)
        wymagane << u"indeks"_s;
    d.przed = loadPozycjeZakupu(db, listaPrzed, wymagane);
    return d;
}

// Subtracts before from after, so a reduction is negative: 100.00 / 23.00 / 123.00 corrected to
// 80.00 / 18.40 / 98.40 gives -20.00 / -4.60 / -24.60.
Sumy RoznicaKorekty(const Sumy &przed, const Sumy &po)
{
    // each amount with its own sign, also when the net total rose and the VAT fell
    return {po.netto - przed.netto, po.vat - przed.vat, po.brutto - przed.brutto};
}

// Only the net totals decide the word. With equal net amounts the result is the neutral "Korekta",
// even if VAT and gross changed.
QString KierunekKorekty(const Sumy &przed, const Sumy &po)
{
    if (przed.netto > po.netto)
        return u"Zmniejszenie"_s;
    if (przed.netto < po.netto)
        return u"Zwiększenie"_s;
    return u"Korekta"_s;
}

namespace {

// Row n of a page starts at 4536 + 185 * (n - 1), and the rule closing n rows lies at 4603 + 185 *
// n. Three rows start at 4536, 4721 and 4906, with the rule at 5158. The page-fit test in
// drawKorektaPZ uses the same constants, so changing the row step here changes the pagination too.
constexpr double PierwszyWierszKorekty = 4536;
constexpr double KrokKorekty = 185;
constexpr double PodTabela = 4603; // the rule under a table without lines

// The top of every page, from the correction: seller, title, date, page, supplier, and the
// heading of the state the page shows.
void naglowekKorekty(PrintDevice &dev, const KorektaPZ &d, int strona, bool przed)
{
    UstawMarginesy(500, 500);
    UstawCzcionke(dev, 8, false, false, false);
    double y = 0;
    basDrukInne::DrukujFirme(dev, d.firma, true, 100, y);
    const double W = double(SzerokoscStrony(dev));
    UstawCzcionke(dev, 14, true, false, false);
    const QString T = u"PZ KOREKTA nr: "_s + d.nr_rozszerzenie;
    // The page number runs through both states, so the current state's first page also carries the
    // continuation mark: the previous state takes at least one page before it.
    DrukTekst(dev, strona == 1 ? T : T + u" - cd."_s, W / 2, 1300, DoSrodka);
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, u"Data wystawienia korekty: "_s + DataTekst(d.data_dokumentu), W - 1000, 0, DoPrawej);
    DrukTekst(dev, u"Strona: "_s + QString::number(strona), W - 1000, 300, DoPrawej);
    parts::originalMark(dev, d.ust.print_druk_org_kop);

    detail::ramkaDostawcy(dev, d.dostawca, 5340, d.ust.print_druk_linii);

    UstawCzcionke(dev, 10, true);
    const QString stan = przed
        ? u"Stan poprzedni wg dokumentu: "_s + d.nr_korygowanego + u" z dnia: "_s + DataTekst(d.data_korygowanego)
        : u"Stan obecny: "_s;
    DrukTekst(dev, stan, 150, 3384);
    UstawCzcionke(dev, 8, false, false, false);
}

// The item table of one page of a state; returns how far its lines reach (off).
double tabelaKorekty(PrintDevice &dev, const KorektaPZ &d, StanWydrukuZakupu &st,
                     const QList<PozycjaZakupu> &lines, qsizetype first, int count, bool przed)
{
    DrukLinia(dev, -46, 3752, 10500, 3752);
    DrukLinia(dev, -46, 4320, 10500, 4320);
    UstawCzcionke(dev, 8, true);
    const double y0 = 3856;
    DrukTekst(dev, u"Lp."_s, 0, y0);
    DrukTekst(dev, u"Nazwa towaru"_s, 400, y0);
    DrukTekst(dev, u"Indeks"_s, 3727, y0);
    DrukTekst(dev, u"Ilość"_s, 4950, y0);
    DrukTekst(dev, u"Jm"_s, 5850, y0);
    DrukTekst(dev, u"Cena Zakupu"_s, 6600, y0);
    DrukTekst(dev, u"Wart.Zakupu"_s, 9000, y0);
    const double y1 = double(WysokoscWiersza(dev)) + y0;
    DrukTekst(dev, u"   Netto"_s, 6600, y1);
    DrukTekst(dev, u"  Netto"_s, 9000, y1);
    UstawCzcionke(dev, 8, false, false, false);

    // Mirrors the required columns chosen in loadKorektaPZ: the setting can blank the index in the
    // previous state but not in the current one.
    const bool indeks = !przed || d.ust.print_druk_indeks;
    // The offset restarts on each page, while the printed number comes from the position in the
    // whole list. With first = 56, the first row of the page is number 57. Numbering begins again
    // at 1 for the other state.
    st.PrzesuniecieWierszaZakupu = 0;
    for (st.WierszStronyZakupu = 1; st.WierszStronyZakupu <= count; ++st.WierszStronyZakupu) {
        const qsizetype i = first + st.WierszStronyZakupu - 1;
        const PozycjaZakupu &p = lines.at(i);
        st.IloscTekstZakupu = basForm::FormatLiczby(p.ilosc, d.ust.MiejscaIlosci);
        // Both states value a line from its stored price.
        const Currency wartosc = p.cena_zakupu_n * p.ilosc;
        parts::itemLine(dev, QString::number(i + 1) + u'.', PierwszyWierszKorekty + st.PrzesuniecieWierszaZakupu,
                        {{p.nazwa, 400},
                         {indeks ? p.indeks : QString(), 3632},
                         {st.IloscTekstZakupu, 5566, DoPrawej},
                         {p.jm, 6230, DoPrawej},
                         {FormatKwoty(p.cena_zakupu_n), 7637, DoPrawej},
                         {FormatKwoty(wartosc), 9721, DoPrawej}});
        st.PrzesuniecieWierszaZakupu += KrokKorekty;
    }
    // After the loop the offset is 185 times the row count, and 0 for an empty table, which then
    // closes at 4603 directly under its heading.
    const double off = st.PrzesuniecieWierszaZakupu;
    if (d.ust.print_druk_linii) {
        for (const double x : {-46.0, 350.0, 3582.0, 4773.0, 5624.0, 6304.0, 8232.0, 10500.0})
            DrukLinia(dev, x, 3752, x, off + PodTabela);
    }
    // The closing rule is drawn even with vertical lines switched off, because the totals frame
    // hangs from it.
    DrukLinia(dev, -46, off + PodTabela, 10500, off + PodTabela);
    return off;
}

// Three labelled amounts right-aligned at 9721 in a framed column.
void trzyKwoty(PrintDevice &dev, const Sumy &s, const double ys[3])
{
    // The labels are plain ASCII, which keeps fromLatin1 correct; a label with Polish letters
    // would need another conversion. The order must match the amounts in the next array.
    const char *const etykiety[] = {" Netto", "   VAT", "Brutto"};
    const Currency kwoty[] = {s.netto, s.vat, s.brutto};
    UstawCzcionke(dev, 8, false, false, false);
    for (int i = 0; i < 3; ++i) {
        DrukTekst(dev, QString::fromLatin1(etykiety[i]), 7484, ys[i]);
        DrukTekst(dev, FormatKwoty(kwoty[i]), 9721, ys[i], DoPrawej);
    }
}

// Continues the table's value column downwards, using the same 8232 and 10500 edges. For three
// rows off is 555, so the amounts stand at 5204, 5488 and 5771.
void sumyStanu(PrintDevice &dev, const Sumy &s, double off)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, 6804, off + 4876);
    const double ys[3] = {off + 4649, off + 4933, off + 5216};
    trzyKwoty(dev, s, ys);
    const double bottom = double(wholeTwips(off + 5453.5));
    DrukLinia(dev, 8232, off + PodTabela, 8232, bottom);
    DrukLinia(dev, 10500, off + PodTabela, 10500, bottom);
    for (const double dy : {4886.0, 5170.0, 5453.0})
        DrukLinia(dev, 8232, off + dy, 10500, off + dy);
}

// Belongs under the current state's totals and takes the same off as sumyStanu, so the two blocks
// keep a fixed distance. Its deepest parts, the words and the signature, are what the closing
// depth in drawKorektaPZ reserves room for.
void roznica(PrintDevice &dev, const KorektaPZ &d, double off)
{
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, KierunekKorekty(d.poprzednie, d.obecne), 5670, off + 6010);
    UstawCzcionke(dev, 8, false, false, false);
    // a correction stored without its name is based on the document it corrects
    const QString podstawa = !d.korekta_nazwa.trimmed().isEmpty()
        ? d.korekta_nazwa
        : u"korekta dokumentu "_s + d.nr_korygowanego
            + (d.data_korygowanego.isValid() ? u" z dnia "_s + DataTekst(d.data_korygowanego) : QString());
    DrukTekst(dev, u"Podstawa korekty: "_s + podstawa, 150, off + 6520);
    const double ys[3] = {off + 5727, off + 6010, off + 6294};
    trzyKwoty(dev, RoznicaKorekty(d.poprzednie, d.obecne), ys);
    DrukLinia(dev, 8221, off + 5670, 8221, off + 6520);
    DrukLinia(dev, 10489, off + 5670, 10489, off + 6520);
    for (const double dy : {5670.0, 5953.0, 6237.0, 6520.0})
        DrukLinia(dev, 8221, off + dy, 10489, off + dy);

    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Słownie: "_s, 150, off + 6804);
    UstawCzcionke(dev, 10, true);
    double y = off + 6804;
    // The words spell out the corrected document's gross total, not the difference printed above.
    common::basSlownie::DrukSlownie(dev, d.obecne.brutto, 1284, y, 9000);
    parts::signatureBlock(dev, 8500, off + 7938, d.WYSTAWIAJACY, QString(30, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia dokumentu"_s);
    UstawCzcionke(dev, 8, false, false, false);
}

} // namespace

// Both page plans are worked out before anything is printed. A state without lines still gets one
// page, with its heading, an empty table and its stored totals.
void drawKorektaPZ(const KorektaPZ &d, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(500, 500);
    StanWydrukuZakupu st; // each run from zero
    // A state runs over as many pages as its lines need, each with the header; the state's
    // totals, and after the current state the difference, the words and the signature,
    // stand under its last lines within the page.
    const double H = WysokoscStrony(dev);
    // Counts the rows that fit when nothing follows the table. A page height of 15000 gives 10397
    // / 185 = 56.2, so 56 rows; the lower bound of 1 keeps the count positive on a very short
    // page.
    const int perPage = std::max(1, int(std::floor((H - PodTabela) / KrokKorekty)));
    // Depths are measured from the table's closing rule, hence the subtraction of PodTabela here
    // and in closing.
    const double totals = 5453.5 - PodTabela;
    // Takes the deeper of the signature block, allowed six lines at size 6, and the amount in
    // words, allowed five lines at size 10. Moving either block in roznica means changing its
    // number here.
    const double closing =
        std::max(7938 + 6 * parts::lineHeightAt(dev, 6), 6804 + 5 * parts::lineHeightAt(dev, 10)) - PodTabela;
    // On a height of 15000 the totals depth of 850.5 leaves room for 51 rows on the last page:
    // 4603 + 9435 + 850.5 = 14888.5, while a 52nd row would reach 15073.5.
    auto pagesOf = [&](const QList<PozycjaZakupu> &lines, double depth) {
        return UlozStrony(int(lines.size()), perPage,
                          [&](int n) { return PodTabela + KrokKorekty * n + depth <= H; });
    };
    const QList<int> przed = pagesOf(d.przed, totals);
    const QList<int> po = pagesOf(d.po, closing);

    int strona = 0;
    // The previous state comes first; strona carries on between the states, but first restarts
    // because each has its own list.
    for (const bool stanPrzed : {true, false}) {
        const QList<PozycjaZakupu> &lines = stanPrzed ? d.przed : d.po;
        const QList<int> &pages = stanPrzed ? przed : po;
        qsizetype first = 0;
        for (qsizetype k = 0; k < pages.size(); ++k) {
            // The break precedes every page except the first, so no blank page trails the last one
            // before KoniecWydruku.
            if (++strona > 1)
                NowaStrona(dev);
            st.NumerStronyZakupu = strona;
            naglowekKorekty(dev, d, strona, stanPrzed);
            const double off = tabelaKorekty(dev, d, st, lines, first, pages.at(k), stanPrzed);
            first += pages.at(k);
            // Totals go only under a state's last page, the one for which the page plan reserved
            // their depth.
            if (k + 1 < pages.size())
                continue;
            sumyStanu(dev, stanPrzed ? d.poprzednie : d.obecne, off);
            if (!stanPrzed)
                roznica(dev, d, off);
        }
    }
    KoniecWydruku(dev);
}

void DrukujKorektePZ(const common::PrintRequest &request, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    // Loading completes before drawKorektaPZ is entered, so a missing value raises its error
    // before any text is drawn.
    drawKorektaPZ(loadKorektaPZ(companyDb(), idOf(request.ParametrWydruku)), dev);
}

} // namespace magazyn::basDrukZakup
