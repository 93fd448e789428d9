// Revaluation of the selling prices of 100 000 lots in one run, and in the same run the floor
// no revaluation can beat: the same rows updated through the raw SQLite C API in one
// transaction. Prints both and the ratio (target: at most 3). Then the stock-taking list of a
// warehouse of 20 000 lots filled with its cell texts (target: under 300 ms).

#include "bench/support/BenchSupport.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "magazyn/warehouse/Inwentura.h"
#include "magazyn/warehouse/Przecena.h"

#include "platform/db/Database.h"
#include "platform/db/PolishText.h"
#include "platform/db/Workspace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace magazyn;

namespace {

constexpr int Partie = 100000;
constexpr int PartieInwentury = 20000;

double przecenaMs = 0;
double podlogaMs = 0;
double inwenturaMs = 0;

QTemporaryDir &katalog()
{
    static QTemporaryDir dir;
    return dir;
}

// 100 000 lots: the first 20 000 in warehouse 1, the rest in warehouse 2.
QString wzorzec()
{
    static const QString path = [] {
        QString p = katalog().filePath(QStringLiteral("wzorzec.db")), firma = QStringLiteral("Firma");
        qint32 tryb = 2;
        clsStrukturaBazy().CreateDatabase(p, firma, tryb);
        auto db = platform::db::Database::open(p);
        PoprawBaze(*db);
        db->beginTrans();
        for (int i = 0; i < Partie; ++i)
            db->execute(QStringLiteral("INSERT INTO towary (INDEKS,NAZWA,ILOSC,CENA_ZAKUPU_N,CENA_ZAKUPU_B,CENA_SN_1,"
                                       "CENA_SN_2,VAT_Z,VAT_S,JM,DATA_ZAKUPU,NR_MAGAZYNU) "
                                       "VALUES (?,?,?,?,?,?,?,'23','23','szt',?,?)"),
                        {QStringLiteral("IND-%1").arg(i), QStringLiteral("Towar żółty %1").arg(i % 7000),
                         QVariant::fromValue(Currency::fromUnits(i % 40)),
                         QVariant::fromValue(Currency::fromUnits(10 + i % 90)),
                         QVariant::fromValue(Currency::fromUnits(12 + i % 90)),
                         QVariant::fromValue(Currency::fromUnits(15 + i % 90)),
                         QVariant::fromValue(Currency::fromUnits(20 + i % 90)), QDate(2020, 1, 1).addDays(i % 900),
                         i < PartieInwentury ? 1 : 2});
        db->commitTrans();
        return p;
    }();
    return path;
}

QString kopia(const char *nazwaPliku) { return bench::freshCopy(katalog(), nazwaPliku, wzorzec()); }

void BM_Revaluation(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        platform::db::Workspace ws;
        auto db = ws.OpenDatabase(kopia("przecena.db"));
        resetGlobals();
        g().ObszarRoboczy = &ws;
        g().BazaDanych = db.get();
        przecena::Ustawienia u;
        u.odZakupu = false;
        u.wartosci[0] = QStringLiteral("10");
        u.wartosci[1] = QStringLiteral("-5");
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        if (!przecena::WykonajPrzecene(*db, u))
            state.SkipWithError("the revaluation failed");
        przecenaMs = t.nsecsElapsed() / 1e6;

        state.PauseTiming();
        resetGlobals();
        state.ResumeTiming();
    }
    state.counters["ms"] = przecenaMs;
}
BENCHMARK(BM_Revaluation)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor: read the two levels and write both directions of each row, in one transaction.
void BM_RawSqliteFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = kopia("surowe.db").toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        platform::db::detail::registerPolishText(db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-32000", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt *czytaj = nullptr, *zapisz = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID, CENA_SN_1, CENA_SN_2 FROM towary", -1, &czytaj, nullptr);
        sqlite3_prepare_v2(db, "UPDATE towary SET CENA_SN_1=?1, CENA_SB_1=?2, CENA_SN_2=?3, CENA_SB_2=?4 WHERE ID=?5",
                           -1, &zapisz, nullptr);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::vector<std::array<sqlite3_int64, 3>> wiersze;
        while (sqlite3_step(czytaj) == SQLITE_ROW)
            wiersze.push_back({sqlite3_column_int64(czytaj, 0), sqlite3_column_int64(czytaj, 1),
                               sqlite3_column_int64(czytaj, 2)});
        for (const auto &w : wiersze) {
            const sqlite3_int64 n1 = w[1] * 11 / 10, n2 = w[2] * 95 / 100;
            sqlite3_bind_int64(zapisz, 1, n1);
            sqlite3_bind_int64(zapisz, 2, n1 * 123 / 100);
            sqlite3_bind_int64(zapisz, 3, n2);
            sqlite3_bind_int64(zapisz, 4, n2 * 123 / 100);
            sqlite3_bind_int64(zapisz, 5, w[0]);
            bench::stepRaw(db, zapisz);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        podlogaMs = t.nsecsElapsed() / 1e6;

        state.PauseTiming();
        sqlite3_finalize(czytaj);
        sqlite3_finalize(zapisz);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["ms"] = podlogaMs;
}
BENCHMARK(BM_RawSqliteFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StockTakingList(benchmark::State &state)
{
    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(kopia("inwentura.db"));
    resetGlobals();
    g().BazaDanych = db.get();
    g().BiezacyMagazyn = 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        inwentura::Inwentura inw;
        inw.Wypelnij(*db, false);
        qsizetype komorek = 0;
        for (int i = 0; i < inw.wiersze.size(); ++i)
            komorek += inw.wiersze[i].komorki(i + 1).size();
        benchmark::DoNotOptimize(komorek);
        inwenturaMs = t.nsecsElapsed() / 1e6;
        if (inw.wiersze.size() != PartieInwentury)
            state.SkipWithError("the list is not complete");
    }
    resetGlobals();
    state.counters["ms"] = inwenturaMs;
}
BENCHMARK(BM_StockTakingList)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (przecenaMs > 0 && podlogaMs > 0)
        std::printf("revaluation of %d lots, two levels: %.0f ms; raw SQLite floor %.0f ms; ratio %.2f (target: at "
                    "most 3)\n",
                    Partie, przecenaMs, podlogaMs, przecenaMs / podlogaMs);
    if (inwenturaMs > 0)
        std::printf("stock-taking list of %d lots with its cell texts: %.0f ms (target: under 300)\n",
                    PartieInwentury, inwenturaMs);
    return 0;
}
