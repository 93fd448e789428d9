// Stock of the warehouse at purchase or selling prices, the price list of services, and the
// lines of internal receipts and issues.
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/basMain.h"
#include "magazyn/reports/ReportRows.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/Database.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using common::ReportRows;
using common::SqlFragment;

namespace magazyn {

namespace {

// A quantity at a unit price, rounded once to the grosz: the price keeps its four decimals.
Currency wartosc(Currency ilosc, Currency cena) { return roundedProduct(ilosc, cena); }

void stockRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    // the net price and the rate the gross is reckoned at: the purchase's or the price level's
    QString net = u"Cena_zakupu_n"_s, rate = u"VAT_Z"_s, gross = u"Cena_zakupu_B"_s;
    if (k.rodzaj == 1) {
        const int level = std::clamp(k.NRCennika() % 10, 1, 5);
        net = u"Cena_sn_%1"_s.arg(level);
        rate = u"VAT_S"_s;
        gross = u"Cena_sb_%1"_s.arg(level);
    }
    SqlFragment q{u"SELECT t.Nazwa, t.Indeks, t.Ilosc, t.jm, t.%1, t.%2, t.%3 FROM towary t WHERE t.NR_MAGAZYNU = ?"_s
                      .arg(net, rate, gross),
                  {ctx.magazyn}};
    if (!k.stanyZerowe)
        q += u" AND t.ILOSC > 0"_s;
    q += common::andClause(k.warunekTowarow(u"t"_s));
    q += u" ORDER BY "_s + k.TowSortPole() + u", t.ID"_s;

    Currency sumaNetto, sumaBrutto, sumaIlosci, sumaKg, sumaSzt;
    qint64 lp = 1;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        const Currency ilosc = kwotaLubZero(rs, 2);
        const Currency wartoscNetto = wartosc(ilosc, kwotaLubZero(rs, 4));
        // At purchase prices the row's gross is the quantity at the lot's gross price, as the lot
        // holds it. At a price level's selling prices it is its net value and the VAT on it, not the
        // quantity at the rounded gross price; a lot that holds no rate keeps its gross price.
        const QString stawka = tekstPola(rs.value(5)).trimmed();
        const Currency wartoscBrutto = k.rodzaj != 1 || stawka.isEmpty()
            ? wartosc(ilosc, kwotaLubZero(rs, 6))
            : wartoscNetto + basMain::ObliczVat(stawka, wartoscNetto);
        sumaNetto += wartoscNetto;
        sumaBrutto += wartoscBrutto;
        out.DodajWiersz(numerWiersza(lp),
                        {tekstPola(rs.value(0)), tekstPola(rs.value(1)), tekstIlosci(ilosc, ctx.miejscaIlosci),
                         tekstPola(rs.value(3)), rs.isNull(4) ? QString() : tekstCeny(rs.getCurrency(4)), tekstKwoty(wartoscNetto),
                         tekstKwoty(wartoscBrutto)});
        const Currency shown = widocznaIlosc(ilosc, ctx.miejscaIlosci);
        sumaIlosci += shown;
        if (!rs.isNull(3)) {
            const QString jm = rs.getString(3);
            if (jm == u"szt."_s)
                sumaSzt += shown;
            else if (jm == u"kg"_s)
                sumaKg += shown;
        }
    }
    out.DodajPodsumowanie(u"Ogółem netto"_s, {tekstKwoty(sumaNetto)});
    out.DodajPodsumowanie(u"Ogółem brutto"_s, {tekstKwoty(sumaBrutto)});
    dodajSztuki(out, kwotaWydruku(sumaIlosci), sumaKg, sumaSzt);
}

void priceListRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    SqlFragment q{u"SELECT u.Nazwa, u.Indeks, u.sww, u.jm, u.cena_sn, u.vat_s, u.cena_sb FROM uslugi u"_s};
    if (const SqlFragment w = k.warunekUslug(u"u"_s); !w.isEmpty())
        q += SqlFragment{u" WHERE "_s} + w;
    q += u" ORDER BY u.indeks"_s;
    qint64 lp = 1;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        const Currency netto = kwotaLubZero(rs, 4);
        const Currency brutto = kwotaLubZero(rs, 6);
        out.DodajWiersz(QString::number(lp),
                        {tekstPola(rs.value(0)).left(30), tekstPola(rs.value(1)), tekstPola(rs.value(2)),
                         tekstPola(rs.value(3)), tekstCeny(netto), tekstPola(rs.value(5)),
                         tekstCeny(brutto - netto), tekstCeny(brutto)});
    }
}

void internalRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    SqlFragment q{u"SELECT l.Nazwa, l.Indeks, l.ilosc, l.jm, l.Cena_zakupu_n FROM dok_mag_wew d"
                  " INNER JOIN lista_towarowa_mag_wew l ON d.lista_towarowa = l.nr_listy"
                  " WHERE l.ILOSC > 0 AND +d.NR_MAGAZYNU = ? AND "_s,
                  {ctx.magazyn}};
    q += k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
    q += SqlFragment{u" AND +d.RODZAJ = ? ORDER BY l.nazwa, l.indeks"_s, {k.rodzaj == 3 ? u"PW"_s : u"RW"_s}};
    Currency sumaNetto;
    qint64 lp = 1;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        const Currency ilosc = kwotaLubZero(rs, 2);
        const Currency cena = kwotaLubZero(rs, 4);
        const Currency wartoscNetto = wartosc(ilosc, cena);
        sumaNetto += wartoscNetto;
        out.DodajWiersz(numerWiersza(lp),
                        {tekstPola(rs.value(0)), tekstPola(rs.value(1)), tekstIlosci(ilosc, ctx.miejscaIlosci),
                         tekstPola(rs.value(3)), tekstCeny(cena), tekstKwoty(wartoscNetto)});
    }
    out.DodajPodsumowanie(u"Ogółem"_s, {tekstKwoty(sumaNetto)});
}

} // namespace

void OTowarach(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    switch (k.rodzaj) {
    case 0:
    case 1: stockRows(ctx, k, out); break;
    case 2: priceListRows(ctx, k, out); break;
    case 3:
    case 4: internalRows(ctx, k, out); break;
    default: break;
    }
}

} // namespace magazyn
