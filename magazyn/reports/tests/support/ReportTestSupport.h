#pragma once
// The report tests' company: a fresh company database as the program's open one, and a small
// year of rows every report kind has something to say about.

#include "ReportRowsSupport.h"

#include "common/reports/ReportWindow.h"
#include "magazyn/reports/ReportCriteria.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace magazyn_reports_test {

// Rows of a report as the window shows them: each the first column, then the values.
using Cells = QList<QStringList>;
Cells texts(const QList<QVariantList> &rows);
// One row of texts.
inline QStringList row(std::initializer_list<const char *> cells)
{
    QStringList r;
    for (const char *c : cells)
        r << QString::fromUtf8(c);
    return r;
}

// A goods line of a sales document.
platform::db::FieldValues sold(const QString &nazwa, const QString &indeks, qint32 lot, const char *ilosc,
                               const QString &jm, const char *cena, const char *netto, const char *vat,
                               const char *brutto, const char *zakupN, const char *zakupB);
// A service line of a sales document (no goods name).
platform::db::FieldValues service(const QString &nazwa, const QString &indeks, const char *ilosc,
                                  const QString &jm, const char *netto, const char *vat, const char *brutto);
// A line of a purchase document.
platform::db::FieldValues bought(const QString &nazwa, const QString &indeks, qint32 lot, const char *ilosc,
                                 const QString &jm, const char *cena, const char *netto, const char *vat,
                                 const char *brutto);
// Totals of a document and of its rate slots: {slot, rate, net, VAT, gross}.
struct Slot {
    int slot;
    const char16_t *rate;
    const char *netto, *vat, *brutto;
};
platform::db::FieldValues totals(const char *netto, const char *vat, const char *brutto, const QList<Slot> &parts);

// Criteria of a kind with every tab enabled, the year 2024, all goods and customers and the
// document boxes of a newly loaded dialog.
magazyn::ReportCriteria criteriaOf(qint16 rodzaj);

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::db::Database &db() { return *m_db; }
    // The rows of a report with `miejsca` decimals of quantities, run from warehouse `magazyn`.
    common::ReportRows wypelnij(const magazyn::ReportCriteria &k, int miejsca = 2, qint32 magazyn = 1);

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> m_db;
    std::unique_ptr<CompanyRows> rows;
};

// The ids of the shared company's rows.
struct FixtureIds {
    qint32 G1 = 0, G2 = 0, D2 = 0;
    qint32 K1 = 0, K2 = 0, K3 = 0;
    qint32 t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t6 = 0;
    qint32 u1 = 0, u2 = 0;
    qint32 S1 = 0, S2 = 0, P2 = 0;
};

// A company with goods, services, customers, sales with corrections, purchases with a
// correction and internal documents, mostly of 2024 and warehouse 1.
class FixtureCompany : public ReportTest {
protected:
    void SetUp() override;
    FixtureIds ids;
};

} // namespace magazyn_reports_test
