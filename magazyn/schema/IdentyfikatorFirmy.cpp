/*
 * Reads the first company row's identifier and writes a random one only where it finds Null, then
 * reads it back.
 */
#include "magazyn/schema/IdentyfikatorFirmy.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QUuid>
#include <optional>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

// The stored identifier; none when there is no company row or it holds none.
std::optional<QString> zapisany(platform::db::Database &db)
{
    const platform::db::RecordSet rs = db.query(u"SELECT ID_FIRMY FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    // No row gives an empty string, not nullopt, so the caller returns it without opening a
    // transaction.
    if (rs.eof())
        return QString();
    if (rs.isNull(0))
        return std::nullopt;
    return rs.getString(0);
}

} // namespace

QString IdentyfikatorFirmy(platform::db::Database &db)
{
    if (const std::optional<QString> id = zapisany(db))
        return *id;
    platform::db::Transaction t(db);
    // IS NULL keeps an identifier stored since the first read.
    db.execute(u"UPDATE FIRMA SET ID_FIRMY=? WHERE rowid=(SELECT MIN(rowid) FROM FIRMA) AND ID_FIRMY IS NULL"_s,
               {QUuid::createUuid().toString(QUuid::WithoutBraces)});
    // Read again because the UPDATE may have matched nothing.
    const QString id = zapisany(db).value_or(QString());
    t.commit();
    return id;
}

} // namespace magazyn
