// The sales printout "FVS" of a 1 000-line invoice (goods looked up for their GTU codes among
// 100 000 lots) into preview pages: reading the document and drawing it.
// Target: under 300 ms. Prints the best time and the lines a second.
#include "bench/support/BenchSupport.h"
#include "magazyn/core/Globals.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"

#include "common/print/PrintState.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/print/PreviewDevice.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Lines = 1000;
constexpr int Codes = 5000;
constexpr int LotsPerCode = 20; // 100 000 lots

double bestMs = std::numeric_limits<double>::infinity();
int pagesDrawn = 0;
int runs = 0;

// The directory is made at the first call and removed with its contents when the program ends, so
// the company file outlives the benchmark function.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Takes whole units: money(10) is 10,00.
QVariant money(qint64 units) { return QVariant::fromValue(Currency::fromUnits(units)); }

// The company with its lots and one invoice; returns the invoice's id.
qint64 prepare(platform::db::Database &db)
{
    // One transaction around all the inserts, over 100 000 of them; otherwise each would be
    // committed on its own and the preparation would take far longer.
    platform::db::Transaction t(db);
    // The 20 lots of a code share its index, name and GTU value, which runs from 0 to 12. Code 37
    // gives IND-00037 with GTU 37 % 13 = 11.
    for (int k = 0; k < Codes; ++k) {
        for (int j = 0; j < LotsPerCode; ++j)
            db.execute(u"INSERT INTO towary (INDEKS, NAZWA, ILOSC, GTU, NR_MAGAZYNU) VALUES (?, ?, ?, ?, 1)"_s,
                       {u"IND-%1"_s.arg(k, 5, 10, QLatin1Char('0')), u"Towar żółty %1"_s.arg(k), money(5), k % 13});
    }
    const QDate day(2024, 5, 6);
    const qint64 id = db.insert(u"dokumenty_sprzedazy"_s,
                                {{u"rodzaj"_s, u"FVS"_s}, {u"nr_rozszerzenie"_s, u"FV/1/2024"_s},
                                 {u"data_dokumentu"_s, day}, {u"data_transakcji"_s, day},
                                 {u"data_transakcji_do"_s, day}, {u"lista_towarowa"_s, 1},
                                 {u"klient_nazwa"_s, u"Odbiorca"_s}, {u"KierCenNetto"_s, true},
                                 {u"wartosc_netto"_s, money(10 * Lines)}, {u"wartosc_vat"_s, money(0)},
                                 {u"wartosc_brutto"_s, money(10 * Lines)}, {u"netto1"_s, money(10 * Lines)},
                                 {u"vat1"_s, u"23"_s}});
    for (int i = 0; i < Lines; ++i) {
        const int k = (i * 37) % Codes;
        // The index is padded to five digits just as in towary; without the same form the line
        // would not match its lots.
        db.insert(u"listy_towarowe_sprzedazy"_s,
                  {{u"nr_listy"_s, 1}, {u"nazwa"_s, u"Towar żółty %1"_s.arg(k)},
                   {u"indeks"_s, u"IND-%1"_s.arg(k, 5, 10, QLatin1Char('0'))}, {u"jm"_s, u"szt"_s},
                   {u"ilosc"_s, money(1)}, {u"vat_stawka"_s, u"23"_s}, {u"cena_sprzedazy_n"_s, money(10)},
                   {u"W_CENA_SPRZEDAZY_N"_s, money(10)}, {u"W_CENA_SPRZEDAZY_B"_s, money(12)}});
    }
    t.commit();
    return id;
}

void BM_FakturaTysiacLinii(benchmark::State &state)
{
    QString path = folder().filePath(u"firma.db"_s);
    QString name = u"Firma"_s;
    qint32 mode = 2;
    // The order counts: the file is created, opened and passed through PoprawBaze before prepare()
    // writes its rows.
    magazyn::clsStrukturaBazy().CreateDatabase(path, name, mode);
    auto db = platform::db::Database::open(path);
    magazyn::PoprawBaze(*db);
    // The global only borrows the database, which belongs to this function. It is set before the
    // printout, which gets no database as an argument.
    magazyn::g().BazaDanych = db.get();
    magazyn::g().PlatnikVat = 1;
    const qint64 id = prepare(*db);
    common::PrintRequest request;
    request.NazwaWydruku = u"FVS"_s;
    request.ParametrWydruku = QString::number(id);
    for (auto _ : state) {
        common::resetPrintState();
        // Follows the reset, so the reset can't undo it.
        common::printState().TrybDruku = 1;
        platform::print::PreviewDevice dev;
        QElapsedTimer timer;
        timer.start();
        // Called directly, not through a table of printouts, so the time covers the sales printout
        // alone.
        magazyn::basDrukSprzedaz::DrukujDokumentSprzedazy(request, dev);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const int drawn = dev.pageCount();
        benchmark::DoNotOptimize(drawn);
        bestMs = std::min(bestMs, ms);
        // Keeps the largest page count of the rounds, for the report.
        pagesDrawn = std::max(pagesDrawn, drawn);
        // no page holds a hundred lines: fewer pages than that left lines out
        if (drawn < Lines / 100)
            state.SkipWithError("the printout did not draw its lines");
        ++runs;
    }
    // Cleared before db goes out of scope, or the global would point to a closed database.
    magazyn::g().BazaDanych = nullptr;
}
// The fixed count also keeps the preparation to one pass: left to choose, the library would call
// the function again with larger counts, and each call would create and fill the same firma.db.
BENCHMARK(BM_FakturaTysiacLinii)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::answerDialogsQuietly();
    // Takes the library's own options, such as a filter, out of the arguments before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Skipped if no round was timed. A best time of 250 ms would give 1 000 / 0,25 = 4 000 lines a
    // second.
    if (bestMs < std::numeric_limits<double>::infinity())
        std::printf("FVS of %d goods lines among %d lots into %d preview pages: best of %d runs %.0f ms, %.0f lines a "
                    "second (target: under 300 ms)\n",
                    Lines, Codes * LotsPerCode, pagesDrawn, runs, bestMs, Lines / (bestMs / 1000.0));
    if (bestMs < std::numeric_limits<double>::infinity())
        bench::figure("FVS printed into preview pages", bestMs, "ms", 300);
    return 0;
}
