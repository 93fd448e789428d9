#pragma once
// A company database with rows in every table the deletion of data touches, for the tests
// of deleteData and of its window.

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace magazyn_schema_test {

class DeletionFixture : public ::testing::Test {
protected:
    static const QStringList Documents;     // document tables (orders and notes too), all emptied
    static const QStringList ResetCounters; // counters set back to 1
    static const QStringList KeptCounters;  // counters left as they are

    void SetUp() override;

    qint64 count(const QString &table) const;
    // Rows of every table concerned and every counter of both warehouses.
    QMap<QString, qint64> state() const;

    QTemporaryDir dir;
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
    QMap<QString, qint64> before; // state() after SetUp
};

} // namespace magazyn_schema_test
