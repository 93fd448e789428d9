#pragma once
// A sale's change removes its stored version, which gives its goods back, before it stores the
// changed one: what the stored version's goods lines took from the lots is kept meanwhile, inside
// the change's transaction, so that the changed lines take first from those lots at those prices
// (cDatabaseServer::SalesSave::change). Goods the change does not move keep their lots and cost.

#include "magazyn/dbservice/cDatabaseServer.h"

#include <QHash>
#include <QString>
#include <vector>

namespace platform::db {
class Database;
}

namespace magazyn::PobraniaZmiany {

// Before the stored sales document `id` is removed: what its goods lines took, kept until taken.
void zachowaj(platform::db::Database &db, qint32 id);
// What was kept, per code in the order taken, once; empty when nothing was kept.
QHash<QString, std::vector<cDatabaseServer::Pobranie>> wez(platform::db::Database &db);

} // namespace magazyn::PobraniaZmiany
