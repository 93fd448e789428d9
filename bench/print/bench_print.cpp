// The report printout ("raport") of 20 000 rows by 8 columns into preview pages, magazyn's and
// przelewy's (through its table of printouts), against the floor: the same texts drawn
// straight on a preview device at the same places; each printout and the floor run in turns and
// their medians are compared.
// Target: at most 1,5 times the floor (a time of its own would measure the machine as much as the
// printout: the floor draws the same pages in the same run).
#include "bench/support/BenchSupport.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/print/basDrukInne.h"
#include "przelewy/print/WykonajWydruk.h"

#include "common/print/PrintState.h"

#include "platform/print/PreviewDevice.h"
#include "platform/ui/ScriptedUi.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rows = 20000;
constexpr int Columns = 8;
// Rounds of the printout and its floor in turns; the medians are compared, as one lucky run of
// either would move a best-of ratio by half.
constexpr int Rounds = 11;

double reportMs = 0, przelewyMs = 0, floorForReportMs = 0, floorForPrzelewyMs = 0;

const magazyn::RaportSnapshot &snapshot()
{
    static const magazyn::RaportSnapshot r = [] {
        magazyn::RaportSnapshot s;
        s.txtNaglowek = u"Hurtownia Żółw\r\nSprzedaż według towarów\r\n01-01-2024 - 31-12-2024"_s;
        for (int c = 0; c < Columns; ++c)
            s.Lista.columns.append({u"Kolumna %1"_s.arg(c), 1200, c % 2});
        for (int i = 0; i < Rows; ++i) {
            QStringList row;
            for (int c = 0; c < Columns; ++c)
                row << (c % 2 ? u"%1 234,%2"_s.arg(i % 97).arg(c * 11) : u"Towar %1 kol. %2"_s.arg(i).arg(c));
            s.Lista.rows.append(row);
        }
        s.lvPodsumowania.columns = {{QString(), 1200, 0}, {QString(), 1200, 1}};
        s.lvPodsumowania.rows = {{u"Razem"_s, u"123 456,78"_s}};
        return s;
    }();
    return r;
}

// One printout of the snapshot into fresh preview pages.
template <typename Run>
void printOnce(Run run)
{
    common::PrintRequest request;
    request.NazwaWydruku = u"raport"_s;
    request.ParametrWydruku = u"1"_s;
    request.snapshot = std::shared_ptr<const common::PrintSnapshot>(&snapshot(), [](const common::PrintSnapshot *) {});
    common::resetPrintState();
    common::printState().TrybDruku = 1;
    platform::print::PreviewDevice dev;
    run(request, dev);
    benchmark::DoNotOptimize(dev.pageCount());
}

void raport()
{
    printOnce(magazyn::basDrukInne::DrukujRaport);
}

void raportPrzelewow()
{
    printOnce([](const common::PrintRequest &request, platform::print::PrintDevice &dev) {
        przelewy::basWydruki::ZarejestrujWydruki();
        common::WykonajWydruk(request, dev);
    });
}

// The floor: the same texts drawn straight on a preview device at the same places.
void floorPrint()
{
    const magazyn::RaportSnapshot &r = snapshot();
    platform::print::PreviewDevice dev;
    dev.setOrientation(platform::print::Orientation::Landscape);
    dev.setFontSize(10);
    double y = 1000;
    const double limit = dev.scaleHeight() - 1000;
    for (const QStringList &row : r.Lista.rows) {
        for (int c = 0; c < Columns; ++c) {
            dev.setCurrentX(250 + c * 1315.0);
            dev.setCurrentY(y);
            dev.print(row.at(c));
        }
        y += 250;
        if (y > limit) {
            dev.newPage();
            y = 500;
        }
    }
    dev.endDoc();
    benchmark::DoNotOptimize(dev.pageCount());
}

void BM_Raport(benchmark::State &state)
{
    for (auto _ : state)
        std::tie(reportMs, floorForReportMs) = bench::mediansInTurns(Rounds, raport, floorPrint);
    state.counters["ratio"] = reportMs / floorForReportMs;
}
BENCHMARK(BM_Raport)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RaportPrzelewow(benchmark::State &state)
{
    for (auto _ : state)
        std::tie(przelewyMs, floorForPrzelewyMs) = bench::mediansInTurns(Rounds, raportPrzelewow, floorPrint);
    state.counters["ratio"] = przelewyMs / floorForPrzelewyMs;
}
BENCHMARK(BM_RaportPrzelewow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (reportMs > 0)
        std::printf("raport %d rows x %d columns into preview pages: %.0f ms, floor %.0f ms, ratio %.2f "
                    "(target: at most 1.5; medians of %d rounds in turns)\n",
                    Rows, Columns, reportMs, floorForReportMs, reportMs / floorForReportMs, Rounds);
    if (przelewyMs > 0)
        std::printf("przelewy raport %d rows x %d columns into preview pages: %.0f ms, floor %.0f ms, ratio %.2f "
                    "(target: at most 1.5; medians of %d rounds in turns)\n",
                    Rows, Columns, przelewyMs, floorForPrzelewyMs, przelewyMs / floorForPrzelewyMs, Rounds);
    if (reportMs > 0) {
        bench::figure("report printed into preview pages, to the floor", reportMs / floorForReportMs, "x", 1.5);
    }
    if (przelewyMs > 0) {
        bench::figure("przelewy report printed into preview pages, to the floor", przelewyMs / floorForPrzelewyMs,
                      "x", 1.5);
    }
    return 0;
}
