// przelewy's company database as its main window meets it, each beside the raw SQLite floor
// doing the same work in the same run:
//   - the company open on a company holding 50 000 transfers, 5 000 counterparties and 1 000
//     recurring payments (target: under 100 ms); the open reads no bulk data but the
//     counterparties' list;
//   - a new company made and opened, its structure completed by the first open (target: under
//     0,3 s);
//   - the counterparties' list filled from 20 000 rows, as after every save (target: under
//     100 ms and at most 2 x the floor reading the same rows; the two in turns).
#include "bench/support/ProgramBench.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/Czesci.h"
#include "przelewy/shell/frmglowna.h"
#include "przelewy/transfers/frmKontrahenci.h"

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

void BM_CompanyOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::companyOpen<przelewy::frmglowna>(state, przelewy::g(), company(dir), bestOpenMs);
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
        bench::stepReads(db,
                         {"SELECT COUNT(*) FROM sqlite_master", "SELECT NAZWA FROM FIRMA LIMIT 1",
                          "SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA", due.constData(),
                          "SELECT Data, Wstawiany, Nowe, CzteryOdcinki, CzteryNaStronie, Szary, Eliksir "
                          "FROM Ustawienia LIMIT 1",
                          "SELECT MargLewy, MargPrawy FROM Ustawienia2 LIMIT 1"},
                         0, [&](const char *sql, sqlite3_stmt *st) {
                             if (sql == due.constData()) {
                                 sqlite3_bind_int(st, 1, today.day());
                                 sqlite3_bind_int(st, 2, today.month());
                             }
                         });
        sqlite3_close(db);
        bestRawMs = std::min(bestRawMs, timer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_CompanyOpenRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Nowa firma": the four tables made, the file opened, the structure completed.
void BM_NewCompany(benchmark::State &state)
{
    bench::newCompany<przelewy::frmglowna, przelewy::clsStrukturaBazy>(
        state, przelewy::g(), bestNewMs, [] { return przelewy::g().BazaDanych->tableExists(u"Ustawienia2"_s); });
}
BENCHMARK(BM_NewCompany)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same on raw SQLite: a file made with the six tables in one transaction.
void BM_NewCompanyRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    QString reference = dir.filePath(u"wzor.mdb"_s);
    przelewy_test::NowaFirma(reference);
    bench::newCompanyRaw(state, dir, reference,
                         u"INSERT INTO Ustawienia VALUES (-1, 0, 0, -1, 0, 0, 0); INSERT INTO Ustawienia2 VALUES "
                         "(0, 0); "_s,
                         bestNewRawMs);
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

// The list filled and the same rows read raw, in turns, 20 rounds.
void BM_FillCounterparties(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = counterpartyCompany(dir);
    sqlite3 *db = bench::openRaw(path);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA", -1, &st, nullptr);
    bench::naBazie(przelewy::g(), path, [&] {
        przelewy::frmKontrahenci window;
        window.show();
        for (auto _ : state) {
            const auto [fill, raw] = bench::bestInTurns(
                20,
                [&] {
                    window.FillLista();
                    if (window.IdKontrahentow().size() != KontrahenciListy)
                        state.SkipWithError("the list is not whole");
                },
                [&] {
                    bench::stepAll(st, 1);
                    sqlite3_reset(st);
                });
            bestFillMs = fill.wall;
            bestFillRawMs = raw.wall;
        }
    });
    bench::closeRaw(db, {st});
}
BENCHMARK(BM_FillCounterparties)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::offscreenMain(argc, argv, &przelewy::PodlaczCzesci, [] {
        if (bestOpenMs < None && bestRawMs < None)
            std::printf("company open with %d transfers, %d counterparties, %d recurring payments: %.1f ms "
                        "(target: under 100 ms); the same reads on raw SQLite: %.1f ms (%.1f x)\n",
                        Przelewy, Kontrahenci, Cykliczne, bestOpenMs, bestRawMs, bestOpenMs / bestRawMs);
        if (bestNewMs < None && bestNewRawMs < None)
            std::printf("new company made and opened: %.1f ms (target: under 300 ms); the same tables and rows on "
                        "raw SQLite: %.1f ms (%.1f x)\n",
                        bestNewMs, bestNewRawMs, bestNewMs / bestNewRawMs);
        if (bestFillMs < None && bestFillRawMs < None)
            std::printf(
                "counterparties list of %d rows: %.1f ms (target: under 100 ms, at most 2 x the floor); the "
                "same rows on raw SQLite: %.1f ms (%.2f x)\n",
                KontrahenciListy, bestFillMs, bestFillRawMs, bestFillMs / bestFillRawMs);
        if (bestOpenMs < None)
            bench::figure("przelewy: company open", bestOpenMs, "ms", 100);
        if (bestNewMs < None)
            bench::figure("przelewy: new company made and opened", bestNewMs, "ms", 300);
        if (bestFillMs < None && bestFillRawMs < None) {
            bench::figure("przelewy: counterparties list", bestFillMs, "ms", 100);
            bench::figure("przelewy: counterparties list, to the floor", bestFillMs / bestFillRawMs, "x", 2);
        }
    });
}
