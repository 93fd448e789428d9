#pragma once
// Internal: one SQLite connection with its statement cache, its transaction level,
// the tables' column types and the write plans of insert()/update(), and error
// reporting into the workspace.

#include "platform/db/DbError.h"
#include "platform/db/NameMemo.h"
#include "platform/db/Schema.h"
#include "platform/db/Values.h"
#include "platform/text/Currency.h"

#include <QByteArray>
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
    bool readsMoney = false;   // reads a CURRENCY column somewhere
    std::vector<bool> plainResult; // per result column: no amount can be in it (mentions no money column)
    std::vector<ColKind> kinds;
    std::vector<QString> names;  // without a type tag ("suma [CURRENCY]" -> "suma")
    std::vector<bool> moneyParams; // 0-based: the parameter goes to or is compared with a CURRENCY column

    // Name -> column of the record set reading it, confirmed by the text unless it lasts.
    mutable NameMemos memos;

    // Column names and kinds, read again when SQLite has re-prepared the statement.
    void loadMeta();
    void refreshMeta();
    // The column of `name`; -1 when there is none. The name read after the one before is
    // tried first, inline: a long read names the same columns in the same order row after row.
    // A `lasting` name (its text never changes where it lives) found where it was found before
    // is taken without comparing its text.
    int find(QStringView name, bool lasting = false) const
    {
        const NameMemos::Slot &m = memos.slot[memos.cursor];
        if (m.data == name.data() && m.size == name.size()
            && (lasting || sameText(names[std::size_t(m.index)], name))) {
            memos.cursor = m.following;
            return m.index;
        }
        return findSlow(name);
    }

private:
    // Column names are short: a plain loop beats a call to memcmp. A name found without
    // regard to case is confirmed the same way.
    static bool sameText(const QString &column, QStringView name)
    {
        if (column.size() != name.size())
            return false;
        const QChar *a = column.constData(), *b = name.data();
        for (qsizetype i = 0; i < name.size(); ++i)
            if (a[i] != b[i])
                return QStringView(column).compare(name, Qt::CaseInsensitive) == 0;
        return true;
    }
    int findSlow(QStringView name) const;
};

// A table's columns and their types, for insert()/update().
struct TableMeta {
    QString name;                     // as stored
    QHash<QString, FieldType> types;  // lower-case column name -> type
    QStringList columns;              // in table order, as stored
    QHash<QString, QString> names;    // lower-case column name -> as stored
};

// The SQL, statement and column types of one insert or update shape (table, columns, key).
struct WritePlan {
    bool update = false;
    QString table;       // as the caller named it
    QString keyColumn;
    QStringList columns; // as the caller named them
    QString sql;
    std::vector<FieldType> types;
    FieldType keyType = FieldType::Long;
    bool keyTyped = false; // false: rowid or a column the table lacks
    CachedStatement *statement = nullptr; // its prepared statement once run (owned by the cache)
};

struct Connection {
    sqlite3 *db = nullptr;
    QString path;
    Workspace *workspace = nullptr;
    int level = 0;
    bool reading = false; // a read snapshot is open (BEGIN DEFERRED, no write yet)
    bool lost = false; // the engine rolled back while level > 0: refuse until unwound
    QHash<QString, CachedStatement *> cache;
    QHash<QString, TableMeta> tables; // lower-case table name
    QHash<QString, QList<FieldInfo>> fieldInfos; // lower-case table name -> Database::fields()
    QHash<QString, QString> schemaTexts;         // Database::schemaText()
    std::vector<WritePlan> plans;
    std::size_t lastPlan = 0; // index in `plans` of the one found last
    qint64 schemaVersion = -1; // of `tables`, `fieldInfos` and `plans`; -1 when not read yet
    // Each transaction or read snapshot this connection opens gets the next number; the one whose
    // schema was last checked against other programs. Inside it no other program can change the
    // schema this connection sees, so it is checked once.
    quint64 transactionNumber = 0, schemaCheckedIn = 0;

    // Column references SQLite reports while a statement is prepared.
    struct Access {
        QByteArray database, table, column;
    };
    bool collecting = false;
    std::vector<Access> reads;
    std::vector<QByteArray> inserted;

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    bool isOpen() const { return db != nullptr; }
    void close();
    // Installs the hooks the connection needs (after open).
    void attachHooks();

    // A prepared statement for `sql`, reset and with `params` bound. Fails on error,
    // and while a transaction the engine rolled back is not unwound.
    CachedStatement *acquire(const QString &sql, const QVariantList &params);
    // The same statement without binding (for the row helpers, which bind by column).
    CachedStatement *prepared(const QString &sql);
    // The plan's statement, kept with the plan after its first use.
    CachedStatement *prepared(WritePlan &plan);
    void release(CachedStatement *st) noexcept;
    // sqlite3_step with error reporting: true for a row, false when done.
    bool step(CachedStatement *st);
    // Runs a statement to its end; returns sqlite3_changes.
    int run(const QString &sql, const QVariantList &params = {});
    // Runs a prepared, bound statement to its end and releases it; returns sqlite3_changes.
    int runBound(CachedStatement *st);

    // --- transactions of this connection alone (Database and Workspace drive them) ---
    void begin();
    // Commits one level. On failure nothing changes level: the caller rolls back.
    void commit();
    // Rolls one level back; after the engine's own rollback only counts down.
    void rollback();
    // Refuses work while the engine's rollback is not unwound.
    void checkTransaction();
    // A read snapshot: one shared lock for the reads up to endRead(). False (and nothing
    // begun) when a transaction or a snapshot is open already.
    bool beginRead();
    void endRead() noexcept;

    const TableMeta &tableMeta(const QString &table);
    // Whether the table's information is held (the table then exists, unless the schema changed).
    bool knowsTable(const QString &table) const { return tables.contains(table.toLower()); }
    // The plan for inserting (or updating by `keyColumn`) these columns of `table`.
    // `values` name the columns (their values are not looked at).
    WritePlan &writePlan(bool update, const QString &table, const QList<QPair<QString, QVariant>> &values,
                               const QString &keyColumn = QString());
    // Table information and plans are read again after a change of the schema.
    void forgetSchema()
    {
        tables.clear();
        fieldInfos.clear();
        schemaTexts.clear();
        plans.clear();
        schemaVersion = -1;
    }
    // True (and the cached table information forgotten) when the schema changed since
    // it was read, by this connection or another program. Within one transaction or read
    // snapshot of the layer another program is checked for once (its lock or snapshot keeps
    // the schema since); this connection's own changes forget what was read as they run.
    bool schemaChanged();
    // The schema's version, read now when nothing of the schema is kept, so that what is kept
    // from here on is checked against it.
    void noteSchemaVersion()
    {
        if (schemaVersion < 0)
            schemaVersion = readSchemaVersion();
    }

    // Records the error in the workspace and throws it.
    [[noreturn]] void fail(int number, const QString &text);
    // The same for an SQLite result code, with the connection's message.
    [[noreturn]] void failSqlite(int rc);
    void ensureOpen();

private:
    CachedStatement *prepare(const QString &sql);
    void bindAll(CachedStatement *st, const QVariantList &params);
    void learnAccesses(CachedStatement *st);
    bool isCurrencyColumn(const Access &a);
    qint64 readSchemaVersion();
};

} // namespace platform::db::detail
