// Profit from the chosen customers, the payment balances of customers and suppliers, and the
// buyers of one goods item.
#include "magazyn/core/basMain.h"
#include "magazyn/reports/Grouping.h"
#include "magazyn/reports/LinieDokumentow.h"
#include "magazyn/reports/PeriodSales.h"
#include "magazyn/reports/ReportRows.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;
using common::ReportRows;
using common::SqlFragment;

namespace magazyn {

namespace {

// " AND NOT EXISTS (...)": the document `d` of the table `dokumenty` is settled, within the
// period, by no later correction of the document it is or corrects (a correction of a correction
// names the first document too); a correction dated after the period leaves it as it stood.
SqlFragment korektaWOkresie(const ReportCriteria &k, const QString &dokumenty)
{
    const auto range = k.okres.range();
    if (!range)
        return {}; // the period matches nothing anyway
    return {u" AND NOT EXISTS (SELECT 1 FROM %1 c WHERE c.KOREKTA_DO_DOKUMENTU ="
            " (CASE WHEN COALESCE(d.KOREKTA_DO_DOKUMENTU, 0) <> 0 THEN d.KOREKTA_DO_DOKUMENTU ELSE d.ID END)"
            " AND c.ID <> d.ID AND c.DATA_DOKUMENTU < ? AND (COALESCE(d.KOREKTA_DO_DOKUMENTU, 0) = 0"
            " OR c.DATA_DOKUMENTU > d.DATA_DOKUMENTU OR (c.DATA_DOKUMENTU = d.DATA_DOKUMENTU AND c.ID > d.ID)))"_s
                .arg(dokumenty),
            {range->second}};
}

void profitRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const QList<ListaRaportu> listy = listyRaportu(ctx.db, sprzedazRaportu(ctx, k, true, true));
    SumyGrup grupy(3, 5);
    // the sales values of an export line in zloty, as its purchase values are
    std::optional<Currency> kurs;
    grupy.czytajKwoty([&kurs](const platform::db::RecordSet &rs, int kolumna) {
        const Currency kwota = kwotaLubZero(rs, kolumna);
        return (kolumna == 4 || kolumna == 5) && kurs ? basMain::WZlotych(kwota, *kurs) : kwota;
    });
    czytajListy(ctx.db, listy,
                u"l.NAZWA, l.INDEKS, l.JM, l.ILOSC, l.W_CENA_SPRZEDAZY_N, l.W_CENA_SPRZEDAZY_B,"
                " l.WARTOSC_CENA_ZAKUPU_N, l.WARTOSC_CENA_ZAKUPU_B"_s,
                QString(), {}, [&](const platform::db::RecordSet &rs, int znak, const std::optional<Currency> &kursListy) {
                    kurs = kursListy;
                    grupy.dodaj(rs, znak);
                });
    const QList<SumyGrup::Grupa> wynik = grupy.grupy();
    if (wynik.isEmpty())
        return;
    // a service line has no name of its own: the services dictionary names it by its index
    const bool unnamed =
        std::any_of(wynik.begin(), wynik.end(), [](const SumyGrup::Grupa &g) { return g.klucz.at(0).isNull(); });
    const QHash<QString, QString> uslugi = unnamed ? nazwyUslug(ctx.db) : QHash<QString, QString>{};
    Currency sumaZysku, sumaZyskuBrutto;
    qint64 lp = 1;
    for (const SumyGrup::Grupa &g : wynik) {
        // the profits as the row shows them, so that the totals are the sums of the rows
        const Currency zysk = grosze(g.sumy.at(1) - g.sumy.at(3));
        const Currency zyskBrutto = grosze(g.sumy.at(2) - g.sumy.at(4));
        sumaZysku += zysk;
        sumaZyskuBrutto += zyskBrutto;
        const QString nazwa = g.klucz.at(0).isNull() ? uslugi.value(kluczTekstu(tekstPola(g.klucz.at(1))))
                                                     : tekstPola(g.klucz.at(0));
        out.DodajWiersz(numerWiersza(lp++),
                        {nazwa, tekstPola(g.klucz.at(1)), tekstIlosci(g.sumy.at(0), ctx.miejscaIlosci),
                         tekstPola(g.klucz.at(2)), tekstKwoty(zysk), tekstKwoty(zyskBrutto)});
    }
    out.DodajPodsumowanie(u"Ogółem zysk netto"_s, {tekstKwoty(sumaZysku)});
    out.DodajPodsumowanie(u"Ogółem zysk brutto"_s, {tekstKwoty(sumaZyskuBrutto)});
}

void balanceRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const bool sales = k.rodzaj == 12;
    SqlFragment q{
        sales ? u"SELECT d.KLIENT_NAZWA, d.NR_ROZSZERZENIE, d.RODZAJ, d.DATA_DOKUMENTU, d.WARTOSC_BRUTTO,"
                " d.W_CIAGU_DNI, d.ILE_ZAPLACONO, d.EKSPORT, d.KURS FROM dokumenty_sprzedazy d"_s
              : u"SELECT d.KLIENT_NAZWA, d.NR_DOKUMENTU_DOSTAWCY, d.RODZAJ, d.DATA_DOKUMENTU, d.WARTOSC_BRUTTO,"
                " d.DATA_PLATNOSCI, d.ILE_ZAPLACONO FROM dokumenty_zakupu d"_s};
    // a document of a buyer outside the customer list is listed by the name it holds
    q += u" WHERE "_s;
    q += k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
    q += warunekMagazynu(ctx, u"d"_s);
    q += common::andClause(k.warunekKontrahentow(u"d.NR_KLIENTA"_s));
    // a corrected document is settled through its last correction: each document counts in its
    // own period unless a later correction of the same document falls in the period too; a
    // receipt taken into a collective is settled through the collective
    q += korektaWOkresie(k, sales ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s);
    if (sales)
        q += u" AND d.DO_DOK_WYK = 0"_s;
    q += u" AND d.WARTOSC_BRUTTO <> d.ILE_ZAPLACONO ORDER BY d.DATA_PLATNOSCI, d.NUMER"_s;
    Currency doZaplatySuma, zaplaconoSuma, wartoscSuma;
    qint64 lp = 1;
    const auto date = [](const QDate &d) { return d.isValid() ? platform::text::formatDate(d) : QString(); };
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        // in zloty, an export document's at its own rate, as the totals add them up
        const Currency brutto = sales ? kwotaWZlotych(rs, 4, 7, 8) : kwotaLubZero(rs, 4);
        const Currency zaplacono = sales ? kwotaWZlotych(rs, 6, 7, 8) : kwotaLubZero(rs, 6);
        const Currency doZaplaty = brutto - zaplacono;
        doZaplatySuma += doZaplaty;
        zaplaconoSuma += zaplacono;
        wartoscSuma += brutto;
        const QDate wystawiony = rs.isNull(3) ? QDate() : rs.getDate(3);
        // a document without a term counts 0 days
        const QString termin = sales ? date(wystawiony.addDays(rs.isNull(5) ? 0 : rs.getInt(5)))
                                     : date(rs.isNull(5) ? QDate() : rs.getDate(5));
        out.DodajWiersz(numerWiersza(lp),
                        {tekstPola(rs.value(0)), tekstPola(rs.value(1)), tekstPola(rs.value(2)), date(wystawiony),
                         tekstKwoty(brutto), termin, tekstKwoty(zaplacono), tekstKwoty(doZaplaty)});
    }
    if (lp == 1)
        return;
    out.DodajPodsumowanie(u"Ogółem wartość"_s, {tekstKwoty(wartoscSuma)});
    out.DodajPodsumowanie(u"Ogółem zapłacono"_s, {tekstKwoty(zaplaconoSuma)});
    out.DodajPodsumowanie(u"Ogółem do zapłaty"_s, {tekstKwoty(doZaplatySuma)});
}

void buyerRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    // one goods item: the lots of the first one chosen
    QList<qint32> lots;
    if (k.towary.tryb == WyborPozycji::Wybrane) {
        if (!k.towary.wybrane.isEmpty())
            lots = k.towary.wybrane.first().ids;
    } else if (const QList<qint32> all = idsTowarow(ctx.db, k, ctx.magazyn); !all.isEmpty()) {
        lots = {all.first()};
    }
    if (lots.isEmpty())
        return;
    OdczytLinii odczyt{u"dokumenty_sprzedazy"_s, u"listy_towarowe_sprzedazy"_s,
                       u"%1.KLIENT_NAZWA, l.ILOSC, l.W_CENA_SPRZEDAZY_B, %1.EKSPORT, %1.KURS"_s, QString(),
                       // the lots' lines are few: their index leads, the period only filters
                       k.SqlDaty(u"+d.DATA_DOKUMENTU"_s)};
    odczyt.warunek += SqlFragment{u" AND l.NR_TOWARU IN (SELECT value FROM json_each(?)) AND d.DO_DOK_WYK = 0"_s,
                                  {platform::db::idList(lots)}};
    odczyt.warunek += warunekMagazynu(ctx, u"d"_s);
    // by buyer, each export line's value in zloty
    SumyGrup grupy(1, 2);
    grupy.czytajKwoty([](const platform::db::RecordSet &rs, int kolumna) {
        return kolumna == 2 ? kwotaWZlotych(rs, kolumna, 3, 4) : kwotaLubZero(rs, kolumna);
    });
    czytajLinie(ctx.db, odczyt, [&](const platform::db::RecordSet &rs, int znak) { grupy.dodaj(rs, znak); });
    Currency ilosci, wartosci;
    qint64 lp = 1;
    for (const SumyGrup::Grupa &g : grupy.grupy()) {
        const Currency ilosc = g.sumy.at(0);
        const Currency wartosc = grosze(g.sumy.at(1));
        ilosci += ilosc;
        wartosci += wartosc;
        out.DodajWiersz(numerWiersza(lp++),
                        {tekstPola(g.klucz.at(0)), tekstIlosci(ilosc, ctx.miejscaIlosci), tekstKwoty(wartosc)});
    }
    if (lp == 1)
        return;
    out.DodajPodsumowanie(u"Ogółem ilość"_s, {tekstIlosci(ilosci, ctx.miejscaIlosci)});
    out.DodajPodsumowanie(u"Ogółem wartość"_s, {tekstKwoty(wartosci)});
}

} // namespace

void OKontrahentach(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    switch (k.rodzaj) {
    case 11: profitRows(ctx, k, out); break;
    case 12:
    case 16: balanceRows(ctx, k, out); break;
    case 13: buyerRows(ctx, k, out); break;
    default: break;
    }
}

} // namespace magazyn
