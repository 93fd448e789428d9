#pragma once
// The operations a structure upgrade is made of: adding what is missing (a table, a column)
// and filling Nulls. What one run added is remembered, so that a step can treat a table or
// column it has just made differently from one the file had before.

#include "platform/db/Database.h"

#include <QSet>
#include <QString>
#include <span>

namespace common::schema {

using platform::db::FieldDef;
using platform::db::FieldType;

class UpgradeOps {
public:
    explicit UpgradeOps(platform::db::Database &db) : m_db(db) { }

    platform::db::Database &db() { return m_db; }

    // Adds the field unless the table has one of that name already. As in the old engine, the
    // rows that exist hold Null in the new column; its default is for rows added later.
    void addField(const QString &table, const FieldDef &field);
    // The same for each field the table lacks, the table built again once for all of them.
    void addFields(const QString &table, std::span<const FieldDef> fields);
    // Creates the table with its fields; when it exists, adds the fields it lacks.
    void createTable(const QString &table, std::span<const FieldDef> fields);

    // True when this run made the table, or (with a column) added that column.
    bool added(const QString &table, const QString &column = {}) const;

    // column = value in every row where it is Null.
    void fillNullRows(const QString &table, const QString &column, const QVariant &value);

protected:
    static QString key(const QString &table, const QString &column = {});

    platform::db::Database &m_db;
    QSet<QString> m_added; // "TABLE" and "TABLE.COLUMN" added by this run
};

// Field builders for the step lists.
FieldDef textField(const char *name, int size, const QVariant &dflt = {});
FieldDef numField(const char *name, FieldType type, const QVariant &dflt = {});
FieldDef counterField(const char *name);

} // namespace common::schema
