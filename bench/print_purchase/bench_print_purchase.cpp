// The printouts "FVRR", "zamowienie" and "FVZ" (a goods-received note) of 1 000 lines each
// into preview pages: reading the document and drawing it.
// Target: each under 300 ms. Prints the best time and the lines a second of each.
#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/print_purchase/basDrukZakup.h"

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

constexpr int Lines = 1000;

// Takes hundredths, while the raw value counts ten-thousandths, hence the factor of 100:
// money(125) is 1,25 and has the raw value 12 500.
QVariant money(qint64 hundredths) { return QVariant::fromValue(Currency::fromRaw(hundredths * 100)); }

// One printout to measure and its results. The name serves as the name in the request, the label
// of the run and the name of the reported figure; company() fills in the id, and BM_Printout the
// time and the pages.
struct Printout {
    const char *name;
    qint64 id = 0;
    double bestMs = std::numeric_limits<double>::infinity();
    int pages = 0;
};
// The order matters: company() stores the ids by position and the benchmark's arguments 0, 1 and 2
// pick the same positions. A new entry needs its document in company() and its own Arg.
Printout printouts[] = {{"FVRR"}, {"zamowienie"}, {"FVZ"}};

// The company with an RR invoice, an order and a goods-received note.
bench::TemplateCompany &company()
{
    // Built once and shared by the three runs. Filling it also writes the ids into printouts, so
    // company() has to be called before an id is read.
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        const QDate day(2026, 3, 2);
        // List 1 belongs to the RR invoice and list 2 to the goods-received note, with the same
        // lines in both. A line is 3,00 kg at 1,25, so net 3,75, VAT at 7% rounded to 0,26 and
        // gross 4,01.
        for (const int list : {1, 2}) {
            for (int i = 0; i < Lines; ++i)
                db.insert(u"LISTY_TOWAROWE_ZAKUPU"_s,
                          {{u"NR_LISTY"_s, list},
                           {u"NAZWA"_s, u"Jabłka 'Ligol' %1"_s.arg(i)},
                           {u"INDEKS"_s, u"J%1"_s.arg(i)},
                           {u"SWW"_s, u"klasa I"_s},
                           {u"JM"_s, u"kg"_s},
                           {u"ILOSC"_s, money(300)},
                           {u"VAT_STAWKA"_s, u"7"_s},
                           {u"CENA_ZAKUPU_N"_s, money(125)},
                           {u"CENA_ZAKUPU_B"_s, money(134)},
                           {u"VAT_WARTOSC"_s, money(9)},
                           {u"W_CENA_ZAKUPU_N"_s, money(375)},
                           {u"W_VAT_WARTOSC"_s, money(26)},
                           {u"W_CENA_ZAKUPU_B"_s, money(401)}});
        }
        // The fields both purchase documents share. The totals are 1 000 times a line: net 3
        // 750,00, VAT 260,00 and gross 4 010,00.
        const platform::db::FieldValues common = {{u"DATA_DOKUMENTU"_s, day},
                                                  {u"DATA_TRANSAKCJI"_s, day},
                                                  {u"KLIENT_NAZWA"_s, u"Jan Rolnik"_s},
                                                  {u"NR_DOKUMENTU_DOSTAWCY"_s, u"F/1"_s},
                                                  {u"WARTOSC_NETTO"_s, money(375000)},
                                                  {u"WARTOSC_VAT"_s, money(26000)},
                                                  {u"WARTOSC_BRUTTO"_s, money(401000)},
                                                  {u"NETTO1"_s, money(375000)},
                                                  {u"VAT1"_s, u"7"_s},
                                                  {u"VAT1_W"_s, money(26000)},
                                                  {u"BRUTTO1"_s, money(401000)}};
        // Position 0, "FVRR". CZY_RR and NR_RR are set on this document alone.
        printouts[0].id = db.insert(
            u"DOKUMENTY_ZAKUPU"_s,
            common
                + platform::db::FieldValues{
                    {u"RODZAJ"_s, u"FVRR"_s}, {u"CZY_RR"_s, -1}, {u"NR_RR"_s, 1}, {u"LISTA_TOWAROWA"_s, 1}});
        // Position 2, "FVZ", stored in the same table as the RR invoice but with a number of its
        // own and list 2.
        printouts[2].id = db.insert(u"DOKUMENTY_ZAKUPU"_s,
                                    common
                                        + platform::db::FieldValues{{u"RODZAJ"_s, u"FVZ"_s},
                                                                    {u"NR_ROZSZERZENIE"_s, u"PZ/1"_s},
                                                                    {u"LISTA_TOWAROWA"_s, 2}});
        // The order's lines live in a separate table with other column names, and carry net values
        // only.
        for (int i = 0; i < Lines; ++i)
            db.insert(u"LISTY_TOWAROWE_ZAMOWIENIA"_s,
                      {{u"NR_LISTY"_s, 3},
                       {u"NAZWA"_s, u"Gruszki %1"_s.arg(i)},
                       {u"INDEKS"_s, u"G%1"_s.arg(i)},
                       {u"JM"_s, u"kg"_s},
                       {u"ILOSC"_s, money(300)},
                       {u"CENA_N"_s, money(125)},
                       {u"VAT_STAWKA"_s, u"8"_s},
                       {u"W_CENA_N"_s, money(375)}});
        // Position 1. The document's kind here is ZDD, while its printout is requested under the
        // name "zamowienie".
        printouts[1].id = db.insert(u"DOKUMENTY_ZAMOWIENIA"_s,
                                    {{u"RODZAJ"_s, u"ZDD"_s},
                                     {u"NR_ROZSZERZENIE"_s, u"ZDD/1"_s},
                                     {u"DATA_DOKUMENTU"_s, day},
                                     {u"KLIENT_NAZWA"_s, u"Sad"_s},
                                     {u"LISTA_TOWAROWA"_s, 3}});
    });
    return firma;
}

void BM_Printout(benchmark::State &state)
{
    // A reference, so the best time and the page count stay in the table for main() after the run
    // ends.
    Printout &p = printouts[state.range(0)];
    // Comes before the request is built, because the first call of company() is what sets p.id.
    bench::OpenCompany open(company().path());
    magazyn::g().PlatnikVat = 1;
    magazyn::g().CenyOdNetto = true;
    magazyn::g().StawkiVat = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    common::resetPrintState();
    // Must precede the timed loop: WykonajWydruk is given just a request and a device, so the
    // printout's name is all that tells it what to draw.
    magazyn::basDrukZakup::Zarejestruj();
    common::PrintRequest request;
    request.NazwaWydruku = QString::fromLatin1(p.name);
    request.ParametrWydruku = QString::number(p.id);
    for (auto _ : state) {
        // Set again in each round, as the state is reset only before and after the loop and a
        // printout might change it.
        common::printState().TrybDruku = 1;
        platform::print::PreviewDevice dev;
        QElapsedTimer timer;
        // Only the printout is timed; the device is made before the timer starts.
        timer.start();
        common::WykonajWydruk(request, dev);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        p.bestMs = std::min(p.bestMs, ms);
        p.pages = dev.pageCount();
        // no page holds a hundred lines: fewer pages than that left lines out
        if (p.pages < Lines / 100)
            state.SkipWithError("the printout did not draw its lines");
    }
    state.SetLabel(p.name);
    // Leaves no print mode behind for the next of the three runs, which share this state.
    common::resetPrintState();
}
// Each argument is a position in printouts and makes a run of its own. The report in main() has
// the count of 5 runs written into its text, so the two must change together.
BENCHMARK(BM_Printout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QGuiApplication is constructed, since Qt chooses its platform plugin
    // there. A value already given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    for (const Printout &p : printouts) {
        // An entry whose run was filtered out still holds infinity and is passed over. A best time
        // of 200 ms would give 1 000 / 0,2 = 5 000 lines a second.
        if (p.bestMs < std::numeric_limits<double>::infinity())
            std::printf("%s of %d lines into %d preview pages: best of 5 runs %.0f ms, %.0f lines a second "
                        "(target: under 300 ms)\n",
                        p.name, Lines, p.pages, p.bestMs, Lines / (p.bestMs / 1000.0));
        if (p.bestMs < std::numeric_limits<double>::infinity())
            bench::figure(p.name, p.bestMs, "ms", 300);
    }
    return 0;
}
