#include "przelewy/schema/PoprawBaze.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "przelewy/schema/BaseSchema.h"
#include "przelewy/schema/UpgradeSteps.h"

#include <exception>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;

namespace przelewy {

MissingStructure::MissingStructure(const QString &message) : std::runtime_error(message.toStdString()) { }

namespace {

QString errorText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return u"%1 (%2)"_s.arg(db->text()).arg(db->number());
    return QString::fromUtf8(e.what());
}

bool hasMarker(Database &db, const upgrade::Step &s)
{
    const QString table = QString::fromLatin1(s.table);
    return db.tableExists(table) && db.fieldExists(table, QString::fromLatin1(s.column));
}

bool anyMissing(Database &db)
{
    for (const upgrade::Step &s : upgrade::steps())
        if (!hasMarker(db, s))
            return true;
    return false;
}

void report(const UpgradeResult &r)
{
    QStringList where;
    for (int step : r.failed)
        where << QString::number(step);
    const QString steps = where.isEmpty() ? QString() : u" (krok %1)"_s.arg(where.join(u", "_s));
    platform::ui::MsgBox(
        u"Błąd podczas aktualizacji struktury bazy danych%1:\n%2"_s.arg(steps, r.errors.join(u'\n')),
        platform::ui::vbCritical);
}

} // namespace

UpgradeResult PoprawBaze(Database &db)
{
    for (const common::schema::BaseTable &t : baseTables())
        if (!db.tableExists(QString::fromUtf8(t.name)))
            throw MissingStructure(u"W bazie danych brak tabeli %1: to nie jest baza firmy tego programu."_s.arg(
                QString::fromUtf8(t.name)));

    UpgradeResult r;
    if (!anyMissing(db))
        return r; // an up-to-date file is only read
    std::optional<platform::db::Transaction> all;
    try {
        all.emplace(db);
        upgrade::Context ctx(db);
        for (const upgrade::Step &s : upgrade::steps()) {
            if (hasMarker(db, s))
                continue;
            try {
                platform::db::Transaction step(db);
                s.run(ctx);
                step.commit();
                r.done << s.number;
            } catch (const std::exception &e) {
                r.failed << s.number;
                r.errors << errorText(e);
            }
        }
        all->commit();
    } catch (const std::exception &e) {
        // the transaction could not begin or end: nothing of this run stays
        r.done.clear();
        r.errors << errorText(e);
        all.reset();
    }
    if (!r.ok())
        report(r);
    return r;
}

} // namespace przelewy
