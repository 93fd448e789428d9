#pragma once
// Company database structures written out by hand for the structure tests (tests/data/*.txt of
// a program's schema folder), and a text dump of a whole database to compare with.
//
// Lines of a structure file:
//   T|table                                  a table
//   F|table|field|type|size|auto|default     a column, in order; size 0 for non-Text; auto "yes"
//                                            or blank; default blank = none, "..." = text,
//                                            otherwise a number or True/False
//   I|table|index|field|primary|unique       an index
//   N|table|field                            a Text column that refuses the empty text
//   C|table|field|type                       a column given that type later
// Lines starting with "#" and empty lines are passed over.

#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace platform::db {
class Database;
}

namespace suite_test {

struct FixtureField {
    QString name;
    platform::db::FieldType type = platform::db::FieldType::Text;
    int size = 0;
    bool autoIncrement = false;
    QString dflt; // as written: empty = none, "..." = text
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

// Reads the structure files in order; a later file adds tables, and fields and indexes to
// tables met before (names matched without regard to case). Throws on a bad line.
QList<FixtureTable> ReadSchemaFixtureFiles(const QStringList &paths);

// The value a written default stands for, typed as a column of that type reads it.
QVariant FixtureDefault(const FixtureField &field);

// A value as text with its type, for comparisons and failure messages.
QString ShowValue(const QVariant &value);

// The structure as lines to compare: every table (by name, case-insensitive order), its
// columns in order with type, size, counter, default and whether they take the empty text,
// and its indexes by name. A counter table whose written structure names no key has its
// counter as the key, as the database lists it.
QString StructureText(platform::db::Database &db);
QString StructureText(const QList<FixtureTable> &tables);

// Every table (by name, case-insensitive order) with its columns, their properties and its
// indexes; with `rows`, also every row in stored order.
QString DumpDatabase(platform::db::Database &db, bool rows = true);

// Success when two dumps are equal; otherwise the lines that differ.
::testing::AssertionResult SameDump(const QString &expected, const QString &actual);

} // namespace suite_test
