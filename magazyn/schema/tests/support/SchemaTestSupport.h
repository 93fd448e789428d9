#pragma once
// Shared helpers of the magazyn/schema tests: fresh company databases, the written-out
// structure files of tests/data, and a text dump of a whole database.

#include "platform/db/Schema.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace platform::db {
class Database;
}

namespace magazyn_schema_test {

struct NewCompanyOptions {
    QString companyName = QStringLiteral("Firma testowa");
    qint32 warehouseMode = 1;
    bool upgrade = true;                           // false: left at version "3.00"
    QString fileName = QStringLiteral("firma.mdb");
};

// Makes a new company database in `folder` through the real creation code and, unless
// told otherwise, brings it to the current structure. Returns its path; throws
// std::runtime_error when the creation or the upgrade fails.
QString NewCompanyDb(const QString &folder, const NewCompanyOptions &options = {});

// A copy in `folder` of one new, upgraded company database that is made only once per
// test binary; returns the copy's path. For tests that each want a fresh database.
QString CopyOfNewCompanyDb(const QString &folder, const QString &fileName = QStringLiteral("firma.mdb"));

// --- the written-out structure (tests/data/*.txt) -------------------------------------

struct FixtureField {
    QString name;
    platform::db::FieldType type = platform::db::FieldType::Text;
    int size = 0;
    bool autoIncrement = false;
    QString dflt;               // as written: empty = none, "..." = text
    bool allowZeroLength = true;
};

struct FixtureIndex {
    QString name, field;
    bool primary = false, unique = false;
};

struct FixtureTable {
    QString name;
    QList<FixtureField> fields;
    QList<FixtureIndex> indexes;
};

// Path of a file in magazyn/schema/tests/data.
QString TestDataPath(const QString &name);

// Reads the structure files in order; a later file adds tables, and fields and indexes
// to tables met before (names matched without regard to case).
QList<FixtureTable> ReadSchemaFixture(const QStringList &fileNames);

// The value a written default stands for, typed as a column of that type reads it.
QVariant FixtureDefault(const FixtureField &field);

// A value as text with its type, for comparisons and failure messages.
QString ShowValue(const QVariant &value);

// Every table (by name, case-insensitive order) with its columns, their properties and
// its indexes; with `rows`, also every row in stored order.
QString DumpDatabase(platform::db::Database &db, bool rows = true);

// Success when two dumps are equal; otherwise the lines that differ.
::testing::AssertionResult SameDump(const QString &expected, const QString &actual);

} // namespace magazyn_schema_test
