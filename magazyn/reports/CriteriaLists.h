#pragma once
// The lists of the criteria dialog, read from the company database: goods of the warehouse
// one row per item, services, customers; and the search over the customers kept in memory.

#include "magazyn/reports/ReportCriteria.h"

#include <QList>

namespace platform::db {
class Database;
}

namespace magazyn {

// Goods of the warehouse by name and index, each row with the ids of all the item's lots there;
// without `stanyZerowe` only items with some stock.
QList<PozycjaListy> listaTowarow(platform::db::Database &db, qint32 magazyn, bool stanyZerowe);
// Services by index.
QList<PozycjaListy> listaUslug(platform::db::Database &db);
// Customers by name.
QList<PozycjaListy> listaKontrahentow(platform::db::Database &db);
// Positions of the rows whose name holds `szukany` in any letter case (all for "").
QList<int> szukajKontrahentow(const QList<PozycjaListy> &lista, const QString &szukany);

} // namespace magazyn
