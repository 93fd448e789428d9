// The company open of przelewy as its main window makes it, on a company holding 50 000
// transfers, 5 000 counterparties and 1 000 recurring payments, beside the raw SQLite floor
// running the same reads. The open reads no bulk data. Target: under 100 ms.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "przelewy/core/Globals.h"
#include "przelewy/core/tests/support/FirmaTestowa.h"
#include "przelewy/shell/frmglowna.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Przelewy = 50000;
constexpr int Kontrahenci = 5000;
constexpr int Cykliczne = 1000;
double bestOpenMs = std::numeric_limits<double>::infinity();
double bestRawMs = std::numeric_limits<double>::infinity();

QString company(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"firma.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    const QDate start = QDate::currentDate().addYears(-2);
    for (int i = 1; i <= Kontrahenci; ++i)
        db->execute(u"INSERT INTO KONTRAHENCI (NAZWA, MIASTO, BANK_KONTO) VALUES (?, ?, ?)"_s,
                    {u"Kontrahent %1"_s.arg(i), u"Łódź"_s, u"%1"_s.arg(i, 26, 10, QChar(u'0'))});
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
        db->execute(u"INSERT INTO CYKLICZNE (NAZWA, DZIEN_PLATNOSCI, DZIEN_ALARMU, LASTWYSTAWM, M1, M2, M3, M4, M5, "
                    "M6, M7, M8, M9, M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    v);
    }
    t.commit();
    if (db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt() != Przelewy
        || db->scalar(u"SELECT COUNT(*) FROM CYKLICZNE"_s).toInt() != Cykliczne)
        std::fprintf(stderr, "the company was not filled\n");
    return path;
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

// The same reads straight on SQLite: open, the file check, the company's name, the due
// payments of today, the two settings rows.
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
        const char *reads[] = {"SELECT COUNT(*) FROM sqlite_master", "SELECT NAZWA FROM FIRMA LIMIT 1",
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
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        bestRawMs = std::min(bestRawMs, timer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_CompanyOpenRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    const double none = std::numeric_limits<double>::infinity();
    if (bestOpenMs < none && bestRawMs < none)
        std::printf("company open with %d transfers, %d counterparties, %d recurring payments: %.1f ms "
                    "(target: under 100 ms); the same reads on raw SQLite: %.1f ms (%.1f x)\n",
                    Przelewy, Kontrahenci, Cykliczne, bestOpenMs, bestRawMs, bestOpenMs / bestRawMs);
    return 0;
}
