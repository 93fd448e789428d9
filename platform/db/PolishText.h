#pragma once
// Polish text rules registered on every connection: the collation PL, LIKE that
// ignores case of Polish letters, and the case folding behind both.

#include <QString>

struct sqlite3;

namespace platform::db::detail {

// Registers the collation "PL" and the functions like(2), like(3) on `db`.
// Returns an SQLite result code.
int registerPolishText(sqlite3 *db);

// LIKE on UTF-8 texts with "%" and "_", case folded; `escape` 0 for none.
bool likeMatch(const char *pattern, int lenP, const char *text, int lenT, char32_t escape);

} // namespace platform::db::detail
