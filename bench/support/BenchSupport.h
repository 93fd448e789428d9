#pragma once
// Small pieces every benchmark of the suite shares.

#include "bench/support/Figure.h"
#include "platform/db/PolishText.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <sqlite3.h>
#include <time.h>
#include <utility>

namespace bench {

// No dialog may stop a measurement: every message is answered and printed.
inline void answerDialogsQuietly()
{
    platform::ui::ScriptedUi::setActive(true);
    platform::ui::ScriptedUi::setFailureHandler(
        [](const QString &report) { std::fprintf(stderr, "%s\n", qPrintable(report)); });
}

// Runs the benchmarks the command line names, every dialog answered.
inline void runBenchmarks(int &argc, char **argv)
{
    answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The main of a benchmark with windows: the offscreen platform unless another is named, the
// application, `before` (what the program hooks in first), the benchmarks the command line
// names, then `summary`, which prints the figures.
inline int offscreenMain(int argc, char **argv, const std::function<void()> &before,
                         const std::function<void()> &summary)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (before)
        before();
    runBenchmarks(argc, argv);
    summary();
    return 0;
}

// Runs a prepared raw statement once and resets it; a failure is printed.
inline void stepRaw(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        std::fprintf(stderr, "raw statement failed: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// The raw SQLite floor's connection to `path`: the layer's Polish text rules and the journal,
// sync and cache the layer works with.
inline sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 5000);
    platform::db::detail::registerPolishText(db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF; "
                 "PRAGMA cache_size=-32000",
                 nullptr, nullptr, nullptr);
    return db;
}

// `sql` prepared on a raw connection; null when it does not prepare.
inline sqlite3_stmt *prepareRaw(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
}

// Finishes the statements and closes the raw connection.
inline void closeRaw(sqlite3 *db, std::initializer_list<sqlite3_stmt *> statements)
{
    for (sqlite3_stmt *st : statements)
        sqlite3_finalize(st);
    sqlite3_close(db);
}

// The statements that made every table and index of a database file, in their order: the
// raw floor's way of making the same structure.
inline QStringList schemaStatements(const QString &path)
{
    QStringList schema;
    sqlite3 *db = openRaw(path);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        schema << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    closeRaw(db, {st});
    return schema;
}

// A fresh copy of `source` named `fileName` in `dir`.
inline QString freshCopy(const QTemporaryDir &dir, const char *fileName, const QString &source)
{
    const QString p = dir.filePath(QString::fromLatin1(fileName));
    QFile::remove(p);
    QFile::copy(source, p);
    return p;
}

// Milliseconds of wall-clock and of processor time (of this thread) a piece of work took.
struct Timing {
    double wall = 1e300, cpu = 1e300;
};

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline Timing timeOnce(const std::function<void()> &work)
{
    QElapsedTimer t;
    const double cpu0 = threadCpuMs();
    t.start();
    work();
    return {t.nsecsElapsed() / 1e6, threadCpuMs() - cpu0};
}

// The best of `rounds` runs, wall-clock and processor time each.
inline Timing best(int rounds, const std::function<void()> &work)
{
    Timing b;
    for (int r = 0; r < rounds; ++r) {
        const Timing t = timeOnce(work);
        b.wall = std::min(b.wall, t.wall);
        b.cpu = std::min(b.cpu, t.cpu);
    }
    return b;
}

// The median of the figures (0 for none): for work measured beside a process start, whose time
// varies by more than the work.
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Two pieces of work run in turns, `rounds` runs each, so that a machine busy for a while weighs
// on both alike: the best of each.
inline std::pair<Timing, Timing> bestInTurns(int rounds, const std::function<void()> &a,
                                             const std::function<void()> &b)
{
    Timing ta, tb;
    for (int r = 0; r < rounds; ++r)
        for (auto [work, into] : {std::pair{&a, &ta}, std::pair{&b, &tb}}) {
            const Timing t = timeOnce(*work);
            into->wall = std::min(into->wall, t.wall);
            into->cpu = std::min(into->cpu, t.cpu);
        }
    return {ta, tb};
}

// The same for work whose time varies from run to run (a synced commit): the medians of each in
// wall-clock time, the one going first changing every round, as the run in a given place (after
// another program wrote the same file, say) can take longer.
inline std::pair<double, double> mediansInTurns(int rounds, const std::function<void()> &a,
                                                const std::function<void()> &b)
{
    QList<double> ta, tb;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0)
            ta << timeOnce(a).wall;
        tb << timeOnce(b).wall;
        if (r % 2 == 1)
            ta << timeOnce(a).wall;
    }
    return {median(ta), median(tb)};
}

} // namespace bench
