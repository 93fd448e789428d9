#pragma once
// Structure upgrade of a magazyn company database, run at every company open.
//
// The version stored in WERSJA ("3.00" for a new database) says which numbered steps
// are done; every step above it runs, in order, each in its own savepoint. The upgrade
// only adds what is missing and fills Null values: it never overwrites a stored value
// except in the one-time changes of a step that runs for the first time on that database,
// never deletes a row that a document points to, and running it again changes nothing.
//
// The statements that stand between steps fill the Nulls older program versions left in
// whole tables (documents, lines, goods). They run when the database needs them: when a
// numbered step runs, when a start version is given, and on the first open of a database
// they have not yet run over (FillsDone, kept in the database header, is below
// FillGeneration). An up-to-date database therefore opens without scanning its documents;
// the program's own writers store these columns themselves.
//
// A failed operation (other than adding a field the table already has, which is
// skipped) rolls its step back, stops the upgrade and is shown in a message box; the
// stored version is that of the last step fully done.

#include "common/schema/PlikFirmy.h"

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn {

// Number of the last upgrade step: the structure version of an up-to-date database.
inline constexpr qint32 CurrentStructureVersion = 137;
// Raised when the statements between steps change, so that they run once more over every
// database.
inline constexpr qint32 FillGeneration = 1;

struct UpgradeResult {
    bool ok = true;              // nothing failed
    qint32 startVersion = 0;     // version the steps were tested against
    qint32 version = 0;          // last step done (startVersion when none ran)
    bool versionStored = false;  // WERSJA was written
    bool fillsRun = false;       // the statements between steps ran
    qint32 failedStep = 0;       // step (or step a failed between-step statement follows); 0: none
    QStringList errors;          // what failed, with the engine's error texts
    // Town of the company (Miasto of firma), the place of issue of documents. The shell
    // keeps it as its program-wide MiastoFirmy.
    QString MiastoFirmy;
    // The upgrade's log: what the steps changed in the data that the user is to be told of.
    QStringList uwagi;
};

// Brings `db` to the current structure. `fromVersion` 0 reads the start version from
// WERSJA and stores the version reached there; any other value starts from that
// version and leaves WERSJA as it is (the interest notes pass 43). Failures are shown
// in one message box and returned; no exception leaves this function.
UpgradeResult PoprawBaze(platform::db::Database &db, qint32 fromVersion = 0);

// What magazyn knows of its company files, for their open (common::schema::otworzPlikFirmy):
// a version in WERSJA above CurrentStructureVersion was written by a newer version of the program.
common::schema::OpisPlikuFirmy OpisPliku();

// The generation of the between-step fills last run over `db` (0: never).
qint32 FillsDone(platform::db::Database &db);

// The number a version text stands for: the number it begins with (blanks ignored,
// "." as decimal point, rounded half to even), 0 when it begins with none.
// "3.00" -> 3, "103" -> 103, "" -> 0. Returns false when the number does not fit.
bool ParseStructureVersion(const QString &text, qint32 *version);

} // namespace magazyn
