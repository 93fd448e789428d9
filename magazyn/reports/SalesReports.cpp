// Sales by item (goods or services), the same goods at purchase prices, and sales by document.
#include "magazyn/reports/LinieDokumentow.h"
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
using platform::db::RecordSet;

namespace magazyn {

namespace {

// The five values of a sales line (and the purchase gross of kind 50).
struct LineValues {
    Currency netto, vat, brutto, zakupNetto, zakupBrutto, ilosc;

    LineValues &operator+=(const LineValues &o)
    {
        netto += o.netto;
        vat += o.vat;
        brutto += o.brutto;
        zakupNetto += o.zakupNetto;
        zakupBrutto += o.zakupBrutto;
        ilosc += o.ilosc;
        return *this;
    }
    LineValues operator-(const LineValues &o) const
    {
        return {netto - o.netto,
                vat - o.vat,
                brutto - o.brutto,
                zakupNetto - o.zakupNetto,
                zakupBrutto - o.zakupBrutto,
                ilosc - o.ilosc};
    }
};

// The columns every line read of this file selects, from `nameColumn` on.
QString lineColumns(const QString &nameColumn)
{
    return u"l.ID, l.%1, l.INDEKS, l.W_CENA_SPRZEDAZY_N, l.W_VAT_WARTOSC, l.W_CENA_SPRZEDAZY_B, "
           "l.WARTOSC_CENA_ZAKUPU_N, l.WARTOSC_CENA_ZAKUPU_B, l.ILOSC"_s.arg(nameColumn);
}
// Index of l.ID in the record set when lineColumns starts at `first`.
struct LineAt {
    int first;
    int id() const { return first; }
    int name() const { return first + 1; }
    int index() const { return first + 2; }
    LineValues values(const RecordSet &rs) const
    {
        return {kwotaLubZero(rs, first + 3), kwotaLubZero(rs, first + 4), kwotaLubZero(rs, first + 5),
                kwotaLubZero(rs, first + 6), kwotaLubZero(rs, first + 7), kwotaLubZero(rs, first + 8)};
    }
};

QString lineKey(const QString &nazwa, const QString &indeks)
{
    return kluczTekstu(nazwa) + QChar(0) + kluczTekstu(indeks);
}

// What the lines of one item add up to.
struct ItemSums {
    LineValues sumy;
    int linie = 0;
};

// Reads the lines of the period for the items, summing each line under its item key, each
// correction netted against the document it corrects (czytajLinie).
class ItemLines {
public:
    ItemLines(const KontekstRaportu &ctx, const ReportCriteria &k, bool uslugi, bool cardPrice)
        : m_ctx(ctx), m_cardPrice(cardPrice)
    {
        m_odczyt.dokumenty = u"dokumenty_sprzedazy"_s;
        m_odczyt.linie = u"listy_towarowe_sprzedazy"_s;
        m_odczyt.kolumny = lineColumns(uslugi ? u"USLUGA_NAZWA"_s : u"NAZWA"_s);
        if (cardPrice)
            m_odczyt.kolumny +=
                u", CASE WHEN l.WARTOSC_CENA_ZAKUPU_N = 0 THEN (SELECT t.CENA_ZAKUPU_N FROM towary t"
                " WHERE t.NAZWA = l.NAZWA AND t.INDEKS = l.INDEKS ORDER BY t.ID LIMIT 1) END AS \"karta [CURRENCY]\""_s;
        SqlFragment q = k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
        q += uslugi ? u" AND d.DO_DOK_WYK = 0 AND d.EKSPORT = 0 AND l.USLUGA_JEST <> 0 "_s
                    : u" AND d.DO_DOK_WYK = 0 AND d.EKSPORT = 0 AND l.USLUGA_JEST = 0 "_s;
        q += k.SqlDokumentySprzedazy(u"+d.RODZAJ"_s);
        q += warunekMagazynu(ctx, u"d"_s);
        m_odczyt.warunek = q;
    }

    void read()
    {
        const LineAt at{0};
        const int card = 9;
        // lines summed under the exact bytes of their name and index; the few distinct keys are
        // then merged as the texts compare
        struct Exact {
            QString nazwa, indeks;
            ItemSums sums;
        };
        QHash<QByteArray, Exact> exact;
        QByteArray key;
        czytajLinie(m_ctx.db, m_odczyt, [&](const RecordSet &rs, int znak) {
            if (rs.isNull(at.name()) || rs.isNull(at.index()))
                return; // no item has a Null name or index
            LineValues v = at.values(rs);
            if (m_cardPrice && !rs.isNull(at.first + 6) && v.zakupNetto == Currency())
                v.zakupNetto = rs.getCurrency(card) * v.ilosc;
            key.clear();
            key += rs.getUtf8(at.name());
            key += '\0';
            key += rs.getUtf8(at.index());
            auto it = exact.find(key);
            if (it == exact.end())
                it = exact.insert(key, {rs.getString(at.name()), rs.getString(at.index()), {}});
            it->sums.sumy += znak < 0 ? LineValues{} - v : v;
            ++it->sums.linie;
        });
        for (const Exact &e : std::as_const(exact)) {
            ItemSums &s = m_sums[lineKey(e.nazwa, e.indeks)];
            s.sumy += e.sums.sumy;
            s.linie += e.sums.linie;
        }
    }

    const ItemSums *sums(const QString &nazwa, const QString &indeks) const
    {
        const auto it = m_sums.constFind(lineKey(nazwa, indeks));
        return it == m_sums.cend() ? nullptr : &it.value();
    }

private:
    const KontekstRaportu &m_ctx;
    bool m_cardPrice;
    OdczytLinii m_odczyt;
    QHash<QString, ItemSums> m_sums;
};

// An item of the report: a goods item of the warehouse or a service of the dictionary.
struct SalesItem {
    QVariant nazwa;
    QString indeks;
    QVariant jm;
};

void itemRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const bool uslugi = k.rodzaj == 5 && k.uslugi;
    SqlFragment items;
    if (uslugi) {
        items.sql = u"SELECT u.NAZWA, u.INDEKS, u.JM FROM uslugi u ORDER BY u.ID"_s;
    } else {
        items = {u"SELECT DISTINCT t.NAZWA, t.INDEKS, t.JM FROM towary t WHERE t.NR_MAGAZYNU = ?"_s,
                 {ctx.magazyn}};
        items += common::andClause(k.warunekTowarow(u"t"_s));
        items += u" ORDER BY t.NAZWA, t.INDEKS"_s;
    }
    QList<SalesItem> list;
    bool unnamed = false;
    for (auto rs = ctx.db.query(items.sql, items.params); !rs.eof(); rs.next()) {
        list.append({rs.value(0), tekstPola(rs.value(1)), rs.value(2)});
        unnamed = unnamed || rs.isNull(0);
    }
    if (list.isEmpty())
        return;

    ItemLines lines(ctx, k, uslugi, k.rodzaj == 5 && !uslugi);
    lines.read();
    const QHash<QString, QString> names = unnamed ? nazwyUslug(ctx.db) : QHash<QString, QString>{};

    LineValues suma;
    Currency sumaZysku, sumaKg, sumaSzt;
    qint64 lp = 1;
    for (const SalesItem &item : std::as_const(list)) {
        const ItemSums *s = lines.sums(tekstPola(item.nazwa), item.indeks);
        if (!s || s->linie == 0)
            continue;
        // each value as its row shows it, so that the totals are the sums of the rows
        const LineValues &w = s->sumy;
        const LineValues v{grosze(w.netto), grosze(w.vat), grosze(w.brutto), grosze(w.zakupNetto),
                           grosze(w.zakupBrutto), w.ilosc};
        suma += v;
        const QString jm = tekstPola(item.jm);
        if (!item.jm.isNull() && jm == u"szt."_s)
            sumaSzt += v.ilosc;
        else if (!item.jm.isNull() && jm == u"kg"_s)
            sumaKg += v.ilosc;
        const QString nazwa = item.nazwa.isNull() ? names.value(kluczTekstu(item.indeks)) : tekstPola(item.nazwa);
        if (k.rodzaj == 50) {
            out.DodajWiersz(numerWiersza(lp),
                            {nazwa, item.indeks, tekstIlosci(v.ilosc, ctx.miejscaIlosci), jm,
                             tekstKwoty(v.zakupBrutto), tekstKwoty(v.zakupNetto)});
        } else {
            const Currency zysk = grosze(w.netto - w.zakupNetto);
            sumaZysku += zysk;
            out.DodajWiersz(numerWiersza(lp),
                            {nazwa, item.indeks, tekstIlosci(v.ilosc, ctx.miejscaIlosci), jm, tekstKwoty(v.brutto),
                             tekstKwoty(zysk)});
        }
        ++lp;
    }
    if (k.rodzaj == 50) {
        out.DodajPodsumowanie(u"Ogółem netto"_s, {tekstKwoty(suma.zakupNetto)});
        out.DodajPodsumowanie(u"Ogółem brutto"_s, {tekstKwoty(suma.zakupBrutto)});
        return;
    }
    out.DodajPodsumowanie(u"Ogółem netto"_s, {tekstKwoty(suma.netto)});
    out.DodajPodsumowanie(u"Ogółem VAT"_s, {tekstKwoty(suma.vat)});
    out.DodajPodsumowanie(u"Ogółem brutto"_s, {tekstKwoty(suma.brutto)});
    out.DodajPodsumowanie(u"Ogółem zysk netto"_s, {tekstKwoty(sumaZysku)});
    dodajSztuki(out, tekstLiczby(suma.ilosc), sumaKg, sumaSzt);
}

void documentRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    QStringList select{u"d.KOREKTA_DO_DOKUMENTU"_s, u"d.RODZAJ"_s,      u"d.NR_ROZSZERZENIE"_s,
                       u"d.DATA_DOKUMENTU"_s,       u"d.EKSPORT"_s,     u"d.SYMBOL"_s,
                       u"d.KLIENT_NAZWA"_s,         u"d.KLIENT_NIP2"_s, u"d.KLIENT_KOD"_s,
                       u"d.KLIENT_MIASTO"_s,        u"d.KLIENT_ULICA"_s, u"d.KURS"_s,
                       u"p.EKSPORT"_s,              u"p.KURS"_s};
    const int rates = int(select.size());
    for (int s = 1; s <= 6; ++s)
        select << u"d.VAT%1"_s.arg(s);
    const int own = int(select.size());
    select += kolumnyKwot(u"d"_s);
    const int corrected = int(select.size());
    select += kolumnyKwot(u"p"_s);

    SqlFragment q{u"SELECT "_s + select.join(u", "_s) + u" FROM dokumenty_sprzedazy d"_s
                  + zKorygowanym(u"dokumenty_sprzedazy"_s) + u" WHERE "_s};
    q += k.SqlDaty(u"d.DATA_DOKUMENTU"_s);
    q += warunekMagazynu(ctx, u"d"_s);
    q += u" "_s;
    q += k.SqlDokumentySprzedazy(u"+d.RODZAJ"_s);
    q += u" AND d.DO_DOK_WYK = 0"_s;
    q += common::andClause(k.warunekKontrahentow(u"d.NR_KLIENTA"_s));
    q += u" ORDER BY d.DATA_DOKUMENTU, d.NUMER"_s;

    SumyWgStawek razem(ctx.stawki);
    qint64 lp = 1;
    for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next(), ++lp) {
        const bool eksport = eksportowy(rs, 4);
        const KwotyDokumentu po = czytajKwoty(rs, own);
        KwotyDokumentu a = po;
        // the totals in zloty: each document at its own rate
        KwotyDokumentu z = eksport ? wZlotych(po, kwotaLubZero(rs, 11)) : po;
        if (!rs.isNull(0) && rs.getInt(0) != 0) {
            // a correction shows what it changed; a corrected document that is gone counts 0
            const KwotyDokumentu przed = czytajKwoty(rs, corrected);
            a = roznica(a, przed);
            z = roznica(z, eksportowy(rs, 12) ? wZlotych(przed, kwotaLubZero(rs, 13)) : przed);
        }
        razem.dodaj(z, rs, rates);
        // the amount columns are in zloty, as "Razem" adds them; an export document's own amounts
        // stand in its currency on the row below, outside every total
        const QString symbol = tekstPola(rs.value(5));
        const auto foreign = [&](Currency v) { return eksport ? kwotaWydruku(v) + u' ' + symbol : QString(); };
        out.DodajWiersz(numerWiersza(lp),
                        {tekstPola(rs.value(1)), tekstPola(rs.value(2)),
                         rs.isNull(3) ? QString() : platform::text::formatDate(rs.getDate(3)), tekstKwoty(z[1][0]),
                         tekstKwoty(z[2][0]), tekstKwoty(z[3][0]), tekstPola(rs.value(6))});
        out.DodajWiersz(QString(),
                        {QString(), QString(), QString(), foreign(a[1][0]), foreign(a[2][0]), foreign(a[3][0]),
                         u"NIP: "_s + tekstPola(rs.value(7)) + u" Adres: "_s + tekstPola(rs.value(8)) + u' '
                             + tekstPola(rs.value(9)) + u' ' + tekstPola(rs.value(10))});
    }
    // the total in the printout's amount form, the rates in money form
    razem.podsumuj(out, kwotaWydruku);
}

} // namespace

void OSprzedazy(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    if (k.rodzaj == 6)
        documentRows(ctx, k, out);
    else
        itemRows(ctx, k, out);
}

} // namespace magazyn
