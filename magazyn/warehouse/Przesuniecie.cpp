/*
 * Keeps the lists from which a move between warehouses is put together, and saves and reads such
 * moves. ListaMM shifts quantities between the remaining lots and the moved lines, so a lot's
 * remainder and its line add up to what was read. Zapisz checks the document first, then in one
 * transaction numbers it, takes each line from its picked lot and receives it into a destination
 * lot found or made by PartiaPrzyjecia. The prices reported by the issue, not those on the screen,
 * are used for the stored lines, the receipt and the document's value.
 */
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/warehouse/Przesuniecie.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/dbservice/Dokumenty.h"
#include "magazyn/dbservice/Wydania.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/warehouse/Wspolne.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace platform::ui;
using platform::db::DbError;

namespace magazyn::mm {

namespace {

constexpr int DlugoscJM = 6; // JM of LISTA_MM

Currency ilosc(Currency q) { return q.roundHalfAwayFromZero(std::clamp(g().MiejscaIlosci, 0, 4)); }

} // namespace

// Worth what it takes from its lot: the lot's price as it holds it, the value to the grosz.
Currency PozycjaMM::wartosc() const { return roundedProduct(ilosc(ILOSC), CENA_ZAKUPU_N); }

// Adds values already rounded per line, so the total agrees with the lines shown: three lines of 1
// at 0.3333 give 3 x 0.33 = 0.99, not 1.00.
Currency Przesuniecie::razem() const
{
    Currency s;
    for (const PozycjaMM &l : linie)
        s += l.wartosc();
    return s;
}

QString RozszerzenieNumeru(const QString &sufiks, QDate data) { return sufiks + u'/' + data.toString(u"yyyy"_s); }

QString RozszerzeniePoDacie(const QString &rozszerzenie, QDate data)
{
    // Matches just a slash and four digits at the very end. "M2/2024" with a date in 2025 loses
    // "/2024" and becomes "M2/2025"; "/2024" leaves an empty suffix and becomes "/2025".
    static const QRegularExpression rok(u"/\\d{4}$"_s);
    QString sufiks = rozszerzenie;
    sufiks.remove(rok);
    return RozszerzenieNumeru(sufiks, data);
}

// An empty extension becomes a lone "/".
QString ZUkosnikiem(const QString &rozszerzenie)
{
    return rozszerzenie.startsWith(u'/') ? rozszerzenie : u'/' + rozszerzenie;
}

// Number "7" gives "7/M2/2024" with "M2/2024" and "7/2024" with "/2024", so it does not matter
// whether the slash was already there.
QString PelnyNumer(const QString &numer, const QString &rozszerzenie) { return numer + ZUkosnikiem(rozszerzenie); }

void ListaMM::WypelnijTowary(platform::db::Database &db)
{
    // The three lists are cleared together: the stock is read afresh, so lines kept from before
    // would no longer be deducted from it.
    partie.clear();
    stawkiPartii.clear();
    linie.clear();
    for (auto rs = db.query(u"SELECT ID, NAZWA, INDEKS, JM, ILOSC, CENA_ZAKUPU_N, VAT_Z FROM towary WHERE "
                            u"nr_magazynu=? AND ilosc>0 ORDER BY nazwa, indeks, data_zakupu"_s,
                            {g().BiezacyMagazyn});
         !rs.eof(); rs.next()) {
        // The rate is appended in step with the lot, so one index serves partie and stawkiPartii;
        // Dodaj takes the same index as its row.
        partie.append({rs.getInt(0), rs.getString(1), rs.getString(2), rs.getString(3), rs.getCurrency(4),
                       rs.getCurrency(5)});
        stawkiPartii.append(rs.getString(6));
    }
}

bool ListaMM::Dodaj(int wiersz, Currency q)
{
    if (wiersz < 0 || wiersz >= partie.size())
        return false;
    PozycjaMM &lot = partie[wiersz];
    // Rounded before the check, so with 2 places an entry of 0.004 becomes 0 and is refused, and
    // the amount compared with the remainder is the one deducted.
    q = ilosc(q);
    if (q <= Currency() || q > lot.ILOSC) {
        MsgBox(magazynowe::OpisTowaru(lot.NAZWA, lot.INDEKS)
                   + u"Ilość musi być większa od zera i nie większa niż pozostała ilość: "_s
                   + platform::text::formatShortest(lot.ILOSC),
               vbExclamation, u"Błąd"_s);
        return false;
    }
    // A lot has at most one line. From a lot of 10, adding 4 and then 3 leaves one line of 7 and a
    // remainder of 3; answering no changes neither.
    for (PozycjaMM &l : linie)
        if (l.id == lot.id) {
            if (MsgBox(u"Ten towar jest już na liście. Dodać tą ilość do poprzedniej"_s, vbQuestion | vbYesNo,
                       u"Już jest"_s)
                != vbYes)
                return false;
            l.ILOSC += q;
            lot.ILOSC -= q;
            return true;
        }
    // The copy carries the lot's ID, unit and price to the line; the ID is what Usun and the save
    // find the lot by. The quantity copied is the remainder, so it is replaced at once.
    PozycjaMM l = lot;
    l.ILOSC = q;
    linie.append(l);
    // A lot used up stays in partie with 0, which keeps the row numbers steady and lets Usun give
    // the goods back.
    lot.ILOSC -= q;
    return true;
}

void ListaMM::Usun(int linia)
{
    if (linia < 0 || linia >= linie.size())
        return;
    // The quantity goes back before the line is removed, since it is read from that line.
    for (PozycjaMM &lot : partie)
        if (lot.id == linie[linia].id)
            lot.ILOSC += linie[linia].ILOSC;
    linie.removeAt(linia);
}

qint32 PartiaDocelowa(platform::db::Database &db, qint32 magazyn, const QString &nazwa, const QString &indeks)
{
    // (The deletion of a move stored before the record of what it received looks this lot up.)
    const QVariant id = db.scalar(
        u"SELECT ID FROM towary WHERE nr_magazynu=? AND nazwa=? AND indeks=? ORDER BY ID LIMIT 1"_s,
        {magazyn, nazwa, indeks});
    // IDs in use are above zero, so 0 can stand for no lot, as PartiaPrzyjecia expects.
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

namespace {

// A copy of the source lot in the destination warehouse, empty, without its barcode.
qint32 KopiujTowarDoMagazynu(platform::db::Database &db, qint32 id, qint32 doMagazynu)
{
    // One list fills both the INSERT and the SELECT through %1, so the two cannot fall out of
    // order. A column of towary named in neither part is not carried over to the copy.
    static const char *const kolumny =
        "NAZWA, INDEKS, OPIS, DZIAL_TOWAROWY, CENA_SN_1, CENA_SN_2, CENA_SN_3, CENA_SN_4, CENA_SN_5, "
        "CENA_SB_1, CENA_SB_2, CENA_SB_3, CENA_SB_4, CENA_SB_5, JM, ILOSC_OPAKOWANIE, STAN_MINIMALNY, "
        "STAN_MAKSYMALNY, UMIEJSCOWIENIE_MAGAZYN, RODZAJ_TOWARU, SWW, PLU, VAT_S, VAT_Z, CENA_ZAKUPU_N, "
        "WARTOSC_VAT, CENA_ZAKUPU_B, DATA_ZAKUPU, DATA_WAZNOSCI";
    // The quantities start at zero because the goods are added afterwards by PrzyjmijPoCenie;
    // copying the source's stock would count it twice.
    db.execute(u"INSERT INTO towary (%1, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA, PROG_ZWROTU) SELECT %1, ?, 0, 0, 0 "
               u"FROM towary WHERE ID=?"_s.arg(QLatin1StringView(kolumny)),
               {doMagazynu, id});
    return qint32(db.lastInsertId());
}

// The warehouse the lots of the moved lines lie in, whatever warehouse is current now (another may
// have been chosen since they were picked); the current one for a line whose lot is gone. None,
// the user told, when they lie in two warehouses.
std::optional<qint32> magazynPartii(platform::db::Database &db, const Przesuniecie &p)
{
    // Holds the warehouse found for the lines so far; empty until the first line.
    std::optional<qint32> z;
    for (const PozycjaMM &l : p.linie) {
        const QVariant m = db.scalar(u"SELECT NR_MAGAZYNU FROM towary WHERE ID=?"_s, {l.id});
        // A line whose lot is gone, or has no valid warehouse, counts as lying in the current one,
        // and can therefore clash with lines from elsewhere.
        const qint32 w = m.isValid() && !m.isNull() && m.toInt() > 0 ? m.toInt() : g().BiezacyMagazyn;
        if (z && *z != w) {
            MsgBox(u"Wybrane towary leżą w dwóch magazynach: %1 i %2. Przesunięcie wydaje towar z jednego "
                   u"magazynu. Dokument nie został zapisany."_s.arg(Module1::GetNazwa(*z, u"magazyny"_s),
                                                                    Module1::GetNazwa(w, u"magazyny"_s)),
                   vbExclamation, u"Błąd"_s);
            return std::nullopt;
        }
        z = w;
    }
    // Without lines the current warehouse is returned; sprawdz then refuses the empty document.
    return z.value_or(g().BiezacyMagazyn);
}

// Stops at the first problem and shows it. It runs before the transaction, so a refusal here has
// written nothing.
bool sprawdz(const Przesuniecie &p, qint32 zMagazynu, qint32 doMagazynu)
{
    if (p.linie.isEmpty()) {
        MsgBox(u"Nie wybrałeś towarów"_s, vbInformation, u"Brak danych"_s);
        return false;
    }
    // A destination ID of 0 is refused with the same message as a move into the source warehouse.
    if (doMagazynu == 0 || doMagazynu == zMagazynu) {
        MsgBox(u"Nie możesz przesuwać do tego samego magazynu"_s, vbInformation, u"Błąd"_s);
        return false;
    }
    for (const PozycjaMM &l : p.linie) {
        // "paczka" with 6 characters just fits; "komplet" with 7 is refused, and the goods are
        // named in the message.
        if (l.JM.size() > DlugoscJM) {
            MsgBox(magazynowe::OpisTowaru(l.NAZWA, l.INDEKS)
                       + u"Jednostka miary \"%1\" jest dłuższa niż %2 znaków."_s.arg(l.JM).arg(DlugoscJM),
                   vbExclamation, u"Błąd"_s);
            return false;
        }
    }
    return true;
}

// The lot of the destination that receives goods that left lot `zrodlo` at (`cenaN`, `cenaB`):
// one of the same name, code, prices and purchase date, else a copy of the source lot at those
// prices; in the average mode the first lot of the name and code, whose price averages.
qint32 PartiaPrzyjecia(platform::db::Database &db, qint32 zrodlo, qint32 doMagazynu, const PozycjaMM &l,
                       const cDatabaseServer::Pobranie &wydane)
{
    // In this mode price and date do not matter: goods at 10 join a lot held at 12. In the other
    // modes they would get a lot of their own, so that each lot keeps one purchase price.
    if (g().TrybMagazynu == 4) {
        const qint32 cel = PartiaDocelowa(db, doMagazynu, l.NAZWA, l.INDEKS);
        if (cel != 0)
            return cel;
    } else {
        // Name, code and date come from the source row z, the prices from what the issue reported.
        // IS is used for the date because two missing dates must match, which "=" would not do.
        const QVariant cel = db.scalar(
            u"SELECT d.ID FROM towary d, towary z WHERE z.ID=? AND d.nr_magazynu=? AND d.nazwa=z.nazwa AND "
            u"d.indeks=z.indeks AND d.cena_zakupu_n=? AND d.cena_zakupu_b=? AND d.data_zakupu IS z.data_zakupu "
            u"ORDER BY d.ID LIMIT 1"_s,
            {zrodlo, doMagazynu, QVariant::fromValue(wydane.netPrice), QVariant::fromValue(wydane.grossPrice)});
        if (cel.isValid() && !cel.isNull())
            return cel.toInt();
    }
    const qint32 kopia = KopiujTowarDoMagazynu(db, zrodlo, doMagazynu);
    // The copy was made with the prices in the source row; they are replaced by those the goods
    // left at, so that the next line at the same prices and date finds this lot again.
    db.execute(u"UPDATE towary SET cena_zakupu_n=?, cena_zakupu_b=? WHERE ID=?"_s,
               {QVariant::fromValue(wydane.netPrice), QVariant::fromValue(wydane.grossPrice), kopia});
    return kopia;
}

} // namespace

// The order is fixed: texts and lines are checked first, with messages, and the work that changes
// the stock runs inside the transaction. The lines' IDs must be lot IDs, as ListaMM sets them.
qint32 Zapisz(Przesuniecie &p)
{
    platform::db::Database *db = g().BazaDanych;
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!db || !serwer)
        return 0;
    // Changes the caller's document, and does so even when a later check refuses the save.
    p.rozszerzenie = ZUkosnikiem(p.rozszerzenie);
    const qint32 doMagazynu = Module1::GetId(p.doMagazynu, u"magazyny"_s);
    // Taken from the lots rather than from the current warehouse, as the user may have switched
    // since picking; the checks, the number and the MM record below all use it.
    const std::optional<qint32> zMagazynu = magazynPartii(*db, p);
    if (!zMagazynu || !sprawdz(p, *zMagazynu, doMagazynu))
        return 0;
    const std::optional<qint32> numer = magazynowe::NumerZTekstu(p.numer);
    if (!numer)
        return 0;
    const std::optional<QDate> data = magazynowe::DataZTekstu(p.data);
    if (!data)
        return 0;
    // The lines in the form the shared checks take. Quantities are rounded as they will be
    // written, so one that rounds to zero is seen as zero.
    QList<PozycjaDokumentu> wydanie;
    for (const PozycjaMM &l : p.linie) {
        PozycjaDokumentu d;
        d.NAZWA = l.NAZWA;
        d.INDEKS = l.INDEKS;
        d.ILOSC = ilosc(l.ILOSC);
        wydanie.append(d);
    }
    if (!magazynowe::IlosciDodatnie(wydanie))
        return 0;

    // The function builds the full number for whatever number is finally given, so number and
    // extension stay in agreement if it differs from the one in the window.
    const Liczniki::Numeracja numeracja{
        p.numerWpisany ? Liczniki::ZrodloNumeru::Wpisany : Liczniki::ZrodloNumeru::Licznik,
        [&](qint32 n) { return PelnyNumer(QString::number(n), p.rozszerzenie); }};
    // Declared outside the transaction because it is filled inside and shown after it.
    Liczniki::NadanyNumer nr;
    const qint32 id = magazynowe::ZapiszWTransakcji(*db, [&]() -> qint32 {
        Liczniki::WymagajMagazynu(doMagazynu);
        // The date is checked for both warehouses, since the document takes goods from one and
        // adds them to the other.
        serwer->OdmowNowegoPrzedBilansem(*data, *zMagazynu);
        serwer->OdmowNowegoPrzedBilansem(*data, doMagazynu);
        // Checked inside the transaction and before the first record is inserted; only the source
        // warehouse has to hold the goods.
        magazynowe::WymagajStanu(*db, wydanie, *zMagazynu);
        nr = Liczniki::NumerWZapisie(u"MM"_s, *numer, PelnyNumer(p.numer.trimmed(), p.rozszerzenie), numeracja,
                                     *data, *zMagazynu);
        // This number ties the document to its lines: it is stored as LISTA_TOWAROWA in MM and as
        // NR_LISTY in LISTA_MM.
        const qint32 lista = magazynowe::NastepnaLista(*db, u"LISTA_MM"_s);
        // The value is left out here, because it is known only after the lines have been issued;
        // it is set at the end.
        const qint32 nowy = qint32(db->insert(u"MM"_s,
                                              {{u"NUMER"_s, nr.numer},
                                               {u"NR_ROZSZERZENIE"_s, nr.pelny},
                                               {u"Z_MAGAZYNU"_s, *zMagazynu},
                                               {u"DO_MAGAZYNU"_s, doMagazynu},
                                               {u"DATA_DOKUMENTU"_s, *data},
                                               {u"LISTA_TOWAROWA"_s, lista}}));
        Currency razem;
        // Taken once, before the loop, so the lines of one move share the same place in the order
        // of movements.
        const qint32 kolejnosc = KolejnyRuch(*db);
        for (const PozycjaMM &l : p.linie) {
            const Currency q = ilosc(l.ILOSC);
            // The picked lot itself gives the line, weighed here against what it holds now; the
            // goods arrive at the price and purchase date they left at.
            const cDatabaseServer::Pobranie wydane = serwer->WydajZPartii(l.id, q);
            // The line is inserted after the issue, whose price it stores, and before the
            // movements are recorded, as they need its ID.
            const qint32 linia = qint32(db->insert(u"LISTA_MM"_s, {{u"NR_LISTY"_s, lista},
                                                                  {u"NR_TOWARU"_s, l.id},
                                                                  {u"NAZWA"_s, l.NAZWA},
                                                                  {u"INDEKS"_s, l.INDEKS},
                                                                  {u"JM"_s, l.JM},
                                                                  {u"ILOSC"_s, QVariant::fromValue(q)},
                                                                  {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(wydane.netPrice)},
                                                                  {u"KOLEJNOSC"_s, kolejnosc}}));
            // Each line is rounded before adding, as in razem() of the document, but at the price
            // actually issued, so the stored value may differ from the total shown.
            razem += roundedProduct(q, wydane.netPrice);
            // Looked up again for each line, so a lot created for an earlier line can also receive
            // this one.
            const qint32 cel = PartiaPrzyjecia(*db, l.id, doMagazynu, l, wydane);
            // A line has two sides: first what left the source lot, then, marked by the last
            // argument, what the destination lot received. Both are stored under the same line ID.
            serwer->ZapiszPobrania(u"LISTA_MM"_s, linia, {wydane});
            serwer->ZapiszPobrania(u"LISTA_MM"_s, linia,
                                   {serwer->PrzyjmijPoCenie(cel, q, wydane.netPrice, wydane.grossPrice)}, true);
            // The total of the code is the same on every lot of the destination.
            db->execute(u"UPDATE towary SET ilosc_calkowita=(SELECT SUM(ilosc) FROM towary WHERE indeks=? AND "
                        u"nr_magazynu=?) WHERE indeks=? AND nr_magazynu=?"_s,
                        {l.INDEKS, doMagazynu, l.INDEKS, doMagazynu});
        }
        db->execute(u"UPDATE MM SET WARTOSC_NETTO=? WHERE ID=?"_s, {QVariant::fromValue(razem), nowy});
        return nowy;
    });
    // Nothing was saved, so no number is announced and no change of goods is signalled.
    if (id == 0)
        return 0;
    Liczniki::PokazNadanyNumer(nr);
    serwer->ZmianyTowarySet();
    return id;
}

// The result is for viewing, not for Zapisz: the IDs are those of the lines, where Zapisz expects
// lots, and the extension already contains the number, which Zapisz would put in front once more.
bool Wczytaj(qint32 id, Przesuniecie &p, qint32 &zMagazynu)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return false;
    auto rs = db->query(u"SELECT NUMER, NR_ROZSZERZENIE, DATA_DOKUMENTU, Z_MAGAZYNU, DO_MAGAZYNU, LISTA_TOWAROWA "
                        u"FROM mm WHERE id=?"_s,
                        {id});
    if (rs.eof())
        return false;
    // Cleared only after the header was found, so a missing move leaves the caller's document as
    // it was.
    p = Przesuniecie();
    p.numer = QString::number(rs.getInt(0));
    p.rozszerzenie = rs.getString(1);
    p.data = rs.getDate(2).toString(u"dd-MM-yyyy"_s);
    zMagazynu = rs.getInt(3);
    p.doMagazynu = Module1::GetNazwa(rs.getInt(4), u"magazyny"_s);
    // The lines were inserted one by one in the order of the list, so sorting by ID gives that
    // order back.
    for (auto l = db->query(u"SELECT ID, NAZWA, INDEKS, JM, ILOSC, CENA_ZAKUPU_N FROM lista_mm WHERE nr_listy=? "
                            u"ORDER BY ID"_s,
                            {rs.getInt(5)});
         !l.eof(); l.next())
        p.linie.append({l.getInt(0), l.getString(1), l.getString(2), l.getString(3), l.getCurrency(4),
                        l.getCurrency(5)});
    return true;
}

} // namespace magazyn::mm
