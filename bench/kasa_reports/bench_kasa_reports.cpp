// kasa's list of KP and KW slips as the report window fills it, beside the raw SQLite floor
// doing the same read in the same run: the slips of one year, 20 000 of a company's 100 000
// slips of three lines each (target: under 300 ms and at most 3 x the floor).
#include "bench/support/ProgramBench.h"
#include "kasa/core/Globals.h"
#include "kasa/reports/ListyKasy.h"
#include "kasa/reports/RaportyKasy.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Dokumenty = 100000;
constexpr int WRoku = 20000; // slips of 2023
constexpr double None = std::numeric_limits<double>::infinity();
double bestFillMs = None, bestRawMs = None;

QString company(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"firma.mdb"_s);
    kasa_test::NowaFirma(path, u"Kasa Żółw"_s);
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    for (int i = 0; i < Dokumenty; ++i) {
        // the year's slips first, then those of the years around it, on 40 desks
        const int rok = i < WRoku ? 2023 : 2022 + (i % 2) * 2;
        const qint64 id =
            db->insert(u"KPKW"_s,
                       {{u"RODZAJ"_s, i % 3 ? u"KP"_s : u"KW"_s},
                        {u"NUMER"_s, 1 + i / 40},
                        {u"NUMER_R"_s, u"KASA %1/%2"_s.arg(1 + i % 40).arg(rok)},
                        {u"KLIENT_NAZWA"_s, u"Kontrahent %1 Żółw"_s.arg(i % 5000)},
                        {u"WARTOSC"_s, QVariant::fromValue(Currency::fromRaw(qint64(i) * 137 % 100000000))},
                        {u"DATA_DOKUMENTU"_s, QDate(rok, 1, 1).addDays(i % 365)},
                        {u"NR_KASY"_s, 1 + i % 40}});
        for (int l = 0; l < 3; ++l)
            db->insert(u"KPKW_LISTA"_s,
                       {{u"KPKW_ID"_s, id},
                        {u"TRESC"_s, u"Wpłata %1 za fakturę %2"_s.arg(l + 1).arg(i)},
                        {u"WARTOSC"_s, QVariant::fromValue(Currency::fromUnits(l + 1))}});
    }
    t.commit();
    if (db->scalar(u"SELECT COUNT(*) FROM KPKW_LISTA"_s).toInt() != 3 * Dokumenty)
        std::fprintf(stderr, "the company was not filled\n");
    return path;
}

common::KryteriaRaportu year2023() { return common::KryteriaRaportu::zRoku(2023); }

void BM_FillList(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::naBazie(kasa::g(), company(dir), [&] {
        bench::reportFill(state, std::make_shared<kasa::RaportyKasy>(), kasa::ListaKpKw, year2023(), bestFillMs,
                          WRoku, 2);
    });
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same rows on raw SQLite: the query with each slip's first line stepped, every column read.
void BM_FillListRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::rawList(
        state, company(dir),
        "SELECT k.RODZAJ, k.NUMER, k.NUMER_R, k.DATA_DOKUMENTU, k.KLIENT_NAZWA, k.WARTOSC, "
        "(SELECT l.TRESC FROM KPKW_LISTA l WHERE l.KPKW_ID = k.ID ORDER BY l.ID LIMIT 1) "
        "FROM KPKW k WHERE (k.DATA_DOKUMENTU >= ? AND k.DATA_DOKUMENTU < ?) "
        "ORDER BY k.DATA_DOKUMENTU, k.RODZAJ COLLATE PL, k.NUMER, k.ID",
        [](sqlite3_stmt *st) {
            sqlite3_bind_text(st, 1, "2023-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "2024-01-01", -1, SQLITE_STATIC);
        },
        [](sqlite3_stmt *st) {
            for (int c : {0, 2, 3, 4, 6})
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 5));
        },
        bestRawMs, WRoku);
}
BENCHMARK(BM_FillListRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::offscreenMain(argc, argv, {}, [] {
        if (bestFillMs < None && bestRawMs < None)
            std::printf(
                "list of KP and KW slips for a year, %d of %d slips of three lines, into the report window: "
                "%.1f ms (target: under 300 ms, at most 3 x the floor); the same rows on raw SQLite: %.1f ms "
                "(%.2f x)\n",
                WRoku, Dokumenty, bestFillMs, bestRawMs, bestFillMs / bestRawMs);
    });
}
