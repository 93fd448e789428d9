/*
 * Ties a collective sales document to the documents it was made from, through link rows in
 * ZRODLA_ZBIORCZE. A save first checks the sources, then takes them: a collective invoice keeps
 * each source's register row as JSON in its link and deletes it from the register, while any other
 * collective leaves the row there and sets DO_DOK_WYK. A link's WIERSZ being NULL or not is what
 * tells the two cases apart later, when a removed collective gives its sources back. The rest
 * reads the sources, in the register or kept, to carry their sums, payments and purchase costs
 * over to the collective. Refusals are thrown as OdmowaZapisu, and no transaction is begun here,
 * so the caller's has to span the check and the taking.
 */
#include "magazyn/dbservice/DokumentyZbiorcze.h"

#include "magazyn/core/LotRecords.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/core/ZachowaneDokumenty.h"

#include "platform/db/Database.h"
#include "platform/db/PolishCollator.h"
#include "platform/db/Schema.h"
#include "platform/text/PolishFormat.h"

#include <QJsonDocument>
#include <QMap>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::DokumentyZbiorcze {

namespace {

const QString Tytul = u"Dokument zbiorczy"_s;
const QString Dokumenty = u"dokumenty_sprzedazy"_s;

// json_set takes at most this many path and value pairs in one call.
constexpr qsizetype ParWJsonSet = 60;

// A NULL column reads as an empty string, so a caller that must tell NULL from stored empty text
// has to ask isNull itself, as zwolnijZrodla does for WIERSZ.
QString tekst(const RecordSet &rs, int kolumna) { return rs.isNull(kolumna) ? QString() : rs.getString(kolumna); }

// A row a collective invoice took out of the register, as it kept it.
QJsonObject zachowany(Database &db, qint32 zrodlo)
{
    // Links without WIERSZ belong to documents that stayed in the register and are passed over. Of
    // several kept rows of one source the link with the highest ID wins.
    RecordSet rs = db.query(u"SELECT WIERSZ FROM ZRODLA_ZBIORCZE WHERE ZRODLO=? AND WIERSZ IS NOT NULL "
                            "ORDER BY ID DESC LIMIT 1"_s,
                            {zrodlo});
    // With no kept row the object is empty, and pole then gives a null value that converts to an
    // empty string or 0.
    return rs.eof() || rs.isNull(0) ? QJsonObject() : QJsonDocument::fromJson(rs.getString(0).toUtf8()).object();
}

// A value of a kept row by its column's name, in any letter case.
QJsonValue pole(const QJsonObject &wiersz, QStringView nazwa)
{
    // QJsonObject finds keys by exact case, so the members are walked and compared one by one.
    for (auto it = wiersz.begin(); it != wiersz.end(); ++it)
        if (it.key().compare(nazwa, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Trimming drops the stray space when one part is missing. With both missing the result is empty,
// which przeszkoda reads as a document nobody can name.
QString opis(const QString &rodzaj, const QString &numer) { return (rodzaj + u' ' + numer).trimmed(); }

// Names of the columns of the register's rows now.
QStringList kolumny(Database &db)
{
    // Read from the live schema rather than from a fixed list, so a column added to the register
    // is kept and restored with no change here.
    QStringList k;
    for (const platform::db::FieldInfo &f : db.fields(Dokumenty))
        k.append(f.name);
    return k;
}

// What stops sales document `id` from being taken into a collective; none when nothing does.
std::optional<QString> przeszkoda(Database &db, qint32 id)
{
    RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE, DO_DOK_WYK, KORYGOWANY FROM dokumenty_sprzedazy "
                            "WHERE ID=?"_s,
                            {id});
    // No row means that a collective invoice holds the document or that it is gone for good. Since
    // the DO_DOK_WYK lookup in zbiorczyZrodla finds nothing for a missing row, a value from it
    // here comes from a link, and the document's own name comes from its kept row.
    if (rs.eof()) {
        const std::optional<QString> zbiorczy = zbiorczyZrodla(db, id);
        const QString zrodlo = opisDokumentu(db, id);
        if (zbiorczy && !zrodlo.isEmpty())
            return u"Dokument %1 jest już ujęty w dokumencie zbiorczym %2."_s.arg(zrodlo, *zbiorczy);
        return u"Jednego z wybranych dokumentów nie ma już w rejestrze."_s;
    }
    const QString zrodlo = opis(tekst(rs, 0), tekst(rs, 1));
    // NULL in either flag counts as not set.
    const bool uzyty = !rs.isNull(2) && rs.getBool(2);
    const bool korygowany = !rs.isNull(3) && rs.getBool(3);
    rs = RecordSet();
    // The flag can be set while no link leads to a collective in the register. The document is
    // still refused then, with a message that names no collective.
    if (uzyty) {
        const QString zbiorczy = zbiorczyZrodla(db, id).value_or(QString());
        return zbiorczy.isEmpty() ? u"Dokument %1 jest już ujęty w innym dokumencie zbiorczym."_s.arg(zrodlo)
                                  : u"Dokument %1 jest już ujęty w dokumencie zbiorczym %2."_s.arg(zrodlo, zbiorczy);
    }
    if (korygowany)
        return u"Dokument %1 był korygowany i nie może wejść do dokumentu zbiorczego."_s.arg(zrodlo);
    return std::nullopt;
}

// The member of a kept row that names the slips and transfers handed over for the source, which
// the collective holds while it stands (no column bears such a name).
const QString PrzekazaneZrodla = u"$.\"@przekazane\""_s;

// The row of `zrodlo` kept whole: every column under its name, each value as stored, and the
// hand-overs the source holds.
void zachowaj(Database &db, qint32 zrodlo, qint32 zbiorczy)
{
    // Builds one SQL expression of nested json_set calls, so the values are copied inside the
    // database and never pass through Qt types. The parameters are appended in the order their
    // question marks stand in the finished text: the collective's ID, the hand-over member and its
    // subquery, the column paths from the innermost call outwards, and last the source's ID.
    const QStringList k = kolumny(db);
    // json() makes the subquery's result go in as an array and not as quoted text. A source
    // without hand-overs gets an empty array, which zeZrodla treats differently from a missing
    // member.
    QString wiersz = u"json_set('{}', ?, json((SELECT json_group_array(ID) FROM PLATNOSCI_PRZEKAZANE WHERE "
                     "TABELA='dokumenty_sprzedazy' AND ID_DOKUMENTU=?)))"_s;
    QVariantList parametry{zbiorczy, PrzekazaneZrodla, zrodlo};
    // Each round wraps the expression of the round before. With 130 columns there are three calls,
    // of 60, 60 and 10 pairs, the first one innermost.
    for (qsizetype od = 0; od < k.size(); od += ParWJsonSet) {
        QStringList pary;
        for (const QString &nazwa : k.mid(od, ParWJsonSet)) {
            pary.append(u"?, "_s + platform::db::quoteIdentifier(nazwa));
            parametry.append(u"$.\"%1\""_s.arg(nazwa));
        }
        wiersz = u"json_set(%1, %2)"_s.arg(wiersz, pary.join(u", "_s));
    }
    parametry.append(zrodlo);
    // beside it the columns a number's series looks kept rows up by
    const QString wlasne = ZachowaneDokumenty::KolumnyWlasne().join(u", "_s);
    // Both texts go in through one arg call, so a percent sign within the built expression is not
    // taken for a place marker. If the source has no register row the statement inserts nothing
    // and reports nothing, which is why the sources must have passed sprawdzZrodla before.
    db.execute(u"INSERT INTO ZRODLA_ZBIORCZE (ZBIORCZY, ZRODLO, WIERSZ, %2) SELECT ?, ID, %1, %2 FROM "
               "dokumenty_sprzedazy WHERE ID=?"_s.arg(wiersz, wlasne),
               parametry);
}

// The kept row of link `link` back into the register, each column that still exists as it was.
void przywroc(Database &db, qint32 link, const QJsonObject &wiersz)
{
    const QString rodzaj = pole(wiersz, u"RODZAJ").toString();
    const QString numer = pole(wiersz, u"NR_ROZSZERZENIE").toString();
    const qint32 magazyn = pole(wiersz, u"NR_MAGAZYNU").toInt();
    // While the row was out of the register its number may have been given to another document of
    // the same kind and warehouse. The check stands before the insert, so a clash leaves the
    // register as it was. BINARY compares number and kind to the letter, the unary plus keeps
    // SQLite from choosing an index on NR_MAGAZYNU, and a row without a number is not compared.
    if (!numer.isEmpty()
        && db.scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE NR_ROZSZERZENIE=? COLLATE BINARY AND "
                     "RODZAJ=? COLLATE BINARY AND +NR_MAGAZYNU=?"_s,
                     {numer, rodzaj, magazyn})
                   .toInt()
            > 0)
        throw OdmowaZapisu(u"Dokument %1, który wraca do rejestru po usunięciu dokumentu zbiorczego, ma już ten "
                           "sam numer co inny dokument. Dokument zbiorczy nie został usunięty."_s
                               .arg(opis(rodzaj, numer)),
                           Tytul);
    QStringList nazwy, wartosci;
    QVariantList parametry;
    // The register's present columns lead: one added since the row was kept is left out of the
    // insert and gets its default, and a kept member whose column no longer exists is ignored. ID
    // is a column like the others, so the document returns under its old ID, which zwolnijZrodla
    // counts on.
    for (const QString &nazwa : kolumny(db)) {
        for (auto it = wiersz.begin(); it != wiersz.end(); ++it) {
            if (it.key().compare(nazwa, Qt::CaseInsensitive) != 0)
                continue;
            nazwy.append(platform::db::quoteIdentifier(nazwa));
            wartosci.append(u"json_extract(WIERSZ, ?)"_s);
            // The path takes the key as the kept row spells it, because SQLite matches JSON keys
            // by case, while the column list above uses the register's present spelling.
            parametry.append(u"$.\"%1\""_s.arg(it.key()));
            break;
        }
    }
    parametry.append(link);
    db.execute(u"INSERT INTO dokumenty_sprzedazy (%1) SELECT %2 FROM ZRODLA_ZBIORCZE WHERE ID=?"_s.arg(
                   nazwy.join(u", "_s), wartosci.join(u", "_s)),
               parametry);
}

// Of the hand-over rows `p`, those the kept source of link `link` (a parameter) held: those its
// kept row names, or for a row kept without that list those issued under the source's own id.
QString zeZrodla(const QString &link)
{
    // The text is a condition for a query that names PLATNOSCI_PRZEKAZANE as p, and `link` is put
    // in as written, so it must be a placeholder such as ?1. A kept list [4,9] matches rows 4 and
    // 9, an empty list matches none, and a missing list falls back to ID_WYSTAWIENIA.
    return u"EXISTS (SELECT 1 FROM ZRODLA_ZBIORCZE z WHERE z.ID=%1 AND (CASE WHEN json_type(z.WIERSZ, "
           "'$.\"@przekazane\"') IS NULL THEN p.ID_WYSTAWIENIA=z.ZRODLO ELSE p.ID IN (SELECT value FROM "
           "json_each(z.WIERSZ, '$.\"@przekazane\"')) END))"_s.arg(link);
}

} // namespace

// Finds the hand-overs now stored under the collective that came with its kept sources; those
// handed over for the collective itself are left out. Links without a kept row contribute nothing.
QList<qint32> przekazaneZrodel(Database &db, qint32 zbiorczy)
{
    QList<qint32> wynik;
    // The inner query uses numbered parameters because ?2, the collective, stands in its text
    // before ?1, the link.
    for (RecordSet rs = db.query(
             u"SELECT ID FROM ZRODLA_ZBIORCZE WHERE ZBIORCZY=? AND WIERSZ IS NOT NULL ORDER BY ID"_s, {zbiorczy});
         !rs.eof(); rs.next())
        for (RecordSet p =
                 db.query(u"SELECT p.ID FROM PLATNOSCI_PRZEKAZANE p WHERE p.TABELA='dokumenty_sprzedazy' "
                          "AND p.ID_DOKUMENTU=?2 AND "_s
                              + zeZrodla(u"?1"_s),
                          {rs.getInt(0), zbiorczy});
             !p.eof(); p.next())
            wynik.append(p.getInt(0));
    return wynik;
}

// Names a document whether it is in the register or was taken out by a collective invoice. The
// register goes first, and the result is empty when neither place knows the ID.
QString opisDokumentu(Database &db, qint32 id)
{
    RecordSet rs = db.query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    if (!rs.eof())
        return opis(tekst(rs, 0), tekst(rs, 1));
    rs = RecordSet();
    const QJsonObject wiersz = zachowany(db, id);
    return opis(pole(wiersz, u"RODZAJ").toString(), pole(wiersz, u"NR_ROZSZERZENIE").toString());
}

// Gives three answers that callers must keep apart: a name when a link leads to a collective in
// the register, an empty string when just the DO_DOK_WYK flag says the document is used, and none
// when it is free.
std::optional<QString> zbiorczyZrodla(Database &db, qint32 id)
{
    RecordSet rs = db.query(u"SELECT d.RODZAJ, d.NR_ROZSZERZENIE FROM ZRODLA_ZBIORCZE z "
                            "INNER JOIN dokumenty_sprzedazy d ON d.ID = z.ZBIORCZY WHERE z.ZRODLO=? ORDER BY z.ID"_s,
                            {id});
    if (!rs.eof())
        return opis(tekst(rs, 0), tekst(rs, 1));
    rs = RecordSet();
    const QVariant uzyty = db.scalar(u"SELECT DO_DOK_WYK FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    if (uzyty.isValid() && !uzyty.isNull() && uzyty.toBool())
        return QString();
    return std::nullopt;
}

// Guards changing, correcting and removing a document: it returns quietly for a free one and
// throws for one held by a collective, also when that collective cannot be named.
void odmowDlaUzytego(Database &db, qint32 id)
{
    const std::optional<QString> zbiorczy = zbiorczyZrodla(db, id);
    if (!zbiorczy)
        return;
    const QString zrodlo = opisDokumentu(db, id);
    throw OdmowaZapisu(
        (zbiorczy->isEmpty() ? u"Dokument %1 jest ujęty w dokumencie zbiorczym."_s.arg(zrodlo)
                             : u"Dokument %1 jest ujęty w dokumencie zbiorczym %2."_s.arg(zrodlo, *zbiorczy))
            + u" Dopóki dokument zbiorczy istnieje, tego dokumentu nie można zmienić, skorygować ani usunąć."_s,
        Tytul);
}

// Gathers the obstacles of the whole list instead of stopping at the first, so the user sees them
// together. An empty result means that the documents may be taken.
QStringList przeszkody(Database &db, const QList<qint32> &ids)
{
    QStringList wynik;
    for (qint32 id : ids)
        if (const std::optional<QString> p = przeszkoda(db, id))
            wynik.append(*p);
    return wynik;
}

QString zaplataPonizejZrodel(Currency zaplacono, Currency zrodel)
{
    // An equal payment is enough: with sources paid 100,00, an entry of 100,00 gives no text and
    // 99,99 gives the message. The text is returned and not thrown, so the caller decides how to
    // refuse.
    if (zaplacono >= zrodel)
        return {};
    return u"Dokumenty, z których powstaje dokument zbiorczy, zapłacono na %1 zł. Ta zapłata przechodzi na "
           "dokument zbiorczy, więc nie może on być zapłacony mniej (wpisano %2 zł).\r\nWpisz w polu \"Zapłacona "
           "kwota\" co najmniej %1 zł."_s.arg(platform::text::formatMoney(zrodel),
                                              platform::text::formatMoney(zaplacono));
}

// Has to run before przejmijZrodla and in the same transaction. Otherwise another save could take
// or correct a source between the check and the taking.
void sprawdzZrodla(Database &db, const QList<qint32> &zrodla)
{
    const QStringList p = przeszkody(db, zrodla);
    if (!p.isEmpty())
        throw OdmowaZapisu(p.join(u"\r\n"_s) + u"\r\nDokument zbiorczy nie został zapisany."_s, Tytul);
}

void przejmijZrodla(Database &db, const QList<qint32> &zrodla, qint32 zbiorczy, bool faktura)
{
    // For an invoice the order is fixed: keep the row, count its records, then delete it. Both
    // earlier steps run while the source is still in the register, and after the delete its kept
    // copy is the sole source for restoring the header. Its item lines are not deleted here, and
    // sumyZrodel and kosztyDokumentow go on reading them through LISTA_TOWAROWA.
    for (qint32 id : zrodla) {
        if (faktura)
            zachowaj(db, id, zbiorczy); // with the hand-overs it holds, before the collective takes them
        policzRekordyZrodla(db, id, zbiorczy, !faktura);
        if (faktura) {
            db.execute(u"DELETE FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
        } else {
            // The link is written without WIERSZ. That NULL later tells zwolnijZrodla to clear the
            // flag instead of putting a row back.
            db.execute(u"INSERT INTO ZRODLA_ZBIORCZE (ZBIORCZY, ZRODLO) VALUES (?, ?)"_s, {zbiorczy, id});
            db.execute(u"UPDATE dokumenty_sprzedazy SET DO_DOK_WYK=? WHERE ID=?"_s, {true, id});
        }
    }
}

// Undoes przejmijZrodla when a collective goes away. A kept source whose number was taken
// meanwhile makes przywroc throw, possibly after earlier links were already released, so the
// caller's transaction must be rolled back then.
void zwolnijZrodla(Database &db, qint32 zbiorczy)
{
    struct Link {
        qint32 id = 0, zrodlo = 0;
        QString wiersz;
        bool zachowany = false;
    };
    // The links are read to the end first, because the loop below deletes from the same table.
    QList<Link> linki;
    for (RecordSet rs = db.query(u"SELECT ID, ZRODLO, WIERSZ FROM ZRODLA_ZBIORCZE WHERE ZBIORCZY=? ORDER BY ID"_s,
                                 {zbiorczy});
         !rs.eof(); rs.next())
        linki.append({rs.getInt(0), rs.getInt(1), tekst(rs, 2), !rs.isNull(2)});
    for (const Link &l : std::as_const(linki)) {
        // Whether a row was kept comes from the NULL test, not from the text, since tekst turns
        // NULL into an empty string.
        if (l.zachowany) {
            // Restoring the row and moving its hand-overs both read WIERSZ through the link, so
            // they must come before the link's delete.
            przywroc(db, l.id, QJsonDocument::fromJson(l.wiersz.toUtf8()).object());
            // back in the register with what it was paid, as one payment of its day
            RecordSet rs = db.query(u"SELECT ILE_ZAPLACONO, COALESCE(DATA_ZAPLATY, DATA_DOKUMENTU) FROM "
                                    "dokumenty_sprzedazy WHERE ID=?"_s,
                                    {l.zrodlo});
            // The amount is read back from the restored row. NULL records no payment; the date is
            // DATA_ZAPLATY, or the document's date when that is missing, or an empty date when
            // both are.
            if (!rs.eof() && !rs.isNull(0))
                zapiszWplate(db, u"dokumenty_sprzedazy"_s, l.zrodlo, rs.getCurrency(0),
                             rs.isNull(1) ? QDate() : rs.getDate(1));
            rs = RecordSet();
            // and with the slips and transfers handed over for it, which the collective held
            db.execute(u"UPDATE PLATNOSCI_PRZEKAZANE SET ID_DOKUMENTU=?1 WHERE TABELA='dokumenty_sprzedazy' AND "
                       "ID_DOKUMENTU=?2 AND ID IN (SELECT p.ID FROM PLATNOSCI_PRZEKAZANE p WHERE "
                       "p.TABELA='dokumenty_sprzedazy' AND p.ID_DOKUMENTU=?2 AND "_s
                           + zeZrodla(u"?3"_s) + u")"_s,
                       {l.zrodlo, zbiorczy, l.id});
        }
        db.execute(u"DELETE FROM ZRODLA_ZBIORCZE WHERE ID=?"_s, {l.id});
        // Runs after the delete on purpose: with the link still present NOT EXISTS would fail and
        // the flag would stay set. If another link holds the same source, the flag rightly stays.
        if (!l.zachowany)
            db.execute(u"UPDATE dokumenty_sprzedazy SET DO_DOK_WYK=? WHERE ID=? "
                       "AND NOT EXISTS (SELECT 1 FROM ZRODLA_ZBIORCZE z WHERE z.ZRODLO=dokumenty_sprzedazy.ID)"_s,
                       {false, l.zrodlo});
    }
}

// Hands the links over when a collective gets a new ID, kept rows included. From then on
// zwolnijZrodla called with the old ID finds nothing to give back.
void przeniesZrodla(Database &db, qint32 stary, qint32 nowy)
{
    db.execute(u"UPDATE ZRODLA_ZBIORCZE SET ZBIORCZY=? WHERE ZBIORCZY=?"_s, {nowy, stary});
}

bool bezZachowanychZrodel(Database &db, qint32 id)
{
    RecordSet rs = db.query(u"SELECT RODZAJ, SCIAGA_Z_MAG, DO_DOK FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    // The case meant is an FVS stored as not taking stock, with source documents named in DO_DOK,
    // yet without a single link. A NULL in SCIAGA_Z_MAG is not read as "took no stock" and gives
    // false.
    if (rs.eof() || tekst(rs, 0) != u"FVS"_s || rs.isNull(1) || rs.getBool(1) || tekst(rs, 2).trimmed().isEmpty())
        return false;
    rs = RecordSet();
    return db.scalar(u"SELECT COUNT(*) FROM ZRODLA_ZBIORCZE WHERE ZBIORCZY=?"_s, {id}).toInt() == 0;
}

QList<qint32> zrodlaZbiorczego(Database &db, qint32 zbiorczy)
{
    QList<qint32> wynik;
    for (RecordSet rs = db.query(u"SELECT ZRODLO FROM ZRODLA_ZBIORCZE WHERE ZBIORCZY=? ORDER BY ID"_s, {zbiorczy});
         !rs.eof(); rs.next())
        wynik.append(rs.getInt(0));
    return wynik;
}

// Gives what the sources of a stored collective were paid, also when asked about a correction of
// it. Zero means that the sources were paid nothing; none means that no document on the way has
// sources.
std::optional<Currency> zaplataZrodelZapisanego(Database &db, qint32 id)
{
    // a chain of corrections is followed back to its first document; a broken chain ends the walk
    QList<qint32> widziane;
    // With correction 30 of correction 20 of collective 10, the walk visits 30, 20 and 10 and sums
    // the sources of 10. A missing row or a NULL reference reads as 0 and ends it, and `widziane`
    // ends it when the references form a circle.
    while (id != 0 && !widziane.contains(id)) {
        widziane.append(id);
        const QList<qint32> zrodla = zrodlaZbiorczego(db, id);
        if (!zrodla.isEmpty())
            return db
                .scalar(u"SELECT COALESCE(SUM(d.ILE_ZAPLACONO), 0) AS \"z [CURRENCY]\" FROM %1 d WHERE d.ID IN "
                        "(SELECT value FROM json_each(?))"_s.arg(
                            ZachowaneDokumenty::wszystkie(db, {u"ID"_s, u"ILE_ZAPLACONO"_s})),
                        {platform::db::idList(zrodla)})
                .value<Currency>();
        id = db.scalar(u"SELECT KOREKTA_DO_DOKUMENTU FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toInt();
    }
    return std::nullopt;
}

// Lets a collective repeat the VAT its sources stored instead of reckoning it anew. Two sources
// with a net of 0,02 at 23 % hold VAT of 0,00 each, while their joint net of 0,04 would give 0,01.
// The result is none, and the caller's own sums stand, as soon as the lines no longer match the
// sources or a rate finds no slot of its own.
std::optional<SumyDokumentu> sumyZrodel(Database &db, const QList<qint32> &zrodla,
                                        const QList<PozycjaDokumentu> &pozycje, const SumyDokumentu &zLinii)
{
    if (zrodla.isEmpty())
        return std::nullopt;
    struct Stawka {
        Currency liniiN, liniiB, zrodelN, zrodelB; // quantity times price, of the collective and of the sources
        Currency netto, vat, brutto;               // as the sources stored them
        int linii = 0;                             // the sources' lines
    };
    QMap<QString, Stawka> stawki;
    // Rates are matched trimmed and in lower case, so "ZW" and "zw " are one rate. wyrownanieLinii
    // uses the same form.
    const auto klucz = [](const QString &stawka) { return stawka.trimmed().toLower(); };
    for (const PozycjaDokumentu &p : pozycje) {
        if (p.pusta())
            continue;
        Stawka &s = stawki[klucz(p.VAT_STAWKA)];
        s.liniiN += p.ILOSC * p.CENA_N;
        s.liniiB += p.ILOSC * p.CENA_B;
    }
    QStringList kolumny{u"ID"_s, u"LISTA_TOWAROWA"_s, u"WARTOSC_NETTO"_s, u"WARTOSC_VAT"_s, u"WARTOSC_BRUTTO"_s};
    for (int k = 1; k <= 6; ++k)
        kolumny << u"VAT%1"_s.arg(k) << u"NETTO%1"_s.arg(k) << u"VAT%1_W"_s.arg(k) << u"BRUTTO%1"_s.arg(k);
    SumyDokumentu wynik = zLinii;
    // The slot layout comes from the collective's lines, but the totals start from zero and are
    // added up from the totals the sources stored.
    wynik.WARTOSC_NETTO = wynik.WARTOSC_VAT = wynik.WARTOSC_BRUTTO = Currency();
    QList<qint32> listy;
    const auto kwota = [](const RecordSet &rs, int i) { return rs.isNull(i) ? Currency() : rs.getCurrency(i); };
    // the columns of the union typed again: ids, then amounts and the rate texts
    QStringList typowane;
    // Types follow the order of `kolumny`: 0 and 1 are IDs, 2 to 4 the totals, then groups of
    // four. Index 5 is VAT1, 6 NETTO1, 7 VAT1_W, 8 BRUTTO1 and 9 VAT2, so the rate texts stand
    // where (i - 5) % 4 is 0.
    for (qsizetype i = 0; i < kolumny.size(); ++i)
        typowane.append(u"%1 AS \"%1 [%2]\""_s.arg(kolumny[i], i < 2 ? u"INTEGER"_s
                                                          : i >= 5 && (i - 5) % 4 == 0 ? u"TEXT"_s
                                                                                       : u"CURRENCY"_s));
    for (RecordSet rs = db.query(u"SELECT %1 FROM %2 WHERE ID IN (SELECT value FROM json_each(?))"_s.arg(
                                     typowane.join(u", "_s), ZachowaneDokumenty::wszystkie(db, kolumny)),
                                 {platform::db::idList(zrodla)});
         !rs.eof(); rs.next()) {
        listy.append(rs.getInt(1));
        wynik.WARTOSC_NETTO += kwota(rs, 2);
        wynik.WARTOSC_VAT += kwota(rs, 3);
        wynik.WARTOSC_BRUTTO += kwota(rs, 4);
        for (int k = 0; k < 6; ++k) {
            const int c = 5 + 4 * k;
            const Currency netto = kwota(rs, c + 1), vat = kwota(rs, c + 2), brutto = kwota(rs, c + 3);
            // Slots without amounts are skipped. Otherwise an unused slot would add an empty rate
            // that no slot of the collective has, and the count at the end would fail.
            if (netto.isZero() && vat.isZero() && brutto.isZero())
                continue;
            Stawka &s = stawki[klucz(rs.isNull(c) ? QString() : rs.getString(c))];
            s.netto += netto;
            s.vat += vat;
            s.brutto += brutto;
        }
    }
    // A source found neither in the register nor among the kept rows leaves the sums short, and an
    // ID given twice is matched once by IN. Both show as a difference in count.
    if (listy.size() != zrodla.size())
        return std::nullopt;
    for (RecordSet rs = db.query(u"SELECT VAT_STAWKA, ILOSC, CENA_SPRZEDAZY_N, CENA_SPRZEDAZY_B FROM "
                                 "listy_towarowe_sprzedazy WHERE NR_LISTY IN (SELECT value FROM json_each(?))"_s,
                                 {platform::db::idList(listy)});
         !rs.eof(); rs.next()) {
        Stawka &s = stawki[klucz(tekst(rs, 0))];
        const Currency ilosc = kwota(rs, 1);
        s.zrodelN += ilosc * kwota(rs, 2);
        s.zrodelB += ilosc * kwota(rs, 3);
        ++s.linii;
    }
    // `blisko` holds when the difference is below `razy` half grosze. With 1 that is under 0,005;
    // a rate with three source lines passes 4 and allows anything under 0,02.
    const Currency grosz = Currency::fromRaw(Currency::Scale / 100);
    const auto blisko = [&](Currency a, Currency b, int razy) { return (a - b).abs() * 2 < grosz * razy; };
    for (auto it = stawki.cbegin(); it != stawki.cend(); ++it) {
        // the collective's lines are the sources' lines, and the sources' sums are theirs, as
        // each source rounded them (to half a grosz a line)
        if (!blisko(it->liniiN, it->zrodelN, 1) || !blisko(it->liniiB, it->zrodelB, 1)
            || (!blisko(it->netto, it->zrodelN, it->linii + 1) && !blisko(it->brutto, it->zrodelB, it->linii + 1)))
            return std::nullopt;
    }
    qsizetype wSlotach = 0;
    for (int k = 1; k <= 6; ++k) {
        SlotVat &slot = wynik.Sloty[k];
        if (!slot.zapisany)
            continue;
        const auto it = stawki.constFind(klucz(slot.VAT));
        if (it == stawki.cend())
            return std::nullopt;
        slot.NETTO = it->netto;
        slot.VAT_W = it->vat;
        slot.BRUTTO = it->brutto;
        ++wSlotach;
    }
    // Counts that each rate found its own slot. With rates 23, zw, np and nd the last joins a slot
    // already taken, so three filled slots face four rates and the sources' amounts cannot be
    // placed.
    if (wSlotach != stawki.size())
        return std::nullopt;
    return wynik;
}

// Compares the lines with the document's slots rate by rate and returns, for each rate that
// differs, the index of its last line and the signed amounts to add there. Lines with VAT of 0,01
// in total against a slot of 0,00 give -0,01. Slots not stored and rates without lines are passed
// over.
QList<std::pair<qsizetype, KwotyLinii>> wyrownanieLinii(const QList<KwotyLinii> &linie, const SumyDokumentu &sumy)
{
    struct Stawka {
        Currency netto, vat, brutto;
        qsizetype ostatnia = 0; // the rate's last line
    };
    QMap<QString, Stawka> stawki;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        Stawka &s = stawki[linie[i].stawka.trimmed().toLower()];
        s.ostatnia = i;
        s.netto += linie[i].netto;
        s.vat += linie[i].vat;
        s.brutto += linie[i].brutto;
    }
    QList<std::pair<qsizetype, KwotyLinii>> wynik;
    for (int k = 1; k <= 6; ++k) {
        const SlotVat &slot = sumy.Sloty[k];
        const auto it = stawki.constFind(slot.VAT.trimmed().toLower());
        if (!slot.zapisany || it == stawki.cend())
            continue;
        if (slot.NETTO == it->netto && slot.VAT_W == it->vat && slot.BRUTTO == it->brutto)
            continue;
        wynik.append({it->ostatnia,
                      {slot.VAT, slot.NETTO - it->netto, slot.VAT_W - it->vat, slot.BRUTTO - it->brutto}});
    }
    return wynik;
}

void wyrownajLinie(Database &db, qint32 lista, const SumyDokumentu &sumy)
{
    QList<KwotyLinii> linie;
    QList<qint64> ids;
    // Ordering by ID settles which line is a rate's last, and `ids` runs parallel to `linie` so
    // that the returned index finds its row.
    for (RecordSet rs = db.query(u"SELECT ID, VAT_STAWKA, W_CENA_SPRZEDAZY_N, W_VAT_WARTOSC, W_CENA_SPRZEDAZY_B FROM "
                                 "listy_towarowe_sprzedazy WHERE NR_LISTY=? ORDER BY ID"_s,
                                 {lista});
         !rs.eof(); rs.next()) {
        ids.append(rs.getInt(0));
        linie.append({tekst(rs, 1), rs.isNull(2) ? Currency() : rs.getCurrency(2),
                      rs.isNull(3) ? Currency() : rs.getCurrency(3), rs.isNull(4) ? Currency() : rs.getCurrency(4)});
    }
    // The differences are added to what is stored, with NULL taken as zero. Once the lines agree
    // with the slots there is nothing left to add, so a second call changes nothing.
    for (const auto &[linia, roznica] : wyrownanieLinii(linie, sumy))
        db.execute(u"UPDATE listy_towarowe_sprzedazy SET W_CENA_SPRZEDAZY_N=COALESCE(W_CENA_SPRZEDAZY_N, 0)+?, "
                   "W_VAT_WARTOSC=COALESCE(W_VAT_WARTOSC, 0)+?, W_CENA_SPRZEDAZY_B=COALESCE(W_CENA_SPRZEDAZY_B, 0)+? "
                   "WHERE ID=?"_s,
                   {QVariant::fromValue(roznica.netto), QVariant::fromValue(roznica.vat),
                    QVariant::fromValue(roznica.brutto), ids[linia]});
}

// Keeps a collective from stating less net or VAT in a rate than its sources, on which tax was
// already reckoned. More is allowed, and sources with no such amounts put no limit on it.
void sprawdzOpodatkowanie(Database &db, const QList<qint32> &zrodla, const SumyDokumentu &sumy, bool wWalucieLubMarza)
{
    if (zrodla.isEmpty())
        return;
    const ZachowaneDokumenty::KwotyZrodel z = ZachowaneDokumenty::kwotyZrodel(db, zrodla);
    const QString niezapisany = u"\r\nDokument zbiorczy nie został zapisany."_s;
    if (!z.wWalucieLubMarza.isEmpty())
        throw OdmowaZapisu(u"Dokument %1 jest wystawiony w walucie obcej lub w procedurze marży i nie może wejść do "
                           "dokumentu zbiorczego: jego podatku nie da się ująć w stawkach dokumentu zbiorczego."_s
                                   .arg(z.wWalucieLubMarza)
                               + niezapisany,
                           Tytul);
    // Receipts and invoices are merged into one list per rate, since the collective has to cover
    // them together.
    QList<ZachowaneDokumenty::KwotyStawki> zrodel = z.paragony;
    for (const ZachowaneDokumenty::KwotyStawki &s : z.faktury)
        ZachowaneDokumenty::dodajStawke(zrodel, s);
    if (zrodel.isEmpty())
        return;
    if (wWalucieLubMarza)
        throw OdmowaZapisu(u"Dokument zbiorczy w walucie obcej lub w procedurze marży nie może powstać z dokumentów "
                           "sprzedaży, od których naliczono już podatek: nie da się go ująć w jego stawkach."_s
                               + niezapisany,
                           Tytul);
    QList<ZachowaneDokumenty::KwotyStawki> wlasne;
    // The rate is brought to trimmed lower case here because the search below compares the texts
    // exactly.
    for (int k = 1; k <= 6; ++k)
        if (sumy.Sloty[k].zapisany)
            ZachowaneDokumenty::dodajStawke(wlasne, {sumy.Sloty[k].VAT.trimmed().toLower(), sumy.Sloty[k].NETTO,
                                                     sumy.Sloty[k].VAT_W, sumy.Sloty[k].BRUTTO});
    for (const ZachowaneDokumenty::KwotyStawki &s : zrodel) {
        const auto it = std::find_if(wlasne.cbegin(), wlasne.cend(),
                                     [&](const ZachowaneDokumenty::KwotyStawki &w) { return w.stawka == s.stawka; });
        // A rate the collective does not have counts as zero, so dropping it is refused like
        // lowering it. Sources at 23 with 100,00 net and 23,00 VAT refuse a collective with 100,00
        // and 22,99.
        const Currency netto = it == wlasne.cend() ? Currency() : it->netto;
        const Currency vat = it == wlasne.cend() ? Currency() : it->vat;
        if (netto < s.netto || vat < s.vat)
            throw OdmowaZapisu(
                u"W stawce %1 dokument zbiorczy ma netto %2 zł i VAT %3 zł, mniej niż dokumenty, z których powstaje "
                "(netto %4 zł, VAT %5 zł), a od nich podatek został już naliczony. Zmniejszenie sprzedaży ujmij "
                "korektą tych dokumentów."_s
                        .arg(s.stawka.isEmpty() ? u"bez stawki"_s : s.stawka, platform::text::formatMoney(netto),
                             platform::text::formatMoney(vat), platform::text::formatMoney(s.netto),
                             platform::text::formatMoney(s.vat))
                    + niezapisany,
                Tytul);
    }
}

// Sums quantity and purchase values per item code over the lines of the given documents, service
// lines left out. The codes come in the order of their first line.
QList<KosztTowaru> kosztyDokumentow(Database &db, const QList<qint32> &ids)
{
    QList<KosztTowaru> wynik;
    if (ids.isEmpty())
        return wynik;
    // the lists of the documents in the register, then of those a collective invoice keeps
    const QString listy =
        u"SELECT LISTA_TOWAROWA FROM dokumenty_sprzedazy WHERE ID IN (SELECT value FROM json_each(?1))"_s;
    const QString zachowane = ZachowaneDokumenty::wybierz(db, {u"ID"_s, u"LISTA_TOWAROWA"_s},
                                                          u"ID IN (SELECT value FROM json_each(?1))"_s, false);
    // The kept part is joined only when there is one. A list named by both halves of the union is
    // still counted once, because the union serves as the set for IN.
    for (RecordSet rs = db.query(
             u"SELECT l.INDEKS, SUM(l.ILOSC) AS \"q [CURRENCY]\", SUM(l.WARTOSC_CENA_ZAKUPU_N) AS \"n [CURRENCY]\", "
             "SUM(l.WARTOSC_CENA_ZAKUPU_B) AS \"b [CURRENCY]\", SUM(l.ZAKUP_BRUTTO) AS \"s [CURRENCY]\" "
             "FROM listy_towarowe_sprzedazy l WHERE l.NR_LISTY IN (%1) AND coalesce(l.USLUGA_JEST, 0) = 0 "
             "GROUP BY l.INDEKS ORDER BY MIN(l.ID)"_s.arg(
                 zachowane.isEmpty() ? listy : listy + u" UNION ALL SELECT LISTA_TOWAROWA FROM ("_s + zachowane + u")"_s),
             {platform::db::idList(ids)});
         !rs.eof(); rs.next()) {
        const auto kwota = [&](int c) { return rs.isNull(c) ? Currency() : rs.getCurrency(c); };
        wynik.append({tekst(rs, 0), kwota(1), kwota(2), kwota(3), kwota(4)});
    }
    return wynik;
}

// The lines carry code and quantity but no name, so pusta() is true for them. They suit
// IlosciTowarow, which counts a line by its code alone, and not przypiszKoszty, which would skip
// them.
QList<PozycjaDokumentu> towaryDokumentow(Database &db, const QList<qint32> &zrodla)
{
    QList<PozycjaDokumentu> wynik;
    for (const KosztTowaru &k : kosztyDokumentow(db, zrodla)) {
        PozycjaDokumentu p;
        p.INDEKS = k.INDEKS;
        p.ILOSC = k.ILOSC;
        wynik.append(p);
    }
    return wynik;
}

// Shares the purchase value of each code out among the lines that sell it, in line order. Ten
// pieces worth 50,00 split into lines of 4 and 6 give 20,00 and then the remaining 30,00, so
// rounding in the first share is made up in the last.
void przypiszKoszty(QList<PozycjaDokumentu> &pozycje, const QList<KosztTowaru> &koszty, bool zbiorczy)
{
    // For a collective the loop must run even without costs, because setting IloscZeZrodel to zero
    // is what tells the save to take the whole line from the lots.
    if (koszty.isEmpty() && !zbiorczy)
        return;
    // each purchase value of a line, with the code's value it is a share of
    static constexpr std::pair<Currency PozycjaDokumentu::*, Currency KosztTowaru::*> Wartosci[] = {
        {&PozycjaDokumentu::WARTOSC_CENA_ZAKUPU_N, &KosztTowaru::WARTOSC_CENA_ZAKUPU_N},
        {&PozycjaDokumentu::WARTOSC_CENA_ZAKUPU_B, &KosztTowaru::WARTOSC_CENA_ZAKUPU_B},
        {&PozycjaDokumentu::ZAKUP_BRUTTO, &KosztTowaru::ZAKUP_BRUTTO}};
    const platform::db::PolishCollator kolacja;
    // `zostalo` is used up line by line, while `koszty` stays whole for the average unit value.
    QList<KosztTowaru> zostalo = koszty;
    for (PozycjaDokumentu &p : pozycje) {
        if (p.pusta() || p.USLUGA_JEST)
            continue;
        // goods no source issued: the collective's line takes them all
        if (zbiorczy) {
            p.IloscZeZrodel = Currency();
            p.WARTOSC_CENA_ZAKUPU_N = p.WARTOSC_CENA_ZAKUPU_B = p.ZAKUP_BRUTTO = Currency();
        }
        for (qsizetype i = 0; i < koszty.size(); ++i) {
            if (kolacja.compare(koszty[i].INDEKS, p.INDEKS) != 0)
                continue;
            const KosztTowaru &caly = koszty[i];
            KosztTowaru &reszta = zostalo[i];
            // beyond what the value came from: the code's average unit value, or for a collective
            // what its line takes from the lots
            const auto srednio = [&](Currency wartosc, Currency ilosc) {
                return zbiorczy || caly.ILOSC.isZero() ? Currency() : wartosc * ilosc / caly.ILOSC;
            };
            for (const auto &[linii, kodu] : Wartosci) {
                if (reszta.ILOSC <= Currency())
                    p.*linii = srednio(caly.*kodu, p.ILOSC);
                else if (p.ILOSC >= reszta.ILOSC)
                    p.*linii = reszta.*kodu + srednio(caly.*kodu, p.ILOSC - reszta.ILOSC);
                else
                    p.*linii = reszta.*kodu * p.ILOSC / reszta.ILOSC;
            }
            if (zbiorczy && reszta.ILOSC > Currency())
                p.IloscZeZrodel = std::min(p.ILOSC, reszta.ILOSC);
            // The remainder changes only after the values and IloscZeZrodel are set, as they are
            // worked out from it. A line that uses it up clears it whole; a smaller one takes off
            // exactly what it was given, so nothing is lost between lines.
            if (reszta.ILOSC > Currency() && p.ILOSC >= reszta.ILOSC) {
                reszta = {reszta.INDEKS, Currency(), Currency(), Currency(), Currency()};
            } else if (reszta.ILOSC > Currency()) {
                reszta.ILOSC -= p.ILOSC;
                for (const auto &[linii, kodu] : Wartosci)
                    reszta.*kodu -= p.*linii;
            }
            break;
        }
    }
}

// Works the purchase values of a stored collective out again from its sources and its own lot
// issues. They are built from zero and overwrite the stored ones, so a repeated call gives the
// same result. A document without links is left untouched.
void przeliczKosztyZbiorczego(Database &db, qint32 id)
{
    const QList<qint32> zrodla = zrodlaZbiorczego(db, id);
    if (zrodla.isEmpty())
        return;
    QList<PozycjaDokumentu> pozycje;
    QList<qint64> linie;
    for (RecordSet rs = db.query(u"SELECT l.ID, l.INDEKS, l.ILOSC FROM listy_towarowe_sprzedazy l JOIN "
                                 u"dokumenty_sprzedazy d ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = ? AND "
                                 u"COALESCE(l.USLUGA_JEST, 0) = 0 ORDER BY l.ID"_s,
                                 {id});
         !rs.eof(); rs.next()) {
        PozycjaDokumentu p;
        // The code doubles as the name so that przypiszKoszty does not skip the line as empty. A
        // line without a code stays empty there and gets the cost of its own lots alone.
        p.NAZWA = p.INDEKS = tekst(rs, 1);
        p.ILOSC = rs.isNull(2) ? Currency() : rs.getCurrency(2);
        pozycje.append(p);
        linie.append(rs.getLong(0));
    }
    przypiszKoszty(pozycje, kosztyDokumentow(db, zrodla), true);
    for (qsizetype i = 0; i < pozycje.size(); ++i) {
        PozycjaDokumentu &p = pozycje[i];
        // Adds what the line itself took from the lots, receipts excluded. If the sources issued
        // 10 of its 12 pieces for 50,00 and the other 2 came from a lot at 6,00, the line ends at
        // 62,00.
        for (RecordSet rs =
                 db.query(u"SELECT p.ILOSC, p.CENA_N, p.CENA_B, t.VAT_Z FROM POBRANIA_PARTII p LEFT JOIN "
                          u"towary t ON t.ID = p.NR_TOWARU WHERE p.LISTA = 'LISTY_TOWAROWE_SPRZEDAZY' AND "
                          u"p.LINIA = ? AND COALESCE(p.PRZYJECIE, 0) = 0"_s,
                          {linie[i]});
             !rs.eof(); rs.next()) {
            const auto kwota = [&](int c) { return rs.isNull(c) ? Currency() : rs.getCurrency(c); };
            const Currency netto = kwota(0) * kwota(1), brutto = kwota(0) * kwota(2);
            p.WARTOSC_CENA_ZAKUPU_N += netto;
            p.WARTOSC_CENA_ZAKUPU_B += brutto;
            p.ZAKUP_BRUTTO += brutto;
        }
        db.execute(u"UPDATE listy_towarowe_sprzedazy SET WARTOSC_CENA_ZAKUPU_N = ?, WARTOSC_CENA_ZAKUPU_B = ?, "
                   u"ZAKUP_BRUTTO = ? WHERE ID = ?"_s,
                   {QVariant::fromValue(p.WARTOSC_CENA_ZAKUPU_N), QVariant::fromValue(p.WARTOSC_CENA_ZAKUPU_B),
                    QVariant::fromValue(p.ZAKUP_BRUTTO), linie[i]});
    }
}

// Gives the sources whose issued goods a correction of the collective may reckon with. It is all
// or nothing: one source saved without taking stock empties the list, just as for a document that
// is no collective.
QList<qint32> zrodlaKorygowanego(Database &db, qint32 id)
{
    const QList<qint32> zrodla = zrodlaZbiorczego(db, id);
    if (zrodla.isEmpty())
        return zrodla;
    // a source saved without taking stock issued nothing its collective's correction could give back
    const QString wszystkie = ZachowaneDokumenty::wszystkie(db, {u"ID"_s, u"SCIAGA_Z_MAG"_s});
    // NULL in SCIAGA_Z_MAG is read as -1 and so counts as having taken stock. The query yields a
    // row only if a source with a stored 0 exists, which makes isValid the answer.
    const bool bezPobran = db.scalar(u"SELECT 1 FROM %1 d WHERE d.ID IN (SELECT value FROM json_each(?)) AND "
                                     "COALESCE(d.SCIAGA_Z_MAG, -1) = 0 LIMIT 1"_s.arg(wszystkie),
                                     {platform::db::idList(zrodla)})
                               .isValid();
    return bezPobran ? QList<qint32>() : zrodla;
}

} // namespace magazyn::DokumentyZbiorcze
