// The goods import of a DOS goods file of 20 000 items into a company of 50 000 lots in two
// warehouses, and in the same run the floor: the same work through the raw SQLite C API in one
// transaction, for each item the look-up of its index in the warehouse, its lot and the record
// of what the lot received. Each is the best of three rounds. Prints both and the ratio
// (target: at most 3, and under 2 s).
// The DOS file is written at start by the test data's writer (Debian's python3-dbf).

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/basMain.h"
#include "magazyn/import_export/ImportTowarow.h"

#include "platform/db/Database.h"
#include "platform/dbase/DbaseTable.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace magazyn;

namespace {

constexpr int Partie = 50000;
constexpr int TowaryDos = 20000;

constexpr int Rundy = 3;

// 1e300 means "not measured yet": std::min replaces it on the first round, and main prints nothing
// while either time still holds it.
double importMs = 1e300;
double podlogaMs = 1e300;
int dodane = 0;

bench::TemplateCompany &wzorzec()
{
    // The second warehouse is added before the lots, which are then inserted with 2 as the
    // warehouse count. Being static, the template is built once, and each round works on a copy of
    // it.
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        db.insert(QStringLiteral("magazyny"), {{QStringLiteral("NAZWA"), QStringLiteral("Drugi")}});
        bench::insertLots(db, Partie, 2, [](int i, platform::db::FieldValues &row) {
            row.append({QStringLiteral("NAZWA"), QStringLiteral("Towar %1").arg(i)});
        });
    });
    return firma;
}

// The folder with lokale.dbf and tow01.dbf of 20 000 goods, written once.
const QTemporaryDir &daneDos()
{
    static QTemporaryDir dir;
    // The static initialiser runs the writer on the first call; later calls find the result
    // stored. The folder is removed when the program ends, since QTemporaryDir deletes its
    // directory on destruction.
    static bool zapisane = [] {
        QProcess p;
        // DOS_WRITER has to be a macro that expands to a string literal, because QStringLiteral
        // accepts nothing else.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(DOS_WRITER), QStringLiteral("--bench"), dir.path(), QString::number(TowaryDos)});
        // Three things must hold: the process ended within two minutes (120000 ms), it didn't
        // crash, and it returned 0. A program that can't be started fails at the first of them.
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            std::fprintf(stderr, "the DOS goods file could not be written (python3-dbf installed?): %s\n",
                         p.readAllStandardError().constData());
        return ok;
    }();
    // Without the goods file neither benchmark has input, so the whole program stops with status 1
    // rather than print figures.
    if (!zapisane)
        std::exit(1);
    return dir;
}

void BM_GoodsImport(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy for each round, because the import adds its goods to the company: a second
        // round on the same copy would meet the indexes of the first. Copying and opening fall
        // outside the measured time.
        bench::OpenCompany firma(wzorzec().copy("import.db"));
        // the rates the DOS file uses are the company's
        g().StawkiVat = {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("zw"),
                         QStringLiteral("0"), QStringLiteral("3"), QString()};
        // The first call to daneDos() starts the external writer, which may take long, so it too
        // happens while timing is paused.
        const platform::dbase::Folder dos(daneDos().path());
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        const WynikImportuTowarow w = ImportujTowary(dos, 1, 1, *firma.db, QDate(2024, 3, 15));
        // Only the fastest round is kept; this timer, not the library's own, supplies the printed
        // figure.
        importMs = std::min(importMs, t.nsecsElapsed() / 1e6);
        dodane = w.dodane;
        // Every item has to come in as an addition. If some were matched with goods already there,
        // the work would no longer equal the floor's, which inserts a lot for each record.
        if (!w.ok || w.dodane != TowaryDos)
            state.SkipWithError("the import did not add every item");
    }
    state.counters["ms"] = importMs;
}
BENCHMARK(BM_GoodsImport)->Iterations(Rundy)->Unit(benchmark::kMillisecond);

// The floor: the rows the import writes, made beforehand, written in one transaction after the
// look-up of each index.
void BM_RawSqliteFloor(benchmark::State &state)
{
    // One row ready for binding: text already in UTF-8 and amounts as raw integers, so the
    // measured loop converts nothing.
    struct Wiersz {
        QByteArray indeks, nazwa, stawka, data;
        sqlite3_int64 ilosc, cenaSn, cenaSb, netto, vat;
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Reading the DOS table and working out the VAT happen while timing is paused, so the
        // floor is the database work alone.
        std::vector<Wiersz> wiersze;
        const platform::dbase::Table t =
            platform::dbase::Folder(daneDos().path()).table(QStringLiteral("tow01.dbf"));
        const auto kwota = [&](qsizetype r, const QString &kolumna) {
            return sqlite3_int64(t.value(r, kolumna).value<Currency>().raw());
        };
        for (qsizetype r = 0; r < t.recordCount(); ++r) {
            const QString stawka = t.value(r, u"vat").toString();
            const Currency netto = t.value(r, u"cena_zak").value<Currency>();
            wiersze.push_back({t.value(r, u"indeks").toString().toUtf8(), t.value(r, u"nazwa").toString().toUtf8(),
                               stawka.toUtf8(), t.value(r, u"data_we").toDate().toString(Qt::ISODate).toUtf8(),
                               kwota(r, QStringLiteral("ilosc")), kwota(r, QStringLiteral("cena_sprz")),
                               kwota(r, QStringLiteral("cena_sp_br")), netto.raw(),
                               basMain::ObliczVat(stawka, netto, 0).raw()});
        }
        sqlite3 *db = bench::openRaw(wzorzec().copy("surowe.db"));
        sqlite3_stmt *wstaw = nullptr, *szukaj = nullptr, *zapisz = nullptr;
        // The unary plus keeps SQLite from using an index on NR_MAGAZYNU, which with two
        // warehouses would narrow little; the search is left to go by INDEKS.
        sqlite3_prepare_v2(db, "SELECT ID FROM TOWARY WHERE INDEKS = ? AND +NR_MAGAZYNU = 1 LIMIT 1", -1, &szukaj,
                           nullptr);
        // Parameter 1 fills both LINIA and NR_TOWARU, so a receipt record carries its lot's id in
        // both columns.
        sqlite3_prepare_v2(db,
                           "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE, "
                           "ZWROCONO) VALUES (?5, ?1, ?1, ?2, ?3, ?4, 1, 0)",
                           -1, &zapisz, nullptr);
        const QByteArray wlasne = LotRecords::OwnMoves.toUtf8(); // the list a lot's own receipts name
        // Bound once, before the loop: bindings survive a reset, so parameter 5 holds for all the
        // records of the round.
        sqlite3_bind_text(zapisz, 5, wlasne.constData(), int(wlasne.size()), SQLITE_TRANSIENT);
        // Parameter 3 fills both the lot's quantity and the index's total, which are equal when
        // the lot is the first of its index; parameter 10 fills both VAT rates.
        sqlite3_prepare_v2(
            db,
            "INSERT INTO towary (INDEKS,NAZWA,JM,ILOSC,ILOSC_CALKOWITA,DZIAL_TOWAROWY,SWW,"
            "STAN_MINIMALNY,RODZAJ_TOWARU,NR_MAGAZYNU,CENA_SN_1,CENA_SB_1,CENA_ZAKUPU_N,WARTOSC_VAT,"
            "CENA_ZAKUPU_B,DATA_ZAKUPU,VAT_S,VAT_Z) "
            "VALUES (?1,?2,'szt',?3,?3,1,'SWW',10000,'H',1,?4,?5,?6,?7,?8,?9,?10,?10)",
            -1, &wstaw, nullptr);
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        // IMMEDIATE takes the write lock at the start, and one transaction for all the rows means
        // one commit instead of 20 000.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Wiersz &w : wiersze) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because
            // wiersze isn't changed while the loop runs and outlives the statements.
            sqlite3_bind_text(szukaj, 1, w.indeks.constData(), int(w.indeks.size()), SQLITE_STATIC);
            // The row found is ignored, since just the cost of the look-up matters. Stepping goes
            // on until SQLite reports no more rows; LIMIT 1 allows one at most.
            while (sqlite3_step(szukaj) == SQLITE_ROW) {
            }
            sqlite3_reset(szukaj);
            sqlite3_bind_text(wstaw, 1, w.indeks.constData(), int(w.indeks.size()), SQLITE_STATIC);
            sqlite3_bind_text(wstaw, 2, w.nazwa.constData(), int(w.nazwa.size()), SQLITE_STATIC);
            sqlite3_bind_int64(wstaw, 3, w.ilosc);
            sqlite3_bind_int64(wstaw, 4, w.cenaSn);
            sqlite3_bind_int64(wstaw, 5, w.cenaSb);
            sqlite3_bind_int64(wstaw, 6, w.netto);
            sqlite3_bind_int64(wstaw, 7, w.vat);
            // The gross price is net plus VAT, added as raw integers: 100000 and 22000 bind
            // 122000.
            sqlite3_bind_int64(wstaw, 8, w.netto + w.vat);
            sqlite3_bind_text(wstaw, 9, w.data.constData(), int(w.data.size()), SQLITE_STATIC);
            sqlite3_bind_text(wstaw, 10, w.stawka.constData(), int(w.stawka.size()), SQLITE_STATIC);
            bench::stepRaw(db, wstaw);
            // An item with no quantity received nothing, so it gets a lot but no receipt record.
            if (w.ilosc != 0) {
                // The id must be read before zapisz is stepped, because that insert changes the
                // connection's last rowid to its own.
                sqlite3_bind_int64(zapisz, 1, sqlite3_last_insert_rowid(db));
                sqlite3_bind_int64(zapisz, 2, w.ilosc);
                sqlite3_bind_int64(zapisz, 3, w.netto);
                sqlite3_bind_int64(zapisz, 4, w.netto + w.vat);
                bench::stepRaw(db, zapisz);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Taken after COMMIT, so writing the transaction out counts towards the floor.
        podlogaMs = std::min(podlogaMs, timer.nsecsElapsed() / 1e6);

        state.PauseTiming();
        bench::closeRaw(db, {wstaw, szukaj, zapisz});
        state.ResumeTiming();
    }
    state.counters["ms"] = podlogaMs;
}
BENCHMARK(BM_RawSqliteFloor)->Iterations(Rundy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    if (importMs < 1e300 && podlogaMs < 1e300)
        std::printf("goods import of %d DOS items (%d added) into %d lots: %.0f ms; raw SQLite floor %.0f ms; "
                    "ratio %.2f (target: at most 3, and under 2000 ms)\n",
                    TowaryDos, dodane, Partie, importMs, podlogaMs, importMs / podlogaMs);
    // Two figures are recorded: the import's own time against 2000 ms, and its ratio to the floor
    // against 3. The ratio needs both benchmarks to have run, for instance when a filter picks one
    // of them.
    if (importMs < 1e300 && podlogaMs < 1e300) {
        bench::figure("DOS goods import", importMs, "ms", 2000);
        bench::figure("DOS goods import, to the floor", importMs / podlogaMs, "x", 3);
    }
    return 0;
}
