// The company open (structure check, warehouses, company record, current warehouse with its
// counters, settings and display settings) on a company holding 50 000 documents: the same
// calls the main window makes. Target: under 100 ms.
#include "bench/support/BenchSupport.h"
#include "magazyn/core/Firma.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

constexpr int Dokumenty = 50000;
// Infinity stands for "not measured": a benchmark that did not run, for instance because a filter
// left it out, keeps it, and main prints a time only when it is below infinity.
double bestOpenMs = std::numeric_limits<double>::infinity();

// A company with 50 000 sales documents over two years, a few purchases and two warehouses.
QString companyWithDocuments(const QTemporaryDir &dir)
{
    QString path = dir.filePath(u"firma.mdb"_s), name = u"Firma"_s;
    qint32 mode = 1;
    clsStrukturaBazy().CreateDatabase(path, name, mode);
    auto db = platform::db::Database::open(path);
    if (!PoprawBaze(*db).ok)
        std::fprintf(stderr, "upgrade failed\n");
    // One transaction around the whole filling; without it SQLite would commit each of the 50 000
    // inserts on its own.
    platform::db::Transaction t(*db);
    db->insert(u"magazyny"_s, {{u"id"_s, 2}, {u"nazwa"_s, u"Sklep"_s}});
    const char *kinds[] = {"FVS", "PAS", "RUS", "WZS"};
    const QDate start = QDate::currentDate().addYears(-1);
    // Kind and warehouse both follow i, so they are tied: even numbers give FVS and RUS in
    // warehouse 1, odd ones PAS and WZS in warehouse 2. Dates repeat after 700 documents and run
    // from a year ago to about 334 days ahead of today (699 - 365).
    for (int i = 1; i <= Dokumenty; ++i)
        db->insert(u"dokumenty_sprzedazy"_s, {{u"rodzaj"_s, QString::fromLatin1(kinds[i % 4])},
                                              {u"numer"_s, i},
                                              {u"lista_towarowa"_s, i},
                                              {u"nr_magazynu"_s, 1 + i % 2},
                                              {u"data_dokumentu"_s, start.addDays(i % 700)}});
    t.commit();
    return path;
}

// The company is built once, before the timed loop. Each round opens it afresh through the
// workspace, and the fastest round is kept beside the library's own average.
void BM_CompanyOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = companyWithDocuments(dir);
    platform::db::Workspace ws;
    g().ObszarRoboczy = &ws;
    g().KatalogAplikacji = dir.path();
    g().UstawDrukarke = [](qint32) { return true; };
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto db = ws.OpenDatabase(path);
        // The Firma loaders below take no database argument, so the global must point to this one
        // before they are called. It only borrows the pointer; db stays the owner.
        g().BazaDanych = db.get();
        const bool ok = PoprawBaze(*db).ok;
        auto warehouses = db->query(u"SELECT id, nazwa FROM magazyny ORDER BY id"_s);
        for (; !warehouses.eof(); warehouses.next())
            benchmark::DoNotOptimize(warehouses.getString(1));
        benchmark::DoNotOptimize(Firma::WczytajFirme());
        benchmark::DoNotOptimize(Firma::WczytajUstawieniaWidoku());
        // Nanoseconds to milliseconds: 5 000 000 ns is 5.0 ms.
        bestOpenMs = std::min(bestOpenMs, timer.nsecsElapsed() / 1e6);
        if (!ok)
            state.SkipWithError("the structure check failed");
        // Closing is no part of the open, so the library's clock stops here. The global is cleared
        // before the database goes, so it never points to a closed one.
        state.PauseTiming();
        g().BazaDanych = nullptr;
        db.reset();
        state.ResumeTiming();
    }
    // ws is local to this function, so the global must not outlive it.
    g().ObszarRoboczy = nullptr;
}
// With a fixed number of iterations the library calls the function once, instead of again with
// growing counts, which would rebuild the company each time.
BENCHMARK(BM_CompanyOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The structure check alone, the part of the open that belongs to the company database code.
// With `fills` the database is one the fills between steps have not run over yet (its first
// open by this program, as every open was before they were made to run only when needed).
void structureCheck(benchmark::State &state, bool fills, double &best)
{
    QTemporaryDir dir;
    const QString path = companyWithDocuments(dir);
    // One connection serves all rounds, so the cost of opening the file stays out of the figure.
    auto db = platform::db::Database::open(path);
    for (auto _ : state) {
        if (fills) {
            state.PauseTiming();
            // Repeated before every round, since each must find the fills still to do; both clocks
            // leave it out.
            db->execute(u"PRAGMA user_version=0"_s);
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        const UpgradeResult r = PoprawBaze(*db);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        // A round that ran the fills when it should not, or left them out when it should, timed
        // other work than its name says.
        if (!r.ok || r.fillsRun != fills)
            state.SkipWithError("upgrade failed or ran other fills than expected");
    }
}

double bestCheckMs = std::numeric_limits<double>::infinity();
double bestFillsMs = std::numeric_limits<double>::infinity();

void BM_StructureCheck(benchmark::State &state) { structureCheck(state, false, bestCheckMs); }
BENCHMARK(BM_StructureCheck)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StructureCheckWithFills(benchmark::State &state) { structureCheck(state, true, bestFillsMs); }
BENCHMARK(BM_StructureCheckWithFills)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // QApplication chooses its platform plugin when constructed, so this has to come first; a
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double none = std::numeric_limits<double>::infinity();
    if (bestOpenMs < none)
        std::printf("company open with %d documents: %.1f ms (target: under 100 ms)\n", Dokumenty, bestOpenMs);
    if (bestOpenMs < none)
        bench::figure("magazyn: company open", bestOpenMs, "ms", 100);
    // The line sets the two times side by side, so it needs both benchmarks to have run.
    if (bestCheckMs < none && bestFillsMs < none)
        std::printf("structure check: %.1f ms; with the fills between steps (first open, and every open "
                    "before they ran only when needed): %.1f ms\n",
                    bestCheckMs, bestFillsMs);
    return 0;
}
