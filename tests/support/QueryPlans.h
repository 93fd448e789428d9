#pragma once
// The statements a piece of work runs on a database, and how SQLite's plan reaches each table
// they read: a look-up must go by its key (an index that begins with the key's column, or the
// row's ID), never read its table whole or by a column many rows share (a warehouse, a kind).

#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <sqlite3.h>

namespace suite::test {

// The texts of the statements `work` runs on `db`, each once, in their order.
inline QStringList statementsOf(platform::db::Database &db, const std::function<void()> &work)
{
    struct Seen {
        QStringList order;
        QSet<QString> all;
    } seen;
    const auto trace = [](unsigned, void *context, void *statement, void *) -> int {
        auto &s = *static_cast<Seen *>(context);
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))).simplified();
        if (!s.all.contains(sql)) {
            s.all.insert(sql);
            s.order.append(sql);
        }
        return 0;
    };
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, trace, &seen);
    work();
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    return seen.order;
}

// The lines of `sql`'s plan on `db`.
inline QStringList planOf(platform::db::Database &db, const QString &sql)
{
    QStringList lines;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr)
        != SQLITE_OK) {
        lines << QStringLiteral("(no plan: %1)").arg(QString::fromUtf8(sqlite3_errmsg(db.handle())));
        return lines;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

// A table and the columns a look-up in it may go by (besides the row's ID).
struct LookUpKeys {
    QString table;
    QStringList columns;
};

// The steps of the statements' plans that reach one of `keys`' tables otherwise than by one of
// its key columns, each with its statement: empty when every look-up goes by its key.
inline QStringList stepsNotByKey(platform::db::Database &db, const QStringList &statements,
                                 const QList<LookUpKeys> &keys)
{
    QStringList wrong;
    for (const QString &sql : statements) {
        if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
            continue;
        for (const QString &step : planOf(db, sql)) {
            // "SCAN t", "SCAN t USING INDEX i", "SEARCH t USING INDEX i (c=?)", with an alias: "t AS a"
            static const QRegularExpression read(
                QStringLiteral(R"(^(SCAN|SEARCH) (\w+)(?: AS \w+)?(?: USING (?:COVERING )?INDEX \S+ \((\w+)[=><]| USING INTEGER PRIMARY KEY| USING ROWID)?)"));
            const QRegularExpressionMatch m = read.match(step);
            if (!m.hasMatch())
                continue;
            for (const LookUpKeys &k : keys) {
                if (m.captured(2).compare(k.table, Qt::CaseInsensitive) != 0)
                    continue;
                // a SEARCH with no condition in brackets takes the first or last entry (min, max)
                const bool byId = step.contains(QLatin1String("INTEGER PRIMARY KEY"))
                                  || step.contains(QLatin1String("USING ROWID")) || !step.contains(u'(')
                                  || m.captured(3).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
                const bool byKey = m.captured(1) == QLatin1String("SEARCH")
                                   && (byId || k.columns.contains(m.captured(3), Qt::CaseInsensitive));
                if (!byKey)
                    wrong << step + QStringLiteral("  <-  ") + sql;
            }
        }
    }
    return wrong;
}

} // namespace suite::test
