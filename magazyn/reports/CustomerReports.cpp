// Profit from the chosen customers, the payment balances of customers and suppliers, and the
// buyers of one goods item.
#include "magazyn/core/FormaPlatnosci.h"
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

void profitRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const QList<jpk::DokumentMiesiaca> dokumenty = sprzedazRaportu(ctx, k, true, true);
    const QList<ListaRaportu> listy = listyRaportu(ctx.db, dokumenty);
    // the goods of delivery notes not yet invoiced count as sold, and are named apart too
    SumyGrup grupy(3, 5), grupyPoza(3, 5);
    // the sales values of an export line in zloty, as its purchase values are; the costs each
    // rounded once (kosztLinii)
    std::optional<Currency> kurs;
    const auto wZlotych = [&kurs](const platform::db::RecordSet &rs, int kolumna) {
        if (kolumna >= 6)
            return kosztLinii(rs, kolumna);
        const Currency kwota = kwotaLubZero(rs, kolumna);
        return (kolumna == 4 || kolumna == 5) && kurs ? basMain::WZlotych(kwota, *kurs) : kwota;
    };
    grupy.czytajKwoty(wZlotych);
    grupyPoza.czytajKwoty(wZlotych);
    czytajListy(ctx.db, listy,
                u"l.NAZWA, l.INDEKS, l.JM, l.ILOSC, l.W_CENA_SPRZEDAZY_N, l.W_CENA_SPRZEDAZY_B, "_s + KosztLinii,
                QString(), {}, [&](const platform::db::RecordSet &rs, int znak, const ListaRaportu &lista) {
                    kurs = lista.kurs;
                    grupy.dodaj(rs, znak);
                    if (lista.pozaRejestrem)
                        grupyPoza.dodaj(rs, znak);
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
    const QList<SumyGrup::Grupa> poza = grupyPoza.grupy();
    if (poza.isEmpty())
        return;
    Currency zyskPoza, zyskBruttoPoza;
    for (const SumyGrup::Grupa &g : poza) {
        zyskPoza += grosze(g.sumy.at(1) - g.sumy.at(3));
        zyskBruttoPoza += grosze(g.sumy.at(2) - g.sumy.at(4));
    }
    out.DodajPodsumowanie(u"W tym: "_s + opisPozaRejestrem(dokumenty),
                          {tekstKwoty(zyskPoza), tekstKwoty(zyskBruttoPoza)});
}

void balanceRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const bool sales = k.rodzaj == 12;
    const QString tabela = sales ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    // A debt is counted once, in the period of the sale or purchase it began with: a corrected
    // document is settled through its last correction, whatever its date, as the payment
    // completion lists it; a correction names the document it corrects (a second correction the
    // first one), and the chain is followed back to the document that began it. A receipt taken
    // into a collective is settled through the collective.
    SqlFragment q{u"WITH RECURSIVE lancuch(ID, KOREKTA, DATA, N) AS (SELECT d.ID, d.KOREKTA_DO_DOKUMENTU,"
                  " d.DATA_DOKUMENTU, 0 FROM %1 d WHERE COALESCE(d.KORYGOWANY, 0) = 0"
                  " AND d.WARTOSC_BRUTTO <> d.ILE_ZAPLACONO"_s.arg(tabela)};
    q += warunekMagazynu(ctx, u"d"_s);
    // a document of a buyer outside the customer list is listed by the name it holds
    q += common::andClause(k.warunekKontrahentow(u"d.NR_KLIENTA"_s));
    // a delivery note not yet invoiced owes nothing yet, as the payment completion says
    if (sales)
        q += u" AND d.DO_DOK_WYK = 0"_s + zNaleznoscia(u"d.RODZAJ"_s);
    q += u" UNION ALL SELECT l.ID, p.KOREKTA_DO_DOKUMENTU, p.DATA_DOKUMENTU, l.N + 1 FROM lancuch l"
         " INNER JOIN %1 p ON p.ID = l.KOREKTA WHERE COALESCE(l.KOREKTA, 0) <> 0 AND l.N < 1000) "_s.arg(tabela);
    q += sales ? u"SELECT d.KLIENT_NAZWA, d.NR_ROZSZERZENIE, d.RODZAJ, d.DATA_DOKUMENTU, d.WARTOSC_BRUTTO,"
                 " d.DATA_PLATNOSCI, d.ILE_ZAPLACONO, d.EKSPORT, d.KURS, d.W_CIAGU_DNI FROM dokumenty_sprzedazy d"_s
               : u"SELECT d.KLIENT_NAZWA, d.NR_DOKUMENTU_DOSTAWCY, d.RODZAJ, d.DATA_DOKUMENTU, d.WARTOSC_BRUTTO,"
                 " d.DATA_PLATNOSCI, d.ILE_ZAPLACONO FROM dokumenty_zakupu d"_s;
    // the first document of the chain: one that corrects nothing, or whose corrected one is gone
    q += u" INNER JOIN lancuch r ON r.ID = d.ID AND (COALESCE(r.KOREKTA, 0) = 0 OR NOT EXISTS"
         " (SELECT 1 FROM %1 p WHERE p.ID = r.KOREKTA)) WHERE "_s.arg(tabela);
    q += k.SqlDaty(u"r.DATA"_s);
    // what is owed first, then what was paid above the total: owed back, never a debt that
    // lowers the others (the payment completion lists no such document)
    q += u" ORDER BY COALESCE(d.ILE_ZAPLACONO, 0) > COALESCE(d.WARTOSC_BRUTTO, 0), d.DATA_PLATNOSCI, d.NUMER"_s;
    Currency doZaplatySuma, nadplataSuma, zaplaconoSuma, wartoscSuma;
    qint64 lp = 1;
    const auto date = [](const QDate &d) { return d.isValid() ? platform::text::formatDate(d) : QString(); };
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        // in zloty, an export document's at its own rate, as the totals add them up
        const Currency brutto = sales ? kwotaWZlotych(rs, 4, 7, 8) : kwotaLubZero(rs, 4);
        const Currency zaplacono = sales ? kwotaWZlotych(rs, 6, 7, 8) : kwotaLubZero(rs, 6);
        const Currency doZaplaty = brutto - zaplacono;
        (doZaplaty < Currency() ? nadplataSuma : doZaplatySuma) += doZaplaty;
        zaplaconoSuma += zaplacono;
        wartoscSuma += brutto;
        const QDate wystawiony = rs.isNull(3) ? QDate() : rs.getDate(3);
        // the due date the document was stored with (a correction's is that of the document it
        // corrects); a sale stored without one is due its days after its date, none counting 0
        const QString termin = !rs.isNull(5) ? date(rs.getDate(5))
            : sales                          ? date(wystawiony.addDays(rs.isNull(9) ? 0 : rs.getInt(9)))
                                             : QString();
        out.DodajWiersz(numerWiersza(lp),
                        {tekstPola(rs.value(0)), tekstPola(rs.value(1)), tekstPola(rs.value(2)), date(wystawiony),
                         tekstKwoty(brutto), termin, tekstKwoty(zaplacono), tekstKwoty(doZaplaty)});
    }
    if (lp == 1)
        return;
    out.DodajPodsumowanie(u"Ogółem wartość"_s, {tekstKwoty(wartoscSuma)});
    out.DodajPodsumowanie(u"Ogółem zapłacono"_s, {tekstKwoty(zaplaconoSuma)});
    out.DodajPodsumowanie(u"Ogółem do zapłaty"_s, {tekstKwoty(doZaplatySuma)});
    if (nadplataSuma < Currency())
        out.DodajPodsumowanie(u"Ogółem nadpłaty do zwrotu"_s, {tekstKwoty(Currency() - nadplataSuma)});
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
