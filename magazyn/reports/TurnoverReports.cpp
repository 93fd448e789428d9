// Purchases by item and by document, corrections by goods line, large sales documents and the
// general summary of the period's sales.
#include "magazyn/reports/Grouping.h"
#include "magazyn/reports/LinieDokumentow.h"
#include "magazyn/reports/PeriodSales.h"
#include "magazyn/reports/RateTotals.h"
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

QString dateText(const platform::db::RecordSet &rs, int column)
{
    return rs.isNull(column) ? QString() : platform::text::formatDate(rs.getDate(column));
}

void purchaseItemRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    // a supplier outside the customer list counts unless the choice is narrowed
    OdczytLinii odczyt{u"dokumenty_zakupu"_s, u"listy_towarowe_zakupu"_s,
                       u"l.NAZWA, l.INDEKS, l.JM, l.ILOSC, l.W_CENA_ZAKUPU_N, l.W_VAT_WARTOSC, l.W_CENA_ZAKUPU_B"_s,
                       u" INNER JOIN towary t ON l.NR_TOWARU = t.ID"_s, k.SqlDaty(u"d.DATA_DOKUMENTU"_s)};
    odczyt.warunek += common::andClause(k.warunekTowarow(u"t"_s));
    odczyt.warunek += common::andClause(k.warunekKontrahentow(u"d.NR_KLIENTA"_s));
    odczyt.warunek += warunekMagazynu(ctx, u"d"_s);
    SumyGrup grupy(3, 4);
    czytajLinie(ctx.db, odczyt, [&](const platform::db::RecordSet &rs, int znak) { grupy.dodaj(rs, znak); });
    const QList<SumyGrup::Grupa> wynik = grupy.grupy();
    if (wynik.isEmpty())
        return;
    Currency netto, vat, brutto, ilosci, kg, szt;
    qint64 lp = 1;
    for (const SumyGrup::Grupa &g : wynik) {
        const Currency ilosc = g.sumy.at(0);
        const Currency n = grosze(g.sumy.at(1)), v = grosze(g.sumy.at(2)), b = grosze(g.sumy.at(3));
        netto += n;
        vat += v;
        brutto += b;
        const QString jm = tekstPola(g.klucz.at(2));
        out.DodajWiersz(numerWiersza(lp++),
                        {tekstPola(g.klucz.at(0)), tekstPola(g.klucz.at(1)), tekstIlosci(ilosc, ctx.miejscaIlosci),
                         jm, tekstKwoty(n), tekstKwoty(v), tekstKwoty(b)});
        const Currency shown = widocznaIlosc(ilosc, ctx.miejscaIlosci);
        ilosci += shown;
        if (!g.klucz.at(2).isNull() && jm == u"szt."_s)
            szt += shown;
        else if (!g.klucz.at(2).isNull() && jm == u"kg"_s)
            kg += shown;
    }
    out.DodajPodsumowanie(u"Ogółem netto"_s, {tekstKwoty(netto)});
    out.DodajPodsumowanie(u"Ogółem VAT"_s, {tekstKwoty(vat)});
    out.DodajPodsumowanie(u"Ogółem brutto"_s, {tekstKwoty(brutto)});
    dodajSztuki(out, kwotaWydruku(ilosci), kg, szt);
}

// Each purchase document of the period in its own period, a correction by what it changed of
// the document it corrects.
void purchaseDocumentRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    QStringList select{u"d.RODZAJ"_s,       u"d.NR_ROZSZERZENIE"_s, u"d.DATA_DOKUMENTU"_s, u"d.KOREKTA_DO_DOKUMENTU"_s,
                       u"d.KLIENT_NAZWA"_s, u"d.KLIENT_KOD"_s,      u"d.KLIENT_MIASTO"_s,  u"d.KLIENT_ULICA"_s};
    const int rates = int(select.size());
    for (int s = 1; s <= 6; ++s)
        select << u"d.VAT%1"_s.arg(s);
    const int amounts = int(select.size());
    select += kolumnyKwot(u"d"_s);
    const int corrected = int(select.size());
    select += kolumnyKwot(u"p"_s);
    SqlFragment q{u"SELECT "_s + select.join(u", "_s) + u" FROM dokumenty_zakupu d"_s
                  + zKorygowanym(u"dokumenty_zakupu"_s) + u" WHERE "_s};
    q += k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
    q += warunekMagazynu(ctx, u"d"_s);
    q += u" ORDER BY d.NUMER"_s;
    SumyWgStawek razem(ctx.stawki);
    qint64 lp = 1;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        KwotyDokumentu kwoty = czytajKwoty(rs, amounts);
        if (!rs.isNull(3) && rs.getInt(3) != 0)
            kwoty = roznica(kwoty, czytajKwoty(rs, corrected));
        razem.dodaj(kwoty, rs, rates);
        out.DodajWiersz(numerWiersza(lp),
                        {tekstPola(rs.value(0)), tekstPola(rs.value(1)), dateText(rs, 2), tekstKwoty(kwoty[3][0]),
                         tekstPola(rs.value(4))});
        out.DodajWiersz(QString(),
                        {QString(), QString(), QString(), QString(),
                         tekstPola(rs.value(5)) + u' ' + tekstPola(rs.value(6)) + u' ' + tekstPola(rs.value(7))});
    }
    razem.podsumuj(out, tekstKwoty);
}

// The zloty value of a line in column `value`: a sales line's is followed by its document's
// export mark and rate.
Currency lineValue(const platform::db::RecordSet &rs, int value, bool sales)
{
    return sales ? kwotaWZlotych(rs, value, value + 1, value + 2) : kwotaLubZero(rs, value);
}

// Each goods line of a correction against the corrected document's line of the same index
// (the first with the first, and so on in line order); none counts as a quantity and value of
// 0. The row's value is the corrected line's gross value less the original line's, so a
// change of the price alone shows too.
void correctionRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const bool sales = k.rodzaj == 9;
    const QString docs = sales ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const QString lines = sales ? u"listy_towarowe_sprzedazy"_s : u"listy_towarowe_zakupu"_s;
    // the line's gross value, then (sales only) whether its document is an export and its rate
    const QString value = sales ? u"l.W_CENA_SPRZEDAZY_B, d.EKSPORT, d.KURS"_s : u"l.W_CENA_ZAKUPU_B"_s;
    SqlFragment q{
        u"SELECT l.ID, l.NAZWA, l.INDEKS, l.ILOSC, l.JM, d.KOREKTA_DO_DOKUMENTU,"
        " (SELECT COUNT(*) FROM %2 o WHERE o.NR_LISTY = l.NR_LISTY AND o.INDEKS = l.INDEKS AND o.ID < l.ID)"
        " AS \"n [INTEGER]\", %3 FROM %1 d INNER JOIN %2 l ON l.NR_LISTY = d.LISTA_TOWAROWA"
        " INNER JOIN towary t ON l.NR_TOWARU = t.ID WHERE "_s.arg(docs, lines, value)};
    q += k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
    q += common::andClause(k.warunekTowarow(u"t"_s));
    q += warunekMagazynu(ctx, u"d"_s);
    q += u" AND d.KOREKTA_DO_DOKUMENTU > 0 ORDER BY t.NAZWA, t.INDEKS, l.ID"_s;
    struct Quantity {
        Currency ilosc, wartosc;
    };
    struct Line {
        QVariant nazwa, indeks, jm;
        Quantity stan;
        qint32 korygowany = 0;
        int nth = 0;
    };
    QList<Line> found;
    QList<qint32> corrected;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next()) {
        found.append({rs.value(1), rs.value(2), rs.value(4), {kwotaLubZero(rs, 3), lineValue(rs, 7, sales)},
                      rs.getInt(5), rs.getInt(6)});
        corrected << rs.getInt(5);
    }
    // the corrected documents' lines by document and index, in line order
    QHash<QString, QList<std::pair<qint32, Quantity>>> before;
    if (!corrected.isEmpty()) {
        const QString sql =
            u"SELECT d.ID, l.ID, l.INDEKS, l.ILOSC, %3 FROM %1 d INNER JOIN %2 l ON l.NR_LISTY = d.LISTA_TOWAROWA"
            " WHERE d.ID IN (SELECT value FROM json_each(?))"_s.arg(docs, lines, value);
        for (auto rs = ctx.db.query(sql, {platform::db::idList(corrected)}); !rs.eof(); rs.next())
            if (!rs.isNull(2))
                before[QString::number(rs.getInt(0)) + QChar(0) + kluczTekstu(rs.getString(2))].append(
                    {rs.getInt(1), {kwotaLubZero(rs, 3), lineValue(rs, 4, sales)}});
        for (auto &l : before)
            std::sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    }
    Currency suma;
    qint64 lp = 1;
    for (const Line &l : std::as_const(found)) {
        Quantity poprzednia;
        if (!l.indeks.isNull()) {
            const auto &old =
                before.value(QString::number(l.korygowany) + QChar(0) + kluczTekstu(l.indeks.toString()));
            if (l.nth < old.size())
                poprzednia = old.at(l.nth).second;
        }
        const Currency zmiana = l.stan.ilosc - poprzednia.ilosc;
        const Currency wartosc = grosze(l.stan.wartosc - poprzednia.wartosc);
        suma += wartosc;
        out.DodajWiersz(
            numerWiersza(lp++),
            {tekstPola(l.nazwa), tekstPola(l.indeks), tekstLiczby(zmiana), tekstPola(l.jm), tekstKwoty(wartosc)});
    }
    out.DodajPodsumowanie(u"Ogółem"_s, {tekstKwoty(suma)});
}

// The sales documents of the period above the amount, each in its own period, a correction by
// what it changed of the document it corrects; an export document's amounts in zloty at its own
// rate, as the amount is.
void largeDocumentRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    SqlFragment q{u"SELECT d.KLIENT_NAZWA, d.WARTOSC_NETTO, d.WARTOSC_BRUTTO, d.KOREKTA_DO_DOKUMENTU, p.WARTOSC_NETTO,"
                  " p.WARTOSC_BRUTTO, d.EKSPORT, d.KURS, p.EKSPORT, p.KURS FROM dokumenty_sprzedazy d"_s
                  + zKorygowanym(u"dokumenty_sprzedazy"_s) + u" WHERE "_s};
    q += k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
    q += warunekMagazynu(ctx, u"d"_s);
    q += u" "_s;
    q += k.SqlDokumentySprzedazy(u"+d.RODZAJ"_s);
    q += u" AND d.DO_DOK_WYK = 0 ORDER BY d.KLIENT_NAZWA"_s;
    qint64 lp = 1;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next()) {
        Currency netto = kwotaWZlotych(rs, 1, 6, 7), brutto = kwotaWZlotych(rs, 2, 6, 7);
        if (!rs.isNull(3) && rs.getInt(3) != 0) {
            netto -= kwotaWZlotych(rs, 4, 8, 9);
            brutto -= kwotaWZlotych(rs, 5, 8, 9);
        }
        if (brutto > k.kwota)
            out.DodajWiersz(numerWiersza(lp++), {tekstPola(rs.value(0)), tekstKwoty(netto), tekstKwoty(brutto)});
    }
}

// The period's sales summed as the VAT register counts them (sprzedazRaportu): each document in
// the period of its tax point, a correction by what it changed of the document it corrects, a
// collective by what it adds to its sources; the register's documents first, then the delivery
// notes not yet invoiced (sold, their VAT no register's) and all that was sold. The costs are
// those of the lines, netted the same way, each rounded once (kosztLinii); the margin is on all
// that was sold.
void summaryRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    out.zakladka = 3; // "Podsumowania", also when nothing was sold
    const QList<jpk::DokumentMiesiaca> dokumenty = sprzedazRaportu(ctx, k, false, false);
    if (dokumenty.isEmpty())
        return;
    SumySprzedazy sprzedaz;
    Currency zaplacono;
    for (const jpk::DokumentMiesiaca &d : dokumenty) {
        sprzedaz.dodaj(d);
        zaplacono += d.zaplacono;
    }
    QVariant zakupNetto, zakupBrutto; // Null while no line holds a purchase value
    czytajListy(ctx.db, listyRaportu(ctx.db, dokumenty), KosztLinii, QString(), {},
                [&](const platform::db::RecordSet &rs, int znak, const ListaRaportu &) {
                    if (rs.isNull(0))
                        return;
                    for (auto [sum, column] : {std::pair{&zakupNetto, 0}, std::pair{&zakupBrutto, 1}})
                        *sum = QVariant::fromValue((sum->isNull() ? Currency() : sum->value<Currency>())
                                                   + kosztLinii(rs, column) * znak);
                });
    const Currency netto = sprzedaz.razem().netto;
    out.DodajPodsumowanie(QString(), {u"Netto"_s, u"Brutto"_s});
    out.DodajPodsumowanie(u"Wartość sprzedaży "_s,
                          {tekstKwoty(sprzedaz.rejestr.netto), tekstKwoty(sprzedaz.rejestr.brutto)});
    sprzedaz.podsumujPoza(out, dokumenty, false, tekstKwoty);
    out.DodajPodsumowanie(u"Wartość sprzedaży (ceny zakupu)"_s, {tekstKwoty(zakupNetto), tekstKwoty(zakupBrutto)});
    out.DodajPodsumowanie(QString());
    out.DodajPodsumowanie(u"Wartość VAT"_s, {tekstKwoty(sprzedaz.rejestr.vat)});
    out.DodajPodsumowanie(u"Marża"_s,
                          {zakupNetto.isNull() ? QString() : tekstKwoty(netto - zakupNetto.value<Currency>())});
    // the net margin's ratio to the net purchase value, as "Marża" beside it; without a purchase
    // value there is nothing to divide by
    QString marza;
    if (!zakupNetto.isNull() && zakupNetto.value<Currency>() != Currency()) {
        const double procent = (netto.toDouble() / zakupNetto.value<Currency>().toDouble() - 1) * 100;
        marza = platform::text::formatGrouped(procent, std::clamp(ctx.miejscaIlosci, 0, 4));
    }
    out.DodajPodsumowanie(u"Marża %"_s, {marza});
    out.DodajPodsumowanie(u"Uzyskana gotówka"_s, {tekstKwoty(zaplacono)});
}

} // namespace

void OObrotach(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    switch (k.rodzaj) {
    case 7: purchaseItemRows(ctx, k, out); break;
    case 8: purchaseDocumentRows(ctx, k, out); break;
    case 9:
    case 10: correctionRows(ctx, k, out); break;
    case 14: largeDocumentRows(ctx, k, out); break;
    case 15: summaryRows(ctx, k, out); break;
    default: break;
    }
}

} // namespace magazyn
