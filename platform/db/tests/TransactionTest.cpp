#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace platform::db;

namespace {

int expectError(const std::function<void()> &fn)
{
    try {
        fn();
        ADD_FAILURE() << "no DbError";
    } catch (const DbError &e) {
        return e.number();
    }
    return 0;
}

// A failing I/O in the middle of a statement: the engine rolls the whole transaction back.
void failIo(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_error_code(ctx, SQLITE_IOERR); }

int refuseCommit(void *) { return 1; }

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"firma.db"_s);
        db = ws.OpenDatabase(path, OpenMode::CreateIfMissing);
        db->executeScript(u"CREATE TABLE t (nr INTEGER)"_s);
        sqlite3_create_function(db->handle(), "fail_io", 0, SQLITE_UTF8, nullptr, failIo, nullptr, nullptr);
        sqlite3_busy_timeout(db->handle(), 50);
    }

    void add(Database &d, int nr) { d.execute(u"INSERT INTO t (nr) VALUES (?)"_s, {nr}); }

    // The rows as another program sees them.
    QList<int> committed()
    {
        auto other = Database::open(path);
        QList<int> out;
        for (RecordSet rs = other->query(u"SELECT nr FROM t ORDER BY nr"_s); !rs.eof(); rs.next())
            out << rs.getInt(0);
        return out;
    }

    // Another desktop reading the file: its shared lock keeps any commit out.
    struct Reader {
        std::unique_ptr<Database> db;
        RecordSet rs;
        explicit Reader(const QString &path)
            : db(Database::open(path))
        {
            db->execute(u"INSERT INTO t (nr) VALUES (100), (101)"_s);
            rs = db->query(u"SELECT nr FROM t"_s); // stays on its first row
        }
    };

    QTemporaryDir dir;
    QString path;
    Workspace ws;
    std::unique_ptr<Database> db;
};

TEST_F(TransactionTest, GuardCommitsOnlyWhenToldAndNests)
{
    {
        Transaction t(*db);
        add(*db, 1);
        {
            Transaction inner(*db);
            add(*db, 2);
        } // left unfinished: only the inner work goes
        {
            Transaction inner(*db);
            add(*db, 3);
            inner.commit();
        }
        EXPECT_EQ(db->transactionLevel(), 1);
        t.commit();
        EXPECT_FALSE(t.active());
    }
    {
        Transaction t(*db);
        add(*db, 4);
    }
    try {
        Transaction t(*db);
        add(*db, 5);
        throw std::runtime_error("przerwane");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(committed(), (QList<int>{1, 3}));
    EXPECT_EQ(ws.transactionLevel(), 0);
    EXPECT_EQ(db->transactionLevel(), 0);
}

TEST_F(TransactionTest, ADatabaseOfAWorkspaceTakesTheWholeWorkspaceAlong)
{
    auto kasa = ws.OpenDatabase(dir.filePath(u"kasa.db"_s), OpenMode::CreateIfMissing);
    kasa->executeScript(u"CREATE TABLE t (nr INTEGER)"_s);
    {
        Transaction t(*db); // begun on one database, the workspace's level
        EXPECT_EQ(ws.transactionLevel(), 1);
        EXPECT_EQ(kasa->transactionLevel(), 1);
        add(*db, 1);
        add(*kasa, 1);
        db->beginTrans(); // the plain calls go through the workspace too
        EXPECT_EQ(ws.transactionLevel(), 2);
        EXPECT_EQ(kasa->transactionLevel(), 2);
        db->rollback();
    }
    EXPECT_EQ(ws.transactionLevel(), 0);
    EXPECT_EQ(kasa->scalar(u"SELECT count(*) FROM t"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM t"_s).toInt(), 0);
}

// COMMIT refused while another program reads the file: nothing is lowered, the
// caller's rollback works and the next transaction is a real one.
TEST_F(TransactionTest, ACommitThatFailsLeavesEveryLevelForTheRollback)
{
    {
        Reader reader(path);
        ws.BeginTrans();
        add(*db, 1);
        EXPECT_EQ(expectError([&] { ws.CommitTrans(); }) & 0xff, SQLITE_BUSY);
        EXPECT_EQ(ws.transactionLevel(), 1);
        EXPECT_EQ(db->transactionLevel(), 1);
        EXPECT_FALSE(ws.errors().isEmpty());
        ws.Rollback();
        EXPECT_EQ(db->transactionLevel(), 0);
    }
    ws.BeginTrans();
    add(*db, 2);
    ws.CommitTrans();
    EXPECT_EQ(committed(), (QList<int>{2, 100, 101}));
}

TEST_F(TransactionTest, AGuardWhoseCommitFailsRollsBackAndReports)
{
    for (bool inWorkspace : {true, false}) {
        SCOPED_TRACE(inWorkspace ? "in a workspace" : "alone");
        std::unique_ptr<Database> alone;
        Database *target = db.get();
        if (!inWorkspace) {
            alone = Database::open(path);
            sqlite3_busy_timeout(alone->handle(), 50);
            target = alone.get();
        }
        {
            Reader reader(path);
            Transaction t(*target);
            add(*target, 1);
            EXPECT_EQ(expectError([&] { t.commit(); }) & 0xff, SQLITE_BUSY);
            EXPECT_FALSE(t.active());
            EXPECT_EQ(target->transactionLevel(), 0);
        }
        Transaction t(*target);
        add(*target, 2);
        t.commit();
        EXPECT_EQ(target->scalar(u"SELECT count(*) FROM t WHERE nr = 1"_s).toInt(), 0);
        EXPECT_EQ(committed().count(2), inWorkspace ? 1 : 2);
    }
}

// Reads in a snapshot share one lock of the file: another desk's commit waits for its end, and a
// transaction may not begin inside it. Within a transaction a snapshot adds nothing.
TEST_F(TransactionTest, ASnapshotHoldsOneReadLockAndLetsNoTransactionBeginInside)
{
    auto other = Database::open(path);
    sqlite3_busy_timeout(other->handle(), 50);
    {
        ReadSnapshot reads(*db);
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM t"_s).toInt(), 0);
        EXPECT_EQ(expectError([&] { add(*other, 1); }) & 0xff, SQLITE_BUSY);
        EXPECT_EQ(expectError([&] { Transaction t(*db); }), ErrorNo::InsideRead);
        EXPECT_EQ(db->transactionLevel(), 0);
        EXPECT_EQ(OpenWriteTransactions(), 0);
    }
    add(*other, 2);
    EXPECT_EQ(committed(), (QList<int>{2}));

    Transaction t(*db);
    {
        ReadSnapshot reads(*db);
        add(*db, 3);
    }
    t.commit();
    EXPECT_EQ(committed(), (QList<int>{2, 3}));
}

// The engine undoes the transaction by itself (an I/O error, a refused commit):
// statements are refused until the caller has rolled back every level.
// Each connection with a transaction open counts once, however deep its levels, until its
// outermost level ends: by commit, by rollback, by a failed commit rolled back, by closing.
TEST_F(TransactionTest, OpenWriteTransactionsCountsEachConnectionUntilItsOutermostLevelEnds)
{
    EXPECT_EQ(OpenWriteTransactions(), 0);
    auto druga = Database::open(dir.filePath(u"druga.db"_s), OpenMode::CreateIfMissing);
    {
        Transaction t(*db);
        Transaction wewnatrz(*db);
        EXPECT_EQ(OpenWriteTransactions(), 1);
        wewnatrz.commit();
        Transaction obok(*druga);
        EXPECT_EQ(OpenWriteTransactions(), 2);
        obok.commit();
        EXPECT_EQ(OpenWriteTransactions(), 1);
    } // rolled back
    EXPECT_EQ(OpenWriteTransactions(), 0);
    {
        Reader reader(path);
        Transaction t(*db);
        add(*db, 1);
        expectError([&] { t.commit(); });
    }
    EXPECT_EQ(OpenWriteTransactions(), 0);
    druga->beginTrans();
    druga->close();
    EXPECT_EQ(OpenWriteTransactions(), 0);
}

TEST_F(TransactionTest, WorkIsRefusedUntilALostTransactionIsUnwound)
{
    const struct {
        const char *name;
        std::function<void(Database &)> fail;
    } cases[] = {
        {"I/O error in a statement", [](Database &d) { d.execute(u"INSERT INTO t (nr) VALUES (fail_io())"_s); }},
        {"refused commit", [](Database &d) {
             sqlite3_commit_hook(d.handle(), refuseCommit, nullptr);
             d.commitTrans(); // releases the savepoint
             d.commitTrans(); // COMMIT, which the hook turns into a rollback
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ws.BeginTrans();
        add(*db, 1);
        ws.BeginTrans();
        add(*db, 2);
        EXPECT_THROW(c.fail(*db), DbError);
        sqlite3_commit_hook(db->handle(), nullptr, nullptr);
        const int level = ws.transactionLevel();
        EXPECT_GE(level, 1);
        EXPECT_EQ(db->transactionLevel(), level);
        EXPECT_EQ(expectError([&] { add(*db, 3); }), ErrorNo::TransactionLost);
        EXPECT_EQ(expectError([&] { db->scalar(u"SELECT count(*) FROM t"_s); }), ErrorNo::TransactionLost);
        EXPECT_EQ(expectError([&] { ws.CommitTrans(); }), ErrorNo::TransactionLost);
        EXPECT_EQ(expectError([&] { ws.BeginTrans(); }), ErrorNo::TransactionLost);
        while (ws.transactionLevel() > 0) {
            ws.Rollback();
            if (ws.transactionLevel() > 0) {
                EXPECT_EQ(expectError([&] { add(*db, 4); }), ErrorNo::TransactionLost);
            }
        }
        EXPECT_EQ(db->transactionLevel(), 0);
        EXPECT_TRUE(committed().isEmpty());
        // The next transaction is a real one again.
        {
            Transaction t(*db);
            add(*db, 5);
            t.commit();
        }
        EXPECT_EQ(committed(), QList<int>{5});
        db->execute(u"DELETE FROM t"_s);
        ws.clearErrors();
    }
}

TEST_F(TransactionTest, ErrorLinesShowNumberAndText)
{
    expectError([&] { ws.CommitTrans(); });
    expectError([&] { db->execute(u"SELECT * FROM nie_ma"_s); });
    const QStringList lines = ws.errorLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u"20004 - Zatwierdzenie transakcji, która nie została rozpoczęta."_s);
    EXPECT_TRUE(lines[1].startsWith(u"1 - "_s)) << lines[1].toStdString();
}

} // namespace
