// Insert and read back 100 000 document lines through platform/db and through the raw
// SQLite C API on the same schema (CHECK constraints, collation), pragmas and
// transaction size, and print the layer/raw ratios.

#include "bench/support/Figure.h"
#include "platform/db/Database.h"
#include "platform/db/PolishText.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

using namespace platform::db;

namespace {

// Rows has to stay a multiple of RowsPerTransaction: the insert loops commit on the last row of a
// full block, so a shorter final block would stay uncommitted. Here 100000 / 10000 gives ten
// transactions.
constexpr int Rows = 100000;
constexpr int RowsPerTransaction = 10000;

// One row of test data. The members stand in the order of the columns in InsertSql, and lines()
// fills them by position, so a new member has to be added in the same place in both.
struct Line {
    qint32 list;
    QString code;
    QString name;
    Currency quantity;
    Currency price;
    QString vatRate;
    Currency vat;
    QDate date;
};

// The rows are built on the first call and handed out by reference afterwards, so the layer and
// the raw runs insert the same values.
const std::vector<Line> &lines()
{
    static const std::vector<Line> data = [] {
        std::vector<Line> v;
        v.reserve(Rows);
        static const char *const rates[] = {"23", "8", "5", "0", "zw"};
        for (int i = 0; i < Rows; ++i) {
            // Raw values are ten-thousandths: quantities run from 10000 (1.00) to 250000 (25.00)
            // in steps of 0.25, prices from 1999900 (199.99) to 2099800 (209.98) in steps of 0.01.
            const Currency qty = Currency::fromRaw(10000 + (i % 97) * 2500);
            const Currency price = Currency::fromRaw(1999900 + i % 1000 * 100);
            // Ten rows share a list number, so lists run from 1 to 10000. Codes repeat after 5000
            // rows and are padded to six digits: row 5007 gets list 501 and code IND-000007. The
            // day offset i % 366 stays inside 2024, a leap year.
            v.push_back({i / 10 + 1, u"IND-%1"_s.arg(i % 5000, 6, 10, QChar(u'0')),
                         QString::fromUtf8("Towar żółty nr %1 ąćęłńóśźż").arg(i),
                         qty, price, QString::fromLatin1(rates[i % 5]), (qty * price).roundVat(),
                         QDate(2024, 1, 1).addDays(i % 366)});
        }
        return v;
    }();
    return data;
}

FieldDef field(const char *name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.size = size;
    return f;
}

// A fresh database file with the document-lines table, made by the layer for both runs.
QString makeDatabase(const QTemporaryDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    // A file left by an earlier iteration is removed first; otherwise the table would already
    // exist and rows would pile up.
    QFile::remove(path);
    auto db = Database::open(path, OpenMode::CreateIfMissing);
    FieldDef id = field("ID", FieldType::Long);
    // InsertSql and the insert() call leave ID out, so the database has to number the rows itself.
    id.autoIncrement = true;
    db->createTable(u"pozycje"_s,
                    {id, field("nr_listy", FieldType::Long), field("indeks", FieldType::Text, 20),
                     field("nazwa", FieldType::Text, 100), field("ilosc", FieldType::Currency),
                     field("cena", FieldType::Currency), field("stawka_vat", FieldType::Text, 5),
                     field("vat", FieldType::Currency), field("data", FieldType::Date)});
    // The connection is owned by db and closes on return, so the caller gets a path to a finished
    // file and opens it in its own way.
    return path;
}

// The same table without the layer's CHECK constraints, to show what they cost.
QString makePlainDatabase(const QTemporaryDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile::remove(path);
    auto db = Database::open(path, OpenMode::CreateIfMissing);
    // InsertSql and SelectSql run against either table, so the column names here have to match
    // those in makeDatabase.
    db->executeScript(QStringLiteral(
        "CREATE TABLE pozycje (ID INTEGER PRIMARY KEY AUTOINCREMENT, nr_listy INTEGER, indeks TEXT(20) COLLATE PL, "
        "nazwa TEXT(100) COLLATE PL, ilosc CURRENCY, cena CURRENCY, stawka_vat TEXT(5) COLLATE PL, vat CURRENCY, "
        "data DATETIME)"));
    return path;
}

// The eight placeholders are filled by position, in layerInsertRows through the value list of
// execute() and in rawInsertRows through bind indexes 1 to 8. A change to the column order has to
// be made in both.
const QString InsertSql = QStringLiteral(
    "INSERT INTO pozycje (nr_listy, indeks, nazwa, ilosc, cena, stawka_vat, vat, data) VALUES (?,?,?,?,?,?,?,?)");
// rawReadRows reads these columns by position, counted from 0 with ID first, while layerReadRows
// asks for them by name. Reordering the list breaks the raw reader alone.
const QString SelectSql =
    u"SELECT ID, nr_listy, indeks, nazwa, ilosc, cena, stawka_vat, vat, data FROM pozycje ORDER BY ID"_s;

// ---- through the layer -----------------------------------------------------------------

void layerInsertRows(Database &db, bool helper)
{
    const auto &data = lines();
    for (int i = 0; i < Rows; ++i) {
        // Transactions open at rows 0, 10000, 20000 and so on, and the matching commits at the end
        // of the loop fall on rows 9999, 19999 up to 99999.
        if (i % RowsPerTransaction == 0)
            db.beginTrans();
        const Line &l = data[std::size_t(i)];
        // The two branches store the same row: insert() gets the table and name/value pairs,
        // execute() a ready statement with values in placeholder order. Currency is a custom type,
        // hence the explicit QVariant::fromValue.
        if (helper) {
            db.insert(u"pozycje"_s,
                      {{u"nr_listy"_s, l.list}, {u"indeks"_s, l.code},
                       {u"nazwa"_s, l.name}, {u"ilosc"_s, QVariant::fromValue(l.quantity)},
                       {u"cena"_s, QVariant::fromValue(l.price)}, {u"stawka_vat"_s, l.vatRate},
                       {u"vat"_s, QVariant::fromValue(l.vat)}, {u"data"_s, l.date}});
        } else {
            db.execute(InsertSql, {l.list, l.code, l.name, QVariant::fromValue(l.quantity), QVariant::fromValue(l.price),
                                   l.vatRate, QVariant::fromValue(l.vat), l.date});
        }
        if (i % RowsPerTransaction == RowsPerTransaction - 1)
            db.commitTrans();
    }
}

// Reads every selected column of every row and folds it into one sum, which the caller passes to
// DoNotOptimize so that the reads count as used. rawReadRows adds up the same quantities; keep the
// two in step or the ratio compares different work.
qint64 layerReadRows(Database &db)
{
    qint64 check = 0;
    for (RecordSet rs = db.query(SelectSql); !rs.eof(); rs.next()) {
        check += rs.getLong(u"ID"_s) + rs.getInt(u"nr_listy"_s);
        check += rs.getString(u"indeks"_s).size() + rs.getString(u"nazwa"_s).size();
        check += rs.getCurrency(u"ilosc"_s).raw() + rs.getCurrency(u"cena"_s).raw();
        check += rs.getString(u"stawka_vat"_s).size() + rs.getCurrency(u"vat"_s).raw();
        check += rs.getDate(u"data"_s).day();
    }
    return check;
}

// ---- raw SQLite -------------------------------------------------------------------------

sqlite3 *rawOpen(const QString &path)
{
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is not created, so the path must come from one of
    // the make functions. NOMUTEX drops the connection's own locking, which requires that no two
    // threads use it at once.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 5000);
    // The text columns are declared with COLLATE PL, which SQLite does not have built in, so the
    // registration comes before any statement touches the tables.
    detail::registerPolishText(db);
    // These settings belong to the connection and are needed on each open. A negative cache_size
    // counts KiB rather than pages, so this is about 32 MB; synchronous=FULL makes commits wait
    // for the disk.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-32000",
                 nullptr, nullptr, nullptr);
    return db;
}

// Binds s as UTF-8 with its length in bytes, which exceeds the character count for Polish letters.
// The buffer dies on return, before the statement is stepped, so SQLITE_TRANSIENT is needed to
// make SQLite take a copy.
void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void rawInsertRows(sqlite3 *db)
{
    const auto &data = lines();
    const QByteArray sql = InsertSql.toUtf8();
    sqlite3_stmt *st = nullptr;
    // One statement is prepared for all the rows and bound anew for each; the persistent flag
    // tells SQLite that it will be kept for long.
    sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (int i = 0; i < Rows; ++i) {
        if (i % RowsPerTransaction == 0)
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const Line &l = data[std::size_t(i)];
        sqlite3_bind_int(st, 1, l.list);
        bindText(st, 2, l.code);
        bindText(st, 3, l.name);
        sqlite3_bind_int64(st, 4, l.quantity.raw());
        sqlite3_bind_int64(st, 5, l.price.raw());
        bindText(st, 6, l.vatRate);
        sqlite3_bind_int64(st, 7, l.vat.raw());
        // Ten characters and the closing zero: row 59 gives 2024-02-29. The bind below passes 10,
        // so the zero is not stored as part of the text.
        char date[11];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", l.date.year(), l.date.month(), l.date.day());
        sqlite3_bind_text(st, 8, date, 10, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "raw insert failed: %s\n", sqlite3_errmsg(db));
        // A stepped statement has to be reset before its parameters can be bound again. Reset
        // keeps the old bindings, but all eight are overwritten for the next row.
        sqlite3_reset(st);
        if (i % RowsPerTransaction == RowsPerTransaction - 1)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
}

QString columnString(sqlite3_stmt *st, int i)
{
    // SQLite owns the text and may free it at the next step, so it is copied into a QString here.
    // The length is in bytes, as fromUtf8 expects.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

qint64 rawReadRows(sqlite3 *db)
{
    const QByteArray sql = SelectSql.toUtf8();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v3(db, sql.constData(), -1, 0, &st, nullptr);
    qint64 check = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        check += sqlite3_column_int64(st, 0) + sqlite3_column_int(st, 1);
        check += columnString(st, 2).size() + columnString(st, 3).size();
        check += Currency::fromRaw(sqlite3_column_int64(st, 4)).raw() + Currency::fromRaw(sqlite3_column_int64(st, 5)).raw();
        check += columnString(st, 6).size() + Currency::fromRaw(sqlite3_column_int64(st, 7)).raw();
        // The date is taken apart by fixed positions, so the text must be YYYY-MM-DD, as
        // rawInsertRows writes it: in 2024-03-05 characters 5 and 6 give month 3, characters 8 and
        // 9 give day 5. The pointer is good until the next step.
        const char *d = reinterpret_cast<const char *>(sqlite3_column_text(st, 8));
        const QDate date((d[0] - '0') * 1000 + (d[1] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0'),
                         (d[5] - '0') * 10 + (d[6] - '0'), (d[8] - '0') * 10 + (d[9] - '0'));
        check += date.day();
    }
    sqlite3_finalize(st);
    return check;
}

// ---- benchmarks -------------------------------------------------------------------------

QTemporaryDir &tempDir()
{
    // Made on first use and kept until the program ends, so that the read benchmarks find the
    // files the insert benchmarks left; the directory is then removed with its contents.
    static QTemporaryDir dir;
    return dir;
}

// Lets a raw connection sit in a unique_ptr, so that timeInserts can close it with reset() just as
// it does a Database.
struct RawCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using RawDb = std::unique_ptr<sqlite3, RawCloser>;

// Times `insert` into a fresh file; making, opening and closing it are not timed.
template <typename Open, typename Insert>
void timeInserts(benchmark::State &state, QString (*make)(const QTemporaryDir &, const char *), const char *file,
                 Open open, Insert insert)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = open(make(tempDir(), file));
        state.ResumeTiming();
        insert(*db);
        state.PauseTiming();
        // The connection is closed by hand while the clock is stopped. Left to the end of the
        // scope, it would close after ResumeTiming and be counted; it also has to be closed before
        // the next iteration removes the file.
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

std::unique_ptr<Database> layerOpen(const QString &path) { return Database::open(path); }
RawDb rawOpenOwned(const QString &path) { return RawDb(rawOpen(path)); }

void BM_InsertLayerExecute(benchmark::State &state)
{
    timeInserts(state, makeDatabase, "layer.db", layerOpen, [](Database &db) { layerInsertRows(db, false); });
}

void BM_InsertLayerHelper(benchmark::State &state)
{
    timeInserts(state, makeDatabase, "helper.db", layerOpen, [](Database &db) { layerInsertRows(db, true); });
}

void BM_InsertRaw(benchmark::State &state)
{
    // timeInserts calls insert(*db) for both kinds of handle, so the lambda takes a reference and
    // turns it back into the pointer the C API wants.
    timeInserts(state, makeDatabase, "raw.db", rawOpenOwned, [](sqlite3 &db) { rawInsertRows(&db); });
}

void BM_InsertRawNoChecks(benchmark::State &state)
{
    timeInserts(state, makePlainDatabase, "plain.db", rawOpenOwned, [](sqlite3 &db) { rawInsertRows(&db); });
}

// The file an insert benchmark left, or a new one when it was filtered out.
QString filled(const char *name)
{
    const QString path = tempDir().filePath(QString::fromLatin1(name));
    if (!QFile::exists(path)) {
        // The new file is filled through the raw API even when the layer is going to read it, so
        // both writers have to store values in the same form.
        sqlite3 *db = rawOpen(makeDatabase(tempDir(), name));
        rawInsertRows(db);
        sqlite3_close_v2(db);
    }
    return path;
}

void BM_ReadLayer(benchmark::State &state)
{
    // Filling and opening happen before the loop and stay out of the measured time.
    auto db = Database::open(filled("layer.db"));
    for (auto _ : state)
        benchmark::DoNotOptimize(layerReadRows(*db));
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ReadRaw(benchmark::State &state)
{
    sqlite3 *db = rawOpen(filled("raw.db"));
    for (auto _ : state)
        benchmark::DoNotOptimize(rawReadRows(db));
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations() * Rows);
}

constexpr int Rounds = 5;

// Layer and raw runs alternate round by round, and the ratio takes the best run of
// each: the machine may be busy with other work while this runs.
void registerRounds()
{
    // The same names are registered again in each round, and RatioReporter merges them by name.
    // With fixed iteration counts that makes 15 passes of each insert benchmark and 50 of each
    // read benchmark.
    for (int round = 0; round < Rounds; ++round) {
        benchmark::RegisterBenchmark("BM_InsertRaw", BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark("BM_InsertRawNoChecks", BM_InsertRawNoChecks)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_InsertLayerExecute", BM_InsertLayerExecute)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_InsertLayerHelper", BM_InsertLayerHelper)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_ReadRaw", BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(10);
        benchmark::RegisterBenchmark("BM_ReadLayer", BM_ReadLayer)->Unit(benchmark::kMillisecond)->Iterations(10);
    }
}

// Keeps the best real and processor time per iteration of every benchmark to print the
// ratios. The processor time leaves out the waits for the disk, which on a shared machine
// vary more from run to run than the whole work of the layer.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // Summary rows such as a mean or median are skipped, since they are not runs of their
            // own.
            if (r.run_type != Run::RT_Iteration)
                continue;
            // Anything after a slash is cut off so that the key equals the plain name main() looks
            // up; without a slash, find returns npos and the whole name is kept.
            const std::string name = r.run_name.function_name.substr(0, r.run_name.function_name.find('/'));
            // The adjusted times are per iteration in the benchmark's own unit. All are registered
            // in milliseconds, which the "ms" printed in main() relies on.
            const double t = r.GetAdjustedRealTime();
            // The count check has to come first: times[name] would insert 0 for a new name, and no
            // run could then be faster.
            if (!times.count(name) || t < times[name])
                times[name] = t;
            const double c = r.GetAdjustedCPUTime();
            if (!cpuTimes.count(name) || c < cpuTimes[name])
                cpuTimes[name] = c;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Registration has to precede RunSpecifiedBenchmarks, which runs what is registered by then
    // and passes the results to the reporter.
    registerRounds();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [](const std::map<std::string, double> &times, const std::string &name) {
        const auto it = times.find(name);
        // A benchmark left out by a filter has no entry and yields 0.
        return it == times.end() ? 0.0 : it->second;
    };
    // `target`: the most the ratio may be (0: none, the figure is only shown)
    auto ratio = [&](const char *layer, const char *raw, const char *label, double target,
                     const char *what = "layer/raw") {
        const double l = time(reporter.times, layer), r = time(reporter.times, raw);
        const double lc = time(reporter.cpuTimes, layer), rc = time(reporter.cpuTimes, raw);
        // Skips the line when either side did not run, which also keeps the divisions below away
        // from zero. With 240 ms against 200 ms the ratio printed is 1.20.
        if (l > 0 && r > 0 && lc > 0 && rc > 0) {
            std::printf("%s %s ratio: %.2f (%.1f ms / %.1f ms), processor time %.2f (%.1f ms / %.1f ms)\n", label, what,
                        l / r, l, r, lc / rc, lc, rc);
            // by processor time: the waits for the disk vary more on a shared machine than the work
            if (target > 0)
                bench::figure((std::string(label) + " processor time").c_str(), lc / rc, "x", target);
        }
    };
    std::printf("best of %d rounds, %d rows, %d rows a transaction:\n", Rounds, Rows, RowsPerTransaction);
    ratio("BM_InsertLayerExecute", "BM_InsertRaw", "insert, execute():", 1.2);
    ratio("BM_InsertLayerHelper", "BM_InsertRaw", "insert, insert():", 1.2);
    ratio("BM_ReadLayer", "BM_ReadRaw", "read, getters by name:", 1.1);
    // Here both sides are raw: the table with CHECKs is divided by the one without, so the part
    // above 1 is what the constraints cost.
    ratio("BM_InsertRaw", "BM_InsertRawNoChecks", "raw insert, length and whole-number CHECKs:", 0, "checks/none");
    benchmark::Shutdown();
    return 0;
}
