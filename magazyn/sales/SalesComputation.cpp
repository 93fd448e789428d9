/*
 * Turns the text cells of a sales line into rounded prices and values, and adds the grid's lines
 * up into document totals. A line is recomputed in place: a pass writes an amount as text and goes
 * on with what that text reads back as, so later steps build on the figure shown. The totals do
 * not add up the lines' VAT cells; they regroup the lines by rate and tax the sums, so the two can
 * differ by a grosz. Nothing is remembered between calls.
 */
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/sales/SalesComputation.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/basMain.h"

#include "common/print/basPrint.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

constexpr int ZNetto = 0;
constexpr int ZBrutto = 1;

// Writes an amount as two-decimal text into a cell and gives back what the cell now reads.
Currency writeCell(QString &komorka, Currency kwota)
{
    komorka = amountText(kwota);
    return readAmount(komorka);
}

// The values start from quantity times net price, not from the gross price. 3 pieces at 9,99 net
// and 23 % give gross price 12,29, net value 29,97, VAT 6,89 and gross value 36,86, though 3 ×
// 12,29 is 36,87.
void netPass(LineCells &l, Currency q)
{
    const Currency n = writeCell(l.netto, readAmount(l.netto));
    const Currency v = basMain::ObliczVat(l.stawka, n, ZNetto);
    writeCell(l.brutto, n + v);
    const Currency wn = writeCell(l.wartNetto, roundedProduct(q, n));
    const Currency wv = writeCell(l.wartVat, basMain::ObliczVat(l.stawka, wn, ZNetto));
    writeCell(l.wartBrutto, wn + wv);
}

// The VAT is taken out of the gross and the net is what remains, so net and VAT add up to the
// gross exactly. 3 pieces at 12,29 give 36,87 gross, 6,89 VAT and 29,98 net.
void grossPass(LineCells &l, Currency q)
{
    const Currency g = writeCell(l.brutto, readAmount(l.brutto));
    const Currency v = basMain::ObliczVat(l.stawka, g, ZBrutto);
    writeCell(l.netto, g - v);
    const Currency wb = writeCell(l.wartBrutto, roundedProduct(q, g));
    const Currency wv = basMain::ObliczVat(l.stawka, wb, ZBrutto);
    l.wartVat = plainText(wv);
    l.wartNetto = plainText(wb - wv);
}

} // namespace

QString amountText(Currency kwota) { return common::basPrint::FormatKwoty(kwota); }

Currency toGrosz(Currency kwota) { return kwota.roundHalfAwayFromZero(2); }

QString plainText(Currency kwota) { return platform::text::formatShortest(kwota); }

Currency readAmount(QString tekst) { return basForm::NaKwote(tekst); }

void recomputeLine(LineCells &linia, int kierunek, bool cenyOdNetto)
{
    const Currency q = readAmount(linia.ilosc);
    if (kierunek == 1) {
        netPass(linia, q);
        // Must follow the net pass: it starts from the gross price just written there and replaces
        // the line values.
        if (!cenyOdNetto)
            grossPass(linia, q);
    } else if (kierunek == 2) {
        grossPass(linia, q);
    }
}

EditorTotals computeTotals(const UnbGridStore::Table &dane, int wiersze, bool cenyOdNetto, bool eksport,
                           bool paragon)
{
    struct Stawka {
        QString tekst;
        Currency netto, brutto;
    };
    std::vector<Stawka> stawki;
    EditorTotals s;
    const auto kolumna = [&](int k) -> const QVariantList * { return k < dane.size() ? &dane[k] : nullptr; };
    const QVariantList *kStawka = kolumna(SalesColumn::Vat);
    const QVariantList *kNetto = kolumna(SalesColumn::WartNetto);
    const QVariantList *kBrutto = kolumna(SalesColumn::WartBrutto);
    const QVariantList *kIlosc = kolumna(SalesColumn::Ilosc);
    const QVariantList *kCena = kolumna(SalesColumn::Brutto);
    const auto kwota = [](const QVariantList *k, int w) {
        return k && w < k->size() ? cellAmount(k->at(w)).value_or(Currency()) : Currency();
    };
    for (int w = 0; w < wiersze; ++w) {
        // Counted before the rate is tested, so a line without a rate adds to the quantity but to
        // no amount.
        s.sumaIlosci += kwota(kIlosc, w);
        const QString tekst = kStawka && w < kStawka->size() ? kStawka->at(w).toString() : QString();
        if (tekst.isEmpty())
            continue;
        auto it = std::find_if(stawki.begin(), stawki.end(), [&](const Stawka &st) { return st.tekst == tekst; });
        if (it == stawki.end())
            it = stawki.insert(stawki.end(), Stawka{tekst, {}, {}});
        it->netto += kwota(kNetto, w);
        it->brutto += paragon ? KwotyParagonu::wartosc(kwota(kCena, w), kwota(kIlosc, w)) : kwota(kBrutto, w);
    }
    for (const Stawka &st : stawki) {
        // Export changes the rate used for the tax, not the grouping, so the count of distinct
        // rates stays that of the lines.
        const QString r = eksport ? u"0"_s : st.tekst;
        if (cenyOdNetto && !paragon) {
            // Taxing the group's sum matters: two lines of 0,02 net at 23 % carry no VAT apiece,
            // but their 0,04 carries 0,01.
            const Currency n = toGrosz(st.netto);
            const Currency v = basMain::ObliczVat(r, n, ZNetto);
            s.netto += n;
            s.vat += v;
            s.brutto += n + v;
        } else {
            const Currency b = toGrosz(st.brutto);
            const Currency v = basMain::ObliczVat(r, b, ZBrutto);
            s.netto += b - v;
            s.vat += v;
            s.brutto += b;
        }
    }
    s.stawki = int(stawki.size());
    return s;
}

} // namespace magazyn
