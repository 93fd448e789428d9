// The document browser's query for one year (5 000 invoices) of a company holding 50 000 sales
// documents over ten years, and the filling of its result list. Prints the time of one run.
// Target: under 150 ms.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/register/BrowserResult.h"
#include "magazyn/register/frmdokumenty_przegladanie.h"

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace magazyn;

namespace {

constexpr int Lata = 10;
constexpr int NaRok = 5000;
constexpr int PierwszyRok = 2016;
constexpr int Rok = 2020;

double ostatnieMs = 0;
double zapytanieMs = 0; // of which the query and the items
int pozycji = 0;

// Ten years of invoices, made once.
bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        for (int r = 0; r < Lata; ++r)
            for (int i = 0; i < NaRok; ++i) {
                const QDate data = QDate(PierwszyRok + r, 1, 1).addDays(i * 365 / NaRok);
                db.execute(
                    QStringLiteral(
                        "INSERT INTO dokumenty_sprzedazy (RODZAJ, NUMER, NR_ROZSZERZENIE, "
                        "DATA_DOKUMENTU, KLIENT_NAZWA, WARTOSC_BRUTTO, ZAPLACONY, KORYGOWANY, "
                        "Do_DOK_WYK, NR_MAGAZYNU, LISTA_TOWAROWA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("FVS"), i + 1, QStringLiteral("%1/%2").arg(i + 1).arg(data.year()), data,
                     QStringLiteral("Kontrahent %1").arg(i % 700),
                     QVariant::fromValue(Currency::fromRaw(12345000 + i)), i % 3 == 0, false, false, 1,
                     r * NaRok + i + 1});
            }
    });
    return firma;
}

void BM_BrowserYear(benchmark::State &state)
{
    bench::OpenCompany firma(wzorzec().path());
    BrowserCriteria k;
    k.grupa = GroupSales;
    k.rodzajNazwa = QStringLiteral("Faktura Vat");
    k.rok = Rok;
    QTreeWidget list;
    { // one run first: the page cache and the list's first layout are not the browser's work
        BrowserResult r;
        r.run(k, *firma.db);
        fillBrowserList(&list, browserColumns(r.layout(), k.grupa), r.items());
    }
    qint64 zapytanieNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        BrowserResult r;
        r.run(k, *firma.db);
        zapytanieNs += t.nsecsElapsed();
        fillBrowserList(&list, browserColumns(r.layout(), k.grupa), r.items());
        pozycji = list.topLevelItemCount();
        if (pozycji != NaRok)
            state.SkipWithError("the list does not hold the year's invoices");
    }
    zapytanieMs = zapytanieNs / 1e6 / double(state.iterations());
}
BENCHMARK(BM_BrowserYear)->Unit(benchmark::kMillisecond)->Iterations(10);

// Reports the mean of the benchmark's runs.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            ostatnieMs = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("document browser, one year of %d invoices among %d sales documents: query and result list "
                "%.1f ms (query and items %.1f ms, list %.1f ms), %d items (target: under 150 ms)\n",
                NaRok, NaRok * Lata, ostatnieMs, zapytanieMs, ostatnieMs - zapytanieMs, pozycji);
    bench::figure("document browser, one year", ostatnieMs, "ms", 150);
    return 0;
}
