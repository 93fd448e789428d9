#pragma once
// Internal: one SQLite connection with its statement cache, the binding and reading
// of values, and error reporting into the workspace.

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/text/Currency.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {
class Workspace;
}

namespace platform::db::detail {

// What a column's declared type makes of its values.
enum class ColKind : unsigned char { Expr, Bool, Currency, Date, Text, Int, Real, Blob };

ColKind colKindOf(const char *declared);
FieldType fieldTypeOfKind(ColKind kind);

struct Connection;

struct CachedStatement {
    Connection *conn = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QString sql;
    bool cached = true;
    bool inUse = false;
    bool metaReady = false;
    int metaReprepares = 0;    // SQLite re-prepares after a schema change: columns may differ
    bool schemaChange = false; // CREATE/ALTER/DROP: table info must be read again
    std::vector<ColKind> kinds;
    std::vector<QString> names;

    struct NameMemo {
        const QChar *data = nullptr;
        qsizetype size = -1;
        int index = 0;
    };
    mutable NameMemo memo[16];
    mutable int memoNext = 0;

    // Column names and kinds, read again when SQLite has re-prepared the statement.
    void loadMeta();
    void refreshMeta();
    int find(QStringView name) const;
};

// A table's columns and their types, for insert()/update().
struct TableMeta {
    QString name;                     // as stored
    QHash<QString, FieldType> types;  // lower-case column name -> type
};

// The SQL and column types of one insert or update shape (table, columns, key).
struct WritePlan {
    bool update = false;
    QString table;       // as the caller named it
    QString keyColumn;
    QStringList columns; // as the caller named them
    QString sql;
    std::vector<FieldType> types;
    FieldType keyType = FieldType::Long;
    bool keyTyped = false; // false: rowid or a column the table lacks
};

struct Connection {
    sqlite3 *db = nullptr;
    QString path;
    Workspace *workspace = nullptr;
    int level = 0;
    QHash<QString, CachedStatement *> cache;
    QHash<QString, TableMeta> tables; // lower-case table name
    std::vector<WritePlan> plans;

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    bool isOpen() const { return db != nullptr; }
    void close();

    // A prepared statement for `sql`, reset and with `params` bound. Fails on error.
    CachedStatement *acquire(const QString &sql, const QVariantList &params);
    void release(CachedStatement *st) noexcept;
    // sqlite3_step with error reporting: true for a row, false when done.
    bool step(CachedStatement *st);
    // Runs a statement to its end; returns sqlite3_changes.
    int run(const QString &sql, const QVariantList &params = {});

    const TableMeta &tableMeta(const QString &table);
    // The plan for inserting (or updating by `keyColumn`) these columns of `table`.
    // `values` name the columns (their values are not looked at).
    const WritePlan &writePlan(bool update, const QString &table, const QList<QPair<QString, QVariant>> &values,
                               const QString &keyColumn = QString());
    // Table information and plans are read again after a change of the schema.
    void forgetSchema()
    {
        tables.clear();
        plans.clear();
    }

    // Records the error in the workspace and throws it.
    [[noreturn]] void fail(int number, const QString &text);
    // The same for an SQLite result code, with the connection's message.
    [[noreturn]] void failSqlite(int rc);
    void ensureOpen();
};

// ---- values -------------------------------------------------------------------
// Binds one value by the layer's rule; false for a type it cannot bind.
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
// Reads a column of the current row as its declared kind says.
QVariant readValue(sqlite3_stmt *stmt, int index, ColKind kind);
// Converts `value` to what a column of `type` stores (Null stays Null). On failure
// returns false with `error` and `errorNo` set.
bool toColumnValue(FieldType type, const QVariant &value, QVariant &out, int &errorNo,
                   QString &error);
// SQL literal of a stored value (from toColumnValue).
QString sqlLiteral(const QVariant &stored);

QString isoDate(QDate d);
QString isoDateTime(const QDateTime &dt);
// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" from UTF-8; invalid result when not a date.
QDate parseIsoDateUtf8(const char *s, int len);
QDateTime parseIsoDateTimeUtf8(const char *s, int len);

int currencyTypeId();

} // namespace platform::db::detail
