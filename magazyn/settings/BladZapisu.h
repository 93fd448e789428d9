#pragma once
// What a settings or company-data window shows when the database refused its save.

namespace platform::db {
class DbError;
}

namespace magazyn {

// "Błąd", then the database's errors: the workspace's list when it holds them, else the one
// caught.
void PokazBladZapisu(const platform::db::DbError &e);

} // namespace magazyn
