/*
 * Records payments handed over to the other programs and recalculates a document's paid sum when
 * one is refunded or taken back. A payment starts as a row with NALEZNE=1 from zapiszNalezne;
 * zapiszPrzekazanie sets the mark to NULL, or usunNalezne deletes the row, and nalezne lists those
 * still open for this station. These writers recognise a payment by table, issuing id, kind,
 * amount and paid sum, so callers must repeat exactly the same values. The texts shown to the user
 * are built from confirmed rows only. The remaining functions read the paid sum on the document,
 * change it together with its WPLATY_DOKUMENTOW rows, or compute what a save moves.
 */
#include "magazyn/dbservice/PrzekazanePlatnosci.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/PoZapisie.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn {

namespace {

// The rows of the document `id` of `tabela`, oldest first, but those whose ids `pomin` names.
QList<PrzekazanaPlatnosc> wiersze(Database &db, const QString &tabela, qint32 id, const QList<qint32> &pomin = {})
{
    QList<PrzekazanaPlatnosc> wynik;
    // NALEZNE IS NULL leaves out payments that are only noted as due, so callers see what has been
    // confirmed. The match is on ID_DOKUMENTU, the document's present id, while the writers below
    // match on ID_WYSTAWIENIA. They store TABELA in lower case, hence toLower() here.
    for (RecordSet rs = db.query(u"SELECT RODZAJ, KWOTA, DATA, NR_KASY, ZAPLACONO, ID FROM PLATNOSCI_PRZEKAZANE "
                                 "WHERE TABELA=? AND ID_DOKUMENTU=? AND NALEZNE IS NULL ORDER BY ID"_s,
                                 {tabela.toLower(), id});
         !rs.eof(); rs.next())
        if (!pomin.contains(rs.getInt(5)))
            wynik.append({rs.getString(0), rs.getCurrency(1), rs.getDate(2), rs.getInt(3), rs.getCurrency(4)});
    return wynik;
}

// A transfer and a pay-in form for the other party to pay the company are in przelewy, the
// slips in kasa.
bool wPrzelewach(const PrzekazanaPlatnosc &p) { return p.rodzaj == u"PRZELEW"_s || p.rodzaj == u"WPLATA"_s; }

} // namespace

QList<PrzekazanaPlatnosc> przekazanePlatnosci(Database &db, const QString &tabela, qint32 id)
{
    return wiersze(db, tabela, id);
}

// Works in two steps: a due row of the same payment is confirmed in place, and a row is inserted
// only when none with that identity exists. A repeated call for an already confirmed payment
// therefore changes nothing, and its first date and desk stay.
void zapiszPrzekazanie(Database &db, const QString &tabela, qint32 id, const PrzekazanaPlatnosc &p)
{
    // the same payment (kasa and przelewy know it by the document as it was issued for and what
    // it counted as paid) noted again is kept once; another slip alike, issued for the document
    // under another id (before or after a change), is a slip of its own
    db.execute(u"UPDATE PLATNOSCI_PRZEKAZANE SET NALEZNE=NULL, DATA=?, NR_KASY=? WHERE TABELA=? AND ID_WYSTAWIENIA=? "
               "AND RODZAJ=? AND KWOTA=? AND ZAPLACONO=? AND NALEZNE=1"_s,
               {p.data, p.kasa, tabela.toLower(), id, p.rodzaj, QVariant::fromValue(p.kwota),
                QVariant::fromValue(p.zaplacono)});
    // After a successful UPDATE the row already exists, so NOT EXISTS stops this INSERT. It adds a
    // row only for a payment that was never noted as due. Date and desk are not part of the
    // comparison, so a difference in them alone does not make a second row.
    db.execute(u"INSERT INTO PLATNOSCI_PRZEKAZANE (TABELA, ID_DOKUMENTU, ID_WYSTAWIENIA, RODZAJ, KWOTA, DATA, NR_KASY, "
               "ZAPLACONO) SELECT ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM PLATNOSCI_PRZEKAZANE WHERE "
               "TABELA=? AND ID_WYSTAWIENIA=? AND RODZAJ=? AND KWOTA=? AND ZAPLACONO=?)"_s,
               {tabela.toLower(), id, id, p.rodzaj, QVariant::fromValue(p.kwota), p.data, p.kasa,
                QVariant::fromValue(p.zaplacono), tabela.toLower(), id, p.rodzaj, QVariant::fromValue(p.kwota),
                QVariant::fromValue(p.zaplacono)});
}

// The row is built by selecting from the document itself, so kind, number and date are those
// stored at this moment, and nothing is inserted when the document does not exist. The document
// row must therefore be written before this call.
void zapiszNalezne(Database &db, const QString &tabela, qint32 id, const QString &rodzaj, Currency kwota,
                   Currency zaplacono, QDate data)
{
    // A table name cannot be bound as a parameter, so it is put into the SQL text, and only one of
    // these two fixed names can get there. Anything that is not the purchases table is treated as
    // sales. The functions below do the same.
    const QString t = tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
    // The numbered parameters let one value serve in several places: ?1, ?2, ?3, ?5 and ?6 appear
    // in both the inserted row and the duplicate check. That check ignores NALEZNE, so a payment
    // already confirmed is not marked as due again. NR_KASY is not filled here.
    db.execute(u"INSERT INTO PLATNOSCI_PRZEKAZANE (TABELA, ID_DOKUMENTU, ID_WYSTAWIENIA, RODZAJ, KWOTA, DATA, "
               "ZAPLACONO, NALEZNE, DOKUMENT_WYSTAWIENIA, NUMER_WYSTAWIENIA, DATA_WYSTAWIENIA, STANOWISKO) SELECT ?1, ID, ID, "
               "?2, ?3, ?4, ?5, 1, ?1 || '/' || COALESCE(RODZAJ, ''), NR_ROZSZERZENIE, DATA_DOKUMENTU, ?7 FROM %1 WHERE "
               "ID=?6 AND NOT EXISTS (SELECT 1 FROM PLATNOSCI_PRZEKAZANE WHERE TABELA=?1 AND ID_WYSTAWIENIA=?6 AND "
               "RODZAJ=?2 AND KWOTA=?3 AND ZAPLACONO=?5)"_s.arg(t),
               {t, rodzaj, QVariant::fromValue(kwota), data, QVariant::fromValue(zaplacono), id, g().Stanowisko});
}

void usunNalezne(Database &db, const QString &tabela, qint32 id, const QString &rodzaj, Currency kwota,
                 Currency zaplacono)
{
    // Matching on ID_WYSTAWIENIA finds the mark even after ID_DOKUMENTU has moved to a newer id.
    // NALEZNE=1 protects a confirmed row with the same values from being deleted.
    db.execute(u"DELETE FROM PLATNOSCI_PRZEKAZANE WHERE TABELA=? AND ID_WYSTAWIENIA=? AND RODZAJ=? AND KWOTA=? AND "
               "ZAPLACONO=? AND NALEZNE=1"_s,
               {tabela.toLower(), id, rodzaj, QVariant::fromValue(kwota), QVariant::fromValue(zaplacono)});
}

bool przekazywanaDoKasy(const QString &formaPlatnosci)
{
    // Both spellings are compared in upper case, with and without the Polish letter. The setting
    // counts as off when it is not stored.
    const QString forma = formaPlatnosci.toUpper();
    return (forma == u"GOTOWKA"_s || forma == u"GOTÓWKA"_s) && basMain::GetParametr(u"wystaw_kasa"_s, false).toBool();
}

bool przekazywanaDoPrzelewow(const QString &formaPlatnosci)
{
    return formaPlatnosci.toUpper() == u"PRZELEW"_s && basMain::GetParametr(u"wystaw_przelewy"_s, false).toBool();
}

QList<NaleznaPlatnosc> nalezne(Database &db)
{
    QList<NaleznaPlatnosc> wynik;
    for (RecordSet rs = db.query(u"SELECT ID, TABELA, ID_DOKUMENTU, RODZAJ, KWOTA, DATA, NR_KASY, ZAPLACONO, "
                                 "DOKUMENT_WYSTAWIENIA, NUMER_WYSTAWIENIA, DATA_WYSTAWIENIA, ID_WYSTAWIENIA FROM "
                                 "PLATNOSCI_PRZEKAZANE WHERE NALEZNE=1 AND COALESCE(STANOWISKO, '')=? ORDER BY ID"_s,
                                 {g().Stanowisko});
         !rs.eof(); rs.next()) {
        NaleznaPlatnosc n;
        n.wiersz = rs.getInt(0);
        n.tabela = rs.getString(1);
        n.idDokumentu = rs.getInt(2);
        // A NULL desk becomes 0 and a NULL date an invalid QDate. A mark written by zapiszNalezne
        // carries no desk, so the caller has to choose one before completing a slip.
        n.platnosc = {rs.getString(3), rs.getCurrency(4), rs.isNull(5) ? QDate() : rs.getDate(5),
                      rs.isNull(6) ? 0 : rs.getInt(6), rs.getCurrency(7)};
        n.dokument = rs.isNull(8) ? QString() : rs.getString(8);
        n.numer = rs.isNull(9) ? QString() : rs.getString(9);
        n.dataDokumentu = rs.isNull(10) ? QDate() : rs.getDate(10);
        n.idWystawienia = rs.isNull(11) ? 0 : rs.getInt(11);
        wynik.append(n);
    }
    return wynik;
}

QString opisPrzekazan(const QList<PrzekazanaPlatnosc> &platnosci, IPlatnosci *kasa)
{
    // Collects each desk once, leaving out transfers and pay-in forms, so the names can be fetched
    // with a single NazwyKas call. With no slips, or without `kasa`, nothing is asked.
    QList<qint32> kasy;
    for (const PrzekazanaPlatnosc &p : platnosci)
        if (!wPrzelewach(p) && !kasy.contains(p.kasa))
            kasy.append(p.kasa);
    const QMap<qint32, QString> nazwy = kasa && !kasy.isEmpty() ? kasa->NazwyKas(kasy) : QMap<qint32, QString>();
    QStringList linie;
    for (const PrzekazanaPlatnosc &p : platnosci) {
        const bool przelew = wPrzelewach(p);
        const QString co = p.rodzaj == u"WPLATA"_s ? u"formularz wpłaty"_s : przelew ? u"przelew"_s : p.rodzaj;
        QString l = u"%1 z dnia %2 na kwotę %3 zł"_s.arg(co,
                                                          platform::text::formatDate(p.data),
                                                          platform::text::formatMoney(p.kwota));
        // QMap::value returns an empty string for a desk missing from the map, so a missing name
        // and an empty one both fall back to the number: desk 3 becomes "(kasa nr 3)".
        if (!przelew)
            l += nazwy.value(p.kasa).isEmpty() ? u" (kasa nr %1)"_s.arg(p.kasa) : u" (kasa %1)"_s.arg(nazwy.value(p.kasa));
        linie.append(l);
    }
    return linie.join(u"\r\n"_s);
}

QString programyPrzekazan(const QList<PrzekazanaPlatnosc> &platnosci)
{
    // For an empty list both flags are false and the transfer program would be named;
    // przekazaneUsuwanego returns before it gets that far.
    const bool przelew = std::any_of(platnosci.begin(), platnosci.end(), wPrzelewach);
    const bool kasa = !std::all_of(platnosci.begin(), platnosci.end(), wPrzelewach);
    if (kasa && przelew)
        return ProgramKasy.toString() + u" i "_s + ProgramPrzelewow.toString();
    return kasa ? ProgramKasy.toString() : ProgramPrzelewow.toString();
}

QString przekazaneUsuwanego(Database &db, const QString &tabela, qint32 id, IPlatnosci *kasa)
{
    // what a collective invoice holds for the sources it keeps goes back to them
    const bool sprzedaz = tabela.toLower() == u"dokumenty_sprzedazy"_s;
    // Only a sales document can be a collective, so the list of rows to leave out is asked for
    // sales alone. If nothing remains after that, the result is empty and the user has nothing to
    // be warned about.
    const QList<PrzekazanaPlatnosc> wystawione =
        wiersze(db, tabela, id, sprzedaz ? DokumentyZbiorcze::przekazaneZrodel(db, id) : QList<qint32>());
    if (wystawione.isEmpty())
        return {};
    const QString t = tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
    RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE, KOREKTA_DO_DOKUMENTU FROM %1 WHERE ID=?"_s.arg(t), {id});
    const QString dokument = rs.eof() ? QString() : (rs.getString(0).trimmed() + u' ' + rs.getString(1).trimmed());
    const QString program = programyPrzekazan(wystawione);
    // A non-zero KOREKTA_DO_DOKUMENTU marks a correction, which gets its own text because its
    // payment returns to the corrected document. If that document cannot be read, the text is
    // still built, with its name left blank.
    if (!rs.eof() && !rs.isNull(2) && rs.getInt(2) != 0) {
        rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM %1 WHERE ID=?"_s.arg(t), {rs.getInt(2)});
        const QString korygowany =
            rs.eof() ? QString() : (rs.getString(0).trimmed() + u' ' + rs.getString(1).trimmed());
        // All values go into one arg() call, which replaces the markers in a single pass, so a
        // percent sign with a digit inside a document number or desk name is not taken for a
        // marker.
        return u"Dla korekty %1 wystawiono:\r\n%2\r\nPo usunięciu korekty zapłata wraca do dokumentu korygowanego "
               "%3 razem z nimi; w programie %4 nic nie trzeba zwracać."_s.arg(dokument, opisPrzekazan(wystawione, kasa),
                                                                             korygowany, program);
    }
    return u"Dla dokumentu %1 wystawiono:\r\n%2\r\nUsunięcie dokumentu ich nie usuwa: pozostają w programie %3. "
           "Zwrot zapłaty wystaw w programie %3."_s.arg(dokument, opisPrzekazan(wystawione, kasa), program);
}

// Returns no value only when the row is missing. NULL amounts count as zero and a NULL payment
// date as an invalid QDate, so callers can calculate with the result directly.
std::optional<StanZaplaty> stanZaplaty(Database &db, const QString &tabela, qint32 id)
{
    const QString t = tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
    RecordSet rs = db.query(
        u"SELECT ILE_ZAPLACONO, WARTOSC_BRUTTO, KOREKTA_DO_DOKUMENTU, DATA_ZAPLATY FROM %1 WHERE ID=?"_s.arg(t), {id});
    if (rs.eof())
        return std::nullopt;
    return StanZaplaty{rs.isNull(0) ? Currency() : rs.getCurrency(0), rs.isNull(1) ? Currency() : rs.getCurrency(1),
                       !rs.isNull(2) && rs.getInt(2) != 0, rs.isNull(3) ? QDate() : rs.getDate(3)};
}

StanZaplaty zaplataDokumentow(Database &db, const QString &tabela, const QList<qint32> &ids)
{
    // Only the two amounts are summed; `korekta` stays false and `dzien` invalid. Ids that no
    // longer exist are passed over, so an empty list gives zeros.
    StanZaplaty suma;
    for (const qint32 id : ids)
        if (const std::optional<StanZaplaty> s = stanZaplaty(db, tabela, id)) {
            suma.zaplacono += s->zaplacono;
            suma.wartosc += s->wartosc;
        }
    return suma;
}

void zapiszZwrot(Database &db, const QString &tabela, qint32 id, Currency zaplaconoPo, QDate dzien)
{
    const QString t = tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
    platform::db::Transaction tr(db);
    const std::optional<StanZaplaty> s = stanZaplaty(db, t, id);
    // This function can only lower the paid sum. A missing document, or a target equal to or above
    // the stored sum, ends it before anything is written, so repeating the same refund does not
    // store a second negative row.
    if (!s || zaplaconoPo >= s->zaplacono)
        return;
    db.execute(u"UPDATE %1 SET ILE_ZAPLACONO=?, ZAPLACONY=? WHERE ID=?"_s.arg(t),
               {QVariant::fromValue(zaplaconoPo), zaplacony(zaplaconoPo, s->wartosc, s->korekta), id});
    // The difference is below zero here: with 100 stored and 70 as the target, a payment of -30 is
    // recorded, which keeps the payment rows in step with ILE_ZAPLACONO.
    zapiszWplate(db, t, id, zaplaconoPo - s->zaplacono, dzien);
    tr.commit();
}

// All the checks come before the first write, so every refusal leaves the data as it was, and they
// run in the same transaction as the writes. A returned text means refusal; std::nullopt means the
// payment was taken back.
std::optional<QString> cofnijZaplate(Database &db, const QString &tabela, qint32 id, Currency zaplacono, Currency kwota,
                                     QDate dzien)
{
    const QString t = tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
    platform::db::Transaction tr(db);
    const std::optional<StanZaplaty> s = stanZaplaty(db, t, id);
    const bool sprzedaz = t == u"dokumenty_sprzedazy"_s;
    // a collective keeping the document only as its copy took it out of the register
    if (const std::optional<QString> zbiorczy = sprzedaz ? DokumentyZbiorcze::zbiorczyZrodla(db, id) : std::nullopt;
        !s && zbiorczy)
        return u"Dokument %1 ujęto w międzyczasie w dokumencie zbiorczym %2, który liczy teraz jego zapłatę."_s.arg(
            DokumentyZbiorcze::opisDokumentu(db, id), *zbiorczy);
    if (!s)
        return u"Dokumentu nie ma już w bazie: zmieniono go albo usunięto w międzyczasie na innym stanowisku."_s;
    RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM %1 WHERE ID=?"_s.arg(t), {id});
    const QString dokument = rs.eof() ? QString() : rs.getString(0).trimmed() + u' ' + rs.getString(1).trimmed();
    rs = RecordSet();
    // The stored sum must still equal what the payment's own commit left. Otherwise subtracting
    // `kwota` from the old figure would wipe out a payment made in between.
    if (s->zaplacono != zaplacono)
        return u"Zapłata dokumentu %1 zmieniła się w międzyczasie na innym stanowisku: zapłacono %2 zł."_s.arg(
            dokument, platform::text::formatMoney(s->zaplacono));
    // a corrected document is settled through its correction, a source through its collective: the
    // payment they count is no longer the document's own to take back
    rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM %1 WHERE KOREKTA_DO_DOKUMENTU=? ORDER BY ID"_s.arg(t), {id});
    if (!rs.eof())
        return u"Dokument %1 skorygowano w międzyczasie korektą %2, która rozlicza teraz jego zapłatę."_s.arg(
            dokument, rs.getString(0).trimmed() + u' ' + rs.getString(1).trimmed());
    rs = RecordSet();
    // The test is whether a collective was found, not whether its description has text, so one
    // with an empty description still refuses and is shown as "(nieznanym)".
    if (sprzedaz)
        if (const std::optional<QString> zbiorczy = DokumentyZbiorcze::zbiorczyZrodla(db, id))
            return u"Dokument %1 ujęto w międzyczasie w dokumencie zbiorczym %2, który liczy teraz jego zapłatę."_s.arg(
                dokument, zbiorczy->isEmpty() ? u"(nieznanym)"_s : *zbiorczy);
    // For example, 150 paid with 50 taken back leaves 100; for a total of 150 the document stops
    // being marked as paid.
    const Currency przed = zaplacono - kwota;
    // the payment's own row (the last of its amount) goes; a document whose rows hold it otherwise
    // gets it back as a row below zero
    const QVariant wiersz = db.scalar(u"SELECT MAX(ID) FROM WPLATY_DOKUMENTOW WHERE TABELA=? AND DOKUMENT=? AND "
                                      "KWOTA=?"_s,
                                      {t, id, QVariant::fromValue(kwota)});
    if (wiersz.isValid() && !wiersz.isNull())
        db.execute(u"DELETE FROM WPLATY_DOKUMENTOW WHERE ID=?"_s, {wiersz});
    else
        zapiszWplate(db, t, id, Currency() - kwota, dzien);
    // Must run after the row above is removed, or the date of the withdrawn payment could still be
    // the latest. Rows below zero are not counted. With no positive payment left, DATA_ZAPLATY
    // becomes NULL.
    const QVariant ostatnia = db.scalar(u"SELECT MAX(DATA_ZAPLATY) FROM WPLATY_DOKUMENTOW WHERE TABELA=? AND "
                                        "DOKUMENT=? AND KWOTA > 0"_s,
                                        {t, id});
    db.execute(u"UPDATE %1 SET ILE_ZAPLACONO=?, ZAPLACONY=?, DATA_ZAPLATY=? WHERE ID=?"_s.arg(t),
               {QVariant::fromValue(przed), zaplacony(przed, s->wartosc, s->korekta),
                ostatnia.isValid() && !ostatnia.isNull() ? ostatnia : QVariant(), id});
    tr.commit();
    return std::nullopt;
}

std::optional<Currency> wplataWZlotych(Database &db, const QString &tabela, qint32 id, Currency przed, Currency po)
{
    if (tabela.toLower() != u"dokumenty_sprzedazy"_s)
        return po - przed;
    RecordSet rs = db.query(u"SELECT EKSPORT, KURS, SYMBOL FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    // Conversion applies only to a sale with EKSPORT equal to 1 whose symbol is not PLN. A NULL
    // symbol does not exclude it, so such a document still needs a rate. A missing document gives
    // the plain difference.
    if (rs.eof() || rs.isNull(0) || rs.getInt(0) != 1 ||
        (!rs.isNull(2) && rs.getString(2).trimmed().compare(u"PLN"_s, Qt::CaseInsensitive) == 0))
        return po - przed;
    const Currency kurs = rs.isNull(1) ? Currency() : rs.getCurrency(1);
    if (kurs <= Currency())
        return std::nullopt;
    // Converting both totals instead of their difference makes rounding cancel out. Payments
    // moving the sum 0, 10, 30 give W(10)-W(0) and W(30)-W(10), together W(30)-W(0), where W is
    // WZlotych at this rate.
    return basMain::WZlotych(po, kurs) - basMain::WZlotych(przed, kurs);
}

// The third parameter has no effect on the result. Equality counts as paid, so a document with
// total 0 and nothing paid is marked as paid.
bool zaplacony(Currency zaplacono, Currency wartosc, bool)
{
    return zaplacono >= wartosc; // the rest, a correction's or a change's, is owed back
}

namespace {

Currency naleznosc(const StanZaplaty &s)
{
    if (!s.korekta)
        return s.zaplacono;
    // The upper limit is applied first and zero last, so a correction with a negative total gives
    // 0 rather than a negative amount. With 100 paid and a total of 70 the result is 70.
    return std::max(Currency(), std::min(s.zaplacono, s.wartosc));
}

} // namespace

// The sign gives the direction. If the corrected document had 100 paid and its correction carries
// 100 against a total of 70, the result is 70 - 100 = -30, to be given back. Without an earlier
// state the whole amount counts as new.
Currency ruchZaplaty(const std::optional<StanZaplaty> &przed, const StanZaplaty &po)
{
    return naleznosc(po) - (przed ? naleznosc(*przed) : Currency());
}

} // namespace magazyn
