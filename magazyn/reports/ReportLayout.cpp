/*
 * Supplies what surrounds the rows of a report: its title, its column list and the heading text.
 * naglowekRaportu joins the company fields read by wczytajFirmeRaportu, the title from
 * tytulRaportu and the descriptions the criteria give, leaving out descriptions that come back
 * empty. The column lists are tied to the row procedures by position only: a row's number goes
 * under "Lp." and its cells under the columns after it, so both sides must change together.
 */
#include "magazyn/reports/ReportLayout.h"

#include "magazyn/core/Module1.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using common::ListColumn;

namespace magazyn {

namespace {

const QString blanks20(20, u' ');

// Columns written without a width: 1400 twips, right-aligned.
ListColumn amount(const QString &title) { return {title, 1400, 1}; }

// Five columns, 7050 twips in all, that the kinds built on this list extend; widening one shifts
// what follows in each of them.
QList<ListColumn> goodsLine()
{
    return {{u"Lp."_s, 500, 0},
            {u"Nazwa  towaru"_s, 3000, 0},
            {u"Indeks"_s, 2000, 0},
            {u"Ilość"_s, 1000, 1},
            {u"JM"_s, 550, 2}}; // centred: clear of the quantity that ends where it begins
}

QList<ListColumn> documentGroup()
{
    // "Rodzaj" as wide as its caption needs on paper, so that it does not run into "Nr dok."
    return {{u"Lp."_s, 500, 0}, {u"Rodzaj"_s, 700, 0}, {u"Nr dok."_s, 1200, 0}, {u"Data"_s, 1200, 0}};
}

QList<ListColumn> customerGroup() { return {{u"Lp."_s, 500, 0}, {u"Kontrahent"_s, 4500, 0}}; }

// Kinds 12 and 16 share this list but for the number column, which the caller passes: 1000 wide
// and right-aligned for 12, 2000 wide for 16.
QList<ListColumn> balance(const ListColumn &number)
{
    // "Rodz." as wide as its caption needs on paper, so that it prints whole
    return customerGroup()
        + QList<ListColumn>{number,
                            {u"Rodz."_s, 700, 0},
                            {u"Data wyst."_s, 1200, 1},
                            amount(u"Wartość"_s),
                            {u"Termin plat."_s, 1200, 1},
                            amount(u"Zapłacono"_s),
                            amount(u"Do zapłaty"_s)};
}

} // namespace

FirmaRaportu wczytajFirmeRaportu(platform::db::Database &db)
{
    FirmaRaportu f;
    auto rs = db.query(
        u"SELECT Nazwa, nazwa1, kod, miasto, ulica, nr_domu, nr_lokalu FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return f;
    // The values are assigned by position, so the SELECT list must keep the member order of
    // FirmaRaportu. They stay variants here; Null becomes text in naglowekRaportu.
    f = {rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6)};
    return f;
}

std::optional<QString> tytulRaportu(int rodzaj)
{
    // The heading puts only "Raport " before the title, so one that starts with a dash reads
    // "Raport - nabywcy towaru" and one without reads "Raport sprzedaży".
    switch (rodzaj) {
    case 0: return u"- stan magazynu wg cen zakupu"_s;
    case 1: return u"- stan magazynu wg cen sprzedaży"_s;
    case 2: return u"- cennik / oferta handlowa"_s;
    case 3: return u"- przychody wewnętrzne"_s;
    case 4: return u"- rozchody wewnętrzne"_s;
    case 5: return u"sprzedaży"_s;
    case 6: return u"wartościowy sprzedaży"_s;
    case 7: return u"zakupów"_s;
    case 8: return u"wartościowy zakupów"_s;
    case 9: return u"- korekty sprzedaży"_s;
    case 10: return u"- korekty zakupu"_s;
    case 11: return u"- zysk z kontrahenta"_s;
    case 12: return u"- bilans zapłat odbiorców"_s;
    case 13: return u"- nabywcy towaru"_s;
    case 14: return u"- donosiciel"_s;
    case 15: return u"- zestawienie ogólne"_s;
    case 16: return u"- bilans zapłat dostawców"_s;
    case 50: return u"sprzedaży w cenach zakupu"_s;
    default: return std::nullopt;
    }
}

QList<ListColumn> kolumnyRaportu(int rodzaj)
{
    switch (rodzaj) {
    case 0:
        return goodsLine()
            + QList<ListColumn>{amount(u"Cena Zakupu"_s), amount(u"Wartość netto"_s), amount(u"Wartość brutto"_s)};
    case 1:
        return goodsLine()
            + QList<ListColumn>{amount(u"Cena Netto"_s), amount(u"Wartość netto"_s), amount(u"Wartość brutto"_s)};
    case 2:
        return {{u"Lp."_s, 500, 0},      {u"Nazwa  towaru"_s, 3000, 0},
                {u"Indeks"_s, 2000, 0},  {u"PKWiU"_s, 2000, 0},
                {u"JM"_s, 1100, 1},      amount(u"Cena netto"_s),
                {u"VAT"_s, 500, 1},      amount(u"Wartość VAT"_s),
                amount(u"Cena brutto"_s)};
    case 3:
    case 4: return goodsLine() + QList<ListColumn>{amount(u"Cena netto"_s), amount(u"Wartość netto"_s)};
    // The last cell is the item's net sale less its net purchase cost.
    case 5: return goodsLine() + QList<ListColumn>{amount(u"Wartość brutto"_s), amount(u"Zysk netto"_s)};
    case 6:
        // A document takes two rows: the second puts an export document's foreign amounts under
        // the three amount columns, and the NIP and address under "Kontrahent".
        return documentGroup()
            + QList<ListColumn>{amount(u"Wartość netto"_s),
                                amount(u"Wartość VAT"_s),
                                amount(u"Wartość brutto"_s),
                                {u"Kontrahent"_s, 4500, 0}};
    case 7:
        return goodsLine()
            + QList<ListColumn>{amount(u"Wartość netto"_s), amount(u"Wartość VAT"_s), amount(u"Wartość brutto"_s)};
    case 8: return documentGroup() + QList<ListColumn>{amount(u"Wartość brutto"_s), {u"Kontrahent"_s, 4500, 0}};
    case 9:
    case 10: return goodsLine() + QList<ListColumn>{amount(u"Wartość brutto"_s)};
    case 11: return goodsLine() + QList<ListColumn>{amount(u"Zysk netto"_s), amount(u"Zysk brutto"_s)};
    case 12: return balance({u"Nr dok."_s, 1000, 1});
    case 13: return customerGroup() + QList<ListColumn>{{u"Ilość"_s, 1000, 1}, amount(u"Wartość"_s)};
    case 14: return customerGroup() + QList<ListColumn>{amount(u"Wartość netto"_s), amount(u"Wartość brutto"_s)};
    case 16: return balance({u"Nr dok."_s, 2000, 0});
    // Gross stands before net here, unlike in kinds 0 and 1; itemRows passes the purchase values
    // in this same order.
    case 50: return goodsLine() + QList<ListColumn>{amount(u"Wartość brutto"_s), amount(u"Wartość netto"_s)};
    default: return {};
    }
}

QString naglowekRaportu(const FirmaRaportu &f, const ReportCriteria &k, const QString &magazyn, QDate dzis)
{
    // The blanks and the comma are added even around empty fields: without a company row the
    // second line is a blank, a comma and two blanks.
    QString t = tekstPola(f.Nazwa) + u' ' + tekstPola(f.nazwa1) + Crlf;
    t += tekstPola(f.kod) + u' ' + tekstPola(f.miasto) + u',' + tekstPola(f.ulica) + u' ' + tekstPola(f.nr_domu)
        + u' ' + tekstPola(f.nr_lokalu) + Crlf + Crlf + blanks20;
    if (const auto title = tytulRaportu(k.rodzaj))
        t += u"Raport "_s + *title;
    // Title and date share one line, 20 blanks apart; without a title the date follows 40 blanks.
    t += blanks20 + u"Na dzień "_s + platform::text::formatDate(dzis) + Crlf;
    t += u"KRYTERIA: (Dezevov: "_s + magazyn + u')' + Crlf;
    if (!k.uslugi) {
        if (const QString towary = k.SQLTowary(); !towary.isEmpty())
            t += u"  (Towary - "_s + towary + u')';
    } else {
        t += u"  (Usługi - wszystkie)"_s;
    }
    if (const int cennik = k.NRCennika(); cennik != 0)
        t += u"(Cennik nr - "_s + QString::number(cennik) + u')';
    // This line break is written even when nothing follows, while the document and customer parts
    // bring their own, so omitting one of those leaves no empty line. Without a period the line
    // started here stays empty.
    t += Crlf;
    if (const QString okres = k.SqlDatyOpis(); !okres.isEmpty())
        t += u"  (OKRES - "_s + okres + u')';
    if (const QString dokumenty = k.SqlDokumentySprzedazyOpis(); !dokumenty.isEmpty())
        t += Crlf + u"  (Dokumenty - "_s + dokumenty + u')';
    if (const QString kontrahenci = k.SQLKontrahenci(); !kontrahenci.isEmpty())
        t += Crlf + u"  (Kontrahenci - "_s + kontrahenci + u')';
    return t;
}

} // namespace magazyn
