/*
 * Brings a company database to the current structure and describes such a file for its open.
 * PoprawStrukture turns each upgrade step into a check and an action and hands them to runUpgrade
 * together with the version mark; PoprawBaze calls it and adds the message for failures.
 */
#include "przelewy/schema/PoprawBaze.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/BaseSchema.h"
#include "przelewy/schema/UpgradeSteps.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace przelewy {

UpgradeResult PoprawStrukture(Database &db)
{
    common::schema::requireTables(db, baseTables());
    upgrade::Context ctx(db);
    std::vector<common::schema::UpgradeStep> steps;
    for (const upgrade::Step &s : upgrade::steps()) {
        const QString table = QString::fromLatin1(s.table), column = QString::fromLatin1(s.column);
        steps.push_back({s.number,
                         [&db, table, column] {
                             if (!db.tableExists(table))
                                 return true;
                             if (!column.startsWith(u"index:"_s))
                                 return !db.fieldExists(table, column);
                             // Cuts off the six characters of "index:", so "index:ID_CYKLICZNEJ"
                             // looks for the index ID_CYKLICZNEJ, in upper or lower case.
                             const QString name = column.mid(6);
                             const QList<platform::db::IndexInfo> indexes = db.indexes(table);
                             return std::none_of(indexes.begin(), indexes.end(), [&](const platform::db::IndexInfo &i) {
                                 return i.name.compare(name, Qt::CaseInsensitive) == 0;
                             });
                         },
                         [&ctx, run = s.run](const UpgradeResult &) { run(ctx); }});
    }
    const common::schema::UpgradeMark mark{
        [&db] { return db.scalar(u"PRAGMA user_version"_s).toLongLong() < WersjaStruktury; },
        [&db] { db.execute(u"PRAGMA user_version=%1"_s.arg(WersjaStruktury)); }};
    return common::schema::runUpgrade(db, steps, &mark);
}

common::schema::OpisPlikuFirmy OpisPliku()
{
    return {Aplikacja, baseTables(), WersjaStruktury, [](Database &db) -> std::optional<qint64> {
                return db.scalar(u"PRAGMA user_version"_s).toLongLong();
            }};
}

UpgradeResult PoprawBaze(Database &db)
{
    const UpgradeResult r = PoprawStrukture(db);
    // The result is returned after the message too, so the caller can still act on it.
    if (!r.ok())
        platform::ui::MsgBox(common::schema::upgradeReport(r), platform::ui::vbCritical);
    return r;
}

} // namespace przelewy
