#pragma once
// The table builder over platform/db: one new SQLite file, tables defined field by
// field in the old engine's type codes and appended one at a time.

#include "interfaces/ITableBuilder.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <memory>

namespace platform::db {
class Database;
class Transaction;
}

namespace components::tablebuilder {

class TableBuilder : public ITableBuilder {
public:
    TableBuilder();
    ~TableBuilder() override; // closes a file still open

    bool CreateDatabaseFile(const QString &path) override;
    bool BeginTable(const QString &name) override;
    bool AddField(const QString &name, qint32 typeCode, qint32 size, bool autoIncrement = false,
                  const QVariant &defaultValue = {}, const QString &description = {}) override;
    bool AddIndex(const QString &indexName, const QString &fieldName, qint32 primary,
                  qint32 unique) override;
    bool AppendTable() override;
    void Close() override;

private:
    bool hasField(const QString &name) const;

    std::unique_ptr<platform::db::Database> m_db;
    // The whole build is one transaction, begun with the file and committed by Close.
    std::unique_ptr<platform::db::Transaction> m_build;
    QString m_table; // empty: no table begun
    QList<platform::db::FieldDef> m_fields;
    QList<platform::db::IndexDef> m_indexes;
};

} // namespace components::tablebuilder
