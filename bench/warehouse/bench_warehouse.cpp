// Revaluation of the selling prices of 100 000 lots in one run, and in the same run the floor
// no revaluation can beat: the same rows updated through the raw SQLite C API in one
// transaction. Prints both and the ratio (target: at most 3). Then the stock-taking list of a
// warehouse of 20 000 lots filled with its cell texts (target: under 300 ms).

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/warehouse/Inwentura.h"
#include "magazyn/warehouse/Przecena.h"

#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace magazyn;

namespace {

// Must not be less than PartieInwentury, or warehouse 1 would hold fewer lots than
// BM_StockTakingList expects.
constexpr int Partie = 100000;
constexpr int PartieInwentury = 20000;

// Each benchmark leaves its time here for main to print; zero means it did not run, for example
// because a filter left it out.
double przecenaMs = 0;
double podlogaMs = 0;
double inwenturaMs = 0;

// 100 000 lots: the first 20 000 in warehouse 1, the rest in warehouse 2.
bench::TemplateCompany &wzorzec()
{
    // Built once, on the first call, and then only copied, so no benchmark alters the rows of
    // another. Lot 100 gets quantity 20, purchase prices 20 and 22, selling prices 25 and 30, and
    // the date 10 April 2020.
    static bench::TemplateCompany firma(2, [](platform::db::Database &db) {
        for (int i = 0; i < Partie; ++i)
            db.execute(
                QStringLiteral("INSERT INTO towary (INDEKS,NAZWA,ILOSC,CENA_ZAKUPU_N,CENA_ZAKUPU_B,CENA_SN_1,"
                               "CENA_SN_2,VAT_Z,VAT_S,JM,DATA_ZAKUPU,NR_MAGAZYNU) "
                               "VALUES (?,?,?,?,?,?,?,'23','23','szt',?,?)"),
                {QStringLiteral("IND-%1").arg(i), QStringLiteral("Towar żółty %1").arg(i % 7000),
                 QVariant::fromValue(Currency::fromUnits(i % 40)),
                 QVariant::fromValue(Currency::fromUnits(10 + i % 90)),
                 QVariant::fromValue(Currency::fromUnits(12 + i % 90)),
                 QVariant::fromValue(Currency::fromUnits(15 + i % 90)),
                 QVariant::fromValue(Currency::fromUnits(20 + i % 90)), QDate(2020, 1, 1).addDays(i % 900),
                 i < PartieInwentury ? 1 : 2});
    });
    return firma;
}

void BM_Revaluation(benchmark::State &state)
{
    for (auto _ : state) {
        // Copying and opening the database stay out of the measured time; each pass needs a fresh
        // copy because the revaluation rewrites the prices.
        state.PauseTiming();
        bench::OpenCompany firma(wzorzec().copy("przecena.db"));
        przecena::Ustawienia u;
        u.odZakupu = false;
        // The floor applies 11/10 and 95/100 to the same two levels, so a change here needs the
        // matching change there, or the ratio compares different work.
        u.wartosci[0] = QStringLiteral("10");
        u.wartosci[1] = QStringLiteral("-5");
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        if (!przecena::WykonajPrzecene(*firma.db, u))
            state.SkipWithError("the revaluation failed");
        przecenaMs = t.nsecsElapsed() / 1e6;
    }
    state.counters["ms"] = przecenaMs;
}
BENCHMARK(BM_Revaluation)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor: read the two levels and write both directions of each row, in one transaction.
void BM_RawSqliteFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3 *db = bench::openRaw(wzorzec().copy("surowe.db"));
        sqlite3_stmt *czytaj = nullptr, *zapisz = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID, CENA_SN_1, CENA_SN_2 FROM towary", -1, &czytaj, nullptr);
        sqlite3_prepare_v2(db, "UPDATE towary SET CENA_SN_1=?1, CENA_SB_1=?2, CENA_SN_2=?3, CENA_SB_2=?4 WHERE ID=?5",
                           -1, &zapisz, nullptr);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        // Takes the write lock at once. One transaction around all the updates means one commit;
        // without it SQLite would commit each of the 100 000 rows by itself.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The rows are read to the end before the first update, so the SELECT never walks a table
        // that is being changed.
        std::vector<std::array<sqlite3_int64, 3>> wiersze;
        while (sqlite3_step(czytaj) == SQLITE_ROW)
            wiersze.push_back({sqlite3_column_int64(czytaj, 0), sqlite3_column_int64(czytaj, 1),
                               sqlite3_column_int64(czytaj, 2)});
        for (const auto &w : wiersze) {
            // Whole-number arithmetic that cuts off the fraction. A stored price of 250000 gives
            // 275000 at level 1, and 123/100 makes it 338250, as the template gives every lot the
            // rate 23.
            const sqlite3_int64 n1 = w[1] * 11 / 10, n2 = w[2] * 95 / 100;
            sqlite3_bind_int64(zapisz, 1, n1);
            sqlite3_bind_int64(zapisz, 2, n1 * 123 / 100);
            sqlite3_bind_int64(zapisz, 3, n2);
            sqlite3_bind_int64(zapisz, 4, n2 * 123 / 100);
            sqlite3_bind_int64(zapisz, 5, w[0]);
            bench::stepRaw(db, zapisz);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        podlogaMs = t.nsecsElapsed() / 1e6;

        state.PauseTiming();
        bench::closeRaw(db, {czytaj, zapisz});
        state.ResumeTiming();
    }
    state.counters["ms"] = podlogaMs;
}
BENCHMARK(BM_RawSqliteFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StockTakingList(benchmark::State &state)
{
    // Opened before the loop, so neither the copy nor the opening is timed, and all three passes
    // use the same database.
    bench::OpenCompany firma(wzorzec().copy("inwentura.db"));
    // Chooses the warehouse with PartieInwentury lots; the size test below relies on it.
    g().BiezacyMagazyn = 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        inwentura::Inwentura inw;
        inw.Wypelnij(*firma.db, false);
        qsizetype komorek = 0;
        for (int i = 0; i < inw.wiersze.size(); ++i)
            komorek += inw.wiersze[i].komorki(i + 1).size();
        // Without this the compiler could drop the sum, and with it work done on the cell texts.
        benchmark::DoNotOptimize(komorek);
        // Overwritten on each pass, so main prints the last of the three.
        inwenturaMs = t.nsecsElapsed() / 1e6;
        if (inw.wiersze.size() != PartieInwentury)
            state.SkipWithError("the list is not complete");
    }
    state.counters["ms"] = inwenturaMs;
}
BENCHMARK(BM_StockTakingList)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    // Both times are needed, as the ratio divides by the floor.
    if (przecenaMs > 0 && podlogaMs > 0)
        std::printf("revaluation of %d lots, two levels: %.0f ms; raw SQLite floor %.0f ms; ratio %.2f (target: at "
                    "most 3)\n",
                    Partie, przecenaMs, podlogaMs, przecenaMs / podlogaMs);
    if (inwenturaMs > 0)
        std::printf("stock-taking list of %d lots with its cell texts: %.0f ms (target: under 300)\n",
                    PartieInwentury, inwenturaMs);
    if (przecenaMs > 0 && podlogaMs > 0)
        bench::figure("revaluation of lots, to the floor", przecenaMs / podlogaMs, "x", 3);
    if (inwenturaMs > 0)
        bench::figure("stock-taking list", inwenturaMs, "ms", 300);
    return 0;
}
