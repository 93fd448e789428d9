/*
 * Brings a database file up to the program's structure by running the steps that report work to
 * do. runUpgrade first asks every question under a read snapshot and returns if nothing is due.
 * Otherwise one outer transaction holds a nested one per step, so a failed step loses only its own
 * changes, while an outer failure undoes the run. The result collects step numbers and error
 * texts, which upgradeReport turns into a message.
 */
#include "common/schema/UpgradeRun.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace common::schema {

MissingStructure::MissingStructure(const QString &message) : std::runtime_error(message.toStdString()) { }

namespace {

QString errorText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
        return u"%1 (%2)"_s.arg(db->text()).arg(db->number());
    return QString::fromUtf8(e.what());
}

} // namespace

QString missingTable(platform::db::Database &db, std::span<const BaseTable> tables)
{
    QSet<QString> present;
    for (const QString &name : db.tableNames())
        present.insert(name.toLower());
    for (const BaseTable &t : tables) {
        const QString name = QString::fromUtf8(t.name);
        if (!present.contains(name.toLower()))
            return name;
    }
    return QString();
}

void requireTables(platform::db::Database &db, std::span<const BaseTable> tables)
{
    if (const QString missing = missingTable(db, tables); !missing.isEmpty())
        throw MissingStructure(
            u"W bazie danych brak tabeli %1: to nie jest baza firmy tego programu."_s.arg(missing));
}

UpgradeResult runUpgrade(platform::db::Database &db, std::span<const UpgradeStep> steps, const UpgradeMark *mark)
{
    UpgradeResult r;
    bool any = false;
    {
        platform::db::ReadSnapshot reads(db);
        for (const UpgradeStep &s : steps)
            any = any || s.needed();
        any = any || (mark && mark->behind());
    }
    // The snapshot's scope has ended by now, so the read is over before the write transaction
    // begins.
    if (!any)
        return r; // an up-to-date file is only read
    std::optional<platform::db::Transaction> all;
    try {
        all.emplace(db);
        for (const UpgradeStep &s : steps) {
            // Asked again because an earlier step may have done this work already. An exception
            // from this call is outside the inner try, so it ends the whole run, not just the
            // step.
            if (!s.needed())
                continue;
            try {
                platform::db::Transaction step(db);
                s.run(r);
                // If run throws, this commit is skipped and leaving the scope rolls the step back.
                step.commit();
                r.done << s.number;
            } catch (const std::exception &e) {
                r.failed << s.number;
                r.errors << errorText(e);
            }
        }
        // After a failed step the mark stays behind, so the next open still sees the file as due.
        if (mark && r.failed.isEmpty() && mark->behind())
            mark->write();
        all->commit();
    } catch (const std::exception &e) {
        // the transaction could not begin or end: nothing of this run stays
        r.done.clear();
        r.errors << errorText(e);
        all.reset();
    }
    return r;
}

QString upgradeReport(const UpgradeResult &r)
{
    // Failed steps 3 and 7 give " (krok 3, 7)"; with none listed, as when the transaction could
    // not begin, that part is left out.
    QStringList where;
    for (int step : r.failed)
        where << QString::number(step);
    const QString steps = where.isEmpty() ? QString() : u" (krok %1)"_s.arg(where.join(u", "_s));
    return u"Błąd podczas aktualizacji struktury bazy danych%1:\n%2"_s.arg(steps, r.errors.join(u'\n'));
}

} // namespace common::schema
