// A company of 100 000 lots and a stored purchase of 200 lines, each line on its own lot.
// Target: the purchase loaded into its grid array (each line reading its lot's prices) and
// its totals recomputed in under 100 ms.
#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "platform/db/Database.h"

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

// One purchase line stands for one lot in 500, so the stored document touches only a small part of
// the lot table.
constexpr int Lots = 100000, Lines = 200;

// Stays 0 until company() has filled the template, so company() must run before this is read.
qint32 document = 0; // the stored purchase

// The company, made once.
platform::db::Database &company()
{
    // A function-local static, because the benchmark library may call the benchmark function
    // several times while it settles on an iteration count, and the 100 000 lots should be written
    // once.
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        bench::insertLots(db, Lots, 1, [](int i, platform::db::FieldValues &row) {
            row << qMakePair(u"NAZWA"_s, QVariant(u"Śruba 'M%1' żółta"_s.arg(i)))
                << qMakePair(u"CENA_SN_2"_s, QVariant::fromValue(Currency::fromRaw(133456 + i)))
                << qMakePair(u"KOD_KRESKOWY"_s, QVariant(u"590%1"_s.arg(i)));
        });
        for (int l = 0; l < Lines; ++l) {
            const Currency n = Currency::fromRaw(100000 + 37 * l), q = Currency::fromUnits(1 + l % 5);
            db.insert(u"LISTY_TOWAROWE_ZAKUPU"_s,
                      {{u"NR_LISTY"_s, 1}, {u"NR_TOWARU"_s, 1 + (l * 499) % Lots},
                       {u"NAZWA"_s, u"Śruba 'M%1' żółta"_s.arg(l)}, {u"INDEKS"_s, u"IDX%1"_s.arg(l)},
                       {u"ILOSC"_s, QVariant::fromValue(q)}, {u"JM"_s, u"szt."_s},
                       {u"VAT_STAWKA"_s, l % 3 ? u"23"_s : u"8"_s},
                       {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(n)},
                       {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(n)},
                       {u"W_CENA_ZAKUPU_N"_s, QVariant::fromValue(n * q)},
                       {u"W_CENA_ZAKUPU_B"_s, QVariant::fromValue(n * q)}});
        }
        // LISTA_TOWAROWA 1 ties the document to the lines above, which carry NR_LISTY 1.
        document = qint32(db.insert(u"DOKUMENTY_ZAKUPU"_s,
                                    {{u"RODZAJ"_s, u"FVZ"_s},
                                     {u"NUMER"_s, 1},
                                     {u"DATA_DOKUMENTU"_s, QDate(2026, 3, 1)},
                                     {u"DATA_TRANSAKCJI"_s, QDate(2026, 3, 1)},
                                     {u"LISTA_TOWAROWA"_s, 1}}));
    });
    // Declared after firma, so at exit the connection is destroyed before the template company it
    // was opened from.
    static const auto db = platform::db::Database::open(firma.path());
    return *db;
}

// Infinity lets the first measured pass replace it through std::min; later passes only lower it.
double bestMs = std::numeric_limits<double>::infinity();

void BM_LoadPurchase(benchmark::State &state)
{
    platform::db::Database &db = company();
    g().CenyOdNetto = true;
    int lines = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto p = loadPurchase(db, document);
        if (!p) {
            state.SkipWithError("the purchase was not loaded");
            // Leaves the loop because p is dereferenced just below.
            break;
        }
        const GridTotals t = gridTotals(p->linie, p->wierszy, true);
        // Keeps the compiler from discarding the totals as an unused result.
        benchmark::DoNotOptimize(t.brutto);
        lines = p->wierszy;
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
        if (lines < Lines || t.brutto.isZero())
            state.SkipWithError("the purchase was not loaded whole");
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_LoadPurchase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    // Reports the fastest single pass, not a mean, so it has to follow runBenchmarks.
    std::printf("purchase of 200 lines loaded with its lots and totalled, among 100 000 lots: %.1f ms "
                "(target: under 100 ms)\n",
                bestMs);
    bench::figure("purchase of 200 lines loaded", bestMs, "ms", 100);
    return 0;
}
