#pragma once
// Structure upgrade of a przelewy company database, run by the company open at every open.
//
// The steps do not go by a version: each step looks for its marker column and runs when
// that column is missing, adding only what is missing and filling only Nulls. The steps run
// in one transaction, each in a savepoint of its own: a step that fails is rolled back whole,
// shown with the others that failed in one message, and tried again at the next open, while
// the steps after it still run. A file that has every marker is not written to at all.
//
// Print settings are never reset: a settings table that already held a row keeps its first
// row's values (a new column filled: Szary false, Eliksir 0) and ends with that one row; a
// settings table made by this run ends with the default row.
//
// A file is marked with the number of the last step, the structure version, in the database
// header's user version, written in the upgrade's transaction whenever the mark is below it and no
// step failed; a file marked higher was written by a newer version of the program and is not
// opened (OpisPliku). Files from before the mark read 0.

#include "common/schema/PlikFirmy.h"
#include "common/schema/UpgradeRun.h"

namespace platform::db {
class Database;
}

namespace przelewy {

using common::schema::MissingStructure;
using common::schema::UpgradeResult;

// The structure version: the number of the last upgrade step.
inline constexpr qint32 WersjaStruktury = 16;

// What przelewy knows of its company files, for their open (common::schema::otworzPlikFirmy).
common::schema::OpisPlikuFirmy OpisPliku();

// Brings `db` to the current structure. Throws MissingStructure (nothing changed) for a file
// without one of the four base tables; every other failure is shown and returned.
UpgradeResult PoprawBaze(platform::db::Database &db);
// The same without a word: the failures are only returned (the automation server's open).
UpgradeResult PoprawStrukture(platform::db::Database &db);

} // namespace przelewy
