#pragma once
// The consistency check of company files: what must add up in a file of magazyn, kasa or
// przelewy, whatever path wrote it, stated as queries over the file. Each breach is one line
// "rule: table: rows". It runs at the end of every test on each company file the test made
// (WatchedCompanyFiles.h, called from the tests' common main), and wherever a test calls it
// (after each round of the several-desk and kill -9 tests).
//
// A test that makes a broken file on purpose says so with SkipCompanyFileCheck(reason); a test
// standing on a known fault that another change mends waives that one rule with
// WaiveCompanyFileRule(rule, reason). Nothing else turns the check off.

#include <QHash>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace platform::db {
class Database;
}

namespace suite_test {

struct CompanyFileCheckOptions {
    // Rules that wait for a change of the programs before they hold on every path (see
    // CompanyFileCheck.cpp, "Pending"): off in the check after each test.
    bool pending = false;
};

// Every breach in the open company file (of whichever program it is; a file of none: none).
QStringList CheckCompanyDatabase(platform::db::Database &db, const CompanyFileCheckOptions &options = {});
// The same for a file, opened only for reading; a file that cannot be read is one breach.
QStringList CheckCompanyFile(const QString &path, const CompanyFileCheckOptions &options = {});

// Success when the file holds no breach (rules waived by the current test passed over).
::testing::AssertionResult ConsistentCompanyFile(const QString &path);

// For the current test: its company files are not checked at its end (a file broken on
// purpose: a repair, a damaged or foreign file, an old file before its upgrade).
void SkipCompanyFileCheck(const QString &reason);
// For the current test: breaches of rule `rule` (its name as the check's lines give it, such as
// "stock.below-zero") are passed over, for the reason given.
void WaiveCompanyFileRule(const QString &rule, const QString &reason);

// For the current test: row `id` of `table` was stored by hand (as the reason says), with some of
// its figures alone: breaches of the rules of documents' figures, numbers, lines and paid amounts,
// of the desks' balances and cash reports, of a lot's returnable quantity, records and value, of amounts
// in whole grosze and of the links of payments, hand-overs and collectives that name it are passed
// over. Everything else, and every row a program path writes, is checked.
void StoredByHand(const QString &table, qint64 id, const QString &reason);

// For a fixture's helper that stores rows by hand: every row stored into the file between the
// scope's start and its end, in any table, is named as StoredByHand does. Rows a program path
// writes meanwhile are not to be stored inside it.
class StoredByHandScope {
public:
    StoredByHandScope(platform::db::Database &db, QString reason);
    ~StoredByHandScope();
    StoredByHandScope(const StoredByHandScope &) = delete;
    StoredByHandScope &operator=(const StoredByHandScope &) = delete;

private:
    platform::db::Database &m_db;
    QString m_reason;
    QHash<QString, qint64> m_highest; // table -> its highest rowid at the start
};

// The column of MAGAZYNY holding the counter of magazyn's document kind `kind` ("FVS", "PW", "MM"...);
// empty for a kind without one. For fixtures that store documents as a save would.
QString MagazynCounterColumn(const QString &kind);

// At the end of each test (the tests' common main): checks every company file the test made,
// unless it skipped the check, fails the test with the breaches, and forgets the files and the
// test's waivers.
void CheckWatchedCompanyFiles();

} // namespace suite_test
