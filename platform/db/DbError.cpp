#include "platform/db/DbError.h"

namespace platform::db {

DbError::DbError(int number, const QString &text)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(text).toStdString())
    , m_info{number, text}
{
}

} // namespace platform::db
