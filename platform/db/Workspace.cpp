#include "platform/db/Workspace.h"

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
        lines.append(QString::number(e.number) + QStringLiteral(" - ") + e.text);
    return lines;
}

void Workspace::BeginTrans()
{
    QList<Database *> begun;
    try {
        for (Database *db : m_databases) {
            db->beginTrans();
            begun.append(db);
        }
    } catch (...) {
        for (Database *db : begun) {
            try {
                db->rollback();
            } catch (const DbError &) {
                // already listed in errors()
            }
        }
        throw;
    }
    ++m_level;
}

namespace {

void failNoTransaction(Workspace &ws, const QString &text)
{
    ws.addError({ErrorNo::NoTransaction, text});
    throw DbError(ErrorNo::NoTransaction, text);
}

} // namespace

void Workspace::CommitTrans()
{
    if (m_level == 0)
        failNoTransaction(*this, QStringLiteral("Zatwierdzenie transakcji, która nie została rozpoczęta."));
    --m_level;
    for (Database *db : m_databases)
        if (db->transactionLevel() > m_level)
            db->commitTrans();
}

void Workspace::Rollback()
{
    if (m_level == 0)
        failNoTransaction(*this, QStringLiteral("Wycofanie transakcji, która nie została rozpoczęta."));
    --m_level;
    // Every database rolls back even when one of them fails; the first failure is thrown.
    std::exception_ptr first;
    for (Database *db : m_databases) {
        if (db->transactionLevel() <= m_level)
            continue;
        try {
            db->rollback();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace platform::db
