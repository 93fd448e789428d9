#pragma once
// Polish text rules registered on every connection: the collation PL, LIKE that
// ignores case of Polish letters, and the case folding behind both.

#include <QString>

struct sqlite3;
struct UCollator;

namespace platform::db::detail {

// The collator of "PL": Polish, letters and accents count, case does not. Null on failure;
// the caller closes it with ucol_close.
UCollator *openPolishCollator();

// Registers the collation "PL" and the functions like(2), like(3) on `db`.
// Returns an SQLite result code.
int registerPolishText(sqlite3 *db);

// LIKE on UTF-8 texts with "%" and "_", case folded; `escape` 0 for none.
bool likeMatch(const char *pattern, int lenP, const char *text, int lenT, char32_t escape);

} // namespace platform::db::detail
