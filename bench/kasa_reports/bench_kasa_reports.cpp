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
    bench::checkFilled(*db, u"SELECT COUNT(*) FROM KPKW_LISTA"_s, 3 * Dokumenty);
    return path;
}

void BM_FillList(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::yearListFill(state, kasa::g(), company(dir), std::make_shared<kasa::RaportyKasy>(), kasa::ListaKpKw,
                        bestFillMs, WRoku, 2);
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
        [](sqlite3_stmt *st) { bench::bindYear2023(st, 1); },
        [](sqlite3_stmt *st) { bench::readRow(st, {0, 2, 3, 4, 6}, {1, 5}); }, bestRawMs, WRoku);
}
BENCHMARK(BM_FillListRaw)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::listMain(
        argc, argv,
        QStringLiteral("list of KP and KW slips for a year, %1 of %2 slips of three lines")
            .arg(WRoku)
            .arg(Dokumenty),
        bestFillMs, bestRawMs);
}
