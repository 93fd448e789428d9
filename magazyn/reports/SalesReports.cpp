// Sales by item (goods or services), the same goods at purchase prices, and sales by document.
#include "magazyn/reports/PeriodSales.h"
#include "magazyn/reports/RateTotals.h"
#include "magazyn/reports/ReportRows.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <tuple>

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
    return u"l.ID, l.%1, l.INDEKS, l.W_CENA_SPRZEDAZY_N, l.W_VAT_WARTOSC, l.W_CENA_SPRZEDAZY_B, %2, l.ILOSC"_s.arg(
        nameColumn, KosztLinii);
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
                kosztLinii(rs, first + 6),   kosztLinii(rs, first + 7),   kwotaLubZero(rs, first + 8)};
    }
};

QString lineKey(const QString &nazwa, const QString &indeks)
{
    return kluczTekstu(nazwa) + QChar(0) + kluczTekstu(indeks);
}

// What the lines of one item add up to, and of them the lines of documents outside the register.
struct ItemSums {
    LineValues sumy, poza;
    int linie = 0, liniePoza = 0;
};

// Reads the lines of the period's sales for the items (sprzedazRaportu, export documents left
// out), summing each line under its item key, each correction netted against the document it
// corrects and a collective's own part against its sources.
class ItemLines {
public:
    ItemLines(const KontekstRaportu &ctx, const ReportCriteria &k, bool uslugi, bool cardPrice)
        : m_ctx(ctx), m_cardPrice(cardPrice)
    {
        m_kolumny = lineColumns(uslugi ? u"USLUGA_NAZWA"_s : u"NAZWA"_s);
        if (cardPrice)
            m_kolumny +=
                u", CASE WHEN l.WARTOSC_CENA_ZAKUPU_N = 0 THEN (SELECT t.CENA_ZAKUPU_N FROM towary t"
                " WHERE t.NAZWA = l.NAZWA AND t.INDEKS = l.INDEKS ORDER BY t.ID LIMIT 1) END AS \"karta [CURRENCY]\""_s;
        m_warunek = uslugi ? u" AND l.USLUGA_JEST <> 0"_s : u" AND l.USLUGA_JEST = 0"_s;
        m_dokumenty = sprzedazRaportu(ctx, k, true, false);
        m_eksportowe = int(m_dokumenty.removeIf([](const jpk::DokumentMiesiaca &d) { return d.eksport.has_value(); }));
        m_listy = listyRaportu(ctx.db, m_dokumenty);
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
        czytajListy(m_ctx.db, m_listy, m_kolumny, QString(), m_warunek,
                    [&](const RecordSet &rs, int znak, const ListaRaportu &lista) {
            if (rs.isNull(at.name()) || rs.isNull(at.index()))
                return; // no item has a Null name or index
            LineValues v = at.values(rs);
            if (m_cardPrice && !rs.isNull(at.first + 6) && v.zakupNetto == Currency())
                v.zakupNetto = kosztLinii(rs.getCurrency(card) * v.ilosc);
            key.clear();
            key += rs.getUtf8(at.name());
            key += '\0';
            key += rs.getUtf8(at.index());
            auto it = exact.find(key);
            if (it == exact.end())
                it = exact.insert(key, {rs.getString(at.name()), rs.getString(at.index()), {}});
            const LineValues w = znak < 0 ? LineValues{} - v : v;
            it->sums.sumy += w;
            ++it->sums.linie;
            if (lista.pozaRejestrem) {
                it->sums.poza += w;
                ++it->sums.liniePoza;
            }
        });
        for (const Exact &e : std::as_const(exact)) {
            ItemSums &s = m_sums[lineKey(e.nazwa, e.indeks)];
            s.sumy += e.sums.sumy;
            s.linie += e.sums.linie;
            s.poza += e.sums.poza;
            s.liniePoza += e.sums.liniePoza;
        }
    }

    // The documents whose lines were read.
    const QList<jpk::DokumentMiesiaca> &dokumenty() const { return m_dokumenty; }
    // The export documents of the period, which the report leaves out.
    int eksportowe() const { return m_eksportowe; }

    const ItemSums *sums(const QString &nazwa, const QString &indeks) const
    {
        const auto it = m_sums.constFind(lineKey(nazwa, indeks));
        return it == m_sums.cend() ? nullptr : &it.value();
    }

private:
    const KontekstRaportu &m_ctx;
    bool m_cardPrice;
    QString m_kolumny;
    SqlFragment m_warunek;
    QList<ListaRaportu> m_listy;
    QHash<QString, ItemSums> m_sums;
    QList<jpk::DokumentMiesiaca> m_dokumenty;
    int m_eksportowe = 0;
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
        // one item a code and name, whatever units its lots carry ("szt" and "szt."): the unit of
        // its first lot
        items = {u"SELECT t.NAZWA, t.INDEKS, t.JM, MIN(t.ID) FROM towary t WHERE t.NR_MAGAZYNU = ?"_s,
                 {ctx.magazyn}};
        items += common::andClause(k.warunekTowarow(u"t"_s));
        items += u" GROUP BY t.NAZWA, t.INDEKS ORDER BY t.NAZWA, t.INDEKS"_s;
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
    // the export invoices are not summed here, and the report says so under its totals
    const auto bezEksportu = [&] {
        if (lines.eksportowe() > 0)
            out.DodajPodsumowanie(u"Zestawienie nie obejmuje faktur eksportowych (%1 dok.)"_s.arg(lines.eksportowe()));
    };
    const QHash<QString, QString> names = unnamed ? nazwyUslug(ctx.db) : QHash<QString, QString>{};

    // each value as its row shows it, so that the totals are the sums of the rows (a line's
    // amounts are in grosze, its costs rounded once by kosztLinii)
    const auto wGroszach = [](const LineValues &w) {
        return LineValues{grosze(w.netto),      grosze(w.vat),          grosze(w.brutto),
                          grosze(w.zakupNetto), grosze(w.zakupBrutto), w.ilosc};
    };
    LineValues suma;
    SumySprzedazy sprzedaz;
    Currency sumaZysku, sumaKg, sumaSzt;
    qint64 lp = 1;
    for (const SalesItem &item : std::as_const(list)) {
        const ItemSums *s = lines.sums(tekstPola(item.nazwa), item.indeks);
        if (!s || s->linie == 0)
            continue;
        const LineValues v = wGroszach(s->sumy), poza = wGroszach(s->poza);
        suma += v;
        sprzedaz.dodaj(false, v.netto - poza.netto, v.vat - poza.vat, v.brutto - poza.brutto);
        if (s->liniePoza > 0)
            sprzedaz.dodaj(true, poza.netto, poza.vat, poza.brutto);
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
            const Currency zysk = v.netto - v.zakupNetto;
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
        bezEksportu();
        return;
    }
    // the register's goods, then those of delivery notes not yet invoiced (sold, but their VAT is
    // no register's) and all that was sold
    out.DodajPodsumowanie(u"Ogółem netto"_s, {tekstKwoty(sprzedaz.rejestr.netto)});
    out.DodajPodsumowanie(u"Ogółem VAT"_s, {tekstKwoty(sprzedaz.rejestr.vat)});
    out.DodajPodsumowanie(u"Ogółem brutto"_s, {tekstKwoty(sprzedaz.rejestr.brutto)});
    sprzedaz.podsumujPoza(out, lines.dokumenty(), true, tekstKwoty);
    out.DodajPodsumowanie(u"Ogółem zysk netto"_s, {tekstKwoty(sumaZysku)});
    dodajSztuki(out, tekstLiczby(suma.ilosc), sumaKg, sumaSzt);
    bezEksportu();
}

// The foreign amounts (net, VAT, gross) of an export document, a correction's less those of the
// document it corrects, and its currency's symbol.
struct KwotyWaluty {
    std::array<Currency, 3> kwoty;
    QString symbol;
};
KwotyWaluty kwotyWaluty(platform::db::Database &db, const jpk::DokumentMiesiaca &d)
{
    KwotyWaluty w;
    const auto dodaj = [&](qint32 id, int znak) {
        auto rs = db.query(u"SELECT WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, SYMBOL FROM dokumenty_sprzedazy "
                           "WHERE ID = ?"_s,
                           {id});
        if (rs.eof())
            return;
        for (int i = 0; i < 3; ++i)
            w.kwoty[size_t(i)] += znak > 0 ? kwotaLubZero(rs, i) : -kwotaLubZero(rs, i);
        if (znak > 0)
            w.symbol = tekstPola(rs.value(3));
    };
    dodaj(d.id, 1);
    if (d.korygowany && d.korygowany->kursEksportu)
        dodaj(d.korygowany->id, -1);
    return w;
}

void documentRows(const KontekstRaportu &ctx, const ReportCriteria &k, ReportRows &out)
{
    const QList<jpk::DokumentMiesiaca> dokumenty = sprzedazRaportu(ctx, k, true, true, true);
    // the register's documents by date and number, then those it does not hold (delivery notes
    // not yet invoiced), so that "Razem" stands under the rows it adds up; the rows are large, so
    // their positions are sorted
    QList<qsizetype> kolejnosc(dokumenty.size());
    std::iota(kolejnosc.begin(), kolejnosc.end(), qsizetype(0));
    QList<bool> poza(dokumenty.size());
    for (qsizetype i = 0; i < dokumenty.size(); ++i)
        poza[i] = pozaRejestrem(dokumenty[i]);
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&dokumenty, &poza](qsizetype a, qsizetype b) {
        return std::tuple(poza[a], dokumenty[a].dataDokumentu, dokumenty[a].numer)
               < std::tuple(poza[b], dokumenty[b].dataDokumentu, dokumenty[b].numer);
    });
    SumyWgStawek razem(ctx.stawki);
    SumySprzedazy sprzedaz;
    qint64 lp = 1;
    for (const qsizetype pozycja : std::as_const(kolejnosc)) {
        const jpk::DokumentMiesiaca &d = dokumenty[pozycja];
        // the amount columns in zloty, as "Razem" adds them; an export document's own amounts
        // stand in its currency on the row below, outside every total
        sprzedaz.dodaj(poza[pozycja], d.wartoscNetto, d.wartoscVat, d.wartoscBrutto);
        if (!poza[pozycja])
            razem.dodaj(d);
        QStringList waluta(3);
        if (d.kursEksportu) {
            const KwotyWaluty w = kwotyWaluty(ctx.db, d);
            for (int i = 0; i < 3; ++i)
                waluta[i] = kwotaWydruku(w.kwoty[size_t(i)]) + u' ' + w.symbol;
        }
        out.DodajWiersz(numerWiersza(lp++),
                        {d.rodzaj, d.nrRozszerzenie,
                         d.dataDokumentu.isValid() ? platform::text::formatDate(d.dataDokumentu) : QString(),
                         tekstKwoty(d.wartoscNetto), tekstKwoty(d.wartoscVat), tekstKwoty(d.wartoscBrutto),
                         d.klientNazwa});
        out.DodajWiersz(QString(), {QString(), QString(), QString(), waluta[0], waluta[1], waluta[2],
                                    u"NIP: "_s + d.klientNip2 + u" Adres: "_s + d.klientKod + u' ' + d.klientMiasto
                                        + u' ' + d.klientUlica});
    }
    // the total in the printout's amount form, the rates in money form; then the delivery notes
    // not yet invoiced and all that was sold
    razem.podsumuj(out, kwotaWydruku);
    sprzedaz.podsumujPoza(out, dokumenty, true, tekstKwoty);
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
