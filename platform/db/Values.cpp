#include "platform/db/Values.h"

#include "platform/db/DbError.h"
#include "platform/text/Currency.h"

#include "platform/text/PolishFormat.h"
#include "platform/text/ValueText.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace platform::db::detail {

namespace {

bool containsNoCase(const char *hay, const char *needle)
{
    const std::size_t n = std::strlen(needle);
    for (const char *p = hay; *p; ++p)
        if (sqlite3_strnicmp(p, needle, int(n)) == 0)
            return true;
    return false;
}

void putDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

QString parseFailText(FieldType type, const QVariant &value)
{
    static const char *const names[] = {"", "Tak/Nie", "Bajt", "Liczba całkowita", "Liczba całkowita długa",
                                        "Waluta", "Pojedyncza precyzja", "Podwójna precyzja", "Data",
                                        "", "Tekst", "", "Nota"};
    const int t = int(type);
    return u"Wartość \"%1\" nie pasuje do pola typu %2."_s.arg(platform::text::formatValue(value),
                                                              QString::fromUtf8(t >= 0 && t <= 12 ? names[t] : "?"));
}

std::optional<bool> parseBool(const QString &text)
{
    const QString s = text.trimmed().toLower();
    if (s == u"true"_s || s == u"prawda"_s || s == u"tak"_s)
        return true;
    if (s == u"false"_s || s == u"fałsz"_s || s == u"nie"_s)
        return false;
    if (auto n = platform::text::parseNumber(s))
        return *n != 0;
    return std::nullopt;
}

} // namespace

int currencyTypeId()
{
    static const int id = qMetaTypeId<Currency>();
    return id;
}

ColKind colKindOf(const char *d)
{
    if (!d)
        return ColKind::Expr;
    if (sqlite3_stricmp(d, "YESNO") == 0 || sqlite3_stricmp(d, "BOOLEAN") == 0 || sqlite3_stricmp(d, "BIT") == 0)
        return ColKind::Bool;
    if (sqlite3_stricmp(d, "CURRENCY") == 0 || sqlite3_stricmp(d, "MONEY") == 0)
        return ColKind::Currency;
    if (sqlite3_stricmp(d, "DATETIME") == 0 || sqlite3_stricmp(d, "DATE") == 0)
        return ColKind::Date;
    if (containsNoCase(d, "INT"))
        return ColKind::Int;
    if (containsNoCase(d, "CHAR") || containsNoCase(d, "CLOB") || containsNoCase(d, "TEXT"))
        return ColKind::Text;
    if (containsNoCase(d, "REAL") || containsNoCase(d, "FLOA") || containsNoCase(d, "DOUB"))
        return ColKind::Real;
    if (containsNoCase(d, "BLOB"))
        return ColKind::Blob;
    return ColKind::Expr;
}

FieldType fieldTypeOfKind(ColKind kind)
{
    switch (kind) {
    case ColKind::Bool: return FieldType::Boolean;
    case ColKind::Currency: return FieldType::Currency;
    case ColKind::Date: return FieldType::Date;
    case ColKind::Text: return FieldType::Memo;
    case ColKind::Int: return FieldType::Long;
    case ColKind::Real: return FieldType::Double;
    case ColKind::Blob:
    case ColKind::Expr: break;
    }
    return FieldType::Memo;
}

namespace {

template <typename T>
const T &held(const QVariant &v)
{
    return *static_cast<const T *>(v.constData());
}

// "YYYY-MM-DD" into buf (10 bytes).
void isoDateChars(QDate d, char *buf)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    putDigits(buf, y, 4);
    buf[4] = '-';
    putDigits(buf + 5, m, 2);
    buf[7] = '-';
    putDigits(buf + 8, day, 2);
}

} // namespace

// ---- dates ----------------------------------------------------------------------

QString isoDate(QDate d) { return platform::text::formatIsoDate(d); }

QString isoDateTime(const QDateTime &dt) { return platform::text::formatIsoDateTime(dt); }

// A date alone is read as its midnight; characters after the seconds are ignored.
QDateTime parseIsoDateTimeUtf8(const char *s, int len)
{
    if (len == 10) {
        const QDate d = parseIsoDateUtf8(s, len);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (len < 19)
        return {};
    return platform::text::parseIsoDateTime(QByteArrayView(s, 19)).value_or(QDateTime());
}

// ---- binding and reading -----------------------------------------------------------

bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    const int id = v.typeId();
    switch (id) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, held<bool>(v) ? -1 : 0) == SQLITE_OK;
    case QMetaType::Int:
        return sqlite3_bind_int(stmt, index, held<int>(v)) == SQLITE_OK;
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, held<qlonglong>(v)) == SQLITE_OK;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::ULongLong: {
        const qulonglong x = v.toULongLong();
        if (x > qulonglong(std::numeric_limits<qint64>::max()))
            return false;
        return sqlite3_bind_int64(stmt, index, qint64(x)) == SQLITE_OK;
    }
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, held<double>(v)) == SQLITE_OK;
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, double(held<float>(v))) == SQLITE_OK;
    case QMetaType::QString: {
        const QByteArray u = held<QString>(v).toUtf8();
        return sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate: {
        const QDate &d = held<QDate>(v);
        if (!d.isValid())
            return sqlite3_bind_null(stmt, index) == SQLITE_OK;
        char buf[10];
        isoDateChars(d, buf);
        return sqlite3_bind_text(stmt, index, buf, 10, SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDateTime: {
        // From the date and time as held: a local time the clock skips keeps its digits.
        const QByteArray u = isoDateTime(held<QDateTime>(v)).toLatin1();
        if (u.isEmpty())
            return sqlite3_bind_null(stmt, index) == SQLITE_OK;
        return sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
        const QByteArray &b = held<QByteArray>(v);
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        if (id == currencyTypeId())
            return sqlite3_bind_int64(stmt, index, held<Currency>(v).raw()) == SQLITE_OK;
        return false;
    }
}

QVariant readValue(sqlite3_stmt *stmt, int i, ColKind kind)
{
    const int type = sqlite3_column_type(stmt, i);
    if (type == SQLITE_NULL)
        return {};
    switch (kind) {
    case ColKind::Bool:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(stmt, i) != 0);
        if (type == SQLITE_TEXT) {
            const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                                sqlite3_column_bytes(stmt, i));
            if (auto b = parseBool(s))
                return QVariant(*b);
            return s;
        }
        break;
    case ColKind::Currency:
        if (type == SQLITE_INTEGER)
            return QVariant::fromValue(Currency::fromRaw(sqlite3_column_int64(stmt, i)));
        if (type == SQLITE_FLOAT)
            return QVariant::fromValue(Currency::fromRaw(std::llround(sqlite3_column_double(stmt, i))));
        break;
    case ColKind::Date:
        if (type == SQLITE_TEXT) {
            const char *s = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            const int n = sqlite3_column_bytes(stmt, i);
            if (n == 10) {
                const QDate d = parseIsoDateUtf8(s, n);
                if (d.isValid())
                    return d;
            } else {
                const QDateTime dt = parseIsoDateTimeUtf8(s, n);
                if (dt.isValid())
                    return dt;
            }
            return QString::fromUtf8(s, n);
        }
        break;
    case ColKind::Int:
        if (type == SQLITE_INTEGER) {
            const qint64 x = sqlite3_column_int64(stmt, i);
            if (x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max())
                return QVariant(qint32(x));
            return QVariant(qlonglong(x));
        }
        break;
    case ColKind::Real:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return sqlite3_column_double(stmt, i);
        break;
    case ColKind::Text:
    case ColKind::Blob:
    case ColKind::Expr:
        break;
    }
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    default: {
        const void *p = sqlite3_column_blob(stmt, i);
        return QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(stmt, i));
    }
    }
}

namespace {

// What a QVariant holds, in the terms of the conversions below.
struct Held {
    int id;
    bool isNull, isCurrency, isText, isBool, isReal, isInt;
    explicit Held(const QVariant &v)
        : id(v.typeId())
    {
        isNull = id == QMetaType::UnknownType || id == QMetaType::Nullptr
            || (id == QMetaType::QDate && !held<QDate>(v).isValid())
            || (id == QMetaType::QDateTime && isoDateTime(held<QDateTime>(v)).isEmpty());
        isCurrency = id == currencyTypeId();
        isText = id == QMetaType::QString;
        isBool = id == QMetaType::Bool;
        isReal = id == QMetaType::Double || id == QMetaType::Float;
        isInt = !isCurrency && !isText && !isBool && !isReal && id != QMetaType::QDate && id != QMetaType::QDateTime
            && id != QMetaType::QByteArray && v.canConvert<qlonglong>();
    }
};

// A CURRENCY column: a Currency as it is, a decimal text read as the old engine read
// it; from a definition's default also whole units, doubles and Yes/No.
bool toCurrency(const Held &h, const QVariant &v, Assign by, qint64 &raw, int &errorNo, QString &error)
{
    try {
        if (h.isCurrency) {
            raw = held<Currency>(v).raw();
            return true;
        }
        if (h.isText) {
            const auto c = platform::text::parseAmount(held<QString>(v));
            if (c) {
                raw = c->raw();
                return true;
            }
        } else if (by == Assign::Default && (h.isInt || h.isReal || h.isBool)) {
            raw = h.isBool ? (v.toBool() ? -Currency::Scale : 0)
                : h.isInt  ? Currency::fromUnits(v.toLongLong()).raw()
                           : Currency::fromDouble(v.toDouble()).raw();
            return true;
        } else if (h.isInt || h.isReal || h.isBool) {
            errorNo = ErrorNo::PlainNumber;
            error = u"kwotę trzeba podać jako Currency albo tekst, nie jako liczbę %1."_s.arg(
                platform::text::formatValue(v));
            return false;
        }
    } catch (const CurrencyError &) {
        errorNo = ErrorNo::OutOfRange;
        error = parseFailText(FieldType::Currency, v);
        return false;
    }
    errorNo = ErrorNo::BadValue;
    error = parseFailText(FieldType::Currency, v);
    return false;
}

bool bindFailed(int &errorNo, QString &error)
{
    errorNo = ErrorNo::BadValue;
    error = u"nie można przekazać wartości do bazy."_s;
    return false;
}

} // namespace

bool toColumnValue(FieldType type, const QVariant &v, QVariant &out, int &errorNo, QString &error, Assign by)
{
    const Held h(v);
    if (h.isNull) {
        out = QVariant();
        return true;
    }
    const int id = h.id;
    const bool isCurrency = h.isCurrency, isText = h.isText, isBool = h.isBool, isReal = h.isReal, isInt = h.isInt;
    auto bad = [&](int number = ErrorNo::BadValue) {
        errorNo = number;
        error = parseFailText(type, v);
        return false;
    };

    switch (type) {
    case FieldType::Boolean:
        if (isBool || isInt || isReal)
            out = qlonglong(v.toDouble() != 0 ? -1 : 0);
        else if (isCurrency)
            out = qlonglong(v.value<Currency>().isZero() ? 0 : -1);
        else if (isText) {
            const auto b = parseBool(v.toString());
            if (!b)
                return bad();
            out = qlonglong(*b ? -1 : 0);
        } else
            return bad();
        return true;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        double x = 0;
        if (isBool)
            x = v.toBool() ? -1 : 0;
        else if (isInt)
            x = double(v.toLongLong());
        else if (isReal)
            x = std::nearbyint(v.toDouble()); // half to even, as the old engine
        else if (isCurrency)
            x = double(v.value<Currency>().roundHalfEven(0).raw() / Currency::Scale);
        else if (isText) {
            const auto n = platform::text::parseNumber(v.toString());
            if (!n)
                return bad();
            x = std::nearbyint(*n);
        } else
            return bad();
        const double lo = type == FieldType::Byte ? 0 : type == FieldType::Integer ? -32768 : -2147483648.0;
        const double hi = type == FieldType::Byte ? 255 : type == FieldType::Integer ? 32767 : 2147483647.0;
        if (!(x >= lo && x <= hi)) {
            errorNo = ErrorNo::OutOfRange;
            error = u"Liczba %1 jest poza zakresem pola."_s.arg(platform::text::formatValue(v));
            return false;
        }
        out = qlonglong(x);
        return true;
    }
    case FieldType::Currency: {
        qint64 raw = 0;
        if (!toCurrency(h, v, by, raw, errorNo, error))
            return false;
        out = qlonglong(raw);
        return true;
    }
    case FieldType::Single:
    case FieldType::Double:
        if (isBool)
            out = v.toBool() ? -1.0 : 0.0;
        else if (isInt || isReal)
            out = v.toDouble();
        else if (isCurrency)
            out = v.value<Currency>().toDouble();
        else if (isText) {
            const auto n = platform::text::parseNumber(v.toString());
            if (!n)
                return bad();
            out = *n;
        } else
            return bad();
        return true;
    case FieldType::Date:
        if (id == QMetaType::QDate)
            out = isoDate(v.toDate());
        else if (id == QMetaType::QDateTime)
            out = isoDateTime(v.toDateTime());
        else if (isText) {
            const QString s = v.toString().trimmed();
            if (const auto d = platform::text::parseDate(s))
                out = isoDate(*d);
            else if (const auto dt = platform::text::parseIsoDateTime(s))
                out = isoDateTime(*dt);
            else
                return bad();
        } else
            return bad();
        return true;
    case FieldType::Text:
    case FieldType::Memo:
        if (isText || isBool || isCurrency || isInt || isReal || id == QMetaType::QDate || id == QMetaType::QDateTime)
            out = isText ? v : QVariant(platform::text::formatValue(v));
        else
            return bad();
        return true;
    }
    return bad();
}

bool bindColumnValue(sqlite3_stmt *stmt, int index, FieldType type, const QVariant &v, int &errorNo, QString &error)
{
    const int id = v.typeId();
    // The pairs a row of a document is made of go straight in.
    switch (type) {
    case FieldType::Currency:
        if (id == currencyTypeId())
            return sqlite3_bind_int64(stmt, index, held<Currency>(v).raw()) == SQLITE_OK || bindFailed(errorNo, error);
        break;
    case FieldType::Text:
    case FieldType::Memo:
        if (id == QMetaType::QString)
            return bindValue(stmt, index, v) || bindFailed(errorNo, error);
        break;
    case FieldType::Date:
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return bindValue(stmt, index, v) || bindFailed(errorNo, error);
        break;
    case FieldType::Long:
    case FieldType::Integer:
    case FieldType::Byte:
        if (id == QMetaType::Int) {
            // In range of the column: bound as it is; out of range goes the long way to its message.
            const int n = *static_cast<const int *>(v.constData());
            const bool fits = type == FieldType::Long || (type == FieldType::Integer ? n >= -32768 && n <= 32767
                                                                                      : n >= 0 && n <= 255);
            if (fits)
                return sqlite3_bind_int64(stmt, index, n) == SQLITE_OK || bindFailed(errorNo, error);
        }
        break;
    default:
        break;
    }
    QVariant stored;
    if (!toColumnValue(type, v, stored, errorNo, error))
        return false;
    return bindValue(stmt, index, stored) || bindFailed(errorNo, error);
}

QString sqlLiteral(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return u"NULL"_s;
    case QMetaType::LongLong:
        return QString::number(stored.toLongLong());
    case QMetaType::Double:
        return QString::number(stored.toDouble(), 'g', 17);
    default: {
        QString s = stored.toString();
        s.replace(u'\'', u"''"_s);
        return u'\'' + s + u'\'';
    }
    }
}

} // namespace platform::db::detail
