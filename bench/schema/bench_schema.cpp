// A new company database: the base structure with its seed rows, and the same followed by the
// structure upgrade of its first open. The upgrade adds its columns one by one, and SQLite reads
// the whole structure again after each, so the time is SQLite's own work: the figure is the
// create + upgrade against the floor no layer can beat, the raw SQLite C API running the very
// statements the create and the upgrade ran, in their order, on a new file (target: at most 1.5
// times the floor; both times printed). Best of five rounds, the two taking turns.
#include "bench/support/BenchSupport.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

using namespace magazyn;

namespace {

bench::Timing program, floorTiming;
std::size_t statementCount = 0;

QString newPath(const QTemporaryDir &dir)
{
    static int n = 0;
    return dir.filePath(u"firma%1.db"_s.arg(++n));
}

void create(const QString &file)
{
    QString p = file, name = u"Firma"_s;
    qint32 mode = 1;
    clsStrukturaBazy().CreateDatabase(p, name, mode);
}

// Creates the company at `path` and upgrades it; false when the upgrade failed.
bool createAndUpgrade(const QString &path)
{
    create(path);
    auto db = platform::db::Database::open(path);
    return magazyn::PoprawBaze(*db).ok;
}

// Every statement any connection starts while `recording` is set, its parameters written in.
std::vector<std::string> *recording = nullptr;

int traceStatement(unsigned type, void *, void *statement, void *text)
{
    // a trigger's statements show as comments: they run again inside their own statement
    if (recording && type == SQLITE_TRACE_STMT && std::string_view(static_cast<const char *>(text)).rfind("--", 0) != 0) {
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
        if (sql)
            recording->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

int traceEveryConnection(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

// The statements one create + upgrade runs.
std::vector<std::string> recordStatements(const QString &path)
{
    std::vector<std::string> statements;
    recording = &statements;
    const auto hook = reinterpret_cast<void (*)()>(traceEveryConnection);
    sqlite3_auto_extension(hook);
    createAndUpgrade(path);
    sqlite3_cancel_auto_extension(hook);
    recording = nullptr;
    return statements;
}

// The raw floor: the statements run in their order on one connection to a new file.
bool replay(const QString &path, const std::vector<std::string> &statements)
{
    QFile(path).open(QIODevice::WriteOnly); // an empty file is a new database
    sqlite3 *db = bench::openRaw(path);
    bool ok = true;
    for (const std::string &sql : statements) {
        sqlite3_stmt *st = bench::prepareRaw(db, sql.c_str());
        int rc = st ? SQLITE_ROW : SQLITE_ERROR;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "raw statement failed: %s\n%s\n", sqlite3_errmsg(db), sql.c_str());
            ok = false;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

void BM_CreateAndUpgradeAgainstTheFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::vector<std::string> statements = recordStatements(newPath(dir));
    statementCount = statements.size();
    bool ok = true;
    for (auto _ : state) {
        const auto [p, f] = bench::bestInTurns(
            5, [&] { ok = createAndUpgrade(newPath(dir)) && ok; },
            [&] { ok = replay(newPath(dir), statements) && ok; });
        program = p;
        floorTiming = f;
    }
    if (!ok)
        state.SkipWithError("the create, the upgrade or the floor failed");
}
BENCHMARK(BM_CreateAndUpgradeAgainstTheFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    if (floorTiming.wall < 1e300 && floorTiming.wall > 0) {
        std::printf("create + upgrade to the current version: %.0f ms (processor %.0f ms); raw SQLite running "
                    "its %zu statements: %.0f ms (processor %.0f ms); ratio %.2f (target: at most 1.5)\n",
                    program.wall, program.cpu, statementCount, floorTiming.wall, floorTiming.cpu,
                    program.wall / floorTiming.wall);
        bench::figure("create + upgrade to the current version, to the floor", program.wall / floorTiming.wall, "x",
                      1.5);
    }
    return 0;
}
