/*
 * Creates a company file and gives it its first rows. CreateDatabase checks the name before the
 * builder touches the path, has the tables built, then calls ZapiszWiersze to fill them; when that
 * throws, the file is deleted and the exception passed on.
 */
#include "kasa/schema/clsStrukturaBazy.h"

#include "components/tablebuilder/TableBuilder.h"
#include "kasa/schema/BaseSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace kasa {

clsStrukturaBazy::clsStrukturaBazy(TableBuilderFactory factory) : m_factory(std::move(factory))
{
    // Calling an empty std::function would throw, so the default builder is set once here.
    if (!m_factory)
        m_factory = [] { return std::make_unique<components::tablebuilder::TableBuilder>(); };
}

void clsStrukturaBazy::CreateDatabase(QString &PlikBazy, QString &NazwaFirmy, qint32 &Wersja)
{
    common::schema::sprawdzNazweFirmy(baseTables(), NazwaFirmy);
    common::schema::createBaseFile(*m_factory(), PlikBazy, baseTables(), common::schema::RefusedTable::Fails);
    try {
        ZapiszWiersze(PlikBazy, NazwaFirmy, Wersja);
    } catch (...) {
        QFile::remove(PlikBazy); // a file without its first rows is no company
        throw;
    }
}

// Desk names are padded to two digits: desk 3 becomes "03", desk 42 stays "42".
void clsStrukturaBazy::ZapiszWiersze(const QString &plik, const QString &nazwa, qint32 wersja)
{
    // Both locals are destroyed, t before db, before the catch in CreateDatabase removes the file.
    auto db = platform::db::Database::open(plik);
    platform::db::Transaction t(*db);
    db->insert(u"FIRMA"_s, {{u"NAZWA"_s, nazwa}});
    db->insert(u"tWersja"_s, {{u"Wersja"_s, wersja}});
    for (int n = 1; n <= 99; ++n)
        db->insert(u"KASY"_s,
                   {{u"ID"_s, n},
                    {u"NAZWA"_s, u"%1"_s.arg(n, 2, 10, QChar(u'0'))},
                    {u"STAN"_s, QVariant::fromValue(Currency())},
                    {u"NR_KP"_s, 1},
                    {u"NR_KW"_s, 1},
                    {u"NR_RK"_s, 1}});
    t.commit();
}

} // namespace kasa
