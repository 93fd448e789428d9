/*
 * Runs SQL on one SQLite connection and turns its failures into numbered errors with Polish texts.
 * A statement passes through prepared, bindAll, step and release; it is cached by its text, and
 * the inUse flag keeps two users from sharing one copy. While SQLite prepares a statement, the
 * authorizer collects the columns it touches, from which learnAccesses works out which parameters
 * must be bound as amounts. Transactions nest through level: the outermost is a real transaction,
 * the inner ones are savepoints. Table metadata and ready-made INSERT and UPDATE plans are cached
 * too, and are checked against the schema version when a column seems to be missing.
 */
#include "platform/db/Connection.h"

#include "platform/db/ParamColumns.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

using namespace Qt::StringLiterals;

namespace platform::db {

namespace {
// Connections of this process whose transaction is open (each holds the company's write lock).
std::atomic<int> openWriteTransactions{0};
} // namespace

// Counts outermost write transactions over all connections of the process; savepoints and
// beginRead transactions do not add to it.
int OpenWriteTransactions() { return openWriteTransactions.load(); }

} // namespace platform::db

namespace platform::db::detail {

namespace {

// Only the first six characters after trimming are looked at, enough for the longest keyword:
// "create table t" gives "CREATE". The answer is stored with the statement, and step drops the
// cached schema when such a statement finishes.
bool isSchemaChange(const QString &sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(u"CREATE"_s) || head.startsWith(u"ALTER"_s)
        || head.startsWith(u"DROP"_s);
}

// Polish message for SQLite's constraint names of the layer (see Database.cpp).
bool layerConstraint(const QString &msg, int &number, QString &text)
{
    // The constraint's name carries the data for the message, split at colons: "CHECK constraint
    // failed: len:nazwa:50" gives the parts len, nazwa and 50, so the text names the field nazwa
    // and the limit 50. A name of another shape returns false and leaves number and text
    // untouched, which failSqlite relies on.
    static const QString marker = u"CHECK constraint failed: "_s;
    const int at = msg.indexOf(marker);
    if (at < 0)
        return false;
    const QString name = msg.mid(at + marker.size());
    const QStringList parts = name.split(u':');
    if (parts.size() == 3 && parts[0] == u"len"_s) {
        number = ErrorNo::TextTooLong;
        text = u"Tekst w polu %1 jest za długi (najwyżej %2 znaków)."_s
                   .arg(parts[1], parts[2]);
        return true;
    }
    if (parts.size() == 2 && parts[0] == u"notempty"_s) {
        number = ErrorNo::ZeroLength;
        text = u"Pole %1 nie może być pustym tekstem."_s.arg(parts[1]);
        return true;
    }
    if (parts.size() == 2 && parts[0] == u"whole"_s) {
        number = ErrorNo::NotCurrency;
        text = u"Pole %1 przyjmuje tylko kwoty z najwyżej czterema miejscami po przecinku."_s
                   .arg(parts[1]);
        return true;
    }
    return false;
}

QString sqliteText(int ext, const QString &msg)
{
    // The extended code is tried first, because the kinds of constraint failure differ only there.
    // The second switch keeps the low byte, the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return u"Wartość powtarza się w polu, które musi być niepowtarzalne (%1)."_s.arg(msg);
    case SQLITE_CONSTRAINT_NOTNULL:
        return u"Pole wymagane nie ma wartości (%1)."_s.arg(msg);
    default:
        break;
    }
    switch (ext & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Baza danych jest zajęta przez inny program (%1)."_s.arg(msg);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"Plik bazy danych jest uszkodzony (%1)."_s.arg(msg);
    case SQLITE_CANTOPEN:
        return u"Nie można otworzyć pliku bazy danych (%1)."_s.arg(msg);
    case SQLITE_READONLY:
        return u"Baza danych jest tylko do odczytu (%1)."_s.arg(msg);
    case SQLITE_FULL:
        return u"Brak miejsca na dysku (%1)."_s.arg(msg);
    default:
        return u"Błąd bazy danych: %1"_s.arg(msg);
    }
}

} // namespace

// ---- statements -------------------------------------------------------------------------

namespace {

// A result column named "name [TYPE]" takes TYPE as its declared type: how a query
// types an expression ("SUM(kwota) AS \"suma [CURRENCY]\"").
bool splitTypeTag(QString &name, QByteArray &tag)
{
    if (!name.endsWith(u']'))
        return false;
    // For "suma [CURRENCY]" open is 4 and the size 15, so the tag is the 15 - 4 - 3 = 8 characters
    // from position 6, and the name becomes "suma". A bracketed text with nothing before it stays
    // a plain name.
    const qsizetype open = name.lastIndexOf(u" ["_s);
    if (open <= 0)
        return false;
    tag = name.mid(open + 2, name.size() - open - 3).toUtf8();
    name.truncate(open);
    return true;
}

} // namespace

// Reads the names and kinds of the result columns from the prepared statement. The memos hold
// indexes into names, so they must be emptied whenever names is rebuilt.
void CachedStatement::loadMeta()
{
    const int n = sqlite3_column_count(stmt);
    kinds.resize(std::size_t(n));
    names.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        QByteArray tag;
        const char *declared = sqlite3_column_decltype(stmt, i);
        // The tag is cut off the name in either case, but a type declared by the table wins over
        // it. The pointer into tag is good only within this pass of the loop.
        if (splitTypeTag(name, tag) && !declared)
            declared = tag.constData();
        kinds[std::size_t(i)] = colKindOf(declared);
        names[std::size_t(i)] = name;
    }
    memos.clear();
    metaReady = true;
    metaReprepares = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// SQLite prepares a statement again by itself when the schema has changed, and its columns may
// then differ. A moved re-prepare counter shows this; it is read with reset flag 0, so it keeps
// growing and can be compared.
void CachedStatement::refreshMeta()
{
    if (!metaReady || sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != metaReprepares)
        loadMeta();
}

// Finds a column's index by name, or returns -1. The memos are tried first, then an exact match
// over all columns, and only then one that ignores case, so with columns "Kwota" and "kwota" each
// spelling finds its own. Misses are not remembered.
int CachedStatement::findSlow(QStringView name) const
{
    // The same text at the same address: confirmed by comparing the text.
    auto hit = [&](const NameMemos::Slot &m) {
        // The address alone proves nothing, since a freed string's memory may be reused for
        // another name; hence the comparison of the text as well.
        return m.data == name.data() && m.size == name.size() && sameText(names[std::size_t(m.index)], name);
    };
    for (int k = 0; k < NameMemos::Slots; ++k) {
        if (hit(memos.slot[k])) {
            memos.cursor = memos.slot[k].following;
            return memos.slot[k].index;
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
        memos.remember(name.data(), name.size(), found);
    }
    return found;
}

namespace {

// Notes the columns a statement reads and the tables it inserts into while it is
// prepared; never refuses anything.
int authorize(void *self, int action, const char *a, const char *b, const char *database, const char *)
{
    auto *c = static_cast<Connection *>(self);
    // SQLite also calls this when it re-prepares a statement during a step. The collecting flag is
    // off then, so such calls leave the lists alone.
    if (!c->collecting || !a)
        return SQLITE_OK;
    // Columns set by an UPDATE go into reads too, so that the parameter in "SET kwota=?" can be
    // matched to its column by name. SQLite's own tables are left out.
    if ((action == SQLITE_READ || action == SQLITE_UPDATE) && b && std::strncmp(a, "sqlite_", 7) != 0)
        c->reads.push_back({QByteArray(database ? database : "main"), QByteArray(a), QByteArray(b)});
    else if (action == SQLITE_INSERT && std::strncmp(a, "sqlite_", 7) != 0)
        c->inserted.push_back(QByteArray(a));
    return SQLITE_OK;
}

} // namespace

Connection::~Connection() { close(); }

void Connection::attachHooks() { sqlite3_set_authorizer(db, authorize, this); }

// Does nothing when already closed. Idle statements are finalized here, while those in use are
// left to their holders, whose release takes the finalizing branch because cached is false and db
// is null.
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
    // The v2 form lets the connection linger until the last statement still in use is finalized;
    // plain sqlite3_close would refuse with SQLITE_BUSY.
    sqlite3_close_v2(db); // an open transaction rolls back
    db = nullptr;
    if (level > 0)
        --openWriteTransactions;
    level = 0;
    reading = false;
    lost = false;
}

void Connection::ensureOpen()
{
    if (!db)
        fail(ErrorNo::NotOpen, u"Baza danych nie jest otwarta."_s);
}

// Reports the error to the workspace, if there is one, and throws. It does not return, so code
// after a call can count on the checked condition.
void Connection::fail(int number, const QString &text)
{
    if (workspace)
        workspace->addError({number, text});
    throw DbError(number, text);
}

void Connection::failSqlite(int rc)
{
    // The code and message describe the latest failed call on the connection, so they are read
    // before anything else touches it. Without a connection only the general text for rc is
    // available.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (level > 0 && db && sqlite3_get_autocommit(db))
        lost = true; // disk full, I/O error: the engine rolled the whole transaction back
    // The error number is SQLite's extended code unless layerConstraint recognises the constraint
    // and puts an ErrorNo value in its place.
    int number = ext;
    QString text;
    if ((ext & 0xff) != SQLITE_CONSTRAINT || !layerConstraint(msg, number, text))
        text = sqliteText(ext, msg);
    fail(number, text);
}

// Autocommit being on while level is above 0 means that SQLite has ended the transaction by
// itself. Without this check, later writes would each be committed on their own. The lost flag
// keeps refusing statements until rollback has unwound every level.
void Connection::checkTransaction()
{
    if (level > 0 && (lost || sqlite3_get_autocommit(db))) {
        lost = true;
        fail(ErrorNo::TransactionLost,
             u"Baza danych wycofała transakcję po błędzie; zmiany z niej nie zostały zapisane. "
             "Wycofaj transakcję, zanim wykonasz kolejne polecenia."_s);
    }
}

bool Connection::isCurrencyColumn(const Access &a)
{
    const char *declared = nullptr;
    if (sqlite3_table_column_metadata(db, a.database.constData(), a.table.constData(), a.column.constData(), &declared,
                                      nullptr, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    return colKindOf(declared) == ColKind::Currency;
}

// Which parameters go to CURRENCY columns, whether the statement reads any, and
// which result columns cannot hold an amount.
void Connection::learnAccesses(CachedStatement *st)
{
    // The lists are taken over first, because tableMeta below may prepare statements of its own,
    // and prepare clears and refills both members.
    std::vector<Access> accesses = std::move(reads);
    std::vector<QByteArray> into = std::move(inserted);
    reads.clear();
    inserted.clear();
    std::vector<bool> moneyRead(accesses.size());
    for (std::size_t i = 0; i < accesses.size(); ++i) {
        const bool money = isCurrencyColumn(accesses[i]);
        moneyRead[i] = money;
        st->readsMoney = st->readsMoney || money;
    }
    // Mentions of a name: is it money in some table, something else in some other?
    auto judgeName = [&](const QByteArray &column, bool &money, bool &other) {
        for (std::size_t i = 0; i < accesses.size(); ++i)
            if (sqlite3_stricmp(accesses[i].column.constData(), column.constData()) == 0)
                (moneyRead[i] ? money : other) = true;
    };
    const QByteArray utf8 = st->sql.toUtf8();
    if (st->readsMoney) {
        std::vector<std::vector<QByteArray>> names;
        if (resultColumnNames(utf8.constData(), int(utf8.size()), names)
            && int(names.size()) == sqlite3_column_count(st->stmt)) {
            // Every result column starts as unable to hold an amount and loses the mark when a
            // name in its expression might be one. If the names could not be read, or their number
            // differs from SQLite's column count, plainResult stays as it was and claims nothing.
            st->plainResult.assign(names.size(), true);
            for (std::size_t i = 0; i < names.size(); ++i)
                for (const QByteArray &name : names[i]) {
                    bool money = false, other = false;
                    judgeName(name, money, other);
                    if (money || !other) // money, or a name of a subquery or view: may hold one
                        st->plainResult[i] = false;
                }
        }
    }
    const int count = sqlite3_bind_parameter_count(st->stmt);
    if (count == 0)
        return;
    for (const ParamColumn &p : paramColumns(utf8.constData(), int(utf8.size()))) {
        // A named parameter that SQLite does not know gives index 0, which the range check below
        // skips. Valid indexes start at 1.
        const int index = p.name.isEmpty() ? p.param : sqlite3_bind_parameter_index(st->stmt, p.name.constData());
        if (index < 1 || index > count)
            continue;
        // The column's tables: the inserted one, or every table the statement reads
        // it from; a name that is money in one and not in another is left alone.
        bool money = false, other = false;
        if (p.insertColumn) {
            for (const QByteArray &t : into) {
                QByteArray column = p.column;
                // An INSERT without a column list gives only a position, which is looked up in the
                // table's column order: position 2 is the third column.
                if (p.insertPosition >= 0) {
                    const TableMeta &meta = tableMeta(QString::fromUtf8(t));
                    if (p.insertPosition >= meta.columns.size())
                        continue;
                    column = meta.columns[p.insertPosition].toUtf8();
                }
                (isCurrencyColumn({"main", t, column}) ? money : other) = true;
            }
        } else {
            judgeName(p.column, money, other);
        }
        // If kwota is CURRENCY in one table and TEXT in another, both flags are set and the
        // parameter is bound as an ordinary value.
        if (money && !other) {
            // The vector is sized only when the first money parameter turns up, so an empty one
            // means there are none; bindAll tests for that before indexing.
            st->moneyParams.resize(std::size_t(count));
            st->moneyParams[std::size_t(index - 1)] = true;
        }
    }
}

// Compiles exactly one command and returns a statement that is not yet in the cache or marked as
// in use. The authorizer fills reads and inserted during the call, and learnAccesses then consumes
// them.
CachedStatement *Connection::prepare(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    reads.clear();
    inserted.clear();
    collecting = true;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    collecting = false;
    if (rc != SQLITE_OK)
        failSqlite(rc);
    // SQLite reports success but gives no statement for a text that holds only blanks or comments.
    if (!stmt)
        fail(ErrorNo::BadValue, u"Pusta instrukcja SQL."_s);
    // Blanks and semicolons after the command are accepted: "SELECT 1; " passes, while "SELECT 1;
    // SELECT 2" is refused.
    while (tail && *tail && (*tail == ' ' || *tail == '\n' || *tail == '\r' || *tail == '\t' || *tail == ';'))
        ++tail;
    if (tail && *tail) {
        sqlite3_finalize(stmt);
        fail(ErrorNo::BadValue, u"Instrukcja SQL zawiera więcej niż jedno polecenie."_s);
    }
    auto *st = new CachedStatement;
    st->conn = this;
    st->stmt = stmt;
    st->sql = sql;
    st->schemaChange = isSchemaChange(sql);
    // learnAccesses can throw through tableMeta, and at this point nothing else owns the
    // statement.
    try {
        learnAccesses(st);
    } catch (...) {
        sqlite3_finalize(stmt);
        delete st;
        throw;
    }
    return st;
}

// Returns a statement marked as in use, which the caller must hand back through release. If the
// cached copy is busy, a second one is prepared, so that an open record set does not lose its
// position.
CachedStatement *Connection::prepared(const QString &sql)
{
    ensureOpen();
    checkTransaction();
    CachedStatement *st = nullptr;
    auto it = cache.constFind(sql);
    if (it != cache.constEnd() && !it.value()->inUse) {
        st = it.value();
    } else {
        st = prepare(sql);
        if (it == cache.constEnd()) {
            if (cache.size() >= 200) { // many one-off texts: drop the idle ones
                // Plans hold bare pointers to cached statements, so these are cleared before the
                // idle ones are deleted; each plan finds its statement again by its SQL text.
                for (WritePlan &p : plans)
                    p.statement = nullptr;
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
    return st;
}

// Spares the search by SQL text when the plan's own statement is idle. The full path calls
// checkTransaction itself, so the short one has to do it as well.
CachedStatement *Connection::prepared(WritePlan &plan)
{
    CachedStatement *st = plan.statement;
    if (!st || st->inUse || !db) {
        st = prepared(plan.sql);
        plan.statement = st->cached ? st : nullptr; // a busy text's copy dies with its use
        return st;
    }
    checkTransaction();
    st->inUse = true;
    return st;
}

// Binds one value to each parameter. On failure it releases the statement before throwing, so
// callers of acquire have nothing to clean up when it throws.
void Connection::bindAll(CachedStatement *st, const QVariantList &params)
{
    const int count = sqlite3_bind_parameter_count(st->stmt);
    if (count != params.size()) {
        release(st);
        fail(ErrorNo::BadValue,
             u"Instrukcja SQL oczekuje %1 parametrów, podano %2."_s.arg(count).arg(params.size()));
    }
    for (int i = 0; i < count; ++i) {
        const QVariant &v = params[i];
        // The vector counts from 0 and SQLite's parameters from 1, hence i here and i + 1 in the
        // bind calls.
        if (!st->moneyParams.empty() && st->moneyParams[std::size_t(i)]) {
            int number = 0;
            QString text;
            if (bindColumnValue(st->stmt, i + 1, FieldType::Currency, v, number, text))
                continue;
            release(st);
            fail(number, u"Parametr %1 trafia do pola kwoty: %2"_s.arg(i + 1).arg(text));
        }
        if (!bindValue(st->stmt, i + 1, v)) {
            release(st);
            fail(ErrorNo::BadValue, u"Nie można przekazać do bazy wartości typu %1 (parametr %2)."_s
                                        .arg(QString::fromLatin1(v.typeName()))
                                        .arg(i + 1));
        }
    }
}

CachedStatement *Connection::acquire(const QString &sql, const QVariantList &params)
{
    CachedStatement *st = prepared(sql);
    bindAll(st, params);
    return st;
}

// Resetting ends the statement's run, so it no longer holds a read open, and makes it ready for
// reuse. The result of the reset is ignored because it only repeats an error that step has already
// reported. Being noexcept, it can be called from catch blocks.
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

// Returns true for a row and false at the end. On an error it throws without releasing the
// statement, which remains the caller's duty.
bool Connection::step(CachedStatement *st)
{
    // A record set may still hold its statement after close, so the connection is checked at every
    // step.
    if (!db)
        fail(ErrorNo::NotOpen, u"Baza danych nie jest otwarta."_s);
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

int Connection::runBound(CachedStatement *st)
{
    try {
        // Rows are discarded; stepping to the end is what carries the statement through.
        while (step(st)) {
        }
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    // SQLite keeps this count from the last finished INSERT, UPDATE or DELETE, so it says nothing
    // about a statement of another kind.
    return sqlite3_changes(db);
}

int Connection::run(const QString &sql, const QVariantList &params) { return runBound(acquire(sql, params)); }

// ---- transactions --------------------------------------------------------------------------

namespace {

// Runs a transaction statement; returns false (and leaves the error) when it fails.
int exec(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

} // namespace

void Connection::begin()
{
    ensureOpen();
    checkTransaction();
    if (reading)
        fail(ErrorNo::InsideRead, u"Transakcja rozpoczęta w trakcie odczytu, który jej nie dopuszcza."_s);
    // IMMEDIATE takes the write lock at once, so a busy database shows up here and not at the
    // first write. At level 1 the nested call makes savepoint sp1, at level 2 sp2.
    const QByteArray sql = level == 0 ? QByteArray("BEGIN IMMEDIATE") : "SAVEPOINT sp" + QByteArray::number(level);
    const int rc = exec(db, sql.constData());
    if (rc != SQLITE_OK)
        failSqlite(rc);
    // The level rises only after SQLite has accepted the statement. The new transaction number
    // makes schemaChanged look at the schema version again.
    if (++level == 1) {
        ++openWriteTransactions;
        ++transactionNumber;
    }
}

void Connection::commit()
{
    ensureOpen();
    if (level == 0)
        fail(ErrorNo::NoTransaction, u"Zatwierdzenie transakcji, która nie została rozpoczęta."_s);
    checkTransaction();
    // At level 2 this releases sp1, the savepoint that begin made at level 1. Its changes merge
    // into the outer transaction and reach the database only with the COMMIT at level 1.
    const QByteArray sql = level == 1 ? QByteArray("COMMIT") : "RELEASE sp" + QByteArray::number(level - 1);
    const int rc = exec(db, sql.constData());
    if (rc != SQLITE_OK)
        failSqlite(rc); // the level stays: the transaction is still open (busy), or lost
    if (--level == 0)
        --openWriteTransactions;
}

void Connection::rollback()
{
    ensureOpen();
    if (level == 0)
        fail(ErrorNo::NoTransaction, u"Wycofanie transakcji, która nie została rozpoczęta."_s);
    // a table made or dropped inside is undone with the schema version, which a later change
    // could bring back to the value the tables were read at
    forgetSchema();
    // With two levels open, the first call only lowers level to 1 and lost stays set; the second
    // reaches 0 and clears it, after which statements are accepted again.
    if (lost || sqlite3_get_autocommit(db)) {
        // The engine already undid everything: only the levels are unwound.
        if (--level == 0) {
            lost = false;
            --openWriteTransactions;
        }
        return;
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it is released as well.
    const QByteArray sql = level == 1
        ? QByteArray("ROLLBACK")
        : "ROLLBACK TO sp" + QByteArray::number(level - 1) + "; RELEASE sp" + QByteArray::number(level - 1);
    const int rc = exec(db, sql.constData());
    // Unlike in commit, the level drops even when the statement failed; the error is thrown
    // afterwards.
    if (--level == 0)
        --openWriteTransactions;
    if (rc != SQLITE_OK)
        failSqlite(rc);
}

// Opens a read transaction, so that several queries see the same state of the data. True means
// that the caller started it and must call endRead; false means that a transaction was already
// open and is not the caller's to end.
bool Connection::beginRead()
{
    ensureOpen();
    if (level > 0 || reading || !sqlite3_get_autocommit(db))
        return false;
    const int rc = exec(db, "BEGIN DEFERRED");
    if (rc != SQLITE_OK)
        failSqlite(rc);
    reading = true;
    ++transactionNumber;
    return true;
}

void Connection::endRead() noexcept
{
    if (!reading)
        return;
    reading = false;
    // Nothing was written, so the commit only lets the shared lock go.
    if (db && !sqlite3_get_autocommit(db) && exec(db, "COMMIT") != SQLITE_OK)
        exec(db, "ROLLBACK");
}

// ---- tables ----------------------------------------------------------------------------------

qint64 Connection::readSchemaVersion()
{
    CachedStatement *st = acquire(u"PRAGMA schema_version"_s, {});
    qint64 v = -1;
    try {
        if (step(st))
            v = sqlite3_column_int64(st->stmt, 0);
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    return v;
}

// Tells whether the schema has moved on since it was cached, and drops what was cached if so. The
// caller must then fetch its TableMeta again, as writePlan does.
bool Connection::schemaChanged()
{
    if (schemaVersion < 0)
        return false; // nothing cached
    const bool inTransaction = (level > 0 || reading) && !sqlite3_get_autocommit(db);
    // Inside a transaction other programs' changes cannot appear, so one check per transaction
    // number is enough.
    if (inTransaction && schemaCheckedIn == transactionNumber)
        return false;
    const bool changed = readSchemaVersion() != schemaVersion;
    if (changed)
        forgetSchema();
    if (inTransaction)
        schemaCheckedIn = transactionNumber; // the read above holds the snapshot from here on
    return changed;
}

// Reads a table's columns once and keeps them under the lower-case name. Views do not count as
// tables here, and a missing table throws without being remembered. The reference points into the
// cache, so do not keep it across calls that may change the cache.
const TableMeta &Connection::tableMeta(const QString &table)
{
    const QString key = table.toLower();
    auto it = tables.constFind(key);
    if (it != tables.constEnd())
        return it.value();
    noteSchemaVersion();
    TableMeta meta;
    CachedStatement *st =
        acquire(u"SELECT name FROM sqlite_schema WHERE type='table' AND name=? COLLATE NOCASE"_s, {table});
    try {
        if (step(st))
            meta.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st->stmt, 0)));
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    if (meta.name.isEmpty())
        fail(ErrorNo::NoSuchTable, u"Brak tabeli %1 w bazie danych."_s.arg(table));
    // Uses the spelling stored in the database, found by the NOCASE search above. The order by cid
    // matters because learnAccesses looks up columns by position.
    st = acquire(u"SELECT name, type FROM pragma_table_info(?) ORDER BY cid"_s, {meta.name});
    try {
        while (step(st)) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st->stmt, 0)));
            const QString decl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st->stmt, 1)));
            const QString lower = name.toLower();
            meta.types.insert(lower, fieldTypeOf(decl));
            meta.names.insert(lower, name);
            meta.columns.append(name);
        }
    } catch (...) {
        release(st);
        throw;
    }
    release(st);
    return tables.insert(key, meta).value();
}

// Finds or builds the SQL and column types for writing these columns; the values themselves are
// not kept. Parameters follow the order of values, with the key last in an UPDATE. The reference
// is good until another plan is added.
WritePlan &Connection::writePlan(bool update, const QString &table, const QList<QPair<QString, QVariant>> &values,
                                       const QString &keyColumn)
{
    auto sameColumns = [&](const WritePlan &p) {
        for (qsizetype i = 0; i < values.size(); ++i)
            if (p.columns[i] != values[i].first)
                return false;
        return true;
    };
    auto same = [&](const WritePlan &p) {
        // The sizes are compared before sameColumns runs, since that indexes p.columns by the
        // positions in values.
        return p.update == update && p.columns.size() == values.size() && p.table == table
               && p.keyColumn == keyColumn && sameColumns(p);
    };
    // A loop of writes asks for the plan it asked for last.
    if (lastPlan < plans.size() && same(plans[lastPlan]))
        return plans[lastPlan];
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (same(plans[i])) {
            lastPlan = i;
            return plans[i];
        }
    // A column missing from what was read may have been added by another program since.
    auto missing = [&](const TableMeta &meta) -> const QString * {
        for (const auto &v : values)
            if (!meta.types.contains(v.first.toLower()))
                return &v.first;
        return nullptr;
    };
    const TableMeta *meta = &tableMeta(table);
    // The version query runs only when a column is missing, so ordinary writes do not pay for it.
    if (missing(*meta) && schemaChanged())
        meta = &tableMeta(table);
    if (const QString *name = missing(*meta))
        fail(ErrorNo::NoSuchColumn, u"Brak pola %1 w tabeli %2."_s.arg(*name, meta->name));
    WritePlan p;
    p.update = update;
    p.table = table;
    p.keyColumn = keyColumn;
    QString list;
    for (const auto &v : values) {
        const QString &name = v.first;
        p.columns.append(name);
        p.types.push_back(meta->types.value(name.toLower()));
        if (!list.isEmpty())
            list += u',';
        list += quoteIdentifier(name);
        if (update)
            list += u"=?"_s;
    }
    if (update) {
        auto key = meta->types.constFind(keyColumn.toLower());
        p.keyTyped = key != meta->types.constEnd();
        if (p.keyTyped)
            p.keyType = key.value();
        // Quoting aside, columns a and b with key id give "UPDATE t SET a=?,b=? WHERE id=?".
        p.sql = u"UPDATE %1 SET %2 WHERE %3=?"_s.arg(quoteIdentifier(meta->name), list, quoteIdentifier(keyColumn));
    } else if (p.columns.isEmpty()) {
        p.sql = u"INSERT INTO %1 DEFAULT VALUES"_s.arg(quoteIdentifier(meta->name));
    } else {
        // Three columns give five commas, and positions 0, 2 and 4 turn into question marks:
        // "?,?,?". With no columns the length would be -1, which the branch above prevents.
        QString marks(p.columns.size() * 2 - 1, u',');
        for (qsizetype i = 0; i < marks.size(); i += 2)
            marks[i] = u'?';
        p.sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoteIdentifier(meta->name), list, marks);
    }
    // Drops the oldest plan; its statement stays in the cache, which owns it. Erasing shifts the
    // positions, so lastPlan is set only after the new plan is in.
    if (plans.size() >= 64)
        plans.erase(plans.begin());
    plans.push_back(std::move(p));
    lastPlan = plans.size() - 1;
    return plans.back();
}

} // namespace platform::db::detail
