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
    bench::checkFilled(*db, u"SELECT COUNT(*) FROM PRZELEWY"_s, Przelewy);
    return path;
}

void BM_FillList(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::yearListFill(state, przelewy::g(), company(dir), std::make_shared<przelewy::RaportyPrzelewow>(), 0,
                        bestFillMs, WRoku, 1);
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
            bench::bindYear2023(st, 2);
        },
        [](sqlite3_stmt *st) { bench::readRow(st, {0, 1, 2}, {3}); }, bestRawMs, WRoku);
}
BENCHMARK(BM_FillListRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::listMain(
        argc, argv, QStringLiteral("transfer list of one kind for a year, %1 of %2 transfers").arg(WRoku).arg(Przelewy),
        bestFillMs, bestRawMs);
}
