#pragma once
// What the upgrade steps work with: the database and the few operations that every
// step is made of. Shared by PoprawBaze.cpp (the procedure) and UpgradeSteps.cpp (the
// steps); not for use elsewhere.

#include "common/schema/UpgradeOps.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <span>

namespace magazyn::upgrade {

using common::schema::counterField;
using common::schema::numField;
using common::schema::textField;
using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::FieldValues;

// One row that a step seeds: its key and its other values.
struct SeedRow {
    QVariant key;
    FieldValues values;
};

// One version of the seed rows of a table, as a step writes them.
struct SeedSet {
    qint32 step;
    QList<SeedRow> rows;
};

class Context : public common::schema::UpgradeOps {
public:
    Context(platform::db::Database &db, qint32 storedVersion) : UpgradeOps(db), m_storedVersion(storedVersion) {}

    // The entry about to run: a step number, or 0 for between-step statements.
    // A step that the database had passed before this call (the interest notes start
    // again from 43) only adds the fields and tables that are missing: its data changes
    // are left out, so running it again over a complete database changes nothing. A
    // field or table that such a step has just added still gets its fills and seed
    // rows, as it would have when the step first ran.
    void beginEntry(qint32 step) { m_step = step; }
    bool changesData() const { return m_step == 0 || m_storedVersion < m_step; }

    // Gives a number column the wider type, keeping its rows, default and indexes; a
    // column of that type already (or a missing one) is left as it is.
    void widenField(const QString &table, const QString &column, FieldType type);

    // Data changes (left out in a repeated step, see beginEntry).
    void execute(const QString &sql, const QVariantList &params = {});
    // column = value where it is Null (also in a repeated step when this call added the column).
    void fillNull(const QString &table, const QString &column, const QVariant &value);
    // column = source where column is Null (likewise).
    void fillNullFrom(const QString &table, const QString &column, const QString &source);

    // Writes the rows of `sets[current]` into `table`, each keyed by `keyColumn`: a row
    // whose key is missing is inserted (with the key when `insertKey`); when `replace`,
    // a row that still holds the values of an earlier set is brought to the new ones.
    // Rows of any other content (the user's) stay as they are. A repeated step seeds
    // only a table that this call created.
    void seedRows(const QString &table, const QString &keyColumn, bool insertKey,
                  std::span<const SeedSet> sets, qsizetype current, bool replace);

    // Town of the company (Miasto of firma), read between steps 24 and 25, or at the end
    // when those steps did not run.
    QString MiastoFirmy;
    bool MiastoFirmyRead = false;
    void readMiastoFirmy();

    // What the steps tell the user of the data they changed, a line each (the upgrade's log).
    QStringList uwagi;

private:
    bool fillsNull(const QString &table, const QString &column) const;

    qint32 m_storedVersion;
    qint32 m_step = 0;
};

// One entry of the upgrade: a numbered step, or statements that stand after step `after`
// (step == 0). Those fill Null values and run only when the database needs them (see
// PoprawBaze.h); `everyCall` ones only add what is missing of the structure and run at
// every call.
struct Entry {
    qint32 step;
    qint32 after;
    void (*run)(Context &);
    bool everyCall = false;
};

// Every step and between-step block in the order they run.
std::span<const Entry> entries();

} // namespace magazyn::upgrade
