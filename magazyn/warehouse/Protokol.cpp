/*
 * Loads, checks and saves protocols of destroyed goods together with the stock they take. A change
 * (`tryb` 2) is made by removing the stored protocol and inserting it again in one transaction,
 * with what it took from the lots read beforehand so that the new lines can take the same first.
 * Wczytaj keeps the header it read in the Protokol, and Zapisz uses it to check the stored
 * document before replacing it. Dowod and ProcentUbytku supply a lot's receipt text and the
 * percentage lost.
 */
#include "magazyn/warehouse/Protokol.h"

#include "magazyn/core/Globals.h"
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

namespace magazyn::protokol {

// 1 lost of 4 gives 25.00. A zero total has no percentage, and returning early avoids dividing by
// it.
std::optional<Currency> ProcentUbytku(Currency ilosc, Currency calkowita)
{
    if (calkowita.isZero())
        return std::nullopt;
    return (ilosc / calkowita * Currency::fromUnits(100)).roundHalfAwayFromZero(2);
}

QString Dowod(qint32 id, QDate dataZakupu)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return QString();
    // The receipts the lot's records name, by the document that received each (a purchase, a PW,
    // a move into this warehouse, an opening balance), those of the lot's purchase date first,
    // the latest first; none taken back whole.
    const QString przyjecie = u"FROM POBRANIA_PARTII p JOIN %1 l ON l.ID = p.LINIA JOIN %2 d ON d.LISTA_TOWAROWA = "
                              "l.NR_LISTY WHERE p.LISTA = '%1' AND COALESCE(p.PRZYJECIE, 0) <> 0 AND p.NR_TOWARU = ?1 "
                              "AND p.ILOSC > COALESCE(p.ZWROCONO, 0)"_s;
    // The template is filled for three pairs of line and document tables, and opening balances are
    // added as a fourth source. ?1 is the lot and ?2 the purchase date. `data IS ?2` gives 1 or 0,
    // so a receipt of that date with p.ID 5 wins over one of another date with p.ID 9; among
    // equals the higher ID wins. A receipt of 10 with ZWROCONO 10 drops out, with 4 it stays.
    QVariant dowod = db->scalar(
        u"SELECT opis FROM (SELECT d.RODZAJ || ' ' || d.NR_ROZSZERZENIE AS opis, d.DATA_TRANSAKCJI AS data, p.ID AS id "
        "%1 UNION ALL SELECT d.RODZAJ || ' ' || d.NR_ROZSZERZENIE, d.DATA_DOKUMENTU, p.ID %2 UNION ALL SELECT 'MM ' || "
        "d.NR_ROZSZERZENIE, d.DATA_DOKUMENTU, p.ID %3 UNION ALL SELECT 'BO', b.DATA_BILANSU, p.ID FROM POBRANIA_PARTII p "
        "JOIN BILANSE_OTWARCIA b ON b.ID = p.LINIA WHERE p.LISTA = 'BILANSE_OTWARCIA' AND p.NR_TOWARU = ?1) "
        "ORDER BY data IS ?2 DESC, id DESC LIMIT 1"_s.arg(przyjecie.arg(u"LISTY_TOWAROWE_ZAKUPU"_s, u"DOKUMENTY_ZAKUPU"_s),
                                                          przyjecie.arg(u"LISTA_TOWAROWA_MAG_WEW"_s, u"DOK_MAG_WEW"_s),
                                                          przyjecie.arg(u"LISTA_MM"_s, u"MM"_s)),
        {id, dataZakupu});
    // a file whose documents recorded no lots: the purchase of that date naming the lot
    if (!dowod.isValid() || dowod.isNull())
        dowod = db->scalar(u"SELECT COALESCE(NULLIF(TRIM(d.RODZAJ), ''), 'FVZ') || ' ' || d.NR_ROZSZERZENIE FROM "
                           u"dokumenty_zakupu d INNER JOIN listy_towarowe_zakupu l ON d.lista_towarowa=l.nr_listy WHERE "
                           u"d.data_dokumentu=? AND l.nr_towaru=? ORDER BY d.ID LIMIT 1"_s,
                           {dataZakupu, id});
    // Cut to the length Zapisz accepts, so a text found here is not refused there.
    return dowod.isValid() && !dowod.isNull() ? dowod.toString().trimmed().left(DlugoscDowodu) : QString();
}

// Returns the index of the first field left empty, 0 to 2, or -1 when all three are filled. Spaces
// alone count as empty, and only the first gap is reported.
int SprawdzTeksty(const Protokol &p)
{
    const std::pair<const QString *, QString> pola[] = {{&p.W_OBECNOSCI, u"Sporządzono..."_s},
                                                         {&p.PRZYCZYNY, u"Przyczyny..."_s},
                                                         {&p.USUNIETO_PRZEZ, u"Materiały..."_s}};
    for (int i = 0; i < 3; ++i)
        if (pola[i].first->trimmed().isEmpty()) {
            MsgBox(u"Nie podałeś zawartości pola - "_s + pola[i].second, vbInformation, u"Brak danych"_s);
            return i;
        }
    return -1;
}

bool SprawdzListe(const QList<PozycjaDokumentu> &linie, bool ilosc, qint32 magazyn)
{
    if (!MaPozycje(linie))
        return false;
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!serwer)
        return false;
    // Must be a named variable: its scope makes the server work in `magazyn` during the check
    // below, and a temporary would end at once.
    const cDatabaseServer::WMagazynie wlasny(*serwer, magazyn);
    if (serwer->TowaryListaSpr(linie, nullptr, false, ilosc, 0) < 1)
        return false;
    // The quantities are looked at last, once the list itself has passed.
    return magazynowe::IlosciDodatnie(linie);
}

// Returns the id of the inserted protocol, or 0 when nothing was saved. The date, quantities and
// receipt texts are checked before the transaction begins; the stock is checked inside it.
qint32 Zapisz(const Protokol &p, int tryb, qint32 zmieniany)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db || !g().SerwerBazy)
        return 0;
    const std::optional<QDate> data = magazynowe::DataZTekstu(p.data);
    if (!data || !magazynowe::IlosciDodatnie(p.Pozycje))
        return 0;
    // Empty lines of the grid are passed over.
    for (const PozycjaDokumentu &l : p.Pozycje)
        if (!l.pusta() && l.NR_DOWODU.size() > DlugoscDowodu) {
            MsgBox(magazynowe::OpisTowaru(l.NAZWA, l.INDEKS)
                       + u"Tekst w kolumnie \"Dowód\" może mieć najwyżej %1 znaków."_s.arg(DlugoscDowodu),
                   vbExclamation, u"Błąd"_s);
            return 0;
        }
    return magazynowe::ZapiszWTransakcji(*db, [&]() -> qint32 {
        // Has to come before the removal below, while there is still a stored header to compare
        // with. A protocol without a loaded header skips it.
        if (tryb == 2 && p.naglowek)
            basDokumenty::SprawdzWczytany(*db, u"PROTOKOL_ZNISZCZENIA"_s, zmieniany, *p.naglowek);
        // A change stays in its protocol's warehouse, with its stock.
        const QVariant stored =
            tryb == 2 ? db->scalar(u"SELECT NR_MAGAZYNU FROM PROTOKOL_ZNISZCZENIA WHERE ID=?"_s, {zmieniany}) : QVariant();
        // With warehouse 3 stored and 1 current, a change works in 3. A new protocol, or a stored
        // number that is missing or zero, takes the current one.
        const qint32 wlasny = stored.isValid() && stored.toInt() > 0 ? stored.toInt() : g().BiezacyMagazyn;
        const cDatabaseServer::WMagazynie own(*g().SerwerBazy, wlasny);
        // The stored loss and the edited one move as one: its lines take first what the stored
        // one took, from those lots at those prices, and the average mode weighs each lot by the
        // difference only, so a line left as it was moves nothing.
        std::optional<cDatabaseServer::WazenieRoznicy> wazenie;
        // Held in an optional that outlives this block, so one weighing spans both the removal and
        // the new lines.
        if (tryb == 2 && g().TrybMagazynu == 4)
            wazenie.emplace(*g().SerwerBazy);
        // Read before the removal, while the stored lines still exist; for a new protocol it stays
        // empty.
        QHash<QString, std::vector<cDatabaseServer::Pobranie>> pierwsze =
            tryb == 2 ? g().SerwerBazy->PobraniaDokumentu(u"PROTOKOL_ZNISZCZENIA"_s, u"LISTA_PROTOKOL"_s, zmieniany)
                      : QHash<QString, std::vector<cDatabaseServer::Pobranie>>();
        std::optional<cDatabaseServer::KeptOrder> miejsce; // the loss keeps its place among the movements
        if (tryb == 2)
            miejsce.emplace(*g().SerwerBazy, u"PROTOKOL_ZNISZCZENIA"_s, u"LISTA_PROTOKOL"_s, zmieniany);
        // Comes before the stock check, so that the goods of the stored protocol count as
        // available again. With 2 in stock and a stored loss of 5, raising the loss to 6 needs
        // those 5 back first.
        if (tryb == 2 && !basDokumenty::UsunProtokolZniszczenia(zmieniany))
            return 0;
        g().SerwerBazy->OdmowNowegoPrzedBilansem(*data, wlasny);
        magazynowe::WymagajStanu(*db, p.Pozycje, wlasny);
        // This number ties the header to its lines: it goes into LISTA_TOWAROWA, and Wczytaj finds
        // the lines by it.
        const qint32 lista = magazynowe::NastepnaLista(*db, u"LISTA_PROTOKOL"_s);
        // WARTOSC_RAZEM is provisional here, summed from the lines as entered; it is written again
        // once the lots have been taken.
        const qint32 nowy = qint32(db->insert(u"PROTOKOL_ZNISZCZENIA"_s,
                               {{u"NAZWA"_s, p.NAZWA},
                                {u"DATA_DOKUMENTU"_s, *data},
                                {u"LISTA_TOWAROWA"_s, lista},
                                {u"NR_MAGAZYNU"_s, wlasny},
                                {u"W_OBECNOSCI"_s, p.W_OBECNOSCI},
                                {u"WARTOSC_RAZEM"_s, QVariant::fromValue(magazynowe::SumaNetto(p.Pozycje))},
                                {u"PRZYCZYNY"_s, p.PRZYCZYNY},
                                {u"USUNIETO_PRZEZ"_s, p.USUNIETO_PRZEZ},
                                {u"WNIOSKI_KOMISJI"_s, p.WNIOSKI_KOMISJI},
                                {u"UZASADNIENIE"_s, p.UZASADNIENIE},
                                {u"OPINIA_KSIEGOWEGO"_s, p.OPINIA_KSIEGOWEGO},
                                {u"DECYZJA_WLASCICIELA"_s, p.DECYZJA_WLASCICIELA}}));
        // Must run before the value is written below, since that value comes from what these lines
        // take.
        magazynowe::ZapiszListe(u"LISTA_PROTOKOL"_s, p.Pozycje, *data, TypListyTowarowej::Protokol,
                                tryb == 2 ? &pierwsze : nullptr);
        // The loss is worth what its lines took from the lots.
        magazynowe::ZapiszWartoscWydania(*db, u"PROTOKOL_ZNISZCZENIA"_s, u"WARTOSC_RAZEM"_s, u"LISTA_PROTOKOL"_s,
                                         lista, nowy);
        return nowy;
    });
}

std::optional<Protokol> Wczytaj(qint32 id)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return std::nullopt;
    auto rs = db->query(u"SELECT NAZWA, DATA_DOKUMENTU, W_OBECNOSCI, PRZYCZYNY, USUNIETO_PRZEZ, WNIOSKI_KOMISJI, "
                        u"UZASADNIENIE, OPINIA_KSIEGOWEGO, DECYZJA_WLASCICIELA, LISTA_TOWAROWA FROM "
                        u"protokol_zniszczenia WHERE id=?"_s,
                        {id});
    if (rs.eof())
        return std::nullopt;
    Protokol p;
    // Travels with the protocol to Zapisz, which compares it with the stored header before a
    // change.
    p.naglowek = basDokumenty::WczytajNaglowek(*db, u"PROTOKOL_ZNISZCZENIA"_s, id);
    p.NAZWA = rs.getString(0);
    p.data = rs.getDate(1).toString(u"dd-MM-yyyy"_s);
    // In the order of columns 2 to 8 of the SELECT; column 9 is the list number used for the
    // lines.
    QString *teksty[] = {&p.W_OBECNOSCI,     &p.PRZYCZYNY,         &p.USUNIETO_PRZEZ,     &p.WNIOSKI_KOMISJI,
                         &p.UZASADNIENIE,    &p.OPINIA_KSIEGOWEGO, &p.DECYZJA_WLASCICIELA};
    for (int i = 0; i < 7; ++i)
        *teksty[i] = rs.getString(2 + i);
    // KolumnyPozycjiZakupu fills columns 0 to 9, so the four added here are 10 to 13. Changing
    // that shared list shifts these indexes.
    for (auto l = db->query(u"SELECT "_s + magazynowe::KolumnyPozycjiZakupu
                                + u", DATA_OTRZYMANIA, NR_DOWODU, PROCENT_UBYTKU, (SELECT t.ILOSC_CALKOWITA FROM towary t "
                                  u"WHERE t.ID=l.NR_TOWARU) FROM lista_protokol l WHERE l.nr_listy=? ORDER BY l.ID"_s,
                            {rs.getInt(9)});
         !l.eof(); l.next()) {
        PozycjaDokumentu d = magazynowe::PozycjaZakupu(l);
        d.DATA_OTRZYMANIA = l.getDate(10);
        d.NR_DOWODU = l.getString(11);
        d.PROCENT_UBYTKU = l.isNull(12) ? Currency() : l.getCurrency(12);
        p.Pozycje.append(d);
        // iloscCalkowita runs parallel to Pozycje, so both get an entry per line. A lot no longer
        // in towary gives NULL, kept as zero, for which ProcentUbytku returns no percentage.
        p.iloscCalkowita.append(l.isNull(13) ? Currency() : l.getCurrency(13));
    }
    return p;
}

} // namespace magazyn::protokol
