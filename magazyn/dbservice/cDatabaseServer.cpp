/*
 * Holds a pointer to the open company database and runs the basic reads, single statements and
 * customer writes over it. Access goes through db(), which throws when nothing is open; GetRc,
 * GetTablica and ExecuteSQl turn a DbError into an empty or false result, while the other members
 * let it reach the caller. BazaOpen has to come first, since it sets the pointer and prepares the
 * two cached pick lists. Those lists are reread on demand, driven by flags that the customer
 * insert and ZmianyTowarySet raise.
 */
#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/Globals.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::RecordSet;

namespace magazyn {

cDatabaseServer::cDatabaseServer() = default;
cDatabaseServer::~cDatabaseServer() = default;

Database &cDatabaseServer::db() const
{
    if (!m_db)
        throw DbError(platform::db::ErrorNo::NotOpen, u"Nie otwarto bazy danych firmy."_s);
    return *m_db;
}

bool cDatabaseServer::BazaOpen(Database &baza)
{
    // Set before InitPrivTb, whose customer query already goes through db(). The database is
    // borrowed: BazaClose only drops the pointer.
    m_db = &baza;
    // Sizes are cached by table and field name alone, so those of a previously opened database
    // must not survive.
    m_fieldSizes.clear();
    InitPrivTb();
    m_goodsChanged = false;
    m_customersChanged = false;
    return true;
}

void cDatabaseServer::BazaClose()
{
    if (!m_db)
        return;
    m_db = nullptr;
    m_goodsList.clear();
    m_customerList.clear();
    m_goodsListStale = false;
    m_fieldSizes.clear();
}

// ---- record sets --------------------------------------------------------------------------

std::optional<RecordSet> cDatabaseServer::GetRc(const QString &name, const QVariantList &parametry)
{
    try {
        const QString t = name.trimmed();
        // A space inside the trimmed text decides: "towary" becomes SELECT * FROM the quoted name,
        // while "SELECT id FROM towary" runs as it stands.
        const bool table = !t.contains(u' ');
        return db().query(table ? u"SELECT * FROM "_s + platform::db::quoteIdentifier(t) : t, parametry);
    } catch (const DbError &) {
        return std::nullopt;
    }
}

Tablica cDatabaseServer::GetTablica(const QString &sql, const QVariantList &parametry)
{
    Tablica result;
    try {
        for (RecordSet rs = db().query(sql, parametry); !rs.eof(); rs.next())
            result.append(rs.values());
    } catch (const DbError &) {
        // An error midway through the rows drops those already read, so a caller never gets a
        // partial list.
        result.clear();
    }
    return result;
}

RecordSet cDatabaseServer::GetTowar(qint32 id) { return db().query(u"SELECT * FROM towary WHERE id=?"_s, {id}); }

RecordSet cDatabaseServer::GetKontrahent(qint32 id)
{
    return db().query(u"SELECT * FROM kontrahenci WHERE id=?"_s, {id});
}

// ---- pick lists ---------------------------------------------------------------------------

void cDatabaseServer::InitPrivTb()
{
    m_goodsListStale = true;
    m_customerList = GetTablica(u"SELECT DISTINCT id,nazwa FROM kontrahenci ORDER BY nazwa"_s);
}

Tablica cDatabaseServer::TbTowary()
{
    // Built when read: after every item list the goods changed, and nothing reads the list
    // that often.
    if (m_goodsListStale && m_db) {
        // Grouping by name gives one row per name, so lots sharing a name in this warehouse appear
        // once, under a single ID.
        m_goodsList =
            GetTablica(u"SELECT FIRST(id),nazwa FROM towary WHERE nr_magazynu=? GROUP BY nazwa ORDER BY nazwa"_s,
                       {g().BiezacyMagazyn});
        m_goodsListStale = false;
    }
    return m_goodsList;
}

Tablica cDatabaseServer::TbKontrahenci()
{
    // Reading the list here also lowers the flag, so KontrahenciZmiany reports false afterwards
    // until the next change.
    if (m_customersChanged) {
        m_customerList = GetTablica(u"SELECT id,nazwa,nazwa1 FROM kontrahenci ORDER BY nazwa"_s);
        m_customersChanged = false;
    }
    return m_customerList;
}

Tablica cDatabaseServer::TbDzialy()
{
    return GetTablica(u"SELECT id,nazwa FROM DZIALY_TOWAROWE ORDER BY nazwa"_s);
}

Tablica cDatabaseServer::TbDzialyKontrahentow()
{
    return GetTablica(u"SELECT id,nazwa FROM grupy_kontrahentow ORDER BY nazwa"_s);
}

Tablica cDatabaseServer::SqlTowaryDzial(qint32 id)
{
    return GetTablica(u"SELECT FIRST(id),nazwa FROM towary WHERE dzial_towarowy=? GROUP BY nazwa ORDER BY nazwa"_s,
                      {id});
}

Tablica cDatabaseServer::SqlKontrahenciDzial(qint32 id)
{
    return GetTablica(u"SELECT id,nazwa FROM kontrahenci WHERE grupa=? ORDER BY nazwa"_s, {id});
}

bool cDatabaseServer::TowaryZmiany()
{
    const bool were = m_goodsChanged;
    m_goodsChanged = false;
    return were;
}

void cDatabaseServer::ZmianyTowarySet()
{
    // Two flags, because they are cleared apart: TowaryZmiany lowers this one, TbTowary the stale
    // mark when it rebuilds the list.
    m_goodsChanged = true;
    m_goodsListStale = true;
}

QStringList cDatabaseServer::GetTableNames()
{
    QStringList result;
    // Names starting with MSYS in any letter case, the Access system tables, are left out.
    for (const QString &t : db().tableNames())
        if (!t.left(4).toUpper().startsWith(u"MSYS"_s))
            result.append(t);
    return result;
}

// ---- statements ---------------------------------------------------------------------------

bool cDatabaseServer::ExecuteSQl(const QString &sql, const QVariantList &parametry)
{
    try {
        db().execute(sql, parametry);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

QVariant cDatabaseServer::MaksimumPola(const QString &table, const QString &field)
{
    // Identifiers cannot be bound as parameters, so both names are quoted into the text.
    const QVariant v = db().scalar(u"SELECT MAX(%1) AS maksimumpola FROM %2"_s.arg(
        platform::db::quoteIdentifier(field), platform::db::quoteIdentifier(table)));
    return v.isValid() ? v : QVariant(0);
}

int cDatabaseServer::fieldSize(const QString &table, const QString &field)
{
    // Lower case on both parts makes the lookup ignore case: "Towary" and "NAZWA" give
    // "towary.nazwa".
    const QString key = table.toLower() + u'.' + field.toLower();
    const auto it = m_fieldSizes.constFind(key);
    if (it != m_fieldSizes.constEnd())
        return it.value();
    // One miss stores every column of the table, so later questions about its other fields need no
    // database call.
    for (const platform::db::FieldInfo &f : db().fields(table))
        m_fieldSizes.insert(table.toLower() + u'.' + f.name.toLower(),
                            f.type == platform::db::FieldType::Text ? f.size : 0);
    const int size = m_fieldSizes.value(key, -1); // -1: no such column
    // Stores the -1 as well, so asking again for a missing column does not read the table's fields
    // again.
    m_fieldSizes.insert(key, size);
    return size;
}

// ---- customers ----------------------------------------------------------------------------

qint32 cDatabaseServer::KontrahentDodaj(const Kontrahent &k, const QString &przedstawiciel, bool odbiorca)
{
    // The name is split over two columns: 60 characters give 49 in NAZWA and 11 in NAZWA1, and
    // anything past the 99th is cut off.
    platform::db::FieldValues v = {
        {u"NAZWA"_s, k.NAZWA.left(49)},
        {u"NAZWA1"_s, k.NAZWA.mid(49, 50)},
        {u"NIP2"_s, k.NIP2},
        {u"ULICA"_s, k.ULICA},
        {u"KOD"_s, k.KOD},
        {u"MIASTO"_s, k.MIASTO},
        {u"GRUPA"_s, 1},
        {u"ODBIORCA"_s, odbiorca ? -1 : 0},
        {u"PRZEDSTAWICIEL"_s, przedstawiciel},
    };
    if (g().DokumentRR) {
        const auto &d = g().DaneDowoduRR;
        v += {{u"RODZ_DOW"_s, d[0]}, {u"NR_DOW"_s, d[1]}, {u"WYST_PRZEZ"_s, d[2]}, {u"WYDANO_DNIA"_s, d[3]}};
    }
    const qint32 id = qint32(db().insert(u"kontrahenci"_s, v));
    // Reached only when the insert did not throw; the next TbKontrahenci then rereads the list.
    m_customersChanged = true;
    return id;
}

qint32 cDatabaseServer::KontrahentZmien(const Kontrahent &k, const QString &przedstawiciel)
{
    // The name is not among the updated fields, so the stored one stays and the customer list is
    // not marked as changed.
    platform::db::FieldValues v = {
        {u"NIP2"_s, k.NIP2},
        {u"ULICA"_s, k.ULICA},
        {u"KOD"_s, k.KOD},
        {u"MIASTO"_s, k.MIASTO},
        {u"PRZEDSTAWICIEL"_s, przedstawiciel},
    };
    if (g().DokumentRR) {
        const auto &d = g().DaneDowoduRR;
        v += {{u"RODZ_DOW"_s, d[0]}, {u"NR_DOW"_s, d[1]}, {u"WYST_PRZEZ"_s, d[2]}, {u"WYDANO_DNIA"_s, d[3]}};
    }
    // An update that matches no row is not an error in itself; throwing keeps a document from
    // being saved against a customer that no longer exists.
    if (db().update(u"kontrahenci"_s, u"ID"_s, k.ID, v) == 0)
        throw DbError(platform::db::ErrorNo::NoCurrentRow,
                      u"Nie znaleziono kontrahenta o numerze %1."_s.arg(k.ID));
    return k.ID;
}

qint32 cDatabaseServer::customerId(const Kontrahent &k, const QString &przedstawiciel)
{
    switch (k.Akcja) {
    case AkcjaKontrahenta::Dodaj: return KontrahentDodaj(k, przedstawiciel, false);
    case AkcjaKontrahenta::Zmien: return KontrahentZmien(k, przedstawiciel);
    case AkcjaKontrahenta::Brak: break;
    }
    return k.ID;
}

} // namespace magazyn
