#pragma once
// The heading and the data columns of each magazyn report kind, as the report window shows
// and prints them. No widgets.

#include "common/print/ReportSnapshots.h"
#include "magazyn/reports/ReportCriteria.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

// The company lines of the heading: the first row of FIRMA (Null where a value is missing).
struct FirmaRaportu {
    QVariant Nazwa, nazwa1, kod, miasto, ulica, nr_domu, nr_lokalu;
};
// Empty values when the company has no row.
FirmaRaportu wczytajFirmeRaportu(platform::db::Database &db);

// The title after "Raport " of kinds 0..16 and 50; none for any other kind.
std::optional<QString> tytulRaportu(int rodzaj);
// The columns of the data list (none for kind 15 and for a kind outside the table).
QList<common::ListColumn> kolumnyRaportu(int rodzaj);
// The heading text, lines joined by CR LF: company, title and date, warehouse, the criteria.
QString naglowekRaportu(const FirmaRaportu &firma, const ReportCriteria &k, const QString &magazyn, QDate dzis);

} // namespace magazyn
