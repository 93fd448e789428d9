#pragma once
// The desk's side of a several-desk test on a SQLite company file: its first write transaction
// ("BEGIN IMMEDIATE") writes the desk's ready file and waits there until the test lets it go, so
// every desk has read what it saves before any of them writes.

#include "tests/support/Desks.h"

#include <sqlite3.h>

namespace testing_support::desks {

namespace detail {

struct Waiting {
    QString folder, name;
    bool waited = false;
};

inline Waiting &waiting()
{
    static Waiting w;
    return w;
}

inline int waitAtTheBegin(unsigned, void *, void *, void *sql)
{
    Waiting &w = waiting();
    if (w.waited || QByteArray(static_cast<const char *>(sql)).toUpper() != "BEGIN IMMEDIATE")
        return 0;
    w.waited = true;
    waitForTheOthers(w.folder, w.name);
    return 0;
}

} // namespace detail

// From now until stopWatching, the first write transaction begun on `db` waits (once a process).
inline void waitAtTheFirstWrite(sqlite3 *db, const QString &folder, const QString &name)
{
    detail::waiting().folder = folder;
    detail::waiting().name = name;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, detail::waitAtTheBegin, nullptr);
}

inline void stopWatching(sqlite3 *db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }

} // namespace testing_support::desks
