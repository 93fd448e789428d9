/*
 * Builds the JPK_VAT (3) XML of one month from the same registers and row helpers as the JPK_V7M
 * file. Sales that do not count in the totals are skipped entirely, while every purchase gets a
 * row. Totals and row counts are gathered while the rows are written and feed the control lines
 * after each group. Fields without a source here are still written, as 0.00.
 */
#include "magazyn/jpk/JpkFiles.h"

#include "magazyn/jpk/JpkRows.h"
#include "magazyn/jpk/JpkText.h"

using namespace Qt::StringLiterals;

namespace magazyn::jpk {

namespace {

using namespace detail;

// Writes one sales row with its fields in ascending order, K_10 to K_39; k must be the amounts
// computed from d, and dowod the proof of that same document.
void wierszSprzedazyVat(LiniePliku &f, qint64 lp, const DokumentMiesiaca &d, const KSprzedazy &k,
                        const QString &dowod)
{
    poczatekSprzedazy(f, lp, d, dowod, true);
    // LiniePliku::kwota writes zero in its shortest form, 0; this writes 0.00 instead and leaves
    // other amounts to kwota.
    const auto pole = [&f](const char *nazwa, Currency kwota) {
        if (kwota.isZero())
            f.linia(QByteArray("<") + nazwa + ">0.00</" + nazwa + '>');
        else
            f.kwota(nazwa, kwota);
    };
    f.kwota("K_10", k.k10);
    pole("K_11", k.k11);
    pole("K_12", k.k12);
    f.kwota("K_13", k.k13);
    f.linia("<K_14>0.00</K_14>");
    kwotyStawek(f, k);
    pole("K_21", k.k21);
    pole("K_22", k.k22);
    for (int n = 23; n <= 39; ++n)
        f.linia(QByteArray("<K_") + QByteArray::number(n) + ">0.00</K_" + QByteArray::number(n) + ">");
    f.linia("</SprzedazWiersz>");
}

} // namespace

QByteArray PlikJpkVat(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p)
{
    // every row is read and checked before the first line
    const Rejestry r = czytajRejestry(db, firma, p);
    const QList<DokumentMiesiaca> &sprzedaz = r.sprzedaz;
    const QList<DokumentMiesiaca> &zakupy = r.zakupy;
    const QStringList &dowody = r.dowody;

    LiniePliku f;
    f.zarezerwuj(2048 + 900 * sprzedaz.size() + 450 * zakupy.size());
    f.poczatek("http://jpk.mf.gov.pl/wzor/2017/11/13/1113/", PrzestrzenTypow2016);
    f.linia("<Naglowek>");
    f.linia(R"x(<KodFormularza kodSystemowy="JPK_VAT (3)" wersjaSchemy="1-1">JPK_VAT</KodFormularza>)x");
    f.element("WariantFormularza", 3);
    f.element("CelZlozenia", p.celZlozenia);
    f.dataWytworzenia(p.chwilaWytworzenia());
    f.okres(p.rok, p.miesiac);
    f.element("NazwaSystemu", NazwaSystemu);
    f.linia("</Naglowek>");
    f.linia("<Podmiot1>");
    f.element("NIP", firma.nip.toLatin1());
    f.tekst("PelnaNazwa", firma.nazwa);
    f.linia("</Podmiot1>");

    // this file has no mark for an invoice made of receipts: the receipts alone report that sale
    Currency nalezny;
    // Counts written rows only, so numbering has no gaps: if the second of three sales is skipped,
    // the third becomes row 2 but still takes its proof from dowody[2].
    qint64 wierszy = 0;
    for (qsizetype i = 0; i < sprzedaz.size(); ++i) {
        if (!sprzedaz[i].wSumach())
            continue;
        const KSprzedazy k = kSprzedazy(sprzedaz[i]);
        wierszSprzedazyVat(f, ++wierszy, sprzedaz[i], k, dowody[i]);
        nalezny += k.podatek();
    }
    // the schema takes the control lines only together with rows
    if (wierszy > 0)
        kontrolaSprzedazy(f, wierszy, nalezny);

    Currency naliczony;
    for (qsizetype i = 0; i < zakupy.size(); ++i) {
        const DokumentMiesiaca &d = zakupy[i];
        const KZakupu k = kZakupu(d);
        poczatekZakupu(f, i + 1, d, true);
        // Net and VAT of a purchase go to K_45 and K_46 alone; the other fields from K_43 to K_50
        // are constant zeros.
        f.linia("<K_43>0.00</K_43>");
        f.linia("<K_44>0.00</K_44>");
        f.kwota("K_45", k.netto);
        f.kwota("K_46", k.vat);
        f.linia("<K_47>0.00</K_47>");
        f.linia("<K_48>0.00</K_48>");
        f.linia("<K_49>0.00</K_49>");
        f.linia("<K_50>0.00</K_50>");
        f.linia("</ZakupWiersz>");
        // Added after rounding each row, so that the total matches the sum of the K_46 lines.
        naliczony += zaokraglona(k.vat);
    }
    // As with sales, a month without purchases gets no control lines.
    if (!zakupy.isEmpty())
        kontrolaZakupow(f, zakupy.size(), naliczony);
    f.linia("</JPK>");
    return f.dane();
}

} // namespace magazyn::jpk
