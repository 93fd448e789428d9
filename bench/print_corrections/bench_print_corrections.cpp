// The printout of a sales correction with 1 000 lines in each state (every fifth line a service
// whose name of 200 characters wraps over several rows) into preview pages: reading both
// documents, laying out the pages and drawing them. Target: under 500 ms. Prints the best time
// and the lines a second.
#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/print_corrections/KorektaSprzedazy.h"

#include "common/print/PrintState.h"

#include "platform/db/Database.h"
#include "platform/print/PreviewDevice.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Lines = 1000; // in each state

// Written by fill() and read when the request is built, so the company must be made before that.
qint64 correction = 0;
// Infinity means that no round was timed. main() then prints nothing, as when a filter on the
// command line leaves the benchmark out.
double bestMs = std::numeric_limits<double>::infinity();
int pagesDrawn = 0;
int runs = 0;

QVariant money(qint64 units) { return QVariant::fromValue(Currency::fromUnits(units)); }

// The text grows in whole phrases and is then cut, so each name has exactly 200 characters
// whatever the length of its number. For i = 4 the opening has 60 characters, five phrases of 30
// bring it to 210, and left() drops the last 10.
QString serviceName(int i)
{
    QString name = u"Usługa serwisowa nr %1: przegląd, regulacja i wymiana części "_s.arg(i);
    while (name.size() < 200)
        name += u"zgodnie z zamówieniem klienta "_s;
    return name.left(200);
}

// Goods list 1 is the state before the correction and list 2 the state after it. The list number
// also multiplies the quantity and the line values: a line of list 2 has quantity 2, net 20, VAT 4
// and gross 24 at the same unit prices of 10 and 12, so every line differs between the states.
void fill(platform::db::Database &db)
{
    for (const int list : {1, 2}) {
        for (int i = 0; i < Lines; ++i) {
            const bool service = i % 5 == 4;
            db.insert(u"listy_towarowe_sprzedazy"_s,
                      {{u"nr_listy"_s, list},
                       {u"nazwa"_s, service ? QVariant() : u"Towar żółty %1"_s.arg(i)},
                       {u"USLUGA_JEST"_s, service},
                       {u"USLUGA_NAZWA"_s, service ? serviceName(i) : QString()},
                       {u"indeks"_s, u"IND-%1"_s.arg(i)},
                       {u"jm"_s, u"szt"_s},
                       {u"sww"_s, u"25.11"_s},
                       {u"ilosc"_s, money(list)},
                       {u"vat_stawka"_s, u"23"_s},
                       {u"cena_sprzedazy_n"_s, money(10)},
                       {u"cena_sprzedazy_b"_s, money(12)},
                       {u"W_CENA_SPRZEDAZY_N"_s, money(10 * list)},
                       {u"W_VAT_WARTOSC"_s, money(2 * list)},
                       {u"W_CENA_SPRZEDAZY_B"_s, money(12 * list)}});
        }
    }
    const QDate day(2024, 5, 6);
    // The totals must agree with the lines of the list given: with factor 2 they are net 20 000,
    // VAT 4 000 and gross 24 000, which is 1 000 lines of 20, 4 and 24. Returns the new document's
    // id.
    auto document = [&](const QString &kind, int list, qint64 corrected, int factor) {
        return db.insert(u"dokumenty_sprzedazy"_s,
                         {{u"rodzaj"_s, kind},
                          {u"nr_rozszerzenie"_s, u"%1/1/2024"_s.arg(kind)},
                          {u"data_dokumentu"_s, day},
                          {u"data_transakcji"_s, day},
                          {u"lista_towarowa"_s, list},
                          {u"korekta_do_dokumentu"_s, corrected},
                          {u"korekta_nazwa"_s, u"Zmiana ilości"_s},
                          {u"klient_nazwa"_s, u"Odbiorca"_s},
                          {u"KierCenNetto"_s, true},
                          {u"wartosc_netto"_s, money(10 * Lines * factor)},
                          {u"wartosc_vat"_s, money(2 * Lines * factor)},
                          {u"wartosc_brutto"_s, money(12 * Lines * factor)},
                          {u"netto1"_s, money(10 * Lines * factor)},
                          {u"vat1"_s, u"23"_s},
                          {u"vat1_w"_s, money(2 * Lines * factor)},
                          {u"brutto1"_s, money(12 * Lines * factor)}});
    };
    // The inner call runs first: it inserts the invoice with list 1, and its id becomes
    // korekta_do_dokumentu of the correction with list 2. Only the correction's id is kept, as the
    // printout has to find the invoice through it.
    correction = document(u"FVSK"_s, 2, document(u"FVS"_s, 1, 0, 1), 2);
}

void BM_KorektaTysiacLinii(benchmark::State &state)
{
    // Static, so the company is filled once even if the function is called again; the run itself
    // works on a copy.
    static bench::TemplateCompany company(1, fill);
    bench::OpenCompany open(company.copy("korekta.db"));
    magazyn::g().PlatnikVat = 1;
    magazyn::g().StawkiVat = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    common::PrintRequest request;
    request.NazwaWydruku = magazyn::basDrukSprzedaz::NazwaKorekty;
    request.ParametrWydruku = QString::number(correction);
    for (auto _ : state) {
        // The print state is shared by the whole program. It is reset before the mode is set, so a
        // round starts without what the round before left there.
        common::resetPrintState();
        common::printState().TrybDruku = 1;
        // A new device for each round, so pageCount() counts the pages of one printout. Making it
        // and resetting the state stay outside the timer.
        platform::print::PreviewDevice dev;
        QElapsedTimer timer;
        timer.start();
        magazyn::basDrukSprzedaz::DrukujKorekteSprzedazy(request, dev);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // With 1 000 lines the check below wants at least 10 pages, so that a printout that stops
        // early can't pass for a fast one.
        const int drawn = dev.pageCount();
        benchmark::DoNotOptimize(drawn);
        bestMs = std::min(bestMs, ms);
        pagesDrawn = std::max(pagesDrawn, drawn);
        // no page holds a hundred lines: fewer pages than that left lines out
        if (drawn < Lines / 100)
            state.SkipWithError("the printout did not draw its lines");
        ++runs;
    }
}
BENCHMARK(BM_KorektaTysiacLinii)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Fills bestMs, pagesDrawn and runs, which the report below reads.
    bench::runBenchmarks(argc, argv);
    // The rate counts the lines of both states: a best time of 250 ms would give 2 000 / 0,25 = 8
    // 000 lines a second.
    if (bestMs < std::numeric_limits<double>::infinity())
        std::printf(
            "Correction of %d lines in each state (every fifth a 200-character service name) into %d preview "
            "pages: best of %d runs %.0f ms, %.0f lines a second (target: under 500 ms)\n",
            Lines, pagesDrawn, runs, bestMs, 2 * Lines / (bestMs / 1000.0));
    if (bestMs < std::numeric_limits<double>::infinity())
        bench::figure("correction printed into preview pages", bestMs, "ms", 500);
    return 0;
}
