#pragma once
// The statements a piece of work runs on a database, and how SQLite's plan reaches each table
// they read: a look-up must go by its key (an index that begins with the key's column, or the
// row's ID), never read its table whole or by a column many rows share (a warehouse, a kind).

#include "platform/db/Database.h"

#include <QMultiHash>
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

// The tables `sql` names after FROM, JOIN, UPDATE and INTO, each under its own name and under
// the alias it is given, in upper case: alias -> tables (one alias may stand for two tables in
// two parts of a statement).
inline QMultiHash<QString, QString> tablesByAlias(const QString &sql)
{
    static const QRegularExpression named(
        QStringLiteral(R"(\b(?:FROM|JOIN|UPDATE|INTO)\s+("?)(\w+)\1(?:\s+(?:AS\s+)?("?)(\w+)\3)?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList notAliases = {
        QStringLiteral("WHERE"), QStringLiteral("ON"),     QStringLiteral("JOIN"),   QStringLiteral("LEFT"),
        QStringLiteral("INNER"), QStringLiteral("CROSS"),  QStringLiteral("OUTER"),  QStringLiteral("ORDER"),
        QStringLiteral("GROUP"), QStringLiteral("LIMIT"),  QStringLiteral("USING"),  QStringLiteral("UNION"),
        QStringLiteral("SET"),   QStringLiteral("VALUES"), QStringLiteral("SELECT"), QStringLiteral("HAVING"),
        QStringLiteral("NATURAL"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WINDOW"),
        QStringLiteral("DEFAULT"), QStringLiteral("RETURNING"), QStringLiteral("INDEXED"), QStringLiteral("NOT")};
    QMultiHash<QString, QString> tables;
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString table = m.captured(2).toUpper();
        tables.insert(table, table);
        const QString alias = m.captured(4).toUpper();
        if (!alias.isEmpty() && !notAliases.contains(alias))
            tables.insert(alias, table);
    }
    return tables;
}

// The steps of the statements' plans that reach one of `keys`' tables otherwise than by one of
// its key columns, each with its statement: empty when every look-up goes by its key. A plan
// names a table by its alias where the statement gives it one: the alias is taken back to its
// table.
inline QStringList stepsNotByKey(platform::db::Database &db, const QStringList &statements,
                                 const QList<LookUpKeys> &keys)
{
    QStringList wrong;
    for (const QString &sql : statements) {
        if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)
            && !sql.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
            continue;
        const QMultiHash<QString, QString> aliases = tablesByAlias(sql);
        for (const QString &step : planOf(db, sql)) {
            // "SCAN t", "SCAN t USING INDEX i", "SEARCH t USING INDEX i (c=?)", with an alias: "t AS a"
            static const QRegularExpression read(
                QStringLiteral(R"(^(SCAN|SEARCH) (\w+)(?: AS \w+)?(?: USING (?:COVERING )?INDEX \S+ \((\w+)[=><]| USING INTEGER PRIMARY KEY| USING ROWID)?)"));
            const QRegularExpressionMatch m = read.match(step);
            if (!m.hasMatch())
                continue;
            const QString named = m.captured(2).toUpper();
            QStringList tables = aliases.values(named);
            if (tables.isEmpty())
                tables.append(named);
            for (const LookUpKeys &k : keys) {
                if (!tables.contains(k.table.toUpper()))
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
