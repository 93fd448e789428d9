#pragma once
// A fresh company database for the tests of the master data, and small builders of
// goods rows, customers and documents.

#include "platform/db/Database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QTableView;

namespace magazyn_masterdata_test {

Currency cur(const char *text);

// The captions of the columns a user sees in the list, left to right.
QStringList columnsSeen(const QTableView *list);

struct Line {
    qint32 towar = 0;
    QString indeks;
    const char *ilosc = "0";
};

class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A goods row (stock lot); returns its ID.
    qint32 towar(const QString &nazwa, const QString &indeks, const char *ilosc, qint32 magazyn = 1,
                 const platform::db::FieldValues &extra = {});
    qint32 kontrahent(const QString &nazwa, const platform::db::FieldValues &extra = {});
    // A document row of `table` with its lines in `linesTable`; returns its ID.
    qint32 dokument(const QString &table, const QString &linesTable, const platform::db::FieldValues &header,
                    const QList<Line> &lines);
    qint64 count(const QString &sql, const QVariantList &params = {});

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> db;
    qint32 nextList = 1000;
};

} // namespace magazyn_masterdata_test
