#pragma once
// The two lists of kasa, without windows: kind 0 the KP and KW slips of the chosen period with
// the totals of both kinds, kind 10 every cash report.

#include "common/print/ReportSnapshots.h"
#include "common/reports/RaportyProgramu.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace kasa {

inline constexpr qint16 ListaKpKw = 0;
inline constexpr qint16 RaportyKasowe = 10;

// The columns of a kind's data list; none for another kind.
QList<common::ListColumn> KolumnyListyKasy(qint16 ktory);

// The heading: the company's name and address from FIRMA, the title of the kind, the day `dzis`
// and the criteria in words; lines end with CR LF.
QString NaglowekListyKasy(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k, QDate dzis);

// Kind 0: the KP and KW slips of every desk in the criteria's period, by date, kind (letter
// case aside) and number, numbered from 1, each with its first line's text, and the totals
// "Ogółem KP" and "Ogółem KW" of the amounts as shown; a slip of another kind is passed over.
// Kind 10: every cash report of every desk and year by number, without totals. Then no
// counterparty stays marked. Throws when the rows cannot be read.
void WypelnijListeKasy(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                       common::ReportRows &wiersze);

} // namespace kasa
