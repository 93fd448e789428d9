// The fiscal receipt of a stored 255-line receipt (the most one takes) in a company of 100 000
// sales documents of three lines each: the document and its lines read, every line checked and
// converted, and the transaction sent to the journal driver. Beside it, the raw SQLite floor of
// the same two reads. Target: under 100 ms.
#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "components/fiscal/JournalDriver.h"
#include "magazyn/core/Globals.h"
#include "magazyn/fiscal/DeklaracjeFunkcjiPOSNET.h"

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// With these counts the template holds 99 999 × 3 + 255 = 300 252 lines, so finding one receipt's
// lines is a search in a large table.
constexpr int Documents = 100000;
constexpr int LinesEach = 3;
constexpr int ReceiptLines = 255;

qint32 receipt = 0; // the stored 255-line receipt
// Infinity as the start lets the first timing win std::min; each benchmark then keeps its fastest
// iteration here for main to print.
double bestMs = std::numeric_limits<double>::infinity();
double floorMs = std::numeric_limits<double>::infinity();
int sent = 0;

// Quantity, price and rate all follow from i, so neighbouring lines differ: i = 7 gives quantity 1
// + 7 % 4 = 4, raw price 123450 + 259 = 123709 and rate 23, while multiples of 3 get rate 8.
void insertLine(platform::db::Database &db, qint32 list, int i)
{
    db.execute(u"INSERT INTO listy_towarowe_sprzedazy (NR_LISTY, NAZWA, ILOSC, CENA_SPRZEDAZY_B, VAT_STAWKA) "
               "VALUES (?, ?, ?, ?, ?)"_s,
               {list, u"Śruba żółta M%1"_s.arg(i), QVariant::fromValue(Currency::fromUnits(1 + i % 4)),
                QVariant::fromValue(Currency::fromRaw(123450 + 37 * i)), i % 3 ? u"23"_s : u"8"_s});
}

// Built on the first call and shared by both benchmarks. Filling it also sets receipt, so each
// benchmark calls company() before it reads that id.
bench::TemplateCompany &company()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        for (int d = 1; d <= Documents; ++d) {
            // The long receipt is document 50 000, in the middle of the table, with short
            // documents on both sides.
            const int lines = d == Documents / 2 ? ReceiptLines : LinesEach;
            for (int l = 0; l < lines; ++l)
                insertLine(db, d, d * 7 + l);
            // LISTA_TOWAROWA takes the same d that insertLine wrote as NR_LISTY; that number ties
            // the lines to their document.
            const qint64 id = db.insert(u"dokumenty_sprzedazy"_s,
                                        {{u"RODZAJ"_s, u"PAS"_s},
                                         {u"NUMER"_s, d},
                                         {u"LISTA_TOWAROWA"_s, d},
                                         {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(Currency::fromUnits(500))},
                                         {u"ILE_ZAPLACONO"_s, QVariant::fromValue(Currency::fromUnits(500))}});
            if (d == Documents / 2)
                receipt = qint32(id);
        }
        db.execute(u"UPDATE tParametry SET df_naglowek1 = ?, df_stopka2 = ?"_s,
                   {u"Sklep Żółw"_s, u"Dziękujemy"_s});
    });
    return firma;
}

void BM_Receipt(benchmark::State &state)
{
    bench::OpenCompany firma(company().path());
    // Declared before the driver, so the folder outlives it: locals are destroyed in reverse
    // order, and the journal file lies in this folder.
    QTemporaryDir suite;
    components::fiscal::JournalDriver driver({}, components::fiscal::journalFile(suite.path()));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The timer spans this call alone; success is checked after the time is taken.
        const bool printed = DeklaracjeFunkcjiPOSNET::DrukujParagon(&driver, receipt);
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
        if (!printed)
            state.SkipWithError("the receipt was not printed");
    }
    // The journal is counted once, after the loop, and covers all the iterations. Dividing by
    // their number gives lines per receipt: 5100 entries over 20 iterations would be 255.
    sent = 0;
    for (const auto &e : driver.journal())
        sent += e.call == u"DfTrsLnSmp"_s;
    state.counters["lines"] = double(sent) / double(state.iterations());
}
BENCHMARK(BM_Receipt)->Unit(benchmark::kMillisecond)->Iterations(20);

// The two reads straight through SQLite.
void BM_RawReads(benchmark::State &state)
{
    sqlite3 *db = bench::openRaw(company().path());
    sqlite3_stmt *doc = nullptr, *lines = nullptr;
    // Both statements are prepared outside the loop, so the floor holds just binding, stepping and
    // reading columns.
    sqlite3_prepare_v2(
        db, "SELECT lista_towarowa, wartosc_brutto, ile_zaplacono FROM dokumenty_sprzedazy WHERE id = ?", -1, &doc,
        nullptr);
    sqlite3_prepare_v2(
        db,
        "SELECT nazwa, usluga_nazwa, ilosc, cena_sprzedazy_b, vat_stawka FROM listy_towarowe_sprzedazy "
        "WHERE nr_listy = ? ORDER BY id",
        -1, &lines, nullptr);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        sqlite3_bind_int(doc, 1, receipt);
        sqlite3_step(doc);
        // The list number must be read before the reset, which takes the current row away.
        const int list = sqlite3_column_int(doc, 0);
        sqlite3_reset(doc);
        sqlite3_bind_int(lines, 1, list);
        qint64 sum = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            // Lengths and prices are summed, and the sum handed to DoNotOptimize, so that the
            // compiler can't drop the column reads as unused.
            sum += sqlite3_column_bytes(lines, 0) + sqlite3_column_int64(lines, 3);
            benchmark::DoNotOptimize(sqlite3_column_text(lines, 4));
        }
        // Without this reset the next iteration's bind would be refused, because SQLite doesn't
        // rebind a statement that is still in use.
        sqlite3_reset(lines);
        benchmark::DoNotOptimize(sum);
        floorMs = std::min(floorMs, timer.nsecsElapsed() / 1e6);
    }
    bench::closeRaw(db, {doc, lines});
}
BENCHMARK(BM_RawReads)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    // The ratio to the raw reads is printed for information; the figure recorded below is the time
    // in milliseconds against 100.
    std::printf("fiscal receipt of %d lines among %d sales documents to the journal driver: %.2f ms "
                "(target: under 100 ms); raw SQLite reads of the same rows: %.2f ms (%.1fx)\n",
                ReceiptLines, Documents, bestMs, floorMs, bestMs / floorMs);
    bench::figure("fiscal receipt to the journal driver", bestMs, "ms", 100);
    return 0;
}
