#pragma once
// Internal: how values cross between QVariant and SQLite. The binding rule of a
// positional parameter, the reading rule of a column by its declared type, and the
// conversion of a value to the type of the column it is assigned to.

#include "platform/db/Schema.h"
#include "platform/text/PolishFormat.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace platform::db::detail {

// What a column's declared type makes of its values. Expr: no declared type (an
// expression, or a column declared without a type).
enum class ColKind : unsigned char { Expr, Bool, Currency, Date, Text, Int, Real, Blob };

ColKind colKindOf(const char *declared);
FieldType fieldTypeOfKind(ColKind kind);

int currencyTypeId();

// Binds one value by the layer's rule; false for a type it cannot bind.
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
// Reads a column of the current row as its declared kind says.
QVariant readValue(sqlite3_stmt *stmt, int index, ColKind kind);

// Who assigns the value: code storing a row (a CURRENCY column takes only a Currency
// or a decimal text), or a field definition's default (a whole number is whole units).
enum class Assign { Value, Default };

// Converts `value` to what a column of `type` stores (Null stays Null). On failure
// returns false with `error` and `errorNo` set.
bool toColumnValue(FieldType type, const QVariant &value, QVariant &out, int &errorNo, QString &error,
                   Assign by = Assign::Value);
// toColumnValue and bind in one step, without a QVariant in between for the common
// pairs (Currency into CURRENCY, text into TEXT, a date into DATETIME, ...).
bool bindColumnValue(sqlite3_stmt *stmt, int index, FieldType type, const QVariant &value, int &errorNo,
                     QString &error);
// SQL literal of a stored value (from toColumnValue).
QString sqlLiteral(const QVariant &stored);

QString isoDate(QDate d);
QString isoDateTime(const QDateTime &dt);
// The date at the start of `s` (a longer text, such as a date-time, is read up to its date);
// invalid when it is no date. Inline: read for every row of long lists.
inline QDate parseIsoDateUtf8(const char *s, int len)
{
    if (len < 10)
        return {};
    return platform::text::detail::isoDateOf(QByteArrayView(s, 10));
}
// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" from UTF-8; invalid result when not a date.
QDateTime parseIsoDateTimeUtf8(const char *s, int len);

} // namespace platform::db::detail
