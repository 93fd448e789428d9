#include "platform/db/Connection.h"

#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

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

bool isSchemaChange(const QString &sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER"))
        || head.startsWith(QLatin1String("DROP"));
}

// Polish message for SQLite's constraint names of the layer (see Database.cpp).
bool layerConstraint(const QString &msg, int &number, QString &text)
{
    static const QString marker = QStringLiteral("CHECK constraint failed: ");
    const int at = msg.indexOf(marker);
    if (at < 0)
        return false;
    const QString name = msg.mid(at + marker.size());
    const QStringList parts = name.split(QLatin1Char(':'));
    if (parts.size() == 3 && parts[0] == QLatin1String("len")) {
        number = ErrorNo::TextTooLong;
        text = QStringLiteral("Tekst w polu %1 jest za długi (najwyżej %2 znaków).")
                   .arg(parts[1], parts[2]);
        return true;
    }
    if (parts.size() == 2 && parts[0] == QLatin1String("notempty")) {
        number = ErrorNo::ZeroLength;
        text = QStringLiteral("Pole %1 nie może być pustym tekstem.").arg(parts[1]);
        return true;
    }
    if (parts.size() == 2 && parts[0] == QLatin1String("whole")) {
        number = ErrorNo::NotCurrency;
        text = QStringLiteral("Pole %1 przyjmuje tylko kwoty z najwyżej czterema miejscami po przecinku.")
                   .arg(parts[1]);
        return true;
    }
    return false;
}

QString sqliteText(int ext, const QString &msg)
{
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("Wartość powtarza się w polu, które musi być niepowtarzalne (%1).").arg(msg);
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("Pole wymagane nie ma wartości (%1).").arg(msg);
    default:
        break;
    }
    switch (ext & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Baza danych jest zajęta przez inny program (%1).").arg(msg);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Plik bazy danych jest uszkodzony (%1).").arg(msg);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Nie można otworzyć pliku bazy danych (%1).").arg(msg);
    case SQLITE_READONLY:
        return QStringLiteral("Baza danych jest tylko do odczytu (%1).").arg(msg);
    case SQLITE_FULL:
        return QStringLiteral("Brak miejsca na dysku (%1).").arg(msg);
    default:
        return QStringLiteral("Błąd bazy danych: %1").arg(msg);
    }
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
    return QStringLiteral("Wartość \"%1\" nie pasuje do pola typu %2.")
        .arg(value.toString(), QString::fromUtf8(t >= 0 && t <= 12 ? names[t] : "?"));
}

std::optional<double> parseNumber(const QString &text)
{
    QString s = text.trimmed();
    s.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> parseBool(const QString &text)
{
    const QString s = text.trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("prawda") || s == QLatin1String("tak"))
        return true;
    if (s == QLatin1String("false") || s == QString::fromUtf8("fałsz") || s == QLatin1String("nie"))
        return false;
    if (auto n = parseNumber(s))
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

// The date at the start of `s` (a longer text, such as a date-time, is read up to its date).
QDate parseIsoDateUtf8(const char *s, int len)
{
    if (len < 10)
        return {};
    return platform::text::parseIsoDate(QByteArrayView(s, 10)).value_or(QDate());
}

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
        const QDateTime &dt = held<QDateTime>(v);
        if (!dt.isValid())
            return sqlite3_bind_null(stmt, index) == SQLITE_OK;
        const QByteArray u = isoDateTime(dt).toLatin1();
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

bool toColumnValue(FieldType type, const QVariant &v, QVariant &out, int &errorNo, QString &error)
{
    const int id = v.typeId();
    if (id == QMetaType::UnknownType || id == QMetaType::Nullptr
        || (id == QMetaType::QDate && !v.toDate().isValid())
        || (id == QMetaType::QDateTime && !v.toDateTime().isValid())) {
        out = QVariant();
        return true;
    }
    const bool isCurrency = id == currencyTypeId();
    const bool isText = id == QMetaType::QString;
    const bool isBool = id == QMetaType::Bool;
    const bool isReal = id == QMetaType::Double || id == QMetaType::Float;
    const bool isInt = !isCurrency && !isText && !isBool && !isReal && v.canConvert<qlonglong>()
        && id != QMetaType::QDate && id != QMetaType::QDateTime && id != QMetaType::QByteArray;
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
            const auto n = parseNumber(v.toString());
            if (!n)
                return bad();
            x = std::nearbyint(*n);
        } else
            return bad();
        const double lo = type == FieldType::Byte ? 0 : type == FieldType::Integer ? -32768 : -2147483648.0;
        const double hi = type == FieldType::Byte ? 255 : type == FieldType::Integer ? 32767 : 2147483647.0;
        if (!(x >= lo && x <= hi)) {
            errorNo = ErrorNo::OutOfRange;
            error = QStringLiteral("Liczba %1 jest poza zakresem pola.").arg(v.toString());
            return false;
        }
        out = qlonglong(x);
        return true;
    }
    case FieldType::Currency:
        try {
            if (isCurrency)
                out = qlonglong(v.value<Currency>().raw());
            else if (isBool)
                out = qlonglong(v.toBool() ? -Currency::Scale : 0);
            else if (isInt)
                out = qlonglong(Currency::fromUnits(v.toLongLong()).raw());
            else if (isReal)
                out = qlonglong(Currency::fromDouble(v.toDouble()).raw());
            else if (isText) {
                const auto c = platform::text::parseAmount(v.toString());
                if (!c)
                    return bad();
                out = qlonglong(c->raw());
            } else
                return bad();
        } catch (const CurrencyError &) {
            return bad(ErrorNo::OutOfRange);
        }
        return true;
    case FieldType::Single:
    case FieldType::Double:
        if (isBool)
            out = v.toBool() ? -1.0 : 0.0;
        else if (isInt || isReal)
            out = v.toDouble();
        else if (isCurrency)
            out = v.value<Currency>().toDouble();
        else if (isText) {
            const auto n = parseNumber(v.toString());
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
        if (isText)
            out = v;
        else if (isBool)
            out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (isCurrency)
            out = platform::text::formatShortest(v.value<Currency>());
        else if (isInt)
            out = QString::number(v.toLongLong());
        else if (isReal)
            out = QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        else if (id == QMetaType::QDate)
            out = platform::text::formatDate(v.toDate());
        else if (id == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            out = platform::text::formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
        } else
            return bad();
        return true;
    }
    return bad();
}

QString sqlLiteral(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("NULL");
    case QMetaType::LongLong:
        return QString::number(stored.toLongLong());
    case QMetaType::Double:
        return QString::number(stored.toDouble(), 'g', 17);
    default: {
        QString s = stored.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// ---- statements -------------------------------------------------------------------------

void CachedStatement::loadMeta()
{
    const int n = sqlite3_column_count(stmt);
    kinds.resize(std::size_t(n));
    names.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        kinds[std::size_t(i)] = colKindOf(sqlite3_column_decltype(stmt, i));
        names[std::size_t(i)] = QString::fromUtf8(sqlite3_column_name(stmt, i));
    }
    for (NameMemo &m : memo)
        m = NameMemo();
    metaReady = true;
    metaReprepares = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void CachedStatement::refreshMeta()
{
    if (!metaReady || sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != metaReprepares)
        loadMeta();
}

int CachedStatement::find(QStringView name) const
{
    // Callers mostly name columns with the same literals row after row: a memo of
    // (text address, length) -> column, always confirmed by comparing the text.
    for (const NameMemo &m : memo) {
        if (m.data == name.data() && m.size == name.size()) {
            const QString &c = names[std::size_t(m.index)];
            if (c.size() == name.size()
                && std::memcmp(c.constData(), name.data(), std::size_t(name.size()) * sizeof(QChar)) == 0)
                return m.index;
            break;
        }
    }
    const int n = int(names.size());
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
        if (names[std::size_t(i)].size() == name.size() && name == names[std::size_t(i)])
            found = i;
    for (int i = 0; i < n && found < 0; ++i)
        if (name.compare(names[std::size_t(i)], Qt::CaseInsensitive) == 0)
            found = i;
    if (found >= 0) {
        memo[memoNext] = {name.data(), name.size(), found};
        memoNext = (memoNext + 1) % int(std::size(memo));
    }
    return found;
}

Connection::~Connection() { close(); }

void Connection::close()
{
    if (!db)
        return;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        CachedStatement *st = it.value();
        if (st->inUse) {
            st->cached = false; // its record set finalizes it
        } else {
            sqlite3_finalize(st->stmt);
            delete st;
        }
    }
    cache.clear();
    forgetSchema();
    sqlite3_close_v2(db); // an open transaction rolls back
    db = nullptr;
    level = 0;
}

void Connection::ensureOpen()
{
    if (!db)
        fail(ErrorNo::NotOpen, QStringLiteral("Baza danych nie jest otwarta."));
}

void Connection::fail(int number, const QString &text)
{
    if (workspace)
        workspace->addError({number, text});
    throw DbError(number, text);
}

void Connection::failSqlite(int rc)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    int number = ext;
    QString text;
    if ((ext & 0xff) != SQLITE_CONSTRAINT || !layerConstraint(msg, number, text))
        text = sqliteText(ext, msg);
    fail(number, text);
}

CachedStatement *Connection::acquire(const QString &sql, const QVariantList &params)
{
    ensureOpen();
    CachedStatement *st = nullptr;
    auto it = cache.constFind(sql);
    if (it != cache.constEnd() && !it.value()->inUse) {
        st = it.value();
    } else {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &stmt, &tail);
        if (rc != SQLITE_OK)
            failSqlite(rc);
        if (!stmt)
            fail(ErrorNo::BadValue, QStringLiteral("Pusta instrukcja SQL."));
        while (tail && *tail && (*tail == ' ' || *tail == '\n' || *tail == '\r' || *tail == '\t' || *tail == ';'))
            ++tail;
        if (tail && *tail) {
            sqlite3_finalize(stmt);
            fail(ErrorNo::BadValue, QStringLiteral("Instrukcja SQL zawiera więcej niż jedno polecenie."));
        }
        st = new CachedStatement;
        st->conn = this;
        st->stmt = stmt;
        st->sql = sql;
        st->schemaChange = isSchemaChange(sql);
        if (it == cache.constEnd()) {
            if (cache.size() >= 200) { // many one-off texts: drop the idle ones
                for (auto c = cache.begin(); c != cache.end();) {
                    if (!c.value()->inUse) {
                        sqlite3_finalize(c.value()->stmt);
                        delete c.value();
                        c = cache.erase(c);
                    } else {
                        ++c;
                    }
                }
            }
            cache.insert(sql, st);
        } else {
            st->cached = false; // the cached copy is busy in an open record set
        }
    }
    st->inUse = true;
    const int count = sqlite3_bind_parameter_count(st->stmt);
    if (count != params.size()) {
        release(st);
        fail(ErrorNo::BadValue, QStringLiteral("Instrukcja SQL oczekuje %1 parametrów, podano %2.")
                                    .arg(count)
                                    .arg(params.size()));
    }
    for (int i = 0; i < count; ++i) {
        if (!bindValue(st->stmt, i + 1, params[i])) {
            release(st);
            fail(ErrorNo::BadValue, QStringLiteral("Nie można przekazać do bazy wartości typu %1 (parametr %2).")
                                        .arg(QString::fromLatin1(params[i].typeName()))
                                        .arg(i + 1));
        }
    }
    return st;
}

void Connection::release(CachedStatement *st) noexcept
{
    if (!st)
        return;
    if (st->cached && db) {
        sqlite3_reset(st->stmt);
        st->inUse = false;
    } else {
        sqlite3_finalize(st->stmt);
        delete st;
    }
}

bool Connection::step(CachedStatement *st)
{
    if (!db)
        fail(ErrorNo::NotOpen, QStringLiteral("Baza danych nie jest otwarta."));
    const int rc = sqlite3_step(st->stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        if (st->schemaChange)
            forgetSchema();
        return false;
    }
    failSqlite(rc);
}

int Connection::run(const QString &sql, const QVariantList &params)
{
    CachedStatement *st = acquire(sql, params);
    try {
        while (step(st)) {
        }
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    return sqlite3_changes(db);
}

const TableMeta &Connection::tableMeta(const QString &table)
{
    const QString key = table.toLower();
    auto it = tables.constFind(key);
    if (it != tables.constEnd())
        return it.value();
    TableMeta meta;
    CachedStatement *st = acquire(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' AND name=? COLLATE NOCASE"), {table});
    try {
        if (step(st))
            meta.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st->stmt, 0)));
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    if (meta.name.isEmpty())
        fail(ErrorNo::NoSuchTable, QStringLiteral("Brak tabeli %1 w bazie danych.").arg(table));
    st = acquire(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {meta.name});
    try {
        while (step(st)) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st->stmt, 0)));
            const QString decl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st->stmt, 1)));
            meta.types.insert(name.toLower(), fieldTypeOf(decl));
        }
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    return tables.insert(key, meta).value();
}

const WritePlan &Connection::writePlan(bool update, const QString &table, const QList<QPair<QString, QVariant>> &values,
                                       const QString &keyColumn)
{
    auto sameColumns = [&](const WritePlan &p) {
        for (qsizetype i = 0; i < values.size(); ++i)
            if (p.columns[i] != values[i].first)
                return false;
        return true;
    };
    for (const WritePlan &p : plans)
        if (p.update == update && p.columns.size() == values.size() && p.table == table && p.keyColumn == keyColumn
            && sameColumns(p))
            return p;
    QStringList columns;
    for (const auto &v : values)
        columns.append(v.first);
    const TableMeta &meta = tableMeta(table);
    WritePlan p;
    p.update = update;
    p.table = table;
    p.keyColumn = keyColumn;
    p.columns = columns;
    QString list;
    for (const QString &name : columns) {
        auto it = meta.types.constFind(name.toLower());
        if (it == meta.types.constEnd())
            fail(ErrorNo::NoSuchColumn, QStringLiteral("Brak pola %1 w tabeli %2.").arg(name, meta.name));
        p.types.push_back(it.value());
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += quoteIdentifier(name);
        if (update)
            list += QStringLiteral("=?");
    }
    if (update) {
        auto key = meta.types.constFind(keyColumn.toLower());
        p.keyTyped = key != meta.types.constEnd();
        if (p.keyTyped)
            p.keyType = key.value();
        p.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                    .arg(quoteIdentifier(meta.name), list, quoteIdentifier(keyColumn));
    } else if (columns.isEmpty()) {
        p.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(meta.name));
    } else {
        QString marks(columns.size() * 2 - 1, QLatin1Char(','));
        for (qsizetype i = 0; i < marks.size(); i += 2)
            marks[i] = QLatin1Char('?');
        p.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdentifier(meta.name), list, marks);
    }
    if (plans.size() >= 64)
        plans.erase(plans.begin());
    plans.push_back(std::move(p));
    return plans.back();
}

} // namespace platform::db::detail
