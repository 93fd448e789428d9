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
    m_db = &baza;
    m_rozmiaryPol.clear();
    InitPrivTb();
    m_towaryZmiany = false;
    m_kontrahenciZmiany = false;
    return true;
}

void cDatabaseServer::BazaClose()
{
    if (!m_db)
        return;
    m_db = nullptr;
    m_towary.clear();
    m_kontrahenci.clear();
    m_towaryNieaktualne = false;
    m_rozmiaryPol.clear();
}

// ---- record sets --------------------------------------------------------------------------

std::optional<RecordSet> cDatabaseServer::GetRc(const QString &nazwa, const QVariantList &parametry)
{
    try {
        const QString t = nazwa.trimmed();
        const bool tabela = !t.contains(u' ');
        return db().query(tabela ? u"SELECT * FROM "_s + platform::db::quoteIdentifier(t) : t, parametry);
    } catch (const DbError &) {
        return std::nullopt;
    }
}

Tablica cDatabaseServer::GetTablica(const QString &sql, const QVariantList &parametry)
{
    Tablica wynik;
    try {
        for (RecordSet rs = db().query(sql, parametry); !rs.eof(); rs.next())
            wynik.append(rs.values());
    } catch (const DbError &) {
        wynik.clear();
    }
    return wynik;
}

RecordSet cDatabaseServer::GetTowar(qint32 id) { return db().query(u"SELECT * FROM towary WHERE id=?"_s, {id}); }

RecordSet cDatabaseServer::GetKontrahent(qint32 id)
{
    return db().query(u"SELECT * FROM kontrahenci WHERE id=?"_s, {id});
}

// ---- pick lists ---------------------------------------------------------------------------

void cDatabaseServer::InitPrivTb()
{
    m_towaryNieaktualne = true;
    m_kontrahenci = GetTablica(u"SELECT DISTINCT id,nazwa FROM kontrahenci ORDER BY nazwa"_s);
}

Tablica cDatabaseServer::TbTowary()
{
    // Built when read: after every item list the goods changed, and nothing reads the list
    // that often.
    if (m_towaryNieaktualne && m_db) {
        m_towary =
            GetTablica(u"SELECT FIRST(id),nazwa FROM towary WHERE nr_magazynu=? GROUP BY nazwa ORDER BY nazwa"_s,
                       {g().BiezacyMagazyn});
        m_towaryNieaktualne = false;
    }
    return m_towary;
}

Tablica cDatabaseServer::TbKontrahenci()
{
    if (m_kontrahenciZmiany) {
        m_kontrahenci = GetTablica(u"SELECT id,nazwa,nazwa1 FROM kontrahenci ORDER BY nazwa"_s);
        m_kontrahenciZmiany = false;
    }
    return m_kontrahenci;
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
    const bool byly = m_towaryZmiany;
    m_towaryZmiany = false;
    return byly;
}

void cDatabaseServer::ZmianyTowarySet()
{
    m_towaryZmiany = true;
    m_towaryNieaktualne = true;
}

QStringList cDatabaseServer::GetTableNames()
{
    QStringList wynik;
    for (const QString &t : db().tableNames())
        if (!t.left(4).toUpper().startsWith(u"MSYS"_s))
            wynik.append(t);
    return wynik;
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

QVariant cDatabaseServer::MaksimumPola(const QString &tabela, const QString &pole)
{
    const QVariant v = db().scalar(u"SELECT MAX(%1) AS maksimumpola FROM %2"_s.arg(
        platform::db::quoteIdentifier(pole), platform::db::quoteIdentifier(tabela)));
    return v.isValid() ? v : QVariant(0);
}

int cDatabaseServer::rozmiarPola(const QString &tabela, const QString &pole)
{
    const QString klucz = tabela.toLower() + u'.' + pole.toLower();
    const auto it = m_rozmiaryPol.constFind(klucz);
    if (it != m_rozmiaryPol.constEnd())
        return it.value();
    for (const platform::db::FieldInfo &f : db().fields(tabela))
        m_rozmiaryPol.insert(tabela.toLower() + u'.' + f.name.toLower(),
                             f.type == platform::db::FieldType::Text ? f.size : 0);
    const int rozmiar = m_rozmiaryPol.value(klucz, -1); // -1: no such column
    m_rozmiaryPol.insert(klucz, rozmiar);
    return rozmiar;
}

// ---- customers ----------------------------------------------------------------------------

qint32 cDatabaseServer::KontrahentDodaj(const Kontrahent &k, const QString &przedstawiciel, bool odbiorca)
{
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
    m_kontrahenciZmiany = true;
    return id;
}

qint32 cDatabaseServer::KontrahentZmien(const Kontrahent &k, const QString &przedstawiciel)
{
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
    if (db().update(u"kontrahenci"_s, u"ID"_s, k.ID, v) == 0)
        throw DbError(platform::db::ErrorNo::NoCurrentRow,
                      u"Nie znaleziono kontrahenta o numerze %1."_s.arg(k.ID));
    return k.ID;
}

qint32 cDatabaseServer::idKontrahenta(const Kontrahent &k, const QString &przedstawiciel)
{
    switch (k.Akcja) {
    case AkcjaKontrahenta::Dodaj: return KontrahentDodaj(k, przedstawiciel, false);
    case AkcjaKontrahenta::Zmien: return KontrahentZmien(k, przedstawiciel);
    case AkcjaKontrahenta::Brak: break;
    }
    return k.ID;
}

} // namespace magazyn
