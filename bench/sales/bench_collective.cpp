// A collective sales document built from 200 chosen sales documents of 20 lines each: the
// sources read, their lines grouped and summed, the editor filled. Prints the best time of its runs.
// Target: under 300 ms.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/sales/SalesCollective.h"
#include "magazyn/sales/SalesEditor.h"

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace magazyn;

namespace {

// The template company gets twice this many documents, 400 with 8 000 lines in all, and the 200
// chosen ones bring 4 000 lines into each collective document. The check in BM_Collective and the
// printed summary derive their numbers from these two constants, so changing one moves the data
// and the expected result together.
constexpr int Dokumentow = 200;
constexpr int Linii = 20;

double najlepszyMs = std::numeric_limits<double>::max();
int wierszy = 0;

// The chosen documents (every other one of twice as many), in the browser's order.
QList<qint32> &wybrane()
{
    // Filled as a side effect of the callback in wzorzec(), so the list is empty until that has
    // run.
    static QList<qint32> ids;
    return ids;
}

bench::TemplateCompany &wzorzec()
{
    // Static, so the callback that writes the company is handed over once, however often wzorzec()
    // is called.
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        for (int d = 0; d < 2 * Dokumentow; ++d) {
            const qint32 lista = d + 1;
            for (int l = 0; l < Linii; ++l) {
                // half the goods recur in every document, the rest at a price of their own
                const int towar = l < Linii / 2 ? l : 1000 + d * Linii + l;
                // The first ten lines use goods 0 to 9 with the same name, index and price in each
                // document, so they can be merged. The other ten get numbers no other line has:
                // document d = 3, line l = 12 gives 1000 + 60 + 12 = 1072, priced at raw 101072.
                // Own numbers start at 1010 and so never meet the shared ones.
                db.execute(QStringLiteral("INSERT INTO listy_towarowe_sprzedazy (NR_LISTY, NAZWA, INDEKS, ILOSC, JM, "
                                          "CENA_SPRZEDAZY_N, CENA_SPRZEDAZY_B, VAT_STAWKA, SWW, USLUGA_JEST) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {lista, QStringLiteral("Towar %1").arg(towar), QStringLiteral("T%1").arg(towar),
                            QVariant::fromValue(Currency::fromUnits(1 + l % 4)), QStringLiteral("szt"),
                            QVariant::fromValue(Currency::fromRaw(100000 + towar)),
                            QVariant::fromValue(Currency::fromRaw(123000 + towar)), QStringLiteral("23"), QString(),
                            false});
            }
            // LISTA_TOWAROWA carries the NR_LISTY of the lines written just before. The list
            // number comes from d and not from the new id, which is why the lines can go in ahead
            // of their header.
            const qint64 id = db.insert(QStringLiteral("dokumenty_sprzedazy"),
                                        {{QStringLiteral("RODZAJ"), QStringLiteral("WZS")},
                                         {QStringLiteral("NUMER"), d + 1},
                                         {QStringLiteral("NR_ROZSZERZENIE"), QStringLiteral("%1/2026").arg(d + 1)},
                                         {QStringLiteral("DATA_DOKUMENTU"), QDate(2026, 3, 2)},
                                         {QStringLiteral("KLIENT_NAZWA"), QStringLiteral("Kontrahent")},
                                         {QStringLiteral("WARTOSC_NETTO"), QVariant::fromValue(Currency::fromUnits(100))},
                                         {QStringLiteral("WARTOSC_BRUTTO"), QVariant::fromValue(Currency::fromUnits(123))},
                                         {QStringLiteral("KIERCENNETTO"), true},
                                         {QStringLiteral("LISTA_TOWAROWA"), lista}});
            if (d % 2 == 0)
                wybrane().append(qint32(id));
        }
    });
    return firma;
}

void BM_Collective(benchmark::State &state)
{
    // wzorzec() has to run before wybrane() is read below, as it fills that list.
    bench::OpenCompany firma(wzorzec().path());
    for (auto _ : state) {
        // A new editor and new lines in each iteration keep one run's result out of the next, and
        // both are built before the timer starts.
        SalesEditor e;
        e.PelnyNumer = [](qint32 n, QDate) { return QString::number(n); };
        MemorySalesLines linie;
        QElapsedTimer t;
        t.start();
        PokazDokumentZbiorczy(e, linie, 0, wybrane());
        najlepszyMs = std::min(najlepszyMs, double(t.nsecsElapsed()) / 1e6);
        // With 200 sources of 20 lines the least count is 200 * 10 + 10 = 2010: ten own lines from
        // each source plus the ten shared goods once.
        wierszy = linie.Rows();
        // ten goods recur in every source, ten are each source's own
        if (wierszy < Dokumentow * Linii / 2 + Linii / 2)
            state.SkipWithError("the collective does not hold every source's lines");
    }
}
BENCHMARK(BM_Collective)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("collective document from %d chosen documents of %d lines: %.1f ms, %d lines "
                "(target: under 300 ms)\n",
                Dokumentow, Linii, najlepszyMs, wierszy);
    // The limit of 300 also stands in the printed text above; change both together.
    bench::figure("collective document", najlepszyMs, "ms", 300);
    return 0;
}
