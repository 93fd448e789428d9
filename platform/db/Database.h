#pragma once
// One company database file over SQLite.
//
// Every connection gets:
//   - the collation PL: Polish alphabetical order, case-insensitive, accents
//     significant ("a" < "ą" < "b", "Ą" = "ą"); every Text and Memo column is
//     declared COLLATE PL, so =, ORDER BY, GROUP BY and DISTINCT on them follow it;
//   - LIKE (2 and 3 arguments) that folds Polish letters too, "%" and "_" wildcards;
//   - the aggregates FIRST(x) and LAST(x): the first and last value met in a group;
//   - YEAR(d) and MONTH(d) of a DATETIME value (Null for Null or a non-date);
//   - pragmas: journal_mode=DELETE with synchronous=FULL: a committed document survives
//     a power cut, and the file may sit on a shared network folder used by several
//     desktops (WAL needs shared memory on one machine); foreign_keys off (the schema
//     has none); cache_size 32 MB; busy_timeout 5 s for another program holding the file.
//
// SQL takes values only as bound parameters ("?"); names of tables and columns come
// from the code and go through quoteIdentifier(). Binding rule for a QVariant:
//   invalid/null -> NULL        bool -> -1 / 0           integers -> integer
//   Currency -> its raw count   double/float -> real      QString -> text
//   QDate -> "YYYY-MM-DD"       QDateTime -> "YYYY-MM-DD HH:MM:SS"
//   QByteArray -> blob          anything else -> DbError ErrorNo::BadValue
// A positional parameter does not know its column: bind a Currency (not a plain
// number) for a CURRENCY column, a bool for a YESNO column.
// insert()/update() know their columns and convert each value to the column's type
// first (a double or decimal text into CURRENCY, "dd-mm-yyyy" text into DATETIME, ...),
// as the old engine did on assignment to a field.
//
// SQL arithmetic on CURRENCY columns works on raw counts: SUM and +/- are exact, a
// product with a fraction must be wrapped in ROUND() before it is stored (a CURRENCY
// column refuses a non-whole number).
//
// Errors: every failure throws DbError; when the database was opened in a Workspace,
// the error is also appended to the workspace's error list.
//
// A database (with its record sets) is used from one thread only; the connection is
// opened without SQLite's per-call mutex.
//
// Statements are prepared once per SQL text and kept (a record set still open takes
// its own copy when the same text runs again).

#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct sqlite3;

namespace platform::db {

class Workspace;
namespace detail {
struct Connection;
}

// A LIKE pattern that finds `text` anywhere, taken literally: "%", "_" and "\" in
// it are escaped. Use it as "col LIKE ? ESCAPE '\'".
QString likeContains(const QString &text);

// A list of ids bound as one parameter, whatever its length:
//     "id IN (SELECT value FROM json_each(?))" with idList(ids) as the value.
QString idList(const QList<qint32> &ids);

enum class OpenMode {
    Existing,        // a missing file is ErrorNo::FileMissing
    CreateIfMissing, // creates an empty database when the file does not exist
    ReadOnly,        // an existing file, only read: nothing is written to it, a missing one is never made
};

// Column name -> value, for insert() and update(). Order is kept as given.
using FieldValues = QList<QPair<QString, QVariant>>;

// Result of integrityCheck() and compact().
struct RepairResult {
    bool ok = false;
    QStringList messages; // integrity_check lines, or the error text
};

class Database {
public:
    // Opens (or creates) the file. `workspace` may be null (then errors are only thrown).
    // A database opened in a workspace joins the workspace's current transaction level.
    static std::unique_ptr<Database> open(const QString &path, OpenMode mode = OpenMode::Existing,
                                          Workspace *workspace = nullptr);
    ~Database(); // closes

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Closes the file; an open transaction is rolled back. Closing twice does nothing.
    void close();
    bool isOpen() const;
    QString path() const;
    // True when the engine could open the file for reading only (the system refused writing).
    bool isReadOnly() const;
    Workspace *workspace() const;
    // The SQLite handle, for the benchmark and special needs (null when closed).
    sqlite3 *handle() const;

    // --- statements -------------------------------------------------------------
    // Runs one statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs several ";"-separated statements without parameters (schema scripts).
    void executeScript(const QString &sql);
    // Opens a forward record set on a query.
    RecordSet query(const QString &sql, const QVariantList &params = {});
    // First column of the first row; invalid QVariant when there is no row or it is Null.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // ID given by the last insert on this connection.
    qint64 lastInsertId() const;

    // --- row helpers (values converted to the columns' types) --------------------
    // Inserts one row and returns its new auto-increment ID (the row id).
    qint64 insert(const QString &table, const FieldValues &values);
    // Updates the rows whose `keyColumn` equals `key`; returns the number changed.
    int update(const QString &table, const QString &keyColumn, const QVariant &key,
               const FieldValues &values);
    // Deletes the rows whose `keyColumn` equals `key`; returns the number deleted.
    int remove(const QString &table, const QString &keyColumn, const QVariant &key);

    // --- transactions (use the guard platform::db::Transaction) ----------------------
    // Nested through savepoints: the outermost commit commits, an inner rollback undoes
    // only the inner work. Commit/rollback at level 0 throw ErrorNo::NoTransaction.
    // A database opened in a workspace goes through the workspace: every database of
    // it begins, commits and rolls back together.
    // A commit that fails (another program holds the file past the busy timeout) throws
    // and changes no level: the transaction is still open and the caller rolls back.
    // When the engine rolls a transaction back by itself (disk full, I/O error), every
    // statement throws ErrorNo::TransactionLost until the caller has rolled back every
    // level; nothing runs outside the transaction the caller believes is open.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionLevel() const;

    // --- schema -------------------------------------------------------------------
    QStringList tableNames() const;                      // user tables, by name
    bool tableExists(const QString &table) const;        // case-insensitive
    bool fieldExists(const QString &table, const QString &field) const;
    QList<FieldInfo> fields(const QString &table) const; // in column order
    // Column `field` of `table` (case-insensitive): its name as stored and its type, from what the
    // connection keeps of the table (read again after a change of the schema); none when the
    // table or the column is missing. Far cheaper than fields() where a few columns are asked for.
    std::optional<std::pair<QString, FieldType>> column(const QString &table, const QString &field) const;
    // A text made from the schema alone (the SQL of a look-up shaped by which columns a table
    // has, say): made by `make` once for `key` and kept until the schema changes, by this
    // connection or another program.
    QString schemaText(const QString &key, const std::function<QString()> &make) const;
    QList<IndexInfo> indexes(const QString &table) const;

    void createTable(const QString &table, const QList<FieldDef> &fields,
                     const QList<IndexDef> &indexes = {});
    // ALTER TABLE ADD COLUMN; existing rows get the default. An auto-increment field
    // cannot be added; a required field needs a default.
    void addField(const QString &table, const FieldDef &field);
    // The same as addField for each field in turn, but by building the table again once, as
    // changeFieldType does: every ALTER TABLE makes the engine read the whole schema again
    // (twice for a column with a check), which for a hundred fields is most of the work.
    void addFields(const QString &table, const QList<FieldDef> &fields);
    void createIndex(const QString &table, const IndexDef &index);
    void dropIndex(const QString &table, const QString &index);
    // Drops the column; indexes on it are dropped first.
    void dropField(const QString &table, const QString &field);
    // Gives the column another type (and Text size): the table is built again with its
    // columns in their order, defaults, constraints, indexes and counter, and its rows are
    // copied as they are stored, so the change must keep their form (a wider number, a
    // longer text). All or nothing, in a savepoint of its own.
    void changeFieldType(const QString &table, const QString &field, FieldType type, int size = 0);
    void dropTable(const QString &table);

    // --- maintenance ----------------------------------------------------------------
    // PRAGMA integrity_check on this connection.
    RepairResult integrityCheck();
    // VACUUM on this connection (no transaction may be open).
    RepairResult compact();
    // The same on a file that is not open (opens it briefly, never creates it).
    static RepairResult integrityCheck(const QString &path);
    static RepairResult compact(const QString &path);
    // The repair of a closed file: integrity check, REINDEX, VACUUM, integrity check
    // again. ok when the file ends up sound; messages say what was found.
    static RepairResult repair(const QString &path);

private:
    Database();
    detail::Connection &connection() const;
    // The definitions of the table's columns as they stand, in their order.
    QList<FieldDef> definitions(const QString &table) const;
    // Builds `name` again with the columns `defs` (its own first, in their order), its rows copied
    // in the first `copied` of them, its indexes and counter kept; in a savepoint of its own.
    void rebuildTable(const QString &name, const QList<FieldDef> &defs, qsizetype copied);
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Workspace;
    friend class ReadSnapshot;
};

} // namespace platform::db
