/*
 * The period's sales documents are chosen here, their amounts are summed in two parts, inside and
 * outside the VAT register, and the goods lists that hold what they sold are worked out. The list
 * from sprzedazRaportu is meant to be passed on: to SumySprzedazy for the amounts and to
 * listyRaportu for the signed goods lists, which czytajListy then reads in one query. Whether a
 * document is outside the register follows from its kind alone, and its lists carry that flag
 * along, so lines can be split the same way as amounts.
 */
#include "magazyn/reports/PeriodSales.h"

#include "magazyn/core/LotRecords.h"
#include "magazyn/core/ZachowaneDokumenty.h"

#include "common/reports/ReportWindow.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using common::SqlFragment;

namespace magazyn {

QList<jpk::DokumentMiesiaca> sprzedazRaportu(const KontekstRaportu &ctx, const ReportCriteria &k, bool wgRodzajow,
                                             bool wgKontrahentow, bool zOpisami)
{
    // A criterion without a usable period gives no documents, not those of all time.
    const auto okres = k.okres.range();
    if (!okres)
        return {};
    QList<jpk::DokumentMiesiaca> wynik = jpk::SprzedazOkresu(
        ctx.db, okres->first, okres->second, !wgRodzajow || k.dokumenty.at(3) || k.dokumenty.at(4), zOpisami);
    const auto wybrany = [&](const QString &rodzaj) {
        return wgRodzajow ? k.dokumentWybrany(rodzaj) : rodzaj != u"FPS"_s && rodzaj != u"FPSK"_s;
    };
    std::optional<QSet<qint32>> kontrahenci; // none: every customer, and documents of none
    if (wgKontrahentow) {
        if (const SqlFragment w = k.warunekKontrahentow(u"c.ID"_s); !w.isEmpty()) {
            const SqlFragment q = SqlFragment{u"SELECT c.ID FROM kontrahenci c WHERE "_s} + w;
            // The set is created before reading, so a condition that matches no customer leaves it
            // empty and drops every document, while a missing set lets all of them through.
            kontrahenci.emplace();
            for (auto rs = ctx.db.query(q.sql, q.params); !rs.eof(); rs.next())
                kontrahenci->insert(rs.getInt(0));
        }
    }
    wynik.removeIf([&](const jpk::DokumentMiesiaca &d) {
        return !d.wSumach() || d.magazyn != ctx.magazyn || !wybrany(d.rodzaj)
               || (kontrahenci && !kontrahenci->contains(d.klient));
    });
    // a margin sale sold goods worth its gross less the VAT of its margin, as its lines state them
    for (jpk::DokumentMiesiaca &d : wynik) {
        if (!d.marza)
            continue;
        // With a gross of 1000.00 and a margin VAT of 46.00 the net becomes 954.00, in each rate
        // and in the document's total, so net and VAT still make the gross.
        for (jpk::KwotyStawki &s : d.stawki)
            s.netto = s.brutto - s.vat;
        d.wartoscNetto = d.wartoscBrutto - d.wartoscVat;
    }
    return wynik;
}

bool pozaRejestrem(const jpk::DokumentMiesiaca &d) { return jpk::bezPodatku(d.rodzaj); }

namespace {

bool zProForma(const QList<jpk::DokumentMiesiaca> &dokumenty)
{
    return std::any_of(dokumenty.begin(), dokumenty.end(), [](const jpk::DokumentMiesiaca &d) {
        return d.rodzaj == u"FPS"_s || d.rodzaj == u"FPSK"_s;
    });
}

} // namespace

QString opisPozaRejestrem(const QList<jpk::DokumentMiesiaca> &dokumenty)
{
    return zProForma(dokumenty) ? u"Wydania WZ i faktury pro forma"_s : u"Wydania WZ bez faktury"_s;
}

void SumySprzedazy::dodaj(bool wPozaRejestrem, Currency netto, Currency vat, Currency brutto)
{
    Kwoty &k = wPozaRejestrem ? poza : rejestr;
    k.netto += netto;
    k.vat += vat;
    k.brutto += brutto;
    // A flag, not a test of the amounts: documents outside the register that cancel out to zero
    // still get their summary rows.
    saPoza = saPoza || wPozaRejestrem;
}

SumySprzedazy::Kwoty SumySprzedazy::razem() const
{
    return {rejestr.netto + poza.netto, rejestr.vat + poza.vat, rejestr.brutto + poza.brutto};
}

// The amounts are those already added with dodaj; `dokumenty` only picks the wording, so it must
// be the same list that was summed.
void SumySprzedazy::podsumujPoza(common::ReportRows &out, const QList<jpk::DokumentMiesiaca> &dokumenty, bool zVat,
                                 QString (*tekst)(Currency)) const
{
    if (!saPoza)
        return;
    const auto kwoty = [&](const Kwoty &k) {
        return zVat ? QVariantList{tekst(k.netto), tekst(k.vat), tekst(k.brutto)}
                    : QVariantList{tekst(k.netto), tekst(k.brutto)};
    };
    out.DodajPodsumowanie(opisPozaRejestrem(dokumenty), kwoty(poza));
    out.DodajPodsumowanie(zProForma(dokumenty) ? u"Razem z wydaniami WZ i fakturami pro forma"_s
                                               : u"Razem z wydaniami WZ bez faktury"_s,
                          kwoty(razem()));
}

Currency kosztLinii(Currency koszt) { return LotRecords::roundedCost(koszt); }

Currency kosztLinii(const platform::db::RecordSet &rs, int kolumna)
{
    return rs.isNull(kolumna) ? Currency() : kosztLinii(rs.getCurrency(kolumna));
}

// Each document gives its own list with sign 1. A correction adds the corrected document's list
// with -1, at that document's own rate, since the two may differ. Any other tax document is then
// looked up as a possible collective, and the lists of its tax sources are taken away.
QList<ListaRaportu> listyRaportu(platform::db::Database &db, const QList<jpk::DokumentMiesiaca> &dokumenty)
{
    QList<ListaRaportu> wynik;
    QList<qint32> wlasne; // the documents that may be collectives
    for (const jpk::DokumentMiesiaca &d : dokumenty) {
        const bool poza = pozaRejestrem(d);
        wynik.append({d.listaTowarowa, 1, d.kursEksportu, poza});
        if (d.korygowany)
            wynik.append({d.korygowany->listaTowarowa, -1, d.korygowany->kursEksportu, poza});
        else if (ZachowaneDokumenty::dokumentPodatkowy(d.rodzaj))
            wlasne.append(d.id);
    }
    // Besides saving a query, this keeps the one below from naming a table that the database may
    // not have.
    if (wlasne.isEmpty() || !db.tableExists(u"ZRODLA_ZBIORCZE"_s))
        return wynik;
    // a collective's own part: its lines less those of its sources that are tax documents; the
    // few links of the documents first, by their index
    QSet<std::pair<qint32, qint32>> linki;
    QList<qint32> zrodla;
    for (auto rs = db.query(u"SELECT ZBIORCZY, ZRODLO FROM ZRODLA_ZBIORCZE WHERE ZBIORCZY IN (SELECT value FROM "
                            "json_each(?))"_s,
                            {platform::db::idList(wlasne)});
         !rs.eof(); rs.next())
        if (!linki.contains({rs.getInt(0), rs.getInt(1)})) {
            // A link stored twice is counted once, otherwise its source's list would be taken away
            // twice.
            linki.insert({rs.getInt(0), rs.getInt(1)});
            zrodla.append(rs.getInt(1));
        }
    if (zrodla.isEmpty())
        return wynik;
    // Sources of other kinds, or without a goods list, get no entry here, so their lines stay
    // counted in the collective.
    QHash<qint32, qint32> listaZrodla; // a tax source's goods list
    const QString wszystkie = ZachowaneDokumenty::wszystkie(db, {u"ID"_s, u"RODZAJ"_s, u"LISTA_TOWAROWA"_s});
    for (auto rs = db.query(u"SELECT s.ID, s.RODZAJ, s.LISTA_TOWAROWA FROM %1 s WHERE s.ID IN (SELECT value FROM "
                            "json_each(?))"_s.arg(wszystkie),
                            {platform::db::idList(zrodla)});
         !rs.eof(); rs.next())
        if (!rs.isNull(2) && ZachowaneDokumenty::dokumentPodatkowy(rs.value(1).toString()))
            listaZrodla.insert(rs.getInt(0), rs.getInt(2));
    // A collective on list 50 with tax receipts on lists 41 and 42 gives 50 with 1, then 41 and 42
    // with -1. Receipts that are in `dokumenty` themselves add their lists with 1, and the pairs
    // cancel in czytajListy.
    for (const auto &[zbiorczy, zrodlo] : std::as_const(linki))
        if (const auto it = listaZrodla.constFind(zrodlo); it != listaZrodla.cend())
            wynik.append({*it, -1, std::nullopt, false});
    return wynik;
}

void czytajListy(platform::db::Database &db, const QList<ListaRaportu> &listy, const QString &kolumny,
                 const QString &zlaczenia, const SqlFragment &warunek,
                 const std::function<void(const platform::db::RecordSet &rs, int znak,
                                          const ListaRaportu &lista)> &wiersz)
{
    // each list once, with how many times it counts
    QHash<qint32, ListaRaportu> razem;
    // Signs of the same list are added up. A document on list 10 and its correction on list 11,
    // both in the report, give 10 with 1 - 1 = 0 and 11 with 1, so only list 11 is read. The rate
    // and register flag are those of the entry met first.
    for (const ListaRaportu &l : listy) {
        auto it = razem.find(l.lista);
        if (it == razem.end())
            razem.insert(l.lista, l);
        else
            it->znak += l.znak;
    }
    QList<qint32> ids;
    for (const ListaRaportu &l : std::as_const(razem))
        if (l.znak != 0)
            ids.append(l.lista);
    if (ids.isEmpty())
        return;
    // The list's number is selected last, so the caller's columns keep their indexes from 0. The
    // ids are bound before the parameters of `warunek`, in the order of their marks in the text.
    const SqlFragment q =
        SqlFragment{u"SELECT %1, l.NR_LISTY AS \"lista [INTEGER]\" FROM listy_towarowe_sprzedazy l%2 WHERE "
                    "l.NR_LISTY IN (SELECT value FROM json_each(?))"_s.arg(kolumny, zlaczenia),
                    {platform::db::idList(ids)}}
        + warunek;
    for (auto rs = db.query(q.sql, q.params); !rs.eof(); rs.next()) {
        const ListaRaportu &l = razem[rs.getInt(rs.columnCount() - 1)];
        // A list that counts -2 times calls `wiersz` twice with -1, so the callback need only
        // handle a sign, not a multiplier.
        for (int i = 0; i < std::abs(l.znak); ++i)
            wiersz(rs, l.znak < 0 ? -1 : 1, l);
    }
}

} // namespace magazyn
