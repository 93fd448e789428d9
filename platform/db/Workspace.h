#pragma once
// The program's one database workspace (the old private workspace): the transaction
// scope of the databases opened in it and the list of the engine's errors.
//
// BeginTrans/CommitTrans/Rollback act on every open database of the workspace and
// nest: each level is a savepoint, an inner Rollback undoes the inner work only, the
// outermost CommitTrans commits, the outermost Rollback undoes everything. Use them
// through the guard platform::db::Transaction.
//
// A CommitTrans that fails throws and leaves the workspace and every database at the
// level they were: the caller's Rollback then undoes the work, and the next BeginTrans
// is a real transaction. With several databases, one that committed before another
// failed keeps its work (a commit cannot be taken back) and begins anew at the level.
//
// Every statement that fails on a database of the workspace appends {number, text} to
// errors() before DbError is thrown; the windows list them and clear the list.

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform::db {

class Workspace {
public:
    Workspace();
    ~Workspace(); // the databases still open are closed (their open transactions roll back)

    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    // Opens a database in this workspace (Database::open with this workspace).
    std::unique_ptr<Database> OpenDatabase(const QString &path, OpenMode mode = OpenMode::Existing);

    void BeginTrans();
    void CommitTrans();   // ErrorNo::NoTransaction at level 0
    void Rollback();      // ErrorNo::NoTransaction at level 0
    int transactionLevel() const { return m_level; }

    const QList<ErrorInfo> &errors() const { return m_errors; }
    // The error list as the windows show it, one "number - text" line per error.
    QStringList errorLines() const;
    void clearErrors() { m_errors.clear(); }
    void addError(const ErrorInfo &error) { m_errors.append(error); }

private:
    friend class Database;
    void attach(Database *db);
    void detach(Database *db);
    // The connections of the open databases that are at `level` or deeper.
    QList<detail::Connection *> atLevel(int level) const;

    QList<Database *> m_databases;
    QList<ErrorInfo> m_errors;
    int m_level = 0;
};

} // namespace platform::db
