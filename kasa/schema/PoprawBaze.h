#pragma once
// Structure upgrade of a kasa company database, run by the company open at every open.
//
// Six steps, each run when it finds its work: the number texts RNr1 and RNr2 of tWersja (when
// RNr1 is missing), the desk count IleKas (filled 99), two slips a page DwaNaStr (filled 0),
// the desks 100 to 399 (when the highest desk is below 100 or there is none), and the column
// KPKW.ID_PLATNOSCI with its index (Null in every slip there is), and the table of each desk's
// series by kind and year (TabelaLicznikow), filled from what the file holds. Each step,
// its column and its fill together, runs in a savepoint of one transaction: a step that fails
// leaves nothing, is returned with its reason and runs again at the next open, while the steps
// after it still run. Steps 1 to 3 write the version 2, 3 and 4 into the tWersja row (made when
// the table has none), unless a step before them failed. A file that needs no step is only read.

#include "common/schema/PlikFirmy.h"
#include "common/schema/UpgradeRun.h"
#include "kasa/core/Serie.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

namespace kasa {

using common::schema::MissingStructure;
using common::schema::UpgradeResult;

// The slip's column that holds the key of the payment another program issued it for.
inline const QString KolumnaPlatnosci = QStringLiteral("ID_PLATNOSCI");

// The structure version the upgrade brings a file to (tWersja.Wersja); a file with a higher one
// was written by a newer version of the program.
inline constexpr qint32 WersjaStruktury = 4;

// The series the documents hold: each desk's highest number of each kind and year (a slip's
// date's, a report's last day's) and one above it as the next; of desk `kasa` alone, and of the
// slips dated and reports beginning before `przed`, when given.
QList<Seria> SerieDokumentow(platform::db::Database &db, std::optional<qint64> kasa = std::nullopt,
                             std::optional<QDate> przed = std::nullopt);
// Every series of the file: the rows of TabelaLicznikow and, for a desk and kind that has none (a
// file numbered before the years had series of their own), each year's highest number of its
// slips or reports, and its KASY counter, which numbered every year (only when above 1): for its
// latest year when it is what that year's documents leave or the latest year is this one's or
// later, else (set by hand since) for this year.
QList<Seria> SerieZPliku(platform::db::Database &db);
// The series a desk and kind without a row of TabelaLicznikow has (SerieZPliku) stored as rows.
void UzupelnijSerie(platform::db::Database &db);

// What kasa knows of its company files, for their open (common::schema::otworzPlikFirmy).
common::schema::OpisPlikuFirmy OpisPliku();

// Brings `db` to the current structure. Throws MissingStructure (nothing changed) for a file
// without one of the nine base tables; every other failure is returned, not shown.
UpgradeResult PoprawBaze(platform::db::Database &db);

} // namespace kasa
