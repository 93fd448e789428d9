// A stored sales invoice of 1 000 lines loaded into the sales editor for a new correction:
// the header, both grids' lines and the "before" totals. Target: under 100 ms.
#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/sales/SalesEditor.h"
#include "magazyn/sales/SalesLoad.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// Both the number of lines stored and the least number the load must return in each of its two
// line counts.
constexpr int Lines = 1000;

// Stays 0 until company() has stored the invoice, so company() must be called before the first
// load.
qint32 document = 0; // the stored invoice

// The company, made once.
platform::db::Database &company()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        for (int l = 0; l < Lines; ++l) {
            const Currency n = Currency::fromRaw(100000 + 37 * l), q = Currency::fromUnits(1 + l % 5);
            db.insert(u"LISTY_TOWAROWE_SPRZEDAZY"_s,
                      {{u"NR_LISTY"_s, 1}, {u"NR_TOWARU"_s, 1 + l},
                       {u"NAZWA"_s, u"Śruba 'M%1' żółta"_s.arg(l)}, {u"INDEKS"_s, u"IDX%1"_s.arg(l)},
                       {u"ILOSC"_s, QVariant::fromValue(q)}, {u"JM"_s, u"szt."_s},
                       {u"VAT_STAWKA"_s, l % 3 ? u"23"_s : u"8"_s},
                       {u"CENA_SPRZEDAZY_N"_s, QVariant::fromValue(n)},
                       {u"CENA_SPRZEDAZY_B"_s, QVariant::fromValue(n)},
                       {u"W_CENA_SPRZEDAZY_N"_s, QVariant::fromValue(n * q)},
                       {u"W_CENA_SPRZEDAZY_B"_s, QVariant::fromValue(n * q)},
                       {u"RABAT"_s, QVariant::fromValue(Currency())}, {u"SWW"_s, u"25.11"_s}});
        }
        // LISTA_TOWAROWA 1 matches the NR_LISTY of the lines above; the returned id is what the
        // load is later asked for.
        document = qint32(db.insert(u"DOKUMENTY_SPRZEDAZY"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                                                {u"NUMER"_s, 1},
                                                                {u"NR_ROZSZERZENIE"_s, u"1/2026"_s},
                                                                {u"DATA_DOKUMENTU"_s, QDate(2026, 3, 1)},
                                                                {u"DATA_TRANSAKCJI"_s, QDate(2026, 3, 1)},
                                                                {u"KLIENT_NAZWA"_s, u"Odbiorca"_s},
                                                                {u"LISTA_TOWAROWA"_s, 1}}));
    });
    // Opened after the template has been made. Being the later static, it is also destroyed first,
    // so the connection goes before the company it was opened on.
    static const auto db = platform::db::Database::open(firma.path());
    return *db;
}

double bestMs = std::numeric_limits<double>::infinity();

void BM_LoadForCorrection(benchmark::State &state)
{
    // The global must point at the company before the first load. The database is static, so the
    // pointer stays valid for the whole run, and it is cleared again at the end of the function.
    g().BazaDanych = &company();
    // The editor and the lines are shared by all iterations: from the second one on, a load starts
    // from what the one before left in them.
    SalesEditor editor;
    editor.PelnyNumer = [](qint32 n, QDate) { return QString::number(n); };
    MemorySalesLines lines;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool loaded = loadSalesDocument(editor, lines, document, TrybSprzedazy::Korekta);
        // Read before the checks below, so their cost stays out of the time.
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
        if (!loaded || lines.Rows() < Lines || editor.LiczbaLiniiKorekty < Lines)
            state.SkipWithError("the invoice was not loaded whole");
    }
    // These counters show the state after the last iteration.
    state.counters["lines"] = lines.Rows();
    state.counters["before"] = editor.LiczbaLiniiKorekty;
    g().BazaDanych = nullptr;
}
BENCHMARK(BM_LoadForCorrection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::answerDialogsQuietly();
    QTemporaryDir config; // the remembered payment form the load writes
    // Must come before the benchmarks, so that what the load writes lands in the temporary
    // directory, which QTemporaryDir removes when main returns.
    platform::settings::SetConfigDir(config.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("stored %d-line sales invoice loaded for a new correction: %.1f ms (target: under 100 ms)\n",
                Lines, bestMs);
    // The limit of 100 repeats the target in the printed text above; keep the two equal.
    bench::figure("sales invoice loaded for a new correction", bestMs, "ms", 100);
    return 0;
}
