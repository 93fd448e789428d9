#pragma once
// What every cash window stands on: the desk cache with each desk's name, balance and next
// numbers, the desk list, the storing of a used number, and the dictionaries of line texts and
// operations loaded for the run. The cache and the dictionaries live in kasa::g().

#include <QString>

class QWidget;

namespace platform::db {
class Database;
}

namespace kasa::basKasa {

// The desks of KASY in stored order into positions 1, 2, ... of the cache (at most 400), after
// every position has been emptied: a value without a value reads as empty, 0 or 1, a next
// number of 0 or below as 1.
void LoadKasy(platform::db::Database &db);
// The line texts and the operations, by name.
void LoadTresci(platform::db::Database &db);
void LoadOperacje(platform::db::Database &db);
// The number of desks in use: IleKas of the tWersja row, 399 when it holds none.
int IleKas(platform::db::Database &db);
// A combo box or list box with the names of desks 1 to IleKas (at most the cache's 400) from
// the cache, the first selected.
void FillKasy(platform::db::Database &db, QWidget *lista);
// The desk's counter of the kind ("KP", "KW" or "RK" in any letter case) becomes `numer` + 1,
// in KASY and in the cache; another kind changes nothing.
void ZapiszNumer(platform::db::Database &db, const QString &rodzaj, int kasa, qint32 numer);

} // namespace kasa::basKasa
