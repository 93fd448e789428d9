#pragma once
// Validation of written JPK files against their published schemas, offline: the copy of the
// schemas in magazyn/jpk/tests/data/jpk and its catalog, through libxml2.

#include "magazyn/jpk/JpkFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace magazyn_jpk_test {

// A file of magazyn/jpk/tests/data.
QString TestDataPath(const QString &name);

// Success when the bytes are a file its schema accepts; otherwise libxml2's messages.
::testing::AssertionResult ValidByItsSchema(const QByteArray &xml, magazyn::jpk::RodzajPliku rodzaj);

// The value of every element `nazwa` that stands alone on its line, in file order.
QStringList wartosci(const QStringList &linie, const QString &nazwa);

// The JPK_V7M of month `miesiac` of `rok` of the company `db`, made on `dataRobocza`: its lines but
// the empty ones, the file checked valid by its schema (the test fails otherwise).
QStringList v7mMiesiaca(platform::db::Database &db, int rok, int miesiac, QDate dataRobocza);

} // namespace magazyn_jpk_test
