// kasa's cash report "rk" of 20 000 slip lines (364 pages) drawn into the preview device, read from
// the company database and laid out, beside the floor: the same texts in the same fonts at the
// same places and the same rules drawn straight on a preview device, in the same run (target:
// under 1 s and at most 1,5 x the floor).
#include "bench/support/BenchSupport.h"
#include "common/print/PrintState.h"
#include "kasa/core/Globals.h"
#include "kasa/print/BasWydruki.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/RecorderDevice.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;
using platform::print::Kind;
using platform::print::Page;

namespace {

constexpr int Linie = 20000;
// The page count both benchmarks are checked against. It follows from Linie and the report's
// layout, so a change to either needs a new number here, or both runs are skipped with an error.
constexpr int Stron = 364;
// Infinity marks a benchmark that did not run, for instance when a filter left it out. The first
// measured time replaces it through std::min, and main tests against it before printing.
constexpr double None = std::numeric_limits<double>::infinity();
double bestPrintMs = None, bestFloorMs = None;

// The company both benchmarks draw from. Members are destroyed in reverse order, so the database
// goes before the workspace that opened it, and the folder with the file goes last.
struct Firma {
    QTemporaryDir dir;
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
    qint32 raport = 0;

    Firma()
    {
        const QString path = dir.filePath(u"kasa.mdb"_s);
        kasa_test::NowaFirma(path, u"Kantor Żuraw"_s);
        kasa_test::DodajDokumenty(path, Linie, 1);
        db = ws.OpenDatabase(path);
        // The report row's own ID is kept, since the printout is asked for by that ID and not by
        // NUMER.
        raport = qint32(db->insert(u"RK"_s,
                                   {{u"NUMER"_s, 1},
                                    {u"OD_DNIA"_s, QDate(2026, 1, 1)},
                                    {u"DO_DNIA"_s, QDate(2027, 12, 31)},
                                    {u"NR_KASY"_s, 1},
                                    {u"ILOSC_KP"_s, Linie}}));
        // The global only borrows the pointer while db keeps ownership. The destructor body runs
        // before the members are destroyed, so the global is null again by the time the database
        // closes.
        kasa::g().BazaDanych = db.get();
        common::printState().TrybDruku = 1;
    }
    ~Firma() { kasa::g().BazaDanych = nullptr; }

    void drukuj(platform::print::PrintDevice &dev) const
    {
        common::PrintRequest r;
        r.NazwaWydruku = u"rk"_s;
        r.ParametrWydruku = QString::number(raport);
        kasa::BasWydruki::DrukRaportKasowy(r, dev);
    }
};

// Built on the first call and then shared, so filling 20 000 slips happens once and outside the
// timers.
Firma &firma()
{
    static Firma f;
    return f;
}

void BM_RaportKasowy(benchmark::State &state)
{
    Firma &f = firma();
    for (auto _ : state) {
        // A fresh device each round, so that pageCount counts this round's pages alone; it is made
        // before the timer starts.
        platform::print::PreviewDevice dev;
        QElapsedTimer timer;
        timer.start();
        f.drukuj(dev);
        bestPrintMs = std::min(bestPrintMs, timer.nsecsElapsed() / 1e6);
        if (dev.pageCount() != Stron)
            state.SkipWithError("the report is not whole");
    }
}
BENCHMARK(BM_RaportKasowy)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: what the printout drew (taken once on the recorder), drawn again straight.
void BM_RaportKasowyFloor(benchmark::State &state)
{
    platform::print::RecorderDevice wzor;
    firma().drukuj(wzor);
    // The pages are copied out before the loop, so the floor's time holds no reading of the
    // database and no layout.
    const QList<Page> strony = wzor.documents().last();
    for (auto _ : state) {
        platform::print::PreviewDevice dev;
        QElapsedTimer timer;
        timer.start();
        for (qsizetype s = 0; s < strony.size(); ++s) {
            // The device already stands on its first page, so 364 pages take 363 calls of newPage.
            if (s > 0)
                dev.newPage();
            for (const auto &p : strony.at(s).items) {
                // Texts and lines are replayed and an item of another kind is passed over. Font
                // and position are set before each print, as print takes neither.
                if (p.kind == Kind::Text) {
                    dev.setFont(p.font);
                    dev.setCurrentX(p.from.x());
                    dev.setCurrentY(p.from.y());
                    dev.print(p.text);
                } else if (p.kind == Kind::Line) {
                    dev.line(p.from, p.to);
                }
            }
        }
        dev.endDoc();
        bestFloorMs = std::min(bestFloorMs, timer.nsecsElapsed() / 1e6);
        if (dev.pageCount() != Stron)
            state.SkipWithError("the floor is not whole");
    }
}
BENCHMARK(BM_RaportKasowyFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::offscreenMain(argc, argv, {}, [] {
        // The ratio needs both times: with 900 ms for the report and 600 ms for the floor it is
        // 1.5, and the speed is 364 / 0.9, about 404 pages a second.
        if (bestPrintMs < None && bestFloorMs < None)
            std::printf(
                "cash report of %d slip lines, %d pages, into the preview device: %.1f ms, %.0f pages a second "
                "(target: under 1 s, at most 1,5 x the floor); the same texts and rules drawn straight: "
                "%.1f ms (%.2f x)\n",
                Linie, Stron, bestPrintMs, Stron / (bestPrintMs / 1000), bestFloorMs, bestPrintMs / bestFloorMs);
        if (bestPrintMs < None && bestFloorMs < None) {
            bench::figure("kasa: cash report into the preview device", bestPrintMs, "ms", 1000);
            bench::figure("kasa: cash report into the preview device, to the floor", bestPrintMs / bestFloorMs, "x",
                          1.5);
        }
    });
}
