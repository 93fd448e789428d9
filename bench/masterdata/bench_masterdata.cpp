// A company of 100 000 goods rows in five warehouses. Targets: the goods list of one
// warehouse (20 000 rows) loaded into its copy in under 300 ms, one search keystroke in
// under 20 ms; the history of an item with 2 000 movements among 200 000 document lines
// in under 200 ms.
#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "common/lists/MemoryListModel.h"
#include "magazyn/masterdata/HistoriaTowaru.h"
#include "magazyn/masterdata/Listy.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedUi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// The other sizes derive from these: 100000 / 5 gives the 20 000 rows expected in one warehouse,
// and 200000 / 2000 makes every 100th line a movement of the item.
constexpr int Warehouses = 5, GoodsRows = 100000, Lines = 200000, ItemMovements = 2000;

// Set while the company is being filled, so company() has to be called before this is read.
qint32 item = 0; // the item with the history

// The company, made once.
platform::db::Database &company()
{
    // Both statics are made on the first call, outside the timers. The database is declared after
    // the company whose file it opens, so it is destroyed first at exit.
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        const QString words[] = {u"Łopata"_s, u"Cement"_s, u"Żarówka"_s, u"Śruba"_s, u"Gwóźdź"_s,
                                 u"Farba"_s,  u"Klej"_s,   u"Deska"_s,   u"Rura"_s,  u"Kabel"_s};
        const qint64 first =
            bench::insertLots(db, GoodsRows, Warehouses, [&](int i, platform::db::FieldValues &row) {
                // The word turns with i and the number grows every ten rows, so no name repeats:
                // row 27 is "Deska 2". The raw price counts ten-thousandths, running from 15.1851
                // to 25.1850.
                row << qMakePair(u"NAZWA"_s, QVariant(u"%1 %2"_s.arg(words[i % 10]).arg(i / 10)))
                    << qMakePair(u"ILOSC_CALKOWITA"_s, QVariant::fromValue(Currency::fromUnits(100)))
                    << qMakePair(u"CENA_SB_1"_s, QVariant::fromValue(Currency::fromRaw(151851 + i)));
            });
        // Lots are addressed as first plus an offset, here and in the lines below, which relies on
        // insertLots giving consecutive IDs. The item is the row at offset 5000.
        item = qint32(first + 5000);
        // sales documents of 10 lines each; every 100th line is the item
        const int docs = Lines / 10;
        for (int d = 0; d < docs; ++d) {
            // LISTA_TOWAROWA and the NR_LISTY of the lines are both d + 1, which ties a document
            // to its ten lines. The dates repeat after 300 documents, from 1 January to 27 October
            // 2026.
            db.insert(u"DOKUMENTY_SPRZEDAZY"_s,
                      {{u"RODZAJ"_s, u"FVS"_s}, {u"NR_ROZSZERZENIE"_s, u"%1/2026"_s.arg(d)},
                       {u"DATA_DOKUMENTU"_s, QDate(2026, 1, 1).addDays(d % 300)}, {u"NR_MAGAZYNU"_s, 1},
                       {u"LISTA_TOWAROWA"_s, d + 1}, {u"KOREKTA_DO_DOKUMENTU"_s, 0}});
            for (int l = 0; l < 10; ++l) {
                const int n = d * 10 + l;
                const int lot = n % (Lines / ItemMovements) == 0 ? int(item - first) : (n * 7) % GoodsRows;
                db.insert(u"LISTY_TOWAROWE_SPRZEDAZY"_s,
                          {{u"NR_LISTY"_s, d + 1}, {u"NR_TOWARU"_s, qint32(first + lot)},
                           {u"INDEKS"_s, u"IDX%1"_s.arg(lot)},
                           {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(1))}});
            }
        }
    });
    static const auto db = platform::db::Database::open(firma.path());
    return *db;
}

double bestOpenMs = std::numeric_limits<double>::infinity();
double bestKeyMs = std::numeric_limits<double>::infinity();
double bestHistoryMs = std::numeric_limits<double>::infinity();

// Shared by the list and the search benchmarks, so a keystroke is timed over the same rows whose
// loading is timed.
FiltrTowarow warehouseOne() { return {1, QString::fromUtf16(WszystkieDzialy), true, false}; }

void BM_OpenGoodsList(benchmark::State &state)
{
    platform::db::Database &db = company();
    common::MemoryListModel model;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The time covers both the query and the filling of the model. The model is reused between
        // rounds, so the row check below also shows that load replaces the old rows and does not
        // append.
        model.load(WczytajTowary(db, warehouseOne()));
        bestOpenMs = std::min(bestOpenMs, timer.nsecsElapsed() / 1e6);
        if (model.rowCount() != GoodsRows / Warehouses)
            state.SkipWithError("the list does not hold the warehouse's goods");
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_OpenGoodsList)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State &state)
{
    platform::db::Database &db = company();
    common::MemoryListModel model;
    // Loaded once before the loop, so the timer sees the filtering alone.
    model.load(WczytajTowary(db, warehouseOne()));
    const QString texts[] = {u"ż"_s, u"żarówka 1"_s, u"ł"_s, u"c"_s, u""_s};
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The five texts are taken in turn, the sixth round starting again at the first, and each
        // is looked for in two columns, TowNazwa and TowIndeks.
        model.filter({TowNazwa, TowIndeks}, texts[i++ % 5]);
        bestKeyMs = std::min(bestKeyMs, timer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_GoodsHistory(benchmark::State &state)
{
    // This call also sets item, so it must stay ahead of the loop that reads it.
    platform::db::Database &db = company();
    std::size_t n = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        n = std::size_t(ZbudujHistorie(db, item, 1).ruchy.size());
        bestHistoryMs = std::min(bestHistoryMs, timer.nsecsElapsed() / 1e6);
        // A lower bound, not an equality: the history may hold further entries beside the 2 000
        // sales lines.
        if (n < std::size_t(ItemMovements))
            state.SkipWithError("the history does not hold the item's movements");
    }
    state.counters["movements"] = double(n);
}
BENCHMARK(BM_GoodsHistory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmarks fill the three best times, so they must run before anything is printed. The
    // row counts in the texts below are written out by hand and have to follow any change of the
    // constants.
    bench::runBenchmarks(argc, argv);
    std::printf("goods list of one warehouse (20 000 of 100 000 rows): %.0f ms (target: under 300 ms)\n", bestOpenMs);
    std::printf("one search keystroke over that list: %.1f ms (target: under 20 ms)\n", bestKeyMs);
    std::printf("history of 2 000 movements among 200 000 lines: %.0f ms (target: under 200 ms)\n", bestHistoryMs);
    bench::figure("goods list of one warehouse", bestOpenMs, "ms", 300);
    bench::figure("one search keystroke over the goods list", bestKeyMs, "ms", 20);
    bench::figure("history of 2 000 movements", bestHistoryMs, "ms", 200);
    return 0;
}
