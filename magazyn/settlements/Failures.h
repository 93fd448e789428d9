#pragma once
// How the settlements report a database failure: one box with what failed and the engine's
// error; the workspace's list of errors is emptied, so the next failure lists only its own.

#include <QString>

namespace platform::db {
class DbError;
}

namespace magazyn {

void reportDbFailure(const QString &co, const platform::db::DbError &e);

} // namespace magazyn
