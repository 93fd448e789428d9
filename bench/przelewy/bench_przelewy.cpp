// przelewy's company database as its main window meets it, each beside the raw SQLite floor
// doing the same work in the same run:
//   - the company open on a company holding 50 000 transfers, 5 000 counterparties and 1 000
//     recurring payments (target: under 100 ms); the open reads no bulk data but the
//     counterparties' list;
//   - a new company made and opened, its structure completed by the first open (target: under
//     0,3 s);
//   - the counterparties' list filled from 20 000 rows, as after every save (target: under
//     100 ms and at most 2 x the floor reading the same rows).
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/Czesci.h"
#include "przelewy/shell/frmglowna.h"
#include "przelewy/transfers/frmKontrahenci.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Przelewy = 50000;
constexpr int Kontrahenci = 5000;
constexpr int Cykliczne = 1000;
constexpr int KontrahenciListy = 20000;
constexpr double None = std::numeric_limits<double>::infinity();
double bestOpenMs = None, bestRawMs = None, bestNewMs = None, bestNewRawMs = None, bestFillMs = None,
       bestFillRawMs = None;

void kontrahenci(platform::db::Database &db, int ile)
{
    for (int i = 1; i <= ile; ++i)
        db.execute(
            u"INSERT INTO KONTRAHENCI (NAZWA, MIASTO, BANK_KONTO) VALUES (?, ?, ?)"_s,
            {u"Kontrahent %1 Żółw"_s.arg((i * 7919) % ile), u"Łódź"_s, u"%1"_s.arg(i, 26, 10, QChar(u'0'))});
}

QString company(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"firma.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    const QDate start = QDate::currentDate().addYears(-2);
    kontrahenci(*db, Kontrahenci);
    for (int i = 1; i <= Przelewy; ++i)
        db->execute(u"INSERT INTO PRZELEWY (RODZAJ, BANKNR, DATA_DOKUMENTU, KLIENT_ID, KLIENT_NAZWA, WARTOSC) "
                    "VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {1 + i % 6, 1 + i % 40, start.addDays(i % 700), 1 + i % Kontrahenci, u"Kontrahent"_s,
                     QVariant::fromValue(Currency::fromUnits(i % 5000) + Currency::fromRaw(i % 100 * 100))});
    for (int i = 1; i <= Cykliczne; ++i) {
        // issued this month already: the check reads them all and finds none due
        QVariantList v{u"Zapłata %1"_s.arg(i), 1 + i % 28, 1 + i % 28, QDate::currentDate().month()};
        for (int m = 1; m <= 12; ++m)
            v << ((i + m) % 3 == 0);
        db->execute(
            u"INSERT INTO CYKLICZNE (NAZWA, DZIEN_PLATNOSCI, DZIEN_ALARMU, LASTWYSTAWM, M1, M2, M3, M4, M5, "
            "M6, M7, M8, M9, M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            v);
    }
    t.commit();
    if (db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt() != Przelewy
        || db->scalar(u"SELECT COUNT(*) FROM CYKLICZNE"_s).toInt() != Cykliczne)
        std::fprintf(stderr, "the company was not filled\n");
    return path;
}

// Steps a raw statement over all its rows, reading every column as the program reads it.
void stepAll(sqlite3_stmt *st, int textColumn)
{
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(st, textColumn));
    }
}

void BM_CompanyOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = company(dir);
    platform::db::Workspace ws;
    przelewy::g().ObszarRoboczy = &ws;
    przelewy::frmglowna window({});
    window.resize(1000, 700);
    window.show();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = window.OpenDb(QString(), path);
        bestOpenMs = std::min(bestOpenMs, timer.nsecsElapsed() / 1e6);
        if (!ok)
            state.SkipWithError("the company did not open");
        state.PauseTiming();
        window.CloseDB();
        state.ResumeTiming();
    }
    przelewy::g().ObszarRoboczy = nullptr;
}
BENCHMARK(BM_CompanyOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same reads straight on SQLite: open, the file check, the company's name, the
// counterparties' list, the due payments of today, the two settings rows.
void BM_CompanyOpenRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = company(dir);
    const QDate today = QDate::currentDate();
    const QByteArray due = u"SELECT nazwa, dzien_platnosci FROM cykliczne WHERE m%1 = -1 AND dzien_alarmu <= ? "
                           "AND LastWystAWM <> ? ORDER BY dzien_platnosci"_s.arg(today.month())
                               .toUtf8();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        sqlite3 *db = bench::openRaw(path);
        const char *reads[] = {"SELECT COUNT(*) FROM sqlite_master",
                               "SELECT NAZWA FROM FIRMA LIMIT 1",
                               "SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA",
                               due.constData(),
                               "SELECT Data, Wstawiany, Nowe, CzteryOdcinki, CzteryNaStronie, Szary, Eliksir "
                               "FROM Ustawienia LIMIT 1",
                               "SELECT MargLewy, MargPrawy FROM Ustawienia2 LIMIT 1"};
        for (const char *sql : reads) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            if (sql == due.constData()) {
                sqlite3_bind_int(st, 1, today.day());
                sqlite3_bind_int(st, 2, today.month());
            }
            stepAll(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        bestRawMs = std::min(bestRawMs, timer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_CompanyOpenRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Nowa firma": the four tables made, the file opened, the structure completed.
void BM_NewCompany(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Workspace ws;
    przelewy::g().ObszarRoboczy = &ws;
    przelewy::frmglowna window({});
    window.resize(1000, 700);
    window.show();
    int n = 0;
    for (auto _ : state) {
        QString path = dir.filePath(u"nowa%1.mdb"_s.arg(++n)), name = u"Nowa"_s;
        qint32 number = 1;
        QElapsedTimer timer;
        timer.start();
        przelewy::clsStrukturaBazy().CreateDatabase(path, name, number);
        const bool ok = window.OpenDb(QString(), path);
        bestNewMs = std::min(bestNewMs, timer.nsecsElapsed() / 1e6);
        if (!ok || !przelewy::g().BazaDanych->tableExists(u"Ustawienia2"_s))
            state.SkipWithError("the new company did not open whole");
        state.PauseTiming();
        window.CloseDB();
        state.ResumeTiming();
    }
    przelewy::g().ObszarRoboczy = nullptr;
}
BENCHMARK(BM_NewCompany)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same on raw SQLite: a file made with the six tables in one transaction.
void BM_NewCompanyRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    QString reference = dir.filePath(u"wzor.mdb"_s);
    przelewy_test::NowaFirma(reference);
    QStringList schema;
    {
        sqlite3 *db = bench::openRaw(reference);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            schema << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    const QByteArray script = (u"BEGIN;"_s + schema.join(u';')
                               + u";INSERT INTO Ustawienia VALUES (-1, 0, 0, -1, 0, 0, "
                                 "0); INSERT INTO Ustawienia2 VALUES (0, 0); COMMIT;"_s)
                                  .toUtf8();
    int n = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(u"raw%1.mdb"_s.arg(++n));
        QElapsedTimer timer;
        timer.start();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(db);
        db = bench::openRaw(path);
        if (sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        bestNewRawMs = std::min(bestNewRawMs, timer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_NewCompanyRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

QString counterpartyCompany(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"kontrahenci.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    kontrahenci(*db, KontrahenciListy);
    t.commit();
    return path;
}

void BM_FillCounterparties(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = counterpartyCompany(dir);
    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(path);
    przelewy::g().BazaDanych = db.get();
    przelewy::frmKontrahenci window;
    window.show();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.FillLista();
        bestFillMs = std::min(bestFillMs, timer.nsecsElapsed() / 1e6);
        if (window.IdKontrahentow().size() != KontrahenciListy)
            state.SkipWithError("the list is not whole");
    }
    przelewy::g().BazaDanych = nullptr;
}
BENCHMARK(BM_FillCounterparties)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FillCounterpartiesRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = counterpartyCompany(dir);
    sqlite3 *db = bench::openRaw(path);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA", -1, &st, nullptr);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        stepAll(st, 1);
        sqlite3_reset(st);
        bestFillRawMs = std::min(bestFillRawMs, timer.nsecsElapsed() / 1e6);
    }
    bench::closeRaw(db, {st});
}
BENCHMARK(BM_FillCounterpartiesRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    przelewy::PodlaczCzesci();
    bench::runBenchmarks(argc, argv);
    if (bestOpenMs < None && bestRawMs < None)
        std::printf("company open with %d transfers, %d counterparties, %d recurring payments: %.1f ms "
                    "(target: under 100 ms); the same reads on raw SQLite: %.1f ms (%.1f x)\n",
                    Przelewy, Kontrahenci, Cykliczne, bestOpenMs, bestRawMs, bestOpenMs / bestRawMs);
    if (bestNewMs < None && bestNewRawMs < None)
        std::printf("new company made and opened: %.1f ms (target: under 300 ms); the same tables and rows on "
                    "raw SQLite: %.1f ms (%.1f x)\n",
                    bestNewMs, bestNewRawMs, bestNewMs / bestNewRawMs);
    if (bestFillMs < None && bestFillRawMs < None)
        std::printf("counterparties list of %d rows: %.1f ms (target: under 100 ms, at most 2 x the floor); the "
                    "same rows on raw SQLite: %.1f ms (%.2f x)\n",
                    KontrahenciListy, bestFillMs, bestFillRawMs, bestFillMs / bestFillRawMs);
    return 0;
}
