#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;

namespace platform::db {

DbError::DbError(int number, const QString &text)
    : std::runtime_error(u"%1: %2"_s.arg(number).arg(text).toStdString())
    , m_info{number, text}
{
}

} // namespace platform::db
