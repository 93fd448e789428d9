#pragma once
// Each desk's series of numbers of a kind ("KP", "KW", "RK") and year: the next number each one
// gives, kept in TabelaLicznikow. Zapisane is the one place that reads the series and Podnies the
// one that moves one on (Ustaw, the clerk's own number in the settings, is the only other
// write). A series counts every number it gave: nothing else lowers it, not a deletion nor a
// balance close.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace platform::db {
class Database;
}

namespace kasa {

// A desk's series of a kind and year, with its next number.
struct Seria {
    qint64 kasa = 0;
    QString rodzaj;
    int rok = 0;
    qint32 nastepny = 1;
    bool zapisana = false; // a row of TabelaLicznikow; else read from the slips, reports and KASY
};

namespace Serie {

// The stored series, of desk `kasa` and of year `rok` when given, by desk, kind and year; a next
// number below 1 reads as 1.
QList<Seria> Zapisane(platform::db::Database &db, std::optional<qint64> kasa = std::nullopt,
                      std::optional<int> rok = std::nullopt);

// The next number of each series of year `rok` of every desk of KASY (of desk `kasa` alone when
// given), by desk and kind: its stored series; a year the desk has not numbered in starts at 1,
// and a desk with no stored series of the kind at all (a file numbered before the years had
// series of their own) goes on from its KASY counter.
using Klucz = std::pair<qint64, QString>;
QHash<Klucz, qint32> Nastepne(platform::db::Database &db, int rok, std::optional<qint64> kasa = std::nullopt);
// The same of one desk and kind; throws std::runtime_error for a desk KASY does not hold.
qint32 Nastepny(platform::db::Database &db, qint64 kasa, const QString &rodzaj, int rok);

// Inside the caller's transaction: the series moved on to `nastepny` when it gives a lower
// number now; never moved back. KASY's counter of the kind shows this year's series.
void Podnies(platform::db::Database &db, qint64 kasa, const QString &rodzaj, int rok, qint32 nastepny);
// The number the clerk sets for the series (the settings), up or down.
void Ustaw(platform::db::Database &db, qint64 kasa, const QString &rodzaj, int rok, qint32 nastepny);

} // namespace Serie

} // namespace kasa
