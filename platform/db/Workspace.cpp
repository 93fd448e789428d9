#include "platform/db/Workspace.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace platform::db {

Workspace::Workspace() = default;

Workspace::~Workspace()
{
    // Closing detaches, so work on a copy.
    const QList<Database *> open = m_databases;
    for (Database *db : open)
        db->close();
}

std::unique_ptr<Database> Workspace::OpenDatabase(const QString &path, OpenMode mode)
{
    return Database::open(path, mode, this);
}

void Workspace::attach(Database *db)
{
    if (!m_databases.contains(db))
        m_databases.append(db);
}

void Workspace::detach(Database *db) { m_databases.removeAll(db); }

QStringList Workspace::errorLines() const
{
    QStringList lines;
    for (const ErrorInfo &e : m_errors)
        lines.append(QString::number(e.number) + u" - "_s + e.text);
    return lines;
}

namespace {

// Rolls one level back on each connection, keeping the first failure.
void rollbackEach(const QList<detail::Connection *> &conns, std::exception_ptr &first)
{
    for (detail::Connection *c : conns) {
        try {
            c->rollback();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
}

void failNoTransaction(Workspace &ws, const QString &text)
{
    ws.addError({ErrorNo::NoTransaction, text});
    throw DbError(ErrorNo::NoTransaction, text);
}

} // namespace

QList<detail::Connection *> Workspace::atLevel(int level) const
{
    QList<detail::Connection *> out;
    for (Database *db : m_databases)
        if (db->isOpen() && db->connection().level >= level)
            out.append(&db->connection());
    return out;
}

void Workspace::BeginTrans()
{
    QList<detail::Connection *> begun;
    try {
        for (Database *db : m_databases) {
            if (!db->isOpen())
                continue;
            db->connection().begin();
            begun.append(&db->connection());
        }
    } catch (...) {
        std::exception_ptr ignored;
        rollbackEach(begun, ignored);
        throw;
    }
    ++m_level;
}

void Workspace::CommitTrans()
{
    if (m_level == 0)
        failNoTransaction(*this, u"Zatwierdzenie transakcji, która nie została rozpoczęta."_s);
    // Nothing is lowered until every database has committed. A database that fails
    // keeps its transaction open; one that committed before it (its work is kept: a
    // commit cannot be taken back) begins again, so that every database stays at this
    // level and the caller's rollback applies to all of them.
    QList<detail::Connection *> done;
    for (detail::Connection *c : atLevel(m_level)) {
        try {
            c->commit();
            done.append(c);
        } catch (...) {
            for (detail::Connection *d : done) {
                try {
                    d->begin();
                } catch (const DbError &) {
                    // listed already; the commit's failure is the one reported
                }
            }
            throw;
        }
    }
    --m_level;
}

void Workspace::Rollback()
{
    if (m_level == 0)
        failNoTransaction(*this, u"Wycofanie transakcji, która nie została rozpoczęta."_s);
    // Every database rolls back even when one of them fails; the first failure is thrown.
    std::exception_ptr first;
    rollbackEach(atLevel(m_level), first);
    --m_level;
    if (first)
        std::rethrow_exception(first);
}

} // namespace platform::db
