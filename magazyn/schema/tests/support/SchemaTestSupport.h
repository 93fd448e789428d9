#pragma once
// Shared helpers of the magazyn/schema tests: fresh company databases, the written-out
// structure files of tests/data, and a text dump of a whole database.

#include "platform/db/Schema.h"
#include "tests/support/SchemaFixture.h"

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

using suite_test::DumpDatabase;
using suite_test::FixtureDefault;
using suite_test::FixtureField;
using suite_test::FixtureIndex;
using suite_test::FixtureTable;
using suite_test::SameDump;
using suite_test::ShowValue;

// Path of a file in magazyn/schema/tests/data.
QString TestDataPath(const QString &name);

// Reads the structure files in order; a later file adds tables, and fields and indexes
// to tables met before (names matched without regard to case).
QList<FixtureTable> ReadSchemaFixture(const QStringList &fileNames);

} // namespace magazyn_schema_test
