/*
 * Holds the open company file and keeps the shared program state pointing at it. otworz closes the
 * previous file, opens the new one and only then publishes the pointer in BazaDanych; wczytaj runs
 * the load steps on it and closes it if they throw. The object owns the database, while the state
 * only borrows it and must outlive this object.
 */
#include "common/shell/Firma.h"

#include "common/shell/StanProgramu.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace common::shell {

QString sciezkaBazy(const QString &katalogBaz, const QString &nazwa)
{
    // With the folder /bazy, "abc.db" becomes "/bazy/abc.db", while "x/abc.db" is returned
    // unchanged.
    if (nazwa.contains(u'/') || nazwa.contains(u'\\'))
        return nazwa;
    return QDir(katalogBaz).filePath(nazwa);
}

std::optional<QString> nazwaFirmy(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT NAZWA FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return std::nullopt;
    return rs.getString(0);
}

OtwartaFirma::OtwartaFirma(StanProgramu &stan) : m_stan(stan) { }

OtwartaFirma::~OtwartaFirma() { zamknij(); }

void OtwartaFirma::zamknij()
{
    // Cleared before the database is destroyed, and only if the state still points at this file,
    // so another one set there is kept.
    if (m_stan.BazaDanych == m_baza.get())
        m_stan.BazaDanych = nullptr;
    m_baza.reset();
}

void OtwartaFirma::wyczyscBledy()
{
    if (m_stan.ObszarRoboczy)
        m_stan.ObszarRoboczy->clearErrors();
}

bool OtwartaFirma::otworz(const QString &sciezka, const common::schema::OpisPlikuFirmy &opis)
{
    zamknij();
    m_powod.clear();
    try {
        m_baza = common::schema::otworzPlikFirmy(sciezka, opis, m_stan.ObszarRoboczy);
    } catch (const std::exception &e) {
        m_powod = QString::fromUtf8(e.what());
        m_baza.reset();
        wyczyscBledy();
        return false;
    }
    m_stan.BazaDanych = m_baza.get();
    return true;
}

QString OtwartaFirma::wczytaj(const std::function<void(platform::db::Database &)> &kroki)
{
    QString problem;
    try {
        // Needs an open file: m_baza is dereferenced unchecked, so otworz must have returned true
        // first.
        kroki(*m_baza);
        return QString();
    } catch (const platform::db::DbError &e) {
        problem = u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text());
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    }
    zamknij();
    wyczyscBledy();
    return problem;
}

} // namespace common::shell
