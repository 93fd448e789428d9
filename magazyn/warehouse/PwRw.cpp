#include "magazyn/warehouse/PwRw.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/warehouse/Wspolne.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace platform::ui;
using platform::db::DbError;

namespace magazyn::pwrw {

namespace {

const QString Linie = u"LISTA_TOWAROWA_MAG_WEW"_s;

// Lines whose goods warehouse `magazyn` holds, and lines without a name: what the check of a
// receipt looks at (new goods of a receipt are made by the list writer).
QList<PozycjaDokumentu> znaneTowary(platform::db::Database &db, const QList<PozycjaDokumentu> &linie, qint32 magazyn)
{
    QList<PozycjaDokumentu> wynik;
    for (const PozycjaDokumentu &p : linie)
        if (p.NAZWA.isEmpty()
            || db.scalar(u"SELECT 1 FROM towary WHERE nazwa=? AND indeks=? AND nr_magazynu=? LIMIT 1"_s,
                         {p.NAZWA, p.INDEKS, magazyn})
                   .isValid())
            wynik.append(p);
    return wynik;
}

} // namespace

QString EtykietaNumeru(const QString &rozszerzenie, QDate data)
{
    return rozszerzenie + u'/' + data.toString(u"yy"_s);
}

QString EtykietaPoDacie(const QString &etykieta, QDate data)
{
    return etykieta.left(qMax<qsizetype>(0, etykieta.size() - 3)) + u'/' + data.toString(u"yy"_s);
}

QString PelnyNumer(const QString &numer, const QString &etykieta)
{
    return numer + (etykieta.startsWith(u'/') ? etykieta : u'/' + etykieta);
}

qint32 Zapisz(const DokumentWewnetrzny &dok, int tryb, qint32 zmieniany)
{
    platform::db::Database *db = g().BazaDanych;
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!db || !serwer)
        return 0;
    const bool rw = dok.RODZAJ == u"RW"_s;
    const std::optional<qint32> numer = magazynowe::NumerZTekstu(dok.numer);
    if (!numer)
        return 0;
    const std::optional<QDate> data = magazynowe::DataZTekstu(dok.data);
    if (!data)
        return 0;
    // A receipt of nothing is refused as an issue of nothing is.
    if (!magazynowe::IlosciDodatnie(dok.Pozycje))
        return 0;
    // A change never turns a receipt into an issue or back: the goods would come or go with no
    // document that moved them.
    if (tryb == 2) {
        const QString zapisany = db->scalar(u"SELECT RODZAJ FROM DOK_MAG_WEW WHERE ID=?"_s, {zmieniany}).toString();
        if (!zapisany.isEmpty() && zapisany != dok.RODZAJ) {
            MsgBox(u"Zmieniany dokument %1 pozostaje dokumentem %1. Dokument %2 wystaw jako nowy."_s.arg(zapisany,
                                                                                                     dok.RODZAJ),
                   vbExclamation, u"Błąd"_s);
            return 0;
        }
    }
    // The numbers of a kind follow its documents' dates: a date before the last number's is asked about.
    if (!Liczniki::KolejnoscDat(dok.RODZAJ, *numer, PelnyNumer(dok.numer.trimmed(), dok.etykieta), *data,
                                tryb == 2 ? serwer->MagazynDokumentu(u"DOK_MAG_WEW"_s, zmieniany) : 0))
        return 0;

    // The lines are checked, and the user asked, before the company is held for writing. A change
    // is checked, and asked about, against the lots of its document's own warehouse.
    const int typ = rw ? 4 : 3;
    const auto sprawdzane = [&] { return rw ? dok.Pozycje : znaneTowary(*db, dok.Pozycje, serwer->MagazynZapisu()); };
    QStringList widziane;
    QList<PozycjaDokumentu> pozycje = dok.Pozycje;
    {
        const cDatabaseServer::WMagazynie pytany(*serwer,
                                                 tryb == 2 ? serwer->MagazynDokumentu(u"DOK_MAG_WEW"_s, zmieniany) : 0);
        const int spr = serwer->TowaryListaSpr(sprawdzane(), nullptr, false, false, typ, nullptr, &widziane);
        if (spr < 0)
            return 0;
        if (spr == 0 && MsgBox(u"Kontynuować"_s, vbYesNo | vbDefaultButton2) != vbYes)
            return 0;
        // A receipt's purchase prices that replace those of a lot are asked about now too.
        if (!rw && !serwer->PytajOCenyZakupu(pozycje, tryb == 2 ? serwer->PrzyjeteLinie(u"DOK_MAG_WEW"_s, Linie, zmieniany)
                                                                : QList<cDatabaseServer::PrzyjetaLinia>()))
            return 0;
    }

    using Zrodlo = Liczniki::ZrodloNumeru;
    const Liczniki::Numeracja numeracja{
        tryb == 2 ? Zrodlo::Zachowany : dok.numerWpisany ? Zrodlo::Wpisany : Zrodlo::Licznik,
        [&](qint32 n) { return PelnyNumer(QString::number(n), dok.etykieta); }};
    Liczniki::NadanyNumer nr;
    const qint32 id = magazynowe::ZapiszWTransakcji(*db, [&]() -> qint32 {
        if (tryb == 2 && dok.naglowek)
            basDokumenty::SprawdzWczytany(*db, u"DOK_MAG_WEW"_s, zmieniany, *dok.naglowek);
        // A change stays in its document's warehouse, with its stock and series.
        const qint32 stored = tryb == 2 ? serwer->MagazynDokumentu(u"DOK_MAG_WEW"_s, zmieniany) : 0;
        const qint32 wlasny = stored > 0 ? stored : g().BiezacyMagazyn;
        const cDatabaseServer::WMagazynie own(*serwer, wlasny);
        // The stored goods and the edited ones move as one: the average mode weighs each lot by
        // the difference only, and a changed issue takes first what the stored one took, from
        // those lots at those prices, so a line left as it was moves nothing.
        std::optional<cDatabaseServer::WazenieRoznicy> wazenie;
        if (tryb == 2 && g().TrybMagazynu == 4)
            wazenie.emplace(*serwer);
        QHash<QString, std::vector<cDatabaseServer::Pobranie>> pierwsze =
            tryb == 2 && rw ? serwer->PobraniaDokumentu(u"DOK_MAG_WEW"_s, Linie, zmieniany)
                            : QHash<QString, std::vector<cDatabaseServer::Pobranie>>();
        // A changed receipt moves each line's difference.
        std::optional<cDatabaseServer::ZmianaPrzyjecia> zmiana;
        if (tryb == 2 && !rw)
            zmiana.emplace(*serwer, u"DOK_MAG_WEW"_s, Linie, zmieniany);
        // and keeps its place among the movements
        std::optional<cDatabaseServer::KeptOrder> miejsce;
        if (tryb == 2)
            miejsce.emplace(*serwer, u"DOK_MAG_WEW"_s, Linie, zmieniany);
        if (tryb == 2 && !basDokumenty::UsunDokMagWew(zmieniany, true, nullptr, zmiana.has_value()))
            return 0; // reported; the guard puts the old document back
        serwer->OdmowNowegoPrzedBilansem(*data, wlasny);
        // The issue is checked against the stock after a changed issue gave its goods back.
        if (rw)
            magazynowe::WymagajStanu(*db, dok.Pozycje, wlasny);
        // What the answers rested on has not changed meanwhile.
        serwer->SprawdzListePonownie(sprawdzane(), typ, widziane);
        nr = Liczniki::NumerWZapisie(dok.RODZAJ, *numer, PelnyNumer(dok.numer.trimmed(), dok.etykieta), numeracja,
                                     *data, wlasny);
        const qint32 lista = magazynowe::NastepnaLista(*db, Linie);
        const qint32 nowy = qint32(db->insert(u"DOK_MAG_WEW"_s, {{u"RODZAJ"_s, dok.RODZAJ},
                                                  {u"OPIS_DOK"_s, dok.OPIS_DOK},
                                                  {u"NAZWA"_s, dok.NAZWA},
                                                  {u"NUMER"_s, nr.numer},
                                                  {u"NR_ROZSZERZENIE"_s, nr.pelny},
                                                  {u"NR_MAGAZYNU"_s, wlasny},
                                                  {u"LISTA_TOWAROWA"_s, lista},
                                                  {u"WARTOSC_NETTO"_s, QVariant::fromValue(magazynowe::SumaNetto(dok.Pozycje))},
                                                  {u"DATA_DOKUMENTU"_s, *data},
                                                  {u"ROZLICZONY"_s, false}}));
        magazynowe::ZapiszListe(Linie, pozycje, *data, typ, tryb == 2 && rw ? &pierwsze : nullptr);
        if (zmiana)
            zmiana->Waz();
        // An issue is worth what its lines took from the lots.
        if (rw)
            magazynowe::ZapiszWartoscWydania(*db, u"DOK_MAG_WEW"_s, u"WARTOSC_NETTO"_s, Linie, lista, nowy);
        return nowy;
    });
    if (id != 0)
        Liczniki::PokazNadanyNumer(nr);
    return id;
}

std::optional<DokumentWewnetrzny> Wczytaj(qint32 id)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return std::nullopt;
    auto rs = db->query(u"SELECT RODZAJ, OPIS_DOK, NAZWA, NUMER, DATA_DOKUMENTU, LISTA_TOWAROWA, NR_MAGAZYNU FROM "
                        u"dok_mag_wew WHERE id=?"_s,
                        {id});
    if (rs.eof())
        return std::nullopt;
    DokumentWewnetrzny d;
    d.naglowek = basDokumenty::WczytajNaglowek(*db, u"DOK_MAG_WEW"_s, id);
    d.RODZAJ = rs.getString(0);
    d.OPIS_DOK = rs.getString(1);
    d.NAZWA = rs.getString(2);
    d.numer = QString::number(rs.getInt(3));
    const QDate data = rs.getDate(4);
    // the suffix of the warehouse the document is in, whatever warehouse is current
    const qint32 magazyn = rs.isNull(6) || rs.getInt(6) <= 0 ? g().BiezacyMagazyn : rs.getInt(6);
    d.etykieta = EtykietaNumeru(Liczniki::RozszerzenieMagazynu(magazyn), data);
    d.data = data.toString(u"dd-MM-yyyy"_s);
    const qint32 lista = rs.getInt(5);
    for (auto l = db->query(u"SELECT "_s + magazynowe::KolumnyPozycjiZakupu + u", SWW FROM "_s + Linie
                                + u" WHERE nr_listy=? ORDER BY ID"_s,
                            {lista});
         !l.eof(); l.next()) {
        PozycjaDokumentu p = magazynowe::PozycjaZakupu(l);
        p.SWW = l.getString(10);
        d.Pozycje.append(p);
    }
    return d;
}

} // namespace magazyn::pwrw
