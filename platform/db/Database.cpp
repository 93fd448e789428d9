/*
 * Puts a database object on top of one SQLite connection: opening and setting up the file, running
 * SQL, writing rows by column name, reading and changing the structure, and maintenance. Most SQL
 * passes through the shared Connection, which keeps prepared statements, table information and
 * write plans; executeScript() goes to SQLite directly. columnSql() and indexSql() write rules
 * into constraint and index names that fields() and indexes() read back, so the two sides must
 * change together. Cached table information is checked with schemaChanged() before it is relied on
 * and dropped with forgetSchema() after a structural change. Failures are thrown as DbError, which
 * the maintenance methods turn into messages in a RepairResult.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/PolishText.h"
#include "platform/db/Workspace.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace platform::db {

using detail::Connection;

// The connection is held by shared_ptr because query() passes that pointer on to the RecordSet it
// returns.
struct Database::Impl {
    std::shared_ptr<Connection> conn = std::make_shared<Connection>();
};

namespace {

// ---- functions the old queries use --------------------------------------------------

struct FirstLastState {
    // A copy made by sqlite3_value_dup and owned by this state: it must be freed before it is
    // replaced and once the result is given.
    sqlite3_value *value;
    // Tells "no row yet" from "the first row held Null"; without it FIRST would skip a leading
    // Null.
    bool seen;
};

// One step for both aggregates: FIRST keeps the first row's value, LAST replaces it on each row.
// For rows 5, Null, 7 that gives 5 and 7. The order is the one in which SQLite visits the rows.
template <bool Last>
void firstLastStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // SQLite zeroes this memory on the group's first call, so value starts null and seen false
    // without a constructor.
    auto *s = static_cast<FirstLastState *>(sqlite3_aggregate_context(ctx, sizeof(FirstLastState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (s->seen && !Last)
        return;
    // Freeing a null pointer is a no-op, so the first row needs no special case.
    sqlite3_value_free(s->value);
    // The argument is valid only during this call, so it has to be duplicated to last until the
    // final step.
    s->value = sqlite3_value_dup(argv[0]);
    s->seen = true;
}

void firstLastFinal(sqlite3_context *ctx)
{
    // Size 0 asks for the existing state without allocating one: it is null when the group had no
    // rows, and the result is then Null.
    auto *s = static_cast<FirstLastState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // sqlite3_result_value takes its own copy, which is why the duplicate can be freed right after
    // it.
    sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
    s->value = nullptr;
}

// YEAR(d) / MONTH(d) of an ISO date text.
template <int Start, int Len>
void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Dates are stored as text, so a number, a blob or Null gives Null rather than an error that
    // would stop the query.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return sqlite3_result_null(ctx);
    // The text is fetched before its length: sqlite3_value_text may convert the value to UTF-8,
    // and the byte count must be that of the converted text.
    const auto *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QDate d = detail::parseIsoDateUtf8(s, n);
    if (!d.isValid())
        return sqlite3_result_null(ctx);
    // A Start of 0 picks the year, another one the month: 2024-03-15 gives 2024 for YEAR and 3 for
    // MONTH.
    sqlite3_result_int(ctx, Start == 0 ? d.year() : d.month());
}

// Stops at the first failure and returns its code. YEAR and MONTH depend on their argument alone
// and are marked deterministic; FIRST and LAST depend on the row order and are not.
int registerFunctions(sqlite3 *db)
{
    int rc = detail::registerPolishText(db);
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "FIRST", 1, SQLITE_UTF8, nullptr, nullptr, firstLastStep<false>,
                                     firstLastFinal);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "LAST", 1, SQLITE_UTF8, nullptr, nullptr, firstLastStep<true>,
                                     firstLastFinal);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "YEAR", 1, det, nullptr, datePart<0, 4>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "MONTH", 1, det, nullptr, datePart<5, 2>, nullptr, nullptr);
    return rc;
}

// Index names are shared by the whole SQLite file, so the table's name goes in front: two tables
// can each have an index PrimaryKey. indexes() strips this prefix again.
QString indexStoredName(const QString &table, const QString &index) { return table + u'.' + index; }

// Column definition with the layer's constraints (see Schema.h). The constraint names
// are read back by the error mapping in Connection.cpp and by fields().
QString columnSql(Connection &c, const FieldDef &f, bool primaryKeyHere)
{
    const QString q = quoteIdentifier(f.name);
    QString sql = q + u' ';
    // A counter returns early: its default, required flag and size are not written. SQLite accepts
    // AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, which also makes it the
    // rowid.
    if (f.autoIncrement) {
        if (f.type != FieldType::Long)
            c.fail(ErrorNo::BadDefinition, u"Pole %1: autonumer musi być typu Long."_s.arg(f.name));
        return sql + u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    }
    // A Text field with size 0 or less gets the largest size; for other types the size is 0.
    const int size = f.type == FieldType::Text ? (f.size > 0 ? f.size : MaxTextSize) : 0;
    sql += declaredType(f.type, size);
    if (primaryKeyHere)
        sql += u" PRIMARY KEY"_s;
    if (f.required)
        sql += u" NOT NULL"_s;
    // The default is converted as a stored value would be, so a wrong one is refused while the
    // table is being defined and not at a later insert.
    if (f.defaultValue.isValid()) {
        QVariant stored;
        int number = 0;
        QString text;
        if (!detail::toColumnValue(f.type, f.defaultValue, stored, number, text, detail::Assign::Default))
            c.fail(ErrorNo::BadDefinition, u"Pole %1: %2"_s.arg(f.name, text));
        // SQLite does not test a default against the CHECK when the table is made; a default that
        // is too long would fail the inserts that rely on it.
        if (f.type == FieldType::Text && stored.toString().size() > size)
            c.fail(ErrorNo::BadDefinition,
                   u"Pole %1: wartość domyślna jest dłuższa niż %2 znaków."_s.arg(f.name).arg(size));
        sql += u" DEFAULT "_s + detail::sqlLiteral(stored);
    }
    const QString name = f.name;
    if (f.type == FieldType::Text || f.type == FieldType::Memo)
        sql += u" COLLATE PL"_s;
    // A field Nazwa of size 50 gets the constraint len:Nazwa:50 with the check length <= 50, so a
    // violation names both field and limit. Null passes, because a CHECK fails only on a false
    // result.
    if (f.type == FieldType::Text)
        sql += u" CONSTRAINT %1 CHECK (length(%2) <= %3)"_s
                   .arg(quoteIdentifier(u"len:%1:%2"_s.arg(name).arg(size)), q)
                   .arg(size);
    // fields() looks for this exact constraint name in the table's SQL to tell whether empty text
    // is allowed. Null still passes the check.
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        sql += u" CONSTRAINT %1 CHECK (%2 <> '')"_s
                   .arg(quoteIdentifier(u"notempty:%1"_s.arg(name)), q);
    // Amounts are kept as the raw whole number of Currency. Column types do not bind in SQLite, so
    // this check is what keeps fractions and text out.
    if (f.type == FieldType::Currency)
        sql += u" CONSTRAINT %1 CHECK (typeof(%2) IN ('integer','null'))"_s
                   .arg(quoteIdentifier(u"whole:%1"_s.arg(name)), q);
    return sql;
}

// A primary index is made unique even when its unique flag is off. For table T, index PrimaryKey
// and fields a and b the result is a unique index T.PrimaryKey on (a,b).
QString indexSql(const QString &table, const IndexDef &ix)
{
    QStringList cols;
    for (const QString &f : ix.fields)
        cols << quoteIdentifier(f);
    return u"CREATE %1INDEX %2 ON %3 (%4)"_s
        .arg(ix.unique || ix.primary ? u"UNIQUE "_s : QString(),
             quoteIdentifier(indexStoredName(table, ix.name)), quoteIdentifier(table), cols.join(u','));
}

// Runs a change of the structure in a savepoint of its own: all of it or, on a failure,
// nothing; the table information is read again after it either way.
template <typename Work>
void changeStructure(Connection &c, Work work)
{
    // The level before begin() is what a failure is measured against: a failed commit leaves the
    // level raised, so the savepoint still has to be rolled back, while a level already back down
    // must not be rolled back again.
    const int before = c.level;
    c.begin();
    try {
        work();
        c.commit();
    } catch (...) {
        if (c.level > before) {
            try {
                c.rollback();
            } catch (const DbError &) {
                // listed already; the first error is the one to report
            }
        }
        c.forgetSchema();
        throw;
    }
    c.forgetSchema();
}

QVariant parseDefault(const QString &literal, FieldType type)
{
    QString s = literal.trimmed();
    // Nested parentheses are peeled off one pair at a time: ((0)) becomes (0) and then 0.
    while (s.startsWith(u'(') && s.endsWith(u')'))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.isEmpty() || s.compare(u"NULL"_s, Qt::CaseInsensitive) == 0)
        return {};
    QVariant raw;
    // Inside an SQL string a quote is written twice, so 'it''s' gives it's.
    if (s.startsWith(u'\'') && s.endsWith(u'\'') && s.size() >= 2)
        raw = s.mid(1, s.size() - 2).replace(u"''"_s, u"'"_s);
    else {
        bool ok = false;
        // Whole numbers are tried before double so that large raw amounts stay exact:
        // 9007199254740993 would lose its last digit as a double.
        const qlonglong i = s.toLongLong(&ok);
        if (ok)
            raw = i;
        else {
            const double d = s.toDouble(&ok);
            raw = ok ? QVariant(d) : QVariant(s);
        }
    }
    switch (type) {
    case FieldType::Boolean: return raw.toLongLong() != 0;
    // The literal is already the raw amount, as the whole: constraint demands, so it is taken as
    // it is and not scaled.
    case FieldType::Currency: return QVariant::fromValue(Currency::fromRaw(raw.toLongLong()));
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: return qint32(raw.toLongLong());
    case FieldType::Single:
    case FieldType::Double: return raw.toDouble();
    case FieldType::Date: {
        const QByteArray u = raw.toString().toUtf8();
        // Ten bytes are a date alone, as in 2024-03-15; other lengths are read as a date with a
        // time.
        if (u.size() == 10)
            return detail::parseIsoDateUtf8(u.constData(), 10);
        return detail::parseIsoDateTimeUtf8(u.constData(), int(u.size()));
    }
    case FieldType::Text:
    case FieldType::Memo: return raw.toString();
    }
    return raw;
}

// Runs `fn` on a fresh connection to an existing file, for maintenance of closed files.
template <typename Fn>
RepairResult onClosedFile(const QString &path, Fn fn)
{
    RepairResult r;
    try {
        // Existing mode keeps a mistyped path from creating an empty file. The connection closes
        // when db leaves this block, so the file is released before the result is returned.
        auto db = Database::open(path, OpenMode::Existing);
        r = fn(*db);
    } catch (const DbError &e) {
        r.ok = false;
        r.messages = {e.text()};
    }
    return r;
}

} // namespace

// The text is matched literally anywhere in a value, provided that the query's LIKE says ESCAPE
// '\'; SQLite has no default escape character. The text 5%_a becomes %5\%\_a%.
QString likeContains(const QString &text)
{
    QString s = text;
    // The backslash must be doubled first; done later, it would also double the ones put before %
    // and _.
    s.replace(u'\\', u"\\\\"_s);
    s.replace(u'%', u"\\%"_s);
    s.replace(u'_', u"\\_"_s);
    return u'%' + s + u'%';
}

// Gives a JSON array such as [3,7,12], so a list of ids can be bound as one parameter and unfolded
// in SQL by json_each. An empty list gives [], which matches nothing there.
QString idList(const QList<qint32> &ids)
{
    QString s = u"["_s;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            s += u',';
        s += QString::number(ids.at(i));
    }
    return s + u']';
}

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database() { close(); }

std::unique_ptr<Database> Database::open(const QString &path, OpenMode mode, Workspace *workspace)
{
    std::unique_ptr<Database> db(new Database);
    Connection &c = *db->d->conn;
    c.workspace = workspace;
    c.path = path;
    const bool readOnly = mode == OpenMode::ReadOnly;
    if (mode != OpenMode::CreateIfMissing && !QFileInfo(path).isFile())
        c.fail(ErrorNo::FileMissing, u"Nie znaleziono pliku bazy danych %1."_s.arg(path));
    // One thread uses a connection: no SQLite mutex per call.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX
                      | (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    // SQLite usually returns a handle even when opening fails. It holds the error message and has
    // to be closed, so the message is copied first and the pointer cleared, or close() would meet
    // a closed handle.
    c.db = h;
    if (rc != SQLITE_OK) {
        const int ext = h ? sqlite3_extended_errcode(h) : rc;
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(h);
        c.db = nullptr;
        c.fail(ext, u"Nie można otworzyć pliku bazy danych %1 (%2)."_s.arg(path, msg));
    }
    // Extended codes tell, for example, a UNIQUE violation from a failed CHECK, which the plain
    // code reports as the same constraint error.
    sqlite3_extended_result_codes(h, 1);
    c.attachHooks();
    // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(h, 5000);
    rc = registerFunctions(h);
    if (rc != SQLITE_OK)
        c.failSqlite(rc);
    // Opening does not read the file yet, so one that is not a database shows itself only at the
    // first statement that reads it.
    if (readOnly) {
        // reading the schema proves the file is a database; nothing of it is changed
        c.run(u"PRAGMA query_only=ON"_s);
        c.run(u"SELECT COUNT(*) FROM sqlite_master"_s);
    } else {
        // journal_mode also proves the file is a database.
        c.run(u"PRAGMA journal_mode=DELETE"_s);
    }
    c.run(u"PRAGMA synchronous=FULL"_s);
    c.run(u"PRAGMA foreign_keys=OFF"_s);
    c.run(u"PRAGMA cache_size=-32000"_s); // 32 MB of pages: a company file mostly fits
    // The new connection catches up with the workspace's open transactions: at level 2 it begins
    // twice, so that later commits and rollbacks of the workspace find a matching level here.
    if (workspace) {
        workspace->attach(db.get());
        for (int i = 0; i < workspace->transactionLevel(); ++i)
            c.begin();
    }
    return db;
}

void Database::close()
{
    Connection &c = *d->conn;
    // The pointer is cleared so that the destructor, running after an explicit close(), does not
    // detach a second time.
    if (c.workspace) {
        c.workspace->detach(this);
        c.workspace = nullptr;
    }
    c.close();
}

detail::Connection &Database::connection() const { return *d->conn; }

bool Database::isOpen() const { return d->conn->isOpen(); }
QString Database::path() const { return d->conn->path; }
Workspace *Database::workspace() const { return d->conn->workspace; }
sqlite3 *Database::handle() const { return d->conn->db; }

// Asks SQLite rather than the open mode, because a write-protected file opened for writing may
// still end up read-only. A closed database answers false.
bool Database::isReadOnly() const { return d->conn->db && sqlite3_db_readonly(d->conn->db, "main") == 1; }

// The returned count is meaningful after INSERT, UPDATE or DELETE; SQLite leaves the former count
// in place after other statements.
int Database::execute(const QString &sql, const QVariantList &params) { return d->conn->run(sql, params); }

// Runs several statements in one text, without parameters or the statement cache. The script gets
// no transaction of its own: statements before a failing one keep their effect unless the caller
// has a transaction to roll back.
void Database::executeScript(const QString &sql)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    // sqlite3_exec bypasses acquire(), so its refusal to work after the engine's own rollback has
    // to be made here.
    c.checkTransaction();
    c.forgetSchema();
    const int rc = sqlite3_exec(c.db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    // Done before the error check, since a failed script may already have changed tables. It makes
    // no SQLite call, so the message failSqlite() reads is still the script's.
    c.forgetSchema();
    if (rc != SQLITE_OK)
        c.failSqlite(rc);
}

RecordSet Database::query(const QString &sql, const QVariantList &params)
{
    return RecordSet(d->conn, d->conn->acquire(sql, params));
}

// Gives the first column of the first row. No row gives an invalid QVariant, which callers here
// read as 0, as empty text or, in rebuildTable(), as no stored counter.
QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    RecordSet rs = query(sql, params);
    if (rs.eof() || rs.columnCount() == 0)
        return {};
    return rs.value(0);
}

qint64 Database::lastInsertId() const { return d->conn->db ? sqlite3_last_insert_rowid(d->conn->db) : 0; }

// ---- row helpers -----------------------------------------------------------------

namespace {

// Converts one value to its column's type; fails with the column's name.
QVariant stored(Connection &c, FieldType type, const QString &column, const QVariant &value)
{
    QVariant out;
    int number = 0;
    QString text;
    if (!detail::toColumnValue(type, value, out, number, text))
        c.fail(number, u"Pole %1: %2"_s.arg(column, text));
    return out;
}

// The plan's statement with every value converted to its column and bound.
detail::CachedStatement *boundPlan(Connection &c, detail::WritePlan &plan, const FieldValues &values)
{
    // Value i, plan.types[i] and parameter i+1 belong together, so the plan must have been made
    // from these same values. In an update the key's parameter is still unbound when this returns.
    detail::CachedStatement *st = c.prepared(plan);
    int number = 0;
    QString text;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!detail::bindColumnValue(st->stmt, int(i) + 1, plan.types[std::size_t(i)], values[i].second, number, text)) {
            // Released before fail(), which throws: nobody else would give the statement back.
            c.release(st);
            c.fail(number, u"Pole %1: %2"_s.arg(values[i].first, text));
        }
    }
    return st;
}

} // namespace

qint64 Database::insert(const QString &table, const FieldValues &values)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    c.runBound(boundPlan(c, c.writePlan(false, table, values), values));
    // Must directly follow the insert, because the next one on this connection overwrites it. In a
    // table with a counter this is the new counter value.
    return sqlite3_last_insert_rowid(c.db);
}

int Database::update(const QString &table, const QString &keyColumn, const QVariant &key, const FieldValues &values)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    if (values.isEmpty())
        return 0;
    // The reference points into the connection's vector of plans; another writePlan() or a
    // forgetSchema() before the statement has run could leave it dangling.
    detail::WritePlan &plan = c.writePlan(true, table, values, keyColumn);
    // The key is converted before a statement is taken, so a key of the wrong type can throw with
    // nothing to release. A rowid, or a column the table lacks, has no known type and is bound as
    // given.
    const QVariant keyValue = plan.keyTyped ? stored(c, plan.keyType, keyColumn, key) : key;
    detail::CachedStatement *st = boundPlan(c, plan, values);
    // The key follows the values: with three values it is parameter 4.
    if (!detail::bindValue(st->stmt, int(values.size()) + 1, keyValue)) {
        c.release(st);
        c.fail(ErrorNo::BadValue, u"Pole %1: nie można przekazać klucza do bazy."_s.arg(keyColumn));
    }
    return c.runBound(st);
}

// Deletes the rows whose column equals the key and returns how many there were. The key is
// converted to the column's type so that it compares with the stored form; a key bound as Null
// matches no row, as equality with Null is never true.
int Database::remove(const QString &table, const QString &keyColumn, const QVariant &key)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    const detail::TableMeta &meta = c.tableMeta(table);
    const auto type = meta.types.constFind(keyColumn.toLower());
    return c.run(u"DELETE FROM %1 WHERE %2=?"_s.arg(quoteIdentifier(meta.name), quoteIdentifier(keyColumn)),
                 {type == meta.types.constEnd() ? key : stored(c, type.value(), keyColumn, key)});
}

// ---- transactions -------------------------------------------------------------------

void Database::beginTrans()
{
    // Inside a workspace the transaction belongs to the workspace. Beginning on the connection
    // alone would put its level out of step with the one open() matched; commitTrans() and
    // rollback() divide the same way.
    if (Workspace *ws = workspace())
        ws->BeginTrans();
    else
        d->conn->begin();
}

void Database::commitTrans()
{
    if (Workspace *ws = workspace())
        ws->CommitTrans();
    else
        d->conn->commit();
}

void Database::rollback()
{
    if (Workspace *ws = workspace())
        ws->Rollback();
    else
        d->conn->rollback();
}

int Database::transactionLevel() const { return d->conn->level; }

// ---- schema -------------------------------------------------------------------------

QStringList Database::tableNames() const
{
    QStringList out;
    // The underscore is escaped because LIKE takes it for any one character: unescaped, a user's
    // table named sqliteX would be hidden along with sqlite_sequence and the like.
    RecordSet rs = const_cast<Database *>(this)->query(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    for (; !rs.eof(); rs.next())
        out << rs.getString(0);
    return out;
}

bool Database::tableExists(const QString &table) const
{
    Connection &c = *d->conn;
    c.schemaChanged(); // another program may have dropped it
    if (c.knowsTable(table))
        return true;
    // A table whose information is not held is looked up in the schema itself. This also finds
    // SQLite's own sqlite_sequence, which rebuildTable() asks for.
    return const_cast<Database *>(this)
        ->scalar(u"SELECT count(*) FROM sqlite_schema WHERE type='table' AND name=? COLLATE NOCASE"_s, {table})
        .toLongLong()
        > 0;
}

bool Database::fieldExists(const QString &table, const QString &field) const
{
    if (!tableExists(table)) // which reads the table again when another program changed it
        return false;
    return d->conn->tableMeta(table).types.contains(field.toLower());
}

// Finds the field without regard to case and returns its name as stored together with its type; a
// missing table or field gives nullopt.
std::optional<std::pair<QString, FieldType>> Database::column(const QString &table, const QString &field) const
{
    if (!tableExists(table)) // which reads the table again when another program changed it
        return std::nullopt;
    const detail::TableMeta &meta = d->conn->tableMeta(table);
    const QString lower = field.toLower();
    const auto type = meta.types.constFind(lower);
    if (type == meta.types.constEnd())
        return std::nullopt;
    return std::pair{meta.names.value(lower), *type};
}

// Keeps a text derived from the schema until the schema changes. The key must stand for whatever
// else the text depends on, since a known key returns the old text without calling make.
QString Database::schemaText(const QString &key, const std::function<QString()> &make) const
{
    Connection &c = *d->conn;
    c.schemaChanged(); // another program may have changed the schema since the text was made
    if (const auto known = c.schemaTexts.constFind(key); known != c.schemaTexts.constEnd())
        return known.value();
    // The version is noted before make runs: a change by another program in the meantime then
    // shows as a difference at the next check, instead of being taken for already known.
    c.noteSchemaVersion(); // what the text is made of, for the next check
    const QString text = make();
    if (c.schemaVersion >= 0) // not forgotten by a change `make` made
        c.schemaTexts.insert(key, text);
    return text;
}

// Read once and kept until the schema changes, by this connection or another program.
QList<FieldInfo> Database::fields(const QString &table) const
{
    Connection &c = *d->conn;
    c.schemaChanged(); // another program may have changed the table since it was read
    // The stored spelling is needed because the query on sqlite_schema below compares names
    // exactly; the cache key is lower case, so different spellings share one entry.
    const QString name = c.tableMeta(table).name;
    const QString key = table.toLower();
    if (const auto known = c.fieldInfos.constFind(key); known != c.fieldInfos.constEnd())
        return known.value();
    const QString tableSql = const_cast<Database *>(this)
                                 ->scalar(u"SELECT sql FROM sqlite_schema WHERE type='table' AND name=?"_s, {name})
                                 .toString();
    const bool autoinc = tableSql.contains(u"AUTOINCREMENT"_s, Qt::CaseInsensitive);
    QList<FieldInfo> out;
    RecordSet rs = const_cast<Database *>(this)->query(
        u"SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"_s, {name});
    for (; !rs.eof(); rs.next()) {
        FieldInfo f;
        f.name = rs.getString(0);
        f.declaredType = rs.getString(1);
        f.type = fieldTypeOf(f.declaredType, &f.size);
        f.required = rs.getBool(2);
        f.autoIncrement = autoinc && rs.getInt(4) == 1 && f.declaredType.compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0;
        if (f.autoIncrement)
            f.required = true;
        if (!rs.isNull(3))
            f.defaultValue = parseDefault(rs.getString(3), f.type);
        // Relies on columnSql() having quoted the constraint name the same way. Fields other than
        // Text and Memo never get that constraint and so report true.
        f.allowZeroLength = !tableSql.contains(quoteIdentifier(u"notempty:%1"_s.arg(f.name)));
        out << f;
    }
    c.fieldInfos.insert(key, out);
    return out;
}

QList<IndexInfo> Database::indexes(const QString &table) const
{
    auto *self = const_cast<Database *>(this);
    const QString name = d->conn->tableMeta(table).name;
    QList<IndexInfo> out;
    const QString prefix = name + u'.';
    bool keyIndex = false; // a unique index PrimaryKey beside the counter is the table's key
    for (RecordSet rs = self->query(u"SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC"_s, {name});
         !rs.eof(); rs.next()) {
        // The automatic index behind a PRIMARY KEY is skipped here; the key is added from the
        // column list further down.
        if (rs.getString(2) == u"pk"_s)
            continue;
        IndexInfo ix;
        const QString stored = rs.getString(0);
        // Orders.ByDate in table Orders is listed as ByDate. An index made without the prefix
        // keeps its full name.
        ix.name = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
        ix.unique = rs.getBool(1);
        ix.primary = ix.unique && ix.name.compare(u"PrimaryKey"_s, Qt::CaseInsensitive) == 0;
        keyIndex = keyIndex || ix.primary;
        for (RecordSet cols = self->query(u"SELECT name FROM pragma_index_info(?) ORDER BY seqno"_s, {stored});
             !cols.eof(); cols.next())
            ix.fields << cols.getString(0);
        out << ix;
    }
    // An INTEGER PRIMARY KEY has no index of its own and a PRIMARY KEY constraint was skipped
    // above, so the key is put together from the columns' positions in it and listed first. A
    // table without a key gets no such entry.
    if (!keyIndex) {
        IndexInfo pk{u"PrimaryKey"_s, {}, true, true};
        for (RecordSet rs = self->query(u"SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"_s, {name});
             !rs.eof(); rs.next())
            pk.fields << rs.getString(0);
        if (!pk.fields.isEmpty())
            out.prepend(pk);
    }
    return out;
}

void Database::createTable(const QString &table, const QList<FieldDef> &fields, const QList<IndexDef> &indexes)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    // The one element of `list` that `pick` chooses, or null; two of them fail with `twice`.
    auto theOne = [&](const auto &list, auto pick, const char *twice) {
        // Points into the caller's list, so the result is valid as long as that list is.
        const std::remove_cvref_t<decltype(list.front())> *found = nullptr;
        for (const auto &x : list)
            if (pick(x)) {
                if (found)
                    c.fail(ErrorNo::BadDefinition, QString::fromUtf8(twice).arg(table));
                found = &x;
            }
        return found;
    };
    const FieldDef *counter = theOne(fields, [](const FieldDef &f) { return f.autoIncrement; },
                                     "Tabela %1 ma więcej niż jeden autonumer.");
    // The primary index: the counter itself, a one-column PRIMARY KEY, or a table constraint.
    const IndexDef *primary = theOne(indexes, [](const IndexDef &ix) { return ix.primary; },
                                     "Tabela %1 ma więcej niż jeden indeks główny.");
    // A key on other columns than the counter: the counter stays the row key and the key is a
    // unique index of the name PrimaryKey, listed back as the primary index.
    bool keyBesideCounter = false;
    if (primary && counter) {
        // With a counter Id, a primary index on Id alone is the counter itself and needs nothing
        // more; one on Year and No becomes a separate unique index.
        keyBesideCounter = !(primary->fields.size() == 1
                             && primary->fields[0].compare(counter->name, Qt::CaseInsensitive) == 0);
        // indexes() recognises such a key by this name alone; under another name it would be
        // listed back as an ordinary unique index.
        if (keyBesideCounter && primary->name.compare(u"PrimaryKey"_s, Qt::CaseInsensitive) != 0)
            c.fail(ErrorNo::BadDefinition,
                   u"Tabela %1: indeks główny obok autonumeru %2 musi się nazywać PrimaryKey."_s.arg(table,
                                                                                                    counter->name));
    }

    QStringList parts;
    for (const FieldDef &f : fields)
        parts << columnSql(c, f, false);
    // With a counter the column already says PRIMARY KEY, and SQLite refuses a second one in the
    // same table.
    if (primary && !counter) {
        QStringList cols;
        for (const QString &f : primary->fields)
            cols << quoteIdentifier(f);
        parts << u"PRIMARY KEY (%1)"_s.arg(cols.join(u','));
    }
    // Built before the savepoint opens, so a bad field definition throws with nothing begun.
    QString sql = u"CREATE TABLE %1 (%2)"_s.arg(quoteIdentifier(table), parts.join(u", "_s));
    // The table and its indexes go in together (a savepoint inside a transaction).
    changeStructure(c, [&] {
        c.run(sql);
        for (const IndexDef &ix : indexes)
            if (!ix.primary || keyBesideCounter)
                c.run(indexSql(table, ix));
    });
}

// Changes the table in place, so SQLite's own limits for ADD COLUMN hold: a required field needs a
// default that is not Null. addFields() rebuilds the table instead.
void Database::addField(const QString &table, const FieldDef &field)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    const QString name = c.tableMeta(table).name;
    if (field.autoIncrement)
        c.fail(ErrorNo::BadDefinition,
               u"Nie można dodać autonumeru %1 do istniejącej tabeli %2."_s.arg(field.name, name));
    c.run(u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoteIdentifier(name), columnSql(c, field, false)));
    c.forgetSchema();
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    if (index.primary)
        c.fail(ErrorNo::BadDefinition,
               u"Indeks główny tabeli %1 można określić tylko przy jej tworzeniu."_s.arg(table));
    c.run(indexSql(c.tableMeta(table).name, index));
}

// Finds the index by the prefixed name from indexStoredName(). A key that is part of the table has
// no such index, so dropping PrimaryKey works only for a key beside the counter.
void Database::dropIndex(const QString &table, const QString &index)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    c.run(u"DROP INDEX %1"_s.arg(quoteIdentifier(indexStoredName(c.tableMeta(table).name, index))));
}

void Database::dropField(const QString &table, const QString &field)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    const QString name = c.tableMeta(table).name;
    // SQLite refuses to drop a column that an index uses, so the indexes naming it go first, in
    // full even when they cover other fields too. The primary key is left alone, and SQLite then
    // refuses to drop a column belonging to it.
    for (const IndexInfo &ix : indexes(name)) {
        if (ix.primary)
            continue;
        for (const QString &f : ix.fields)
            if (f.compare(field, Qt::CaseInsensitive) == 0) {
                dropIndex(name, ix.name);
                break;
            }
    }
    c.run(u"ALTER TABLE %1 DROP COLUMN %2"_s.arg(quoteIdentifier(name), quoteIdentifier(field)));
    c.forgetSchema();
}

void Database::addFields(const QString &table, const QList<FieldDef> &fields)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    const QString name = c.tableMeta(table).name;
    QList<FieldDef> defs = definitions(name);
    // Marks where the old fields end: with 5 old and 2 new ones, rebuildTable() copies the first 5
    // and leaves the last 2 to their defaults.
    const qsizetype kept = defs.size();
    for (const FieldDef &f : fields) {
        if (f.autoIncrement)
            c.fail(ErrorNo::BadDefinition,
                   u"Nie można dodać autonumeru %1 do istniejącej tabeli %2."_s.arg(f.name, name));
        // The existing rows would get Null in such a field and break its NOT NULL during the copy.
        if (f.required && !f.defaultValue.isValid())
            c.fail(ErrorNo::BadDefinition,
                   u"Nie można dodać wymaganego pola %1 bez wartości domyślnej do istniejącej tabeli %2."_s.arg(f.name,
                                                                                                              name));
        defs << f;
    }
    rebuildTable(name, defs, kept); // the rows get each new field's default, or Null
}

void Database::changeFieldType(const QString &table, const QString &field, FieldType type, int size)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    const QString name = c.tableMeta(table).name;
    QList<FieldDef> defs = definitions(name);
    const auto changed = std::find_if(defs.begin(), defs.end(),
                                      [&](const FieldDef &f) { return f.name.compare(field, Qt::CaseInsensitive) == 0; });
    if (changed == defs.end())
        c.fail(ErrorNo::NoSuchColumn, u"Tabela %1 nie ma pola %2."_s.arg(name, field));
    if (changed->autoIncrement)
        c.fail(ErrorNo::BadDefinition, u"Nie można zmienić typu autonumeru %1."_s.arg(changed->name));
    // The other properties stay, so columnSql() converts the old default to the new type and may
    // refuse it. The copied rows meet the new column's checks: a text longer than the new size
    // fails the change and the old table remains.
    changed->type = type;
    changed->size = size;
    rebuildTable(name, defs, defs.size());
}

// Turns what fields() read back into definitions that columnSql() can write again. The braces fill
// FieldDef by position, so a change in its member order must be followed here.
QList<FieldDef> Database::definitions(const QString &table) const
{
    QList<FieldDef> defs;
    for (const FieldInfo &f : fields(table))
        defs << FieldDef{f.name, f.type, f.size, f.autoIncrement, f.defaultValue, f.allowZeroLength, f.required};
    return defs;
}

// Makes a new table from defs, copies the rows, and puts it in the old one's place. The first
// `copied` entries of defs must be fields the old table has, because their names are used on both
// sides of the copy.
void Database::rebuildTable(const QString &name, const QList<FieldDef> &defs, qsizetype copied)
{
    Connection &c = *d->conn;
    QList<IndexDef> primary, others;
    const bool counter = std::any_of(defs.cbegin(), defs.cend(), [](const FieldDef &f) { return f.autoIncrement; });
    // Sorts the indexes by when they can be made. A key that is the counter, or a key in a table
    // without one, goes into CREATE TABLE; the rest wait until the table has its final name, as
    // that name is part of theirs.
    for (const IndexInfo &ix : indexes(name)) {
        // a key beside the counter is an index of its own, made again under the table's name
        const bool onCounter = ix.fields.size() == 1 && std::any_of(defs.cbegin(), defs.cend(), [&](const FieldDef &f) {
                                   return f.autoIncrement && f.name.compare(ix.fields[0], Qt::CaseInsensitive) == 0;
                               });
        (ix.primary && (!counter || onCounter) ? primary : others) << IndexDef{ix.name, ix.fields, ix.primary, ix.unique};
    }
    // The counter's next value, also when the last rows were deleted.
    const QVariant sequence = tableExists(u"sqlite_sequence"_s)
                                  ? scalar(u"SELECT seq FROM sqlite_sequence WHERE name = ?"_s, {name})
                                  : QVariant();
    // For table T this tries T~, then T~~, until the name is free.
    QString temporary = name + u"~"_s;
    while (tableExists(temporary))
        temporary += u'~';

    // One savepoint covers the whole exchange, with the one createTable() opens nested inside it.
    // A failed copy or a violated unique index therefore leaves the old table as it was.
    changeStructure(c, [&] {
        createTable(temporary, defs, primary);
        QStringList columns;
        for (qsizetype i = 0; i < copied; ++i)
            columns << quoteIdentifier(defs[i].name);
        const QString list = columns.join(u", "_s);
        c.run(u"INSERT INTO %1 (%2) SELECT %2 FROM %3"_s.arg(quoteIdentifier(temporary), list, quoteIdentifier(name)));
        // The old table's indexes go with it, which frees their names for the ones made at the
        // end; its row in sqlite_sequence goes too, which is why the counter was read beforehand.
        c.run(u"DROP TABLE %1"_s.arg(quoteIdentifier(name)));
        c.run(u"ALTER TABLE %1 RENAME TO %2"_s.arg(quoteIdentifier(temporary), quoteIdentifier(name)));
        // The copy sets the counter to the highest id copied. If ids up to 12 were given out but 9
        // is the highest left, max(9, 12) keeps 12 and the next row gets 13, so a deleted id is
        // not used again.
        if (sequence.isValid())
            c.run(u"UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"_s, {sequence, name});
        c.forgetSchema();
        for (const IndexDef &ix : others)
            c.run(indexSql(name, ix));
    });
}

void Database::dropTable(const QString &table)
{
    Connection &c = *d->conn;
    c.ensureOpen();
    c.run(u"DROP TABLE %1"_s.arg(quoteIdentifier(c.tableMeta(table).name)));
    c.forgetSchema();
}

// ---- maintenance ------------------------------------------------------------------------

RepairResult Database::integrityCheck()
{
    RepairResult r;
    try {
        RecordSet rs = query(u"PRAGMA integrity_check"_s);
        for (; !rs.eof(); rs.next())
            r.messages << rs.getString(0);
        // SQLite answers with the single row ok when it finds nothing wrong, otherwise with a row
        // for each problem, so the whole list is compared.
        r.ok = r.messages == QStringList{u"ok"_s};
    } catch (const DbError &e) {
        r.ok = false;
        r.messages = {e.text()};
    }
    return r;
}

RepairResult Database::compact()
{
    RepairResult r;
    try {
        // VACUUM cannot run inside a transaction. The failure raised here is caught below and
        // reaches the caller as a message, not as an exception.
        if (d->conn->level > 0)
            d->conn->fail(ErrorNo::BadValue, u"Nie można zagęścić bazy w trakcie transakcji."_s);
        execute(u"VACUUM"_s);
        r.ok = true;
    } catch (const DbError &e) {
        r.messages = {e.text()};
    }
    return r;
}

RepairResult Database::integrityCheck(const QString &path)
{
    return onClosedFile(path, [](Database &db) { return db.integrityCheck(); });
}

RepairResult Database::compact(const QString &path)
{
    return onClosedFile(path, [](Database &db) { return db.compact(); });
}

// Works in a fixed order: check, rebuild the indexes, rewrite the file, check again. The messages
// collect what each stage reports.
RepairResult Database::repair(const QString &path)
{
    return onClosedFile(path, [](Database &db) {
        RepairResult before = db.integrityCheck();
        RepairResult r;
        if (!before.ok)
            r.messages << before.messages;
        try {
            // Rebuilds the indexes from the table rows. A failure is noted and the work goes on,
            // since the VACUUM after it may still succeed.
            db.execute(u"REINDEX"_s);
        } catch (const DbError &e) {
            r.messages << e.text();
        }
        const RepairResult vacuum = db.compact();
        r.messages << vacuum.messages;
        const RepairResult after = db.integrityCheck();
        // Success is judged by the final state: problems found at the start stay in the messages
        // even when ok is true.
        r.ok = vacuum.ok && after.ok;
        if (!after.ok)
            r.messages << after.messages;
        return r;
    });
}

} // namespace platform::db
