/*
 * Sends a report to one of four row procedures by its kind and supplies the warehouse condition.
 */
#include "magazyn/reports/ReportRows.h"

namespace magazyn {

common::SqlFragment warunekMagazynu(const KontekstRaportu &ctx, const QString &alias)
{
    // In SQLite the unary plus keeps this term from using an index, which leaves that choice to
    // the query's other conditions.
    return {QStringLiteral(" AND +%1.NR_MAGAZYNU = ?").arg(alias), {ctx.magazyn}};
}

void wypelnijRaport(const KontekstRaportu &ctx, const ReportCriteria &k, common::ReportRows &out)
{
    switch (k.rodzaj) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: OTowarach(ctx, k, out); break;
    case 5:
    case 6:
    case 50: OSprzedazy(ctx, k, out); break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 14:
    case 15: OObrotach(ctx, k, out); break;
    case 11:
    case 12:
    case 13:
    case 16: OKontrahentach(ctx, k, out); break;
    default: break; // a kind without rows
    }
}

} // namespace magazyn
