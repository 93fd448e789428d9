/*
 * Composes the exception's what() as "number: text" and sorts errors by number.
 */
#include "platform/db/DbError.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace platform::db {

DbError::DbError(int number, const QString &text)
    : std::runtime_error(u"%1: %2"_s.arg(number).arg(text).toStdString())
    , m_info{number, text}
{
}

bool isDuplicateKey(const DbError &error)
{
    return error.number() == SQLITE_CONSTRAINT_UNIQUE || error.number() == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// The low byte of an extended code is its primary code; the bound keeps the layer's own numbers
// away from the mask.
bool isNotDatabase(const DbError &error) { return error.number() < 10000 && (error.number() & 0xff) == SQLITE_NOTADB; }

bool isDamaged(const DbError &error) { return error.number() < 10000 && (error.number() & 0xff) == SQLITE_CORRUPT; }

} // namespace platform::db
