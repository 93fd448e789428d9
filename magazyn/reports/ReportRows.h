#pragma once
// The rows of each magazyn report kind: one set-based read of the company database per
// report (bound values only), summed in memory where the report sums per item. No widgets.

#include "common/reports/ReportWindow.h"
#include "magazyn/reports/ReportCriteria.h"

#include <QString>
#include <array>

namespace platform::db {
class Database;
}

namespace magazyn {

// What a report reads besides its criteria.
struct KontekstRaportu {
    platform::db::Database &db;
    qint32 magazyn = 1;            // the current warehouse
    int miejscaIlosci = 2;         // decimals of quantities
    std::array<QString, 7> stawki; // the VAT-rate texts of slots 1..6 (0 unused)
};

// Which documents a report holds, one rule for every kind: those the current warehouse issued
// or received, by the warehouse the document names (" AND +<alias>.NR_MAGAZYNU = ?"), as the
// warehouse's payment completion lists them.
common::SqlFragment warunekMagazynu(const KontekstRaportu &ctx, const QString &alias);

// Adds the data and summary rows of the kind `k.rodzaj`. A database error is thrown; the rows
// added before it stay in `out`.
void wypelnijRaport(const KontekstRaportu &ctx, const ReportCriteria &k, common::ReportRows &out);

// The kinds, by the procedure that fills them.
void OTowarach(const KontekstRaportu &ctx, const ReportCriteria &k, common::ReportRows &out);      // 0..4
void OSprzedazy(const KontekstRaportu &ctx, const ReportCriteria &k, common::ReportRows &out);     // 5, 6, 50
void OObrotach(const KontekstRaportu &ctx, const ReportCriteria &k, common::ReportRows &out);      // 7..10, 14, 15
void OKontrahentach(const KontekstRaportu &ctx, const ReportCriteria &k, common::ReportRows &out); // 11..13, 16

} // namespace magazyn
