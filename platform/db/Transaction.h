#pragma once
// The one way to run a transaction:
//
//     Transaction t(db);      // begins (through db's workspace when it has one)
//     ...statements...
//     t.commit();             // commits; throws DbError when the commit fails
//
// A transaction left without commit() (an exception, an early return) is rolled back
// when the guard goes out of scope. Guards nest: an inner guard is a savepoint of the
// outer transaction, and only the outermost commit makes the work permanent.

#include <QtGlobal>

namespace platform::db {

class Database;
class Workspace;

class Transaction {
public:
    // Begins on the database; a database opened in a workspace begins through it, so
    // every database of that workspace takes part.
    explicit Transaction(Database &db);
    // Begins on every database of the workspace.
    explicit Transaction(Workspace &ws);
    ~Transaction(); // rolls back when still active; never throws

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Commits this level. On failure (another program holds the file, the engine rolled
    // the work back) throws DbError after rolling this level back: the guard is then
    // finished and every database is back at the level it had before the guard began.
    void commit();
    // Rolls this level back now (the destructor would do it too). Throws on failure.
    void rollback();
    bool active() const { return m_active; }

private:
    Database *m_db = nullptr;
    Workspace *m_ws = nullptr;
    bool m_active = false;
};

// Reads that belong together, under one shared lock of the file. A statement outside a
// transaction takes the lock, looks for a journal left behind and lets the lock go again, so a
// run of checks pays for that at every statement; inside a snapshot it pays once, and every
// read sees the file as it was when the first one ran. Only reads run in it: a transaction
// begun inside is refused (end() the snapshot first). On a database already in a transaction
// or snapshot the guard does nothing.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database &db);
    ~ReadSnapshot() { end(); }
    void end() noexcept;

    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    Database *m_db = nullptr; // null when this guard began nothing
};

// Transactions open in this process, one per connection however deeply nested (every
// transaction holds the company's write lock, so other desks wait for it). A program shows no
// box while this is above zero: it asks first and re-checks inside; the tests hold it to that.
int OpenWriteTransactions();

} // namespace platform::db
