#pragma once
// The statutory interest-rate periods of the interest notes (`stawki_do_not`) as the settings
// window lists and edits them: a period runs from `data_od` to `data_do`, both days included,
// written dd-mm-yyyy, at `stawka` percent a year. The periods never overlap.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::OkresyStawek {

// One stored period as the list shows it.
struct Okres {
    qint64 ID = 0;
    QString data_od, data_do, stawka;
    QStringList teksty() const { return {data_od, data_do, stawka}; }
    bool operator==(const Okres &) const = default;
};

// The periods in stored order; a failed read keeps the periods read so far.
QList<Okres> Wczytaj(platform::db::Database &db);

// The three fields under the list.
struct Pola {
    QString od, doDnia, stawka;
};

// Checks the fields and stores them in one transaction: a new period (no `id`) or the change
// of period `id`. The dates are dd-mm-yyyy as every date field takes them and are stored in
// that form, the end not before the start; the rate is a percent a year from 0 to 100; the
// period may not overlap another stored one (checked inside the transaction). Nothing when
// stored, else the refusal to show (nothing written). A failed write throws DbError.
std::optional<QString> Zapisz(platform::db::Database &db, std::optional<qint64> id, const Pola &pola);

// The first day of a period that follows the stored ones: the day after the latest end, as a
// date text; empty without periods.
QString PoczatekNastepnego(platform::db::Database &db);

} // namespace magazyn::OkresyStawek
