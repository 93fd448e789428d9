// 1 000 saved sales documents of 20 lines each deleted from the document register, each with
// the return of its goods to the lots (FIFO), in a company holding 100 000 lots; and in the
// same run the floor no deletion can beat: the same lot updates and row deletions through the
// raw SQLite C API, one transaction per document. Prints both, per second, and the ratio.
// Target: at most 4 times the floor.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace magazyn;

namespace {

constexpr int Dokumenty = 1000;
constexpr int Linie = 20;
constexpr int Kody = 5000;
constexpr int PartieNaKod = 20; // 100 000 lots
constexpr qint64 IloscLinii = 15000; // 1,5 in ten-thousandths

double usunietychNaSekunde = 0;
double podlogaNaSekunde = 0;

QString kod(int i) { return QStringLiteral("IND-%1").arg(i, 5, 10, QLatin1Char('0')); }
int kodLinii(int d, int j) { return (d * 7 + j * 251) % Kody; }
// The oldest lot of each code (the first a FIFO return visits) is the first one written.
qint32 pierwszaPartia(int k) { return k * PartieNaKod + 1; }

// A FIFO company with its lots and the saved sales documents, made once and copied for each run.
// Every lot has 10 returnable, more than the lines of its code take back.
bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(2, [](platform::db::Database &db) {
        for (int k = 0; k < Kody; ++k)
            for (int j = 0; j < PartieNaKod; ++j)
                db.execute(QStringLiteral("INSERT INTO towary (INDEKS,NAZWA,ILOSC,ILOSC_CALKOWITA,PROG_ZWROTU,"
                                          "CENA_ZAKUPU_N,VAT_Z,VAT_S,JM,DATA_ZAKUPU,NR_MAGAZYNU) "
                                          "VALUES (?,?,?,?,?,?,'23','23','szt',?,1)"),
                           {kod(k), QStringLiteral("Towar żółty %1").arg(k),
                            QVariant::fromValue(Currency::fromUnits(50)),
                            QVariant::fromValue(Currency::fromUnits(50 * PartieNaKod)),
                            QVariant::fromValue(Currency::fromUnits(10)),
                            QVariant::fromValue(Currency::fromUnits(10 + j)), QDate(2020, 1, 1).addDays(j)});
        for (int d = 0; d < Dokumenty; ++d) {
            for (int j = 0; j < Linie; ++j)
                db.execute(QStringLiteral("INSERT INTO listy_towarowe_sprzedazy (NR_LISTY,NR_TOWARU,NAZWA,INDEKS,"
                                          "ILOSC,JM,VAT_STAWKA) VALUES (?,?,?,?,?,'szt','23')"),
                           {d + 1, pierwszaPartia(kodLinii(d, j)),
                            QStringLiteral("Towar żółty %1").arg(kodLinii(d, j)), kod(kodLinii(d, j)),
                            QVariant::fromValue(Currency::fromRaw(IloscLinii))});
            db.execute(QStringLiteral("INSERT INTO dokumenty_sprzedazy (ID,RODZAJ,NUMER,DATA_DOKUMENTU,"
                                      "LISTA_TOWAROWA,SCIAGA_Z_MAG,ROZLICZONY,NR_MAGAZYNU) "
                                      "VALUES (?,'FVS',?,?,?,-1,0,1)"),
                       {d + 1, d + 1, QDate::currentDate(), d + 1});
        }
    });
    return firma;
}

void BM_DeleteSalesDocuments(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::OpenCompany firma(wzorzec().copy("rejestr.db"));
        g().TrybMagazynu = 2;
        cDatabaseServer serwer;
        serwer.BazaOpen(*firma.db);
        g().SerwerBazy = &serwer;
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        for (int d = 1; d <= Dokumenty; ++d)
            if (!basDokumenty::UsunDokument(d, true, true))
                state.SkipWithError("a document was not deleted");
        usunietychNaSekunde = Dokumenty / (t.nsecsElapsed() / 1e9);

        state.PauseTiming();
        serwer.BazaClose();
        state.ResumeTiming();
    }
    state.counters["docs/s"] = usunietychNaSekunde;
}
BENCHMARK(BM_DeleteSalesDocuments)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the floor: the same lot updates and deletions through the raw API --------------------

sqlite3_stmt *przygotuj(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    return st;
}

void BM_RawSqliteFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3 *db = bench::openRaw(wzorzec().copy("surowe.db"));
        sqlite3_stmt *partia = przygotuj(db, "UPDATE towary SET ILOSC=ILOSC+?1, PROG_ZWROTU=PROG_ZWROTU-?1 WHERE ID=?2");
        sqlite3_stmt *suma =
            przygotuj(db, "UPDATE towary SET ILOSC_CALKOWITA=(SELECT SUM(ILOSC) FROM towary WHERE INDEKS=?1 AND "
                          "+NR_MAGAZYNU=1) WHERE INDEKS=?1 AND +NR_MAGAZYNU=1");
        sqlite3_stmt *linie = przygotuj(db, "DELETE FROM listy_towarowe_sprzedazy WHERE NR_LISTY=?");
        sqlite3_stmt *dokument = przygotuj(db, "DELETE FROM dokumenty_sprzedazy WHERE ID=?");
        std::vector<QByteArray> kody;
        for (int k = 0; k < Kody; ++k)
            kody.push_back(kod(k).toUtf8());
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        for (int d = 0; d < Dokumenty; ++d) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (int j = 0; j < Linie; ++j) {
                const int k = kodLinii(d, j);
                sqlite3_bind_int64(partia, 1, IloscLinii);
                sqlite3_bind_int(partia, 2, pierwszaPartia(k));
                bench::stepRaw(db, partia);
                sqlite3_bind_text(suma, 1, kody[size_t(k)].constData(), int(kody[size_t(k)].size()), SQLITE_STATIC);
                bench::stepRaw(db, suma);
            }
            sqlite3_bind_int(linie, 1, d + 1);
            bench::stepRaw(db, linie);
            sqlite3_bind_int(dokument, 1, d + 1);
            bench::stepRaw(db, dokument);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        podlogaNaSekunde = Dokumenty / (t.nsecsElapsed() / 1e9);

        state.PauseTiming();
        bench::closeRaw(db, {partia, suma, linie, dokument});
        state.ResumeTiming();
    }
    state.counters["docs/s"] = podlogaNaSekunde;
}
BENCHMARK(BM_RawSqliteFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    if (usunietychNaSekunde > 0 && podlogaNaSekunde > 0)
        std::printf("deleting sales documents of %d lines with their goods returned, FIFO, %d lots: %.0f documents/s; "
                    "raw SQLite floor %.0f documents/s; ratio %.2f (target: at most 4)\n",
                    Linie, Kody * PartieNaKod, usunietychNaSekunde, podlogaNaSekunde,
                    podlogaNaSekunde / usunietychNaSekunde);
    if (usunietychNaSekunde > 0 && podlogaNaSekunde > 0)
        bench::figure("sales documents deleted with their goods returned, to the floor",
                      podlogaNaSekunde / usunietychNaSekunde, "x", 4);
    return 0;
}
