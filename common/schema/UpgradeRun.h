#pragma once
// The run of a structure upgrade. Each step that is needed runs in a savepoint of its own,
// inside one transaction: a step that fails is rolled back whole and reported with the others
// that failed, the steps after it still run, and the next open tries it again. A file that
// needs no step and carries the program's version mark is not written to at all.

#include "common/schema/BaseStructure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <stdexcept>

namespace platform::db {
class Database;
}

namespace common::schema {

// A file that lacks a base table: it is no company database of the program, or a damaged one,
// and the upgrade leaves it as it is.
class MissingStructure : public std::runtime_error {
public:
    explicit MissingStructure(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct UpgradeResult {
    QList<int> done;    // steps that ran and were kept
    QList<int> failed;  // steps rolled back
    QStringList errors; // what failed, with the engine's texts
    bool ok() const { return failed.isEmpty() && errors.isEmpty(); }
};

struct UpgradeStep {
    int number;
    std::function<bool()> needed;                            // the step has work to do
    std::function<void(const UpgradeResult &soFar)> run;     // the work; it sees the steps before
};

// The first of the base tables the file lacks (names compared without case); empty when it has
// them all. One read of the file's table list.
QString missingTable(platform::db::Database &db, std::span<const BaseTable> tables);

// Throws MissingStructure (nothing changed) when the file lacks one of the base tables.
void requireTables(platform::db::Database &db, std::span<const BaseTable> tables);

// The file's structure version as the program marks it: `behind` says the mark is below the
// program's version, `write` writes the program's version.
struct UpgradeMark {
    std::function<bool()> behind;
    std::function<void()> write;
};

// Runs the steps that are needed, in their order. With a mark, a file whose mark is behind is
// upgraded even when no step is needed, and the mark is written in the same transaction as the
// steps, when none of them failed.
UpgradeResult runUpgrade(platform::db::Database &db, std::span<const UpgradeStep> steps,
                         const UpgradeMark *mark = nullptr);

// "Błąd podczas aktualizacji struktury bazy danych (krok N):" and the errors, one a line.
QString upgradeReport(const UpgradeResult &r);

} // namespace common::schema
