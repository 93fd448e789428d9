#pragma once
// A fresh company database as the program's open company, with the company record the files
// need, and documents written into it directly.

#include "magazyn/jpk/JpkFiles.h"
#include "support/JpkSchemas.h"
#include "tests/support/CurrencyText.h"

#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace magazyn_jpk_test {

using magazyn::jpk::RodzajPliku;

QVariant money(const char *text);

class JpkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::db::Database &db() { return *m_db; }
    QString folderProgramu() const { return m_dir.filePath(QStringLiteral("program")); }

    // No documents, goods or services, and the company record of the start.
    void odNowa();
    void setFirma(const platform::db::FieldValues &values);
    // A sales document: an "FVS" of 05-03-2023 at 23 % (net 100, VAT 23) unless the fields say
    // otherwise; each gets its own item list. Returns its id.
    qint64 sprzedaz(const platform::db::FieldValues &fields = {});
    // A purchase document: an "FVZ" received 06-03-2023 at 23 % (net 200, VAT 46).
    qint64 zakup(const platform::db::FieldValues &fields = {});
    // Sales documents `zrodla` taken into the collective `zbiorczy` as its save leaves them: an
    // invoice (`faktura`) keeps each row whole and takes it out of the register, a fiscal
    // invoice marks it used.
    void zbiorczy(qint64 zbiorczy, const QList<qint64> &zrodla, bool faktura);
    // A line of the document's item list.
    void linia(qint64 dokument, const platform::db::FieldValues &fields = {});
    // A goods lot and a service with a GTU code; their ids.
    qint64 towar(int gtu);
    qint64 usluga(int gtu);

    magazyn::jpk::ParametryJPK parametry(int rok = 2023, int miesiac = 3) const;
    // The file of the month, checked against its schema.
    QByteArray plik(RodzajPliku rodzaj, const magazyn::jpk::ParametryJPK &p);
    QByteArray plik(RodzajPliku rodzaj) { return plik(rodzaj, parametry()); }
    // The lines of a file (CR LF removed); the file must end with CR LF.
    static QStringList linie(const QByteArray &dane);
    // The text of the refusal the writer throws, empty when it writes.
    QString odmowa(RodzajPliku rodzaj, const magazyn::jpk::ParametryJPK &p);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::db::Database> m_db;
    qint64 m_listy = 0;
};


} // namespace magazyn_jpk_test
