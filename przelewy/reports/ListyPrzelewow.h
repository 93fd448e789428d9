#pragma once
// The four transfer lists of przelewy, without windows: list k (0..3) holds the transfers of
// kind k + 1 in the chosen period, by date, numbered from 1, with their total.

#include "common/print/ReportSnapshots.h"
#include "common/reports/RaportyProgramu.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace przelewy {

// Number of the transfer lists: kinds 0..3.
inline constexpr qint16 IloscListPrzelewow = 4;

// The columns of every transfer list: "LP", "Data", "Kontrahent", "Treść", "Wartość".
QList<common::ListColumn> KolumnyListyPrzelewow();

// The heading: the company's name and address from FIRMA, the title of a list kind, the day
// `dzis` and the criteria in words; lines end with CR LF. A company row that cannot be read
// leaves its lines empty.
QString NaglowekListyPrzelewow(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                               QDate dzis);

// The rows of list `ktory` in the criteria's period, ordered by date and then as entered, and
// the total "Ogółem" of the amounts as shown; then no counterparty stays marked. Nothing for a
// kind without a list. Throws when the transfers cannot be read.
void WypelnijListePrzelewow(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                            common::ReportRows &wiersze);

} // namespace przelewy
