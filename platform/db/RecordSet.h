#pragma once
// A forward-only record set over one statement. Columns are found by name without
// regard to case (a missing name throws DbError ErrorNo::NoSuchColumn) or by index.
//
// The declared type of a column decides what its values become:
//   YESNO -> bool, CURRENCY -> Currency, DATETIME -> QDate (QDateTime when a time is
//   stored), TEXT/LONGTEXT -> QString, integer types -> qint32 (qint64 when it does
//   not fit), FLOAT/REAL -> double, NULL -> invalid QVariant.
// A column without a declared type (an expression) gives qint64, double, QString or
// QByteArray as SQLite holds it. A query types an expression by naming its column
// "name [TYPE]" (the column is then found as "name"):
//     SELECT SUM(kwota) AS "suma [CURRENCY]", COUNT(*) AS "n [INTEGER]" FROM ...
// An untyped expression holding a number that mentions a CURRENCY column, or a name
// the layer cannot place (a column of a subquery), in a statement that reads a
// CURRENCY column, cannot be told from a sum of raw ten-thousandths: value(),
// getString(), getDouble(), getLong() and getInt() refuse it (ErrorNo::UntypedAmount);
// getCurrency() reads it as a raw count, so SUM(amount) read that way is exact.
//
// Typed getters on Null give the empty value (0, "", false, invalid date); use
// isNull() where Null matters. Reading when eof() is true throws ErrorNo::NoCurrentRow.
//
// The record set holds a statement of its database: finish with it (destroy it or
// let it reach eof) before the database is closed. After close, next() throws.

#include "platform/text/Currency.h"
#include "platform/db/NameMemo.h"
#include "platform/db/Schema.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace platform::db {

namespace detail {
struct Connection;
struct CachedStatement;
}

class RecordSet {
public:
    RecordSet() = default; // an empty, finished record set
    RecordSet(RecordSet &&other) noexcept;
    RecordSet &operator=(RecordSet &&other) noexcept;
    RecordSet(const RecordSet &) = delete;
    RecordSet &operator=(const RecordSet &) = delete;
    ~RecordSet();

    bool eof() const { return !m_hasRow; }
    // Moves to the next row; eof() is true after the last.
    void next();

    int columnCount() const { return m_columns; }
    QString columnName(int index) const;
    QStringList columnNames() const;
    // Index of a column by name (case-insensitive); -1 when there is none.
    int findColumn(QStringView name) const;
    // Same, but a missing name throws DbError ErrorNo::NoSuchColumn.
    int columnIndex(QStringView name) const;
    // The same for a name in a QString. The statement resolves each name to its column once: a
    // name whose text lives for good (a literal, u"..."_s or QStringLiteral) is known again by
    // where it lives, without comparing its text.
    int columnIndex(const QString &name) const
    {
        // a text without data of its own (a literal's) never changes where it lives
        if (m_memo && !name.data_ptr().isMutable())
            if (const int i = m_memo->lasting(name.constData(), name.size()); i >= 0)
                return i;
        return columnIndexSlow(name);
    }
    // Old-engine type of a column from its declared type; expressions give Double for
    // real values, Memo for text and Long otherwise (by the current row's value).
    FieldType fieldType(int index) const;

    bool isNull(int index) const;
    bool isNull(QStringView name) const { return isNull(columnIndex(name)); }
    bool isNull(const QString &name) const { return isNull(columnIndex(name)); }

    QVariant value(int index) const;
    QVariant value(QStringView name) const { return value(columnIndex(name)); }
    QVariant value(const QString &name) const { return value(columnIndex(name)); }
    // The current row, in column order.
    QVariantList values() const;

    QString getString(int index) const;
    // The text of a Text column as the engine holds it (UTF-8), without a copy: valid until the
    // record set moves. Empty for Null; isNull() tells Null from the empty text.
    QByteArrayView getUtf8(int index) const;
    qint32 getInt(int index) const;
    qint64 getLong(int index) const;
    Currency getCurrency(int index) const;
    bool getBool(int index) const;
    QDate getDate(int index) const;         // date part of a stored date-time too
    QDateTime getDateTime(int index) const; // midnight for a stored date
    double getDouble(int index) const;

    QString getString(QStringView name) const { return getString(columnIndex(name)); }
    QString getString(const QString &name) const { return getString(columnIndex(name)); }
    qint32 getInt(QStringView name) const { return getInt(columnIndex(name)); }
    qint32 getInt(const QString &name) const { return getInt(columnIndex(name)); }
    qint64 getLong(QStringView name) const { return getLong(columnIndex(name)); }
    qint64 getLong(const QString &name) const { return getLong(columnIndex(name)); }
    Currency getCurrency(QStringView name) const { return getCurrency(columnIndex(name)); }
    Currency getCurrency(const QString &name) const { return getCurrency(columnIndex(name)); }
    bool getBool(QStringView name) const { return getBool(columnIndex(name)); }
    bool getBool(const QString &name) const { return getBool(columnIndex(name)); }
    QDate getDate(QStringView name) const { return getDate(columnIndex(name)); }
    QDate getDate(const QString &name) const { return getDate(columnIndex(name)); }
    QDateTime getDateTime(QStringView name) const { return getDateTime(columnIndex(name)); }
    QDateTime getDateTime(const QString &name) const { return getDateTime(columnIndex(name)); }
    double getDouble(QStringView name) const { return getDouble(columnIndex(name)); }
    double getDouble(const QString &name) const { return getDouble(columnIndex(name)); }

private:
    friend class Database;
    RecordSet(std::shared_ptr<detail::Connection> conn, detail::CachedStatement *stmt);
    void checkRow(int index) const
    {
        if (!m_hasRow || unsigned(index) >= unsigned(m_columns))
            failRow(index);
    }
    [[noreturn]] void failRow(int index) const;
    void checkTyped(int index) const;
    int columnIndexSlow(const QString &name) const;
    // The getters' readings of all but the common pair of a column's kind and value, out of
    // their way: a getter read for every row of a long list stays small.
    QString stringOfOther(int index) const;
    qint64 longOfOther(int index) const;
    Currency currencyOfOther(int index) const;
    void release() noexcept;

    std::shared_ptr<detail::Connection> m_conn;
    detail::CachedStatement *m_stmt = nullptr;
    detail::NameMemos *m_memo = nullptr; // m_stmt's
    bool m_hasRow = false;
    int m_columns = 0;
};

} // namespace platform::db
