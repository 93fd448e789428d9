/*
 * Loads the goods and customer lists as display rows and deletes single goods rows or customers.
 * Loading assembles SQL with bound parameters from the filter and turns each record into cells
 * through one row builder per list. A deletion opens a transaction, reads the row again through
 * the same SELECT and builder, and compares it with the row the list showed, so both sides are
 * formatted alike. Then come the checks for whatever still refers to the row, and only after them
 * the removal and the commit. Department and group filters go through IdPoNazwie, where 0 means no
 * match.
 */
#include "magazyn/masterdata/Listy.h"

#include "magazyn/core/LotRecords.h"
#include "magazyn/masterdata/KartaTowaru.h"

#include "common/procedures/ZmianaNaInnymStanowisku.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::text::formatMoney;
using platform::text::formatShortest;

namespace magazyn {
namespace {

QStringList names(Database &db, const QString &sql)
{
    QStringList out;
    for (auto rs = db.query(sql); !rs.eof(); rs.next())
        out.append(rs.getString(0));
    return out;
}

// A NULL becomes an empty cell here, so whatever getCurrency gives for NULL never reaches the list
// or the comparison before a deletion.
QString plain(const platform::db::RecordSet &rs, int column)
{
    return rs.isNull(column) ? QString() : formatShortest(rs.getCurrency(column));
}

QString money(const platform::db::RecordSet &rs, int column)
{
    return rs.isNull(column) ? QString() : formatMoney(rs.getCurrency(column));
}

// Tables whose rows are document lines pointing to goods rows. The lots' records name their lot
// too, but are no lines: what of them holds a lot is weighed on its own (UsunTowar).
QStringList lineTables(Database &db)
{
    // The tables are found by schema, not from a fixed list: one that gains a NR_TOWARU column
    // starts to block goods deletions at once, so the column must hold nothing but goods IDs.
    QStringList out;
    for (const QString &t : db.tableNames())
        if (t.compare(u"POBRANIA_PARTII"_s, Qt::CaseInsensitive) != 0 && db.fieldExists(t, u"NR_TOWARU"_s))
            out.append(t);
    return out;
}

} // namespace

qint32 IdPoNazwie(Database &db, const QString &tabela, const QString &nazwa)
{
    const QString name = nazwa.trimmed();
    if (name.isEmpty())
        return 0;
    // A table name cannot be bound as a parameter, so it is quoted into the text while the name
    // itself is bound. When several rows share the name, the lowest ID wins.
    const QVariant id = db.scalar(u"SELECT ID FROM %1 WHERE NAZWA=? ORDER BY ID LIMIT 1"_s.arg(
                                      platform::db::quoteIdentifier(tabela)),
                                  {name});
    return id.isValid() ? id.toInt() : 0;
}

namespace {

// The row builder reads these columns by position, so a column inserted in the middle shifts every
// index after it. WczytajTowary and UsunTowar each append their own WHERE.
const QString KolumnyTowaru = u"SELECT ID, NAZWA, INDEKS, ILOSC, ILOSC_CALKOWITA, JM, CENA_SN_1, CENA_SB_1, "
                              u"CENA_ZAKUPU_N, CENA_ZAKUPU_B, VAT_Z FROM TOWARY"_s;

// The goods list's row of the query's row.
common::ListRow wierszTowaru(const platform::db::RecordSet &rs, bool dlaZakupu)
{
    common::ListRow row;
    row.id = rs.getInt(0);
    // Positions in KolumnyTowaru: 6 and 7 are the sale net and gross, 8 and 9 the purchase pair.
    // The gross must stay directly after its net, since it is read as net + 1.
    const int net = dlaZakupu ? 8 : 6;
    // The cells follow the order of KolumnaTowaru. A sale list row gets ten cells, the last being
    // TowZakupNetto; a purchase list row ends at TowNumer with nine, because its price columns
    // already show the purchase price.
    row.cells = {rs.getString(1), rs.getString(2), plain(rs, 3), plain(rs, 4), rs.getString(5),
                 money(rs, net), money(rs, net + 1), rs.getString(10), QString::number(row.id)};
    if (!dlaZakupu)
        row.cells.append(money(rs, 8));
    return row;
}

const QString KolumnyKontrahenta = u"SELECT ID, NAZWA, ULICA, KOD, MIASTO, NIP2, TELEFON FROM KONTRAHENCI"_s;

// The customer list's row of the query's row.
common::ListRow wierszKontrahenta(const platform::db::RecordSet &rs)
{
    common::ListRow row;
    row.id = rs.getInt(0);
    // Columns 1 to 6 become KonNazwa to KonTelefon in that order, and the ID follows as KonNumer.
    // A change to the SELECT must keep step with the enum.
    for (int c = 1; c <= 6; ++c)
        row.cells.append(rs.getString(c));
    row.cells.append(QString::number(row.id));
    return row;
}

// The cells of `wiersz` a deletion compares, trimmed as the list keeps them; the cell `pomin`
// (one the row does not own) left out.
QStringList porownywane(const common::ListRow &wiersz, int pomin = -1)
{
    // Leaving a cell out shortens the list and moves later cells forward, so both rows compared
    // must be given the same `pomin`. The default -1 matches no cell.
    QStringList komorki;
    for (int c = 0; c < wiersz.cells.size(); ++c)
        if (c != pomin)
            komorki << wiersz.cells[c].trimmed();
    return komorki;
}

// Inside a deletion's transaction: the refusal when the row stored now (`zapisany`, none when
// gone) shows otherwise in the list than `wczytany` (the row as the list showed it); `pomin` is
// a cell the comparison leaves out. Without `wczytany` none (the deletion says a row gone itself).
std::optional<Usuniecie> zmienionyWLiscie(const std::optional<common::ListRow> &zapisany,
                                           const common::ListRow *wczytany, const QString &ten, int pomin = -1)
{
    if (!wczytany)
        return std::nullopt;
    // `widziany` is a local passed by address, so it has to live until OdmowaUsuniecia returns. A
    // row that is gone is passed as nullopt, which keeps it apart from a row with empty cells.
    const QStringList widziany = porownywane(*wczytany, pomin);
    const std::optional<QString> odmowa = common::OdmowaUsuniecia(
        zapisany ? std::optional(porownywane(*zapisany, pomin)) : std::nullopt, &widziany, ten,
        common::Rodzaj::Meski);
    if (!odmowa)
        return std::nullopt;
    return Usuniecie{WynikUsuniecia::Odmowa, *odmowa};
}

} // namespace

QList<common::ListRow> WczytajTowary(Database &db, const FiltrTowarow &filtr)
{
    // Rows with a NULL quantity are left out for every filter, purchases included; the stock
    // condition below drops only exact zeros, so negative quantities stay listed.
    QString sql = KolumnyTowaru + u" WHERE NR_MAGAZYNU=? AND ILOSC IS NOT NULL"_s;
    QVariantList params{filtr.magazyn};
    // A purchase lists every good, whatever its stock.
    if (!filtr.stanyZerowe && !filtr.dlaZakupu)
        sql += u" AND ILOSC<>0"_s;
    if (filtr.dzial != WszystkieDzialy) {
        // An unknown or empty department name gives ID 0, so the list then holds rows stored with
        // department 0, not all rows. The parameter is appended after the warehouse because the
        // placeholders are bound in order.
        sql += u" AND DZIAL_TOWAROWY=?"_s;
        params.append(IdPoNazwie(db, u"DZIALY_TOWAROWE"_s, filtr.dzial));
    }
    sql += u" ORDER BY NAZWA, INDEKS"_s;

    QList<common::ListRow> out;
    for (auto rs = db.query(sql, params); !rs.eof(); rs.next())
        out.append(wierszTowaru(rs, filtr.dlaZakupu));
    return out;
}

QStringList NazwyDzialow(Database &db)
{
    return names(db, u"SELECT NAZWA FROM DZIALY_TOWAROWE ORDER BY ID"_s);
}

// The checks run in a fixed order: changed row, missing row, document lines, lot records, stock. A
// lot that has both lines and stock is therefore reported as Powiazany, without the stock message.
// `dlaZakupu` must match the list that produced `wczytany`: otherwise nine cells are compared with
// ten and the row looks changed.
Usuniecie UsunTowar(Database &db, qint32 id, const common::ListRow *wczytany, bool dlaZakupu)
{
    platform::db::Transaction t(db);
    {
        // the total of the item's lots is not this row's: another lot's stock moves it
        auto rs = db.query(KolumnyTowaru + u" WHERE ID=?"_s, {id});
        if (auto o = zmienionyWLiscie(rs.eof() ? std::nullopt : std::optional(wierszTowaru(rs, dlaZakupu)), wczytany,
                                      u"Ten towar"_s, TowIloscCalkowita))
            return *o;
    }
    auto rs = db.query(u"SELECT INDEKS, NR_MAGAZYNU, ILOSC, CENA_ZAKUPU_N, JM FROM TOWARY WHERE ID=?"_s, {id});
    if (rs.eof())
        return {WynikUsuniecia::Brak, {}};
    // Kept for PrzeliczIloscCalkowita, which runs when the row can no longer supply them.
    const QVariant indeks = rs.value(0), magazyn = rs.value(1);
    // A NULL quantity counts as no stock and a NULL price as zero. For the refusal, 3 pieces at
    // 2.50 net give a value of 7.50.
    const Currency ilosc = rs.isNull(2) ? Currency() : rs.getCurrency(2);
    const Currency cena = rs.isNull(3) ? Currency() : rs.getCurrency(3);
    const QString jm = rs.getString(4).trimmed();
    rs = {};
    for (const QString &table : lineTables(db)) {
        const QVariant used = db.scalar(
            u"SELECT 1 FROM %1 WHERE NR_TOWARU=? LIMIT 1"_s.arg(platform::db::quoteIdentifier(table)), {id});
        if (used.isValid())
            return {WynikUsuniecia::Powiazany, {}};
    }
    // what documents took from the lot or put into it stays recorded against it
    if (db.scalar(u"SELECT 1 FROM POBRANIA_PARTII WHERE NR_TOWARU=? AND LISTA NOT IN (?, ?) LIMIT 1"_s,
                  {id, LotRecords::OwnMoves, LotRecords::Balance})
            .isValid())
        return {WynikUsuniecia::Powiazany, {}};
    // stock leaves only through a document
    if (ilosc != Currency())
        return {WynikUsuniecia::Odmowa,
                u"Towar ma stan w magazynie: %1%2 o wartości %3 zł (w cenach zakupu netto). Nie można go usunąć –"
                " stan zdejmuje dokument RW lub protokół zniszczenia."_s.arg(
                    formatShortest(ilosc), jm.isEmpty() ? QString() : u" "_s + jm, formatMoney(ilosc * cena))};
    db.remove(u"TOWARY"_s, u"ID"_s, id);
    // Records with other LISTA values have already stopped the deletion above. The lot's own moves
    // and balance do not hold it back, so they go with it instead of pointing to a missing row.
    db.execute(u"DELETE FROM POBRANIA_PARTII WHERE NR_TOWARU=? AND LISTA IN (?, ?)"_s,
               {id, LotRecords::OwnMoves, LotRecords::Balance});
    // Runs after the removal so that the sum no longer includes this lot, and before the commit so
    // that the remaining lots' totals change together with it.
    PrzeliczIloscCalkowita(db, indeks, magazyn);
    t.commit();
    return {WynikUsuniecia::Usuniety, {}};
}

QList<common::ListRow> WczytajKontrahentow(Database &db, const QString &grupa)
{
    QString sql = KolumnyKontrahenta;
    QVariantList params;
    if (grupa != WszyscyKontrahenci) {
        // As with departments, a name not found filters on group 0 rather than listing everyone.
        sql += u" WHERE GRUPA=?"_s;
        params.append(IdPoNazwie(db, u"GRUPY_KONTRAHENTOW"_s, grupa));
    }
    sql += u" ORDER BY ID"_s;
    QList<common::ListRow> out;
    for (auto rs = db.query(sql, params); !rs.eof(); rs.next())
        out.append(wierszKontrahenta(rs));
    return out;
}

QStringList NazwyGrup(Database &db)
{
    return names(db, u"SELECT NAZWA FROM GRUPY_KONTRAHENTOW ORDER BY ID"_s);
}

QString PowodZachowaniaKontrahenta(Database &db, qint32 id)
{
    qint64 documents = 0;
    for (const QString &table : db.tableNames()) {
        if (table.compare(u"KONTRAHENCI"_s, Qt::CaseInsensitive) == 0)
            continue;
        QStringList parties;
        // A table with both columns gives "NR_KLIENTA=? OR NR_PLATNIKA=?", with the ID bound
        // twice. One row naming the customer as both buyer and payer still counts once.
        for (const QString &column : {u"NR_KLIENTA"_s, u"NR_PLATNIKA"_s})
            if (db.fieldExists(table, column))
                parties.append(column + u"=?"_s);
        if (parties.isEmpty())
            continue;
        documents += db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(platform::db::quoteIdentifier(table),
                                                                          parties.join(u" OR "_s)),
                               QVariantList(parties.size(), id))
                         .toLongLong();
    }
    if (documents == 0)
        return {};
    return u"W bazie są zapisane dokumenty tego kontrahenta (%1). Nie można go usunąć."_s.arg(documents);
}

Usuniecie UsunKontrahenta(Database &db, qint32 id, const common::ListRow *wczytany)
{
    platform::db::Transaction t(db);
    {
        auto rs = db.query(KolumnyKontrahenta + u" WHERE ID=?"_s, {id});
        if (auto o = zmienionyWLiscie(rs.eof() ? std::nullopt : std::optional(wierszKontrahenta(rs)), wczytany,
                                      u"Ten kontrahent"_s))
            return *o;
    }
    // Reached with a missing row only when no `wczytany` was given; otherwise the comparison above
    // has already refused.
    if (!db.scalar(u"SELECT 1 FROM KONTRAHENCI WHERE ID=?"_s, {id}).isValid())
        return {WynikUsuniecia::Brak, {}};
    if (QString powod = PowodZachowaniaKontrahenta(db, id); !powod.isEmpty())
        return {WynikUsuniecia::Odmowa, std::move(powod)};
    db.remove(u"KONTRAHENCI"_s, u"ID"_s, id);
    t.commit();
    return {WynikUsuniecia::Usuniety, {}};
}

} // namespace magazyn
