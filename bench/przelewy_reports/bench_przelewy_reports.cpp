// przelewy's transfer list as the report window fills it, beside the raw SQLite floor doing the
// same read in the same run: the bank transfers of one year, 20 000 of a company's 100 000
// transfers (target: under 300 ms and at most 3 x the floor).
#include "bench/support/ProgramBench.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "przelewy/core/Globals.h"
#include "przelewy/reports/RaportyPrzelewow.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Przelewy = 100000;
constexpr int WRoku = 20000; // bank transfers of 2023
constexpr double None = std::numeric_limits<double>::infinity();
double bestFillMs = None, bestRawMs = None;

QString company(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"firma.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    for (int i = 0; i < Przelewy; ++i) {
        // the year's bank transfers, then bank transfers of the years around it, then the other kinds
        const int rodzaj = i < 2 * WRoku ? 1 : 2 + i % 5;
        const int rok = i < WRoku ? 2023 : 2022 + (i % 2) * 2;
        db->execute(u"INSERT INTO PRZELEWY (RODZAJ, BANKNR, DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, "
                    "WARTOSC) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {rodzaj, 1 + i % 40, QDate(rok, 1, 1).addDays(i % 365), u"Kontrahent %1 Żółw"_s.arg(i % 5000),
                     u"Faktura %1/2023"_s.arg(i),
                     QVariant::fromValue(Currency::fromRaw(qint64(i) * 137 % 100000000))});
    }
    t.commit();
    if (db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt() != Przelewy)
        std::fprintf(stderr, "the company was not filled\n");
    return path;
}

common::KryteriaRaportu year2023() { return common::KryteriaRaportu::zRoku(2023); }

void BM_FillList(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::naBazie(przelewy::g(), company(dir), [&] {
        bench::reportFill(state, std::make_shared<przelewy::RaportyPrzelewow>(), 0, year2023(), bestFillMs, WRoku,
                          1);
    });
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same rows on raw SQLite: the query stepped, every column read.
void BM_FillListRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::rawList(
        state, company(dir),
        "SELECT DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, WARTOSC FROM PRZELEWY WHERE RODZAJ = ? "
        "AND (DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ?) ORDER BY DATA_DOKUMENTU, ID",
        [](sqlite3_stmt *st) {
            sqlite3_bind_int(st, 1, 1);
            sqlite3_bind_text(st, 2, "2023-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "2024-01-01", -1, SQLITE_STATIC);
        },
        [](sqlite3_stmt *st) {
            for (int c = 0; c < 3; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 3));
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
                "transfer list of one kind for a year, %d of %d transfers, into the report window: %.1f ms "
                "(target: under 300 ms, at most 3 x the floor); the same rows on raw SQLite: %.1f ms (%.2f x)\n",
                WRoku, Przelewy, bestFillMs, bestRawMs, bestFillMs / bestRawMs);
    });
}
