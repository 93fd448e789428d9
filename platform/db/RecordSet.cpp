/*
 * Walks the rows of one prepared statement and converts column values to the types callers ask
 * for. The constructor takes the first step, so a row is current at once if there is one; next()
 * moves on, and release() hands the statement back to the connection. Several getters have a short
 * path for a column whose kind and stored type agree, and a slower function for the remaining
 * cases. Amounts are stored as whole ten-thousandths, so the column's kind decides how a stored
 * integer is scaled.
 */
#include "platform/db/RecordSet.h"

#include "platform/db/Connection.h"
#include "platform/text/PolishFormat.h"
#include "platform/text/ValueText.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace platform::db {

using detail::ColKind;

// The hot getters read through sqlite3_column_value(): the value is unprotected, which
// is safe because a connection is only ever used from one thread.

RecordSet::RecordSet(std::shared_ptr<detail::Connection> conn, detail::CachedStatement *stmt)
    : m_conn(std::move(conn)), m_stmt(stmt)
{
    // The destructor does not run when a constructor throws, so the statement is given back here.
    try {
        m_hasRow = m_conn->step(m_stmt);
    } catch (...) {
        release();
        throw;
    }
    m_stmt->refreshMeta(); // after the step, which re-prepares a statement gone stale
    m_columns = int(m_stmt->names.size());
    m_memo = &m_stmt->memos;
    if (!m_hasRow)
        sqlite3_reset(m_stmt->stmt);
}

RecordSet::RecordSet(RecordSet &&o) noexcept
    : m_conn(std::move(o.m_conn)), m_stmt(o.m_stmt), m_memo(o.m_memo), m_hasRow(o.m_hasRow), m_columns(o.m_columns)
{
    // The source must forget the statement, or its destructor would release it a second time.
    o.m_stmt = nullptr;
    o.m_memo = nullptr;
    o.m_hasRow = false;
    o.m_columns = 0;
}

RecordSet &RecordSet::operator=(RecordSet &&o) noexcept
{
    if (this != &o) {
        // The statement held until now goes back first, while m_conn is still its own connection.
        release();
        m_conn = std::move(o.m_conn);
        m_stmt = o.m_stmt;
        m_memo = o.m_memo;
        m_hasRow = o.m_hasRow;
        m_columns = o.m_columns;
        o.m_stmt = nullptr;
        o.m_memo = nullptr;
        o.m_hasRow = false;
        o.m_columns = 0;
    }
    return *this;
}

RecordSet::~RecordSet() { release(); }

void RecordSet::release() noexcept
{
    if (m_stmt && m_conn)
        m_conn->release(m_stmt);
    m_stmt = nullptr;
    m_memo = nullptr;
    m_hasRow = false;
    m_columns = 0;
}

void RecordSet::next()
{
    if (!m_hasRow)
        return;
    m_hasRow = m_conn->step(m_stmt);
    if (!m_hasRow)
        sqlite3_reset(m_stmt->stmt); // done: let go of the read lock, keep the column names
}

QString RecordSet::columnName(int index) const
{
    return index >= 0 && index < columnCount() ? m_stmt->names[std::size_t(index)] : QString();
}

QStringList RecordSet::columnNames() const
{
    QStringList out;
    if (m_stmt)
        for (const QString &n : m_stmt->names)
            out.append(n);
    return out;
}

int RecordSet::findColumn(QStringView name) const { return m_stmt ? m_stmt->find(name) : -1; }

int RecordSet::columnIndexSlow(const QString &name) const
{
    // A string without a block of its own, such as a _s literal, keeps its address, and find() is
    // told so. On a miss columnIndex() looks again and raises the error.
    const int i = m_stmt ? m_stmt->find(name, !name.data_ptr().isMutable()) : -1;
    return i >= 0 ? i : columnIndex(QStringView(name));
}

int RecordSet::columnIndex(QStringView name) const
{
    const int i = m_stmt ? m_stmt->find(name) : -1; // the memo's likely slot inline
    if (i < 0) {
        const QString text = u"Brak pola %1 w wyniku zapytania."_s.arg(name.toString());
        // A record set that was moved from has no connection to report through, so it throws
        // directly.
        if (m_conn)
            m_conn->fail(ErrorNo::NoSuchColumn, text);
        throw DbError(ErrorNo::NoSuchColumn, text);
    }
    return i;
}

void RecordSet::failRow(int index) const
{
    if (!m_hasRow) {
        const QString text = u"Brak bieżącego wiersza."_s;
        if (m_conn)
            m_conn->fail(ErrorNo::NoCurrentRow, text);
        throw DbError(ErrorNo::NoCurrentRow, text);
    }
    // A current row implies a connection, since moving from a record set and release() both clear
    // m_hasRow.
    m_conn->fail(ErrorNo::NoSuchColumn, u"Brak pola numer %1 w wyniku zapytania."_s.arg(index));
}

FieldType RecordSet::fieldType(int index) const
{
    if (index < 0 || index >= columnCount())
        return FieldType::Memo;
    // An expression has no declared type. The current row's value then decides, so the answer can
    // differ between rows, and without a row it is Memo.
    const char *decl = sqlite3_column_decltype(m_stmt->stmt, index);
    if (decl)
        return fieldTypeOf(QString::fromUtf8(decl));
    if (m_hasRow) {
        switch (sqlite3_column_type(m_stmt->stmt, index)) {
        case SQLITE_FLOAT: return FieldType::Double;
        case SQLITE_INTEGER: return FieldType::Long;
        default: break;
        }
    }
    return FieldType::Memo;
}

bool RecordSet::isNull(int index) const
{
    checkRow(index);
    return sqlite3_column_type(m_stmt->stmt, index) == SQLITE_NULL;
}

// Refuses a number whose scale cannot be known: an expression in a statement that reads amounts,
// unless plainResult clears it. Text and Null pass, as they carry no scale.
void RecordSet::checkTyped(int index) const
{
    if (m_stmt->kinds[std::size_t(index)] != ColKind::Expr || !m_stmt->readsMoney)
        return;
    if (std::size_t(index) < m_stmt->plainResult.size() && m_stmt->plainResult[std::size_t(index)])
        return; // "1", COUNT(*), MAX(ID): mentions no amount
    const int type = sqlite3_column_type(m_stmt->stmt, index);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return;
    // SUM(kwota) holds ten-thousandths: as a plain number it would read 10 000 times too much.
    m_conn->fail(ErrorNo::UntypedAmount,
                 u"Pole %1 jest wyrażeniem bez typu w zapytaniu, które czyta kwoty: nadaj mu typ w nazwie "
                 "(AS \"%1 [CURRENCY]\" albo \"%1 [INTEGER]\") albo odczytaj je przez getCurrency()."_s
                     .arg(columnName(index)));
}

QVariant RecordSet::value(int index) const
{
    checkRow(index);
    checkTyped(index);
    return detail::readValue(m_stmt->stmt, index, m_stmt->kinds[std::size_t(index)]);
}

QVariantList RecordSet::values() const
{
    QVariantList out;
    for (int i = 0; i < columnCount(); ++i)
        out.append(value(i));
    return out;
}

namespace {

QString textOf(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The text of a column that holds text or Null; null `p` for Null.
struct Text {
    const char *p;
    int n;
};

Text columnText(sqlite3_stmt *st, int i)
{
    sqlite3_value *v = sqlite3_column_value(st, i);
    // Stored '' gives a non-null pointer with length 0, so it stays distinct from Null. The length
    // comes after the text, which may be converted first.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return {p, p ? sqlite3_value_bytes(v) : 0};
}

} // namespace

QString RecordSet::getString(int index) const
{
    checkRow(index);
    if (m_stmt->kinds[std::size_t(index)] == ColKind::Text) {
        const Text t = columnText(m_stmt->stmt, index);
        return t.p ? QString::fromUtf8(t.p, t.n) : QString();
    }
    return stringOfOther(index);
}

QString RecordSet::stringOfOther(int index) const
{
    sqlite3_stmt *st = m_stmt->stmt;
    const int type = sqlite3_column_type(st, index);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_TEXT && m_stmt->kinds[std::size_t(index)] != ColKind::Date)
        return textOf(st, index);
    // Dates held as text come here too, to be formatted, and value() refuses untyped amounts.
    return platform::text::formatValue(value(index));
}

// The view points into SQLite's memory: it ends with next(), with the record set, or when another
// getter converts the same column. Copy what must last longer.
QByteArrayView RecordSet::getUtf8(int index) const
{
    checkRow(index);
    const Text t = columnText(m_stmt->stmt, index);
    return t.p ? QByteArrayView(t.p, t.n) : QByteArrayView();
}

Currency RecordSet::getCurrency(int index) const
{
    checkRow(index);
    const ColKind kind = m_stmt->kinds[std::size_t(index)];
    // Only an integer in an amount column is taken here; a fraction or text there needs the
    // conversions of currencyOfOther().
    if (kind == ColKind::Currency) {
        sqlite3_value *v = sqlite3_column_value(m_stmt->stmt, index);
        if (sqlite3_value_type(v) == SQLITE_INTEGER)
            return Currency::fromRaw(sqlite3_value_int64(v));
    }
    return currencyOfOther(index);
}

Currency RecordSet::currencyOfOther(int index) const
{
    sqlite3_stmt *st = m_stmt->stmt;
    const ColKind kind = m_stmt->kinds[std::size_t(index)];
    sqlite3_value *v = sqlite3_column_value(st, index);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 x = sqlite3_value_int64(v);
        // A stored 125000 in an amount column, or in an expression over amounts, is 12.5. An
        // expression is read this way whatever it counts: a COUNT(*) of 3 gives 0.0003. A
        // whole-number column goes by units, so 3 is 3.
        if (kind == ColKind::Currency || kind == ColKind::Expr)
            return Currency::fromRaw(x);
        // True in a Yes/No column reads as -1, here as in getDouble() and getLong().
        if (kind == ColKind::Bool)
            return Currency::fromUnits(x != 0 ? -1 : 0);
        return Currency::fromUnits(x);
    }
    case SQLITE_FLOAT: {
        const double x = sqlite3_value_double(v);
        // AVG over amounts can give a fraction of a ten-thousandth, which is rounded to the
        // nearest raw unit.
        if (kind == ColKind::Currency || kind == ColKind::Expr)
            return Currency::fromRaw(std::llround(x));
        return Currency::fromDouble(x);
    }
    default:
        if (const auto c = platform::text::parseAmount(textOf(st, index)))
            return *c;
        m_conn->fail(ErrorNo::BadValue,
                     u"Wartość \"%1\" pola %2 nie jest kwotą."_s.arg(textOf(st, index), columnName(index)));
    }
}

double RecordSet::getDouble(int index) const
{
    checkRow(index);
    checkTyped(index);
    sqlite3_stmt *st = m_stmt->stmt;
    const ColKind kind = m_stmt->kinds[std::size_t(index)];
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (kind == ColKind::Currency)
            return getCurrency(index).toDouble();
        if (kind == ColKind::Bool)
            return sqlite3_column_double(st, index) != 0 ? -1 : 0;
        return sqlite3_column_double(st, index);
    default: {
        QString s = textOf(st, index).trimmed();
        // Accepts Polish notation: "1 234,5" becomes 1234.5, with ordinary or non-breaking spaces
        // between the groups.
        s.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
        bool ok = false;
        const double x = s.toDouble(&ok);
        if (!ok)
            m_conn->fail(ErrorNo::BadValue, u"Wartość \"%1\" pola %2 nie jest liczbą."_s
                                                .arg(textOf(st, index), columnName(index)));
        return x;
    }
    }
}

qint64 RecordSet::getLong(int index) const
{
    checkRow(index);
    if (m_stmt->kinds[std::size_t(index)] == ColKind::Int) {
        sqlite3_value *v = sqlite3_column_value(m_stmt->stmt, index);
        if (sqlite3_value_type(v) == SQLITE_INTEGER)
            return sqlite3_value_int64(v);
    }
    return longOfOther(index);
}

qint64 RecordSet::longOfOther(int index) const
{
    sqlite3_stmt *st = m_stmt->stmt;
    const ColKind kind = m_stmt->kinds[std::size_t(index)];
    sqlite3_value *v = sqlite3_column_value(st, index);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return 0;
    if (kind == ColKind::Expr)
        checkTyped(index);
    // Integers are returned without passing through double, which is exact only up to 2^53.
    if (type == SQLITE_INTEGER && kind != ColKind::Currency)
        return kind == ColKind::Bool ? (sqlite3_value_int64(v) != 0 ? -1 : 0) : sqlite3_value_int64(v);
    // Rounding first makes the raw value a multiple of Scale, so the division is exact: 2.5 is raw
    // 25000, becomes 20000 and gives 2, while 3.5 gives 4.
    if (kind == ColKind::Currency)
        return getCurrency(index).roundHalfEven(0).raw() / Currency::Scale;
    const double x = std::nearbyint(getDouble(index)); // half to even, as the old engine
    // Written as a negated test so that NaN fails too. The limits lie just inside the qint64
    // range, since converting a double beyond it is undefined.
    if (!(x >= -9.2e18 && x <= 9.2e18))
        m_conn->fail(ErrorNo::OutOfRange, u"Liczba w polu %1 jest poza zakresem."_s.arg(columnName(index)));
    return qint64(x);
}

qint32 RecordSet::getInt(int index) const
{
    const qint64 x = getLong(index);
    // getLong() has already rounded, so only the narrower range is left to test.
    if (x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
        m_conn->fail(ErrorNo::OutOfRange, u"Liczba w polu %1 jest poza zakresem."_s.arg(columnName(index)));
    return qint32(x);
}

bool RecordSet::getBool(int index) const
{
    checkRow(index);
    sqlite3_stmt *st = m_stmt->stmt;
    // No checkTyped() is needed: zero and non-zero are the same at either scale.
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, index) != 0;
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, index) != 0;
    default: {
        const QVariant v = detail::readValue(st, index, ColKind::Bool);
        if (v.typeId() != QMetaType::Bool)
            m_conn->fail(ErrorNo::BadValue, u"Wartość \"%1\" pola %2 nie jest wartością Tak/Nie."_s
                                                .arg(textOf(st, index), columnName(index)));
        return v.toBool();
    }
    }
}

QDateTime RecordSet::getDateTime(int index) const
{
    checkRow(index);
    sqlite3_stmt *st = m_stmt->stmt;
    // The type is read before the text, because SQLite leaves it undefined after a conversion.
    const int type = sqlite3_column_type(st, index);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_TEXT) {
        const char *s = reinterpret_cast<const char *>(sqlite3_column_text(st, index));
        const int n = sqlite3_column_bytes(st, index);
        // ISO text is tried first; other spellings go to parseDate() and get midnight as their
        // time.
        QDateTime dt = detail::parseIsoDateTimeUtf8(s, n);
        if (dt.isValid())
            return dt;
        if (const auto d = platform::text::parseDate(QString::fromUtf8(s, n)))
            return QDateTime(*d, QTime(0, 0));
    }
    // Numbers arrive here as well. There is no value to return after this call, so fail() must not
    // return.
    m_conn->fail(ErrorNo::BadValue,
                 u"Wartość \"%1\" pola %2 nie jest datą."_s.arg(textOf(st, index), columnName(index)));
}

QDate RecordSet::getDate(int index) const
{
    checkRow(index);
    sqlite3_stmt *st = m_stmt->stmt;
    if (m_stmt->kinds[std::size_t(index)] == ColKind::Date) { // ISO text or Null
        const Text t = columnText(st, index);
        if (!t.p)
            return {};
        // Ten bytes is the length of a bare yyyy-mm-dd, read without building a QDateTime. Text
        // with a time, or text that does not parse, takes the general route, which converts or
        // fails.
        if (t.n == 10) {
            const QDate d = detail::parseIsoDateUtf8(t.p, 10);
            if (d.isValid())
                return d;
        }
    }
    return getDateTime(index).date();
}

} // namespace platform::db
