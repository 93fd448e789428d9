// 1 000 sales documents of 20 lines each saved in FIFO mode into a company holding 100 000
// goods lots, and in the same run the floor no save can beat: the same header and line rows
// inserted through the raw SQLite C API, one transaction per document. Prints documents per
// second and the ratio. Targets: at least 500 documents a second, at most 4 times the floor.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"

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

double dokumentowNaSekunde = 0;
double podlogaNaSekunde = 0;

QString kod(int i) { return QStringLiteral("IND-%1").arg(i, 5, 10, QLatin1Char('0')); }
QString nazwa(int i) { return QStringLiteral("Towar żółty %1").arg(i); }

// A company database with its lots, made once and copied for each run.
bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(2, [](platform::db::Database &db) {
        for (int k = 0; k < Kody; ++k)
            for (int j = 0; j < PartieNaKod; ++j)
                db.execute(QStringLiteral("INSERT INTO towary (INDEKS,NAZWA,ILOSC,ILOSC_CALKOWITA,CENA_ZAKUPU_N,"
                                          "CENA_ZAKUPU_B,VAT_Z,VAT_S,JM,DATA_ZAKUPU,NR_MAGAZYNU) "
                                          "VALUES (?,?,?,?,?,?,'23','23','szt',?,1)"),
                           {kod(k), nazwa(k), QVariant::fromValue(Currency::fromUnits(50)),
                            QVariant::fromValue(Currency::fromUnits(50 * PartieNaKod)),
                            QVariant::fromValue(Currency::fromUnits(10 + j)),
                            QVariant::fromValue(Currency::fromRaw((10 + j) * 12300)),
                            QDate(2020, 1, 1).addDays(j)});
    });
    return firma;
}

std::vector<DokumentSprzedazy> dokumenty()
{
    std::vector<DokumentSprzedazy> v;
    v.reserve(Dokumenty);
    for (int d = 0; d < Dokumenty; ++d) {
        DokumentSprzedazy dok;
        dok.NUMER = d + 1;
        dok.NR_ROZSZERZENIE = QStringLiteral("%1/2024").arg(d + 1);
        dok.DATA_DOKUMENTU = dok.DATA_TRANSAKCJI = QDate(2024, 5, 1);
        dok.FORMA_PLATNOSCI = QStringLiteral("gotówka");
        dok.KierCenNetto = true;
        dok.Nabywca.NAZWA = QStringLiteral("Odbiorca %1").arg(d);
        dok.Platnik = dok.Nabywca;
        for (int j = 0; j < Linie; ++j) {
            const int k = (d * 7 + j * 251) % Kody;
            PozycjaDokumentu p;
            p.NAZWA = nazwa(k);
            p.INDEKS = kod(k);
            p.ILOSC = Currency::fromRaw(15000);
            p.CENA_N = Currency::fromUnits(20);
            p.CENA_B = Currency::fromRaw(246000);
            p.VAT_STAWKA = QStringLiteral("23");
            p.W_CENA_N = Currency::fromUnits(30);
            p.W_VAT_WARTOSC = Currency::fromRaw(69000);
            p.W_CENA_B = Currency::fromRaw(369000);
            dok.Pozycje.append(p);
        }
        v.push_back(std::move(dok));
    }
    return v;
}

void BM_SaveSalesDocumentsFifo(benchmark::State &state)
{
    const std::vector<DokumentSprzedazy> docs = dokumenty();
    for (auto _ : state) {
        state.PauseTiming();
        bench::OpenCompany firma(wzorzec().copy("serwer.db"));
        g().TrybMagazynu = 2;
        g().CenyOdNetto = true;
        cDatabaseServer serwer;
        serwer.BazaOpen(*firma.db);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        for (const DokumentSprzedazy &d : docs) {
            bool nieSciagaj = false;
            if (serwer.DokumentSprzedazyZapisz(d, 1, nieSciagaj) != -1)
                state.SkipWithError("a document was not saved");
        }
        dokumentowNaSekunde = Dokumenty / (t.nsecsElapsed() / 1e9);

        state.PauseTiming();
        serwer.BazaClose();
        state.ResumeTiming();
    }
    state.counters["docs/s"] = dokumentowNaSekunde;
}
BENCHMARK(BM_SaveSalesDocumentsFifo)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the floor: the same rows through the raw API --------------------------------------

void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void BM_RawSqliteFloor(benchmark::State &state)
{
    const std::vector<DokumentSprzedazy> docs = dokumenty();
    static const char *linia =
        "INSERT INTO listy_towarowe_sprzedazy "
        "(NR_LISTY,NR_TOWARU,INDEKS,ILOSC,JM,VAT_STAWKA,W_VAT_WARTOSC,VAT_WARTOSC,"
        "NAZWA,NA_MAGAZYN,CENA_SPRZEDAZY_N,CENA_SPRZEDAZY_B,W_CENA_SPRZEDAZY_N,W_CENA_SPRZEDAZY_B,RABAT,SWW,"
        "WARTOSC_CENA_ZAKUPU_N,WARTOSC_CENA_ZAKUPU_B) VALUES (?,?,?,?,?,?,?,?,?,1,?,?,?,?,0,'',?,?)";
    static const char *naglowek =
        "INSERT INTO dokumenty_sprzedazy "
        "(RODZAJ,SCIAGA_Z_MAG,NUMER,NR_ROZSZERZENIE,DATA_DOKUMENTU,DATA_TRANSAKCJI,"
        "NR_KLIENTA,NR_PLATNIKA,LISTA_TOWAROWA,WYSTAWIAJACY,AKWIZYTOR,PRZEDSTAWICIEL,FORMA_PLATNOSCI,RODZAJ_"
        "EKSPORTU,"
        "VAT_MARZA,TYPMARZY,ODWROTNE,MECHANIZM,NR_REJ,TP,PROCEDURY,NA_MAGAZYN,W_CIAGU_DNI,DATA_PLATNOSCI,ILE_"
        "ZAPLACONO,"
        "SRODEK_TRANSPORTU,KIERCENNETTO,EKSPORT,SYMBOL,DATA_KURSU,KURS,MIASTO,DATA_TRANSAKCJI_DO,KLIENT_NAZWA,"
        "KLIENT_NAZWA2,KLIENT_NIP2,KLIENT_ULICA,KLIENT_KOD,KLIENT_MIASTO,PLATNIK_NAZWA,PLATNIK_NAZWA2,PLATNIK_"
        "NIP2,"
        "PLATNIK_ULICA,PLATNIK_KOD,PLATNIK_MIASTO,NETTO1,VAT1,VAT1_W,BRUTTO1,WARTOSC_NETTO,WARTOSC_BRUTTO,WARTOSC_"
        "VAT,"
        "ZAPLACONY,KOREKTA_DO_DOKUMENTU,KOREKTA_NAZWA,KORYGOWANY,NR_MAGAZYNU,DO_DOK_WYK,DODOPIS,DODOPIS2,DODOPIS3,"
        "DODOPIS4,DODOPIS5) VALUES "
        "('FVS',-1,?,?,'2024-05-01','2024-05-01',0,0,?,'','','','gotówka',0,0,0,0,0,'',0,0,"
        "1,0,'2024-05-01',0,'',-1,0,'',NULL,0,'',NULL,?,'','','','','',?,'','','','','',?,'23',?,?,?,?,?,0,0,'',0,"
        "1,0,"
        "'','','','','')";
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3 *db = bench::openRaw(wzorzec().copy("surowe.db"));
        sqlite3_stmt *stLinia = nullptr, *stNaglowek = nullptr;
        sqlite3_prepare_v3(db, linia, -1, SQLITE_PREPARE_PERSISTENT, &stLinia, nullptr);
        sqlite3_prepare_v3(db, naglowek, -1, SQLITE_PREPARE_PERSISTENT, &stNaglowek, nullptr);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        int lista = 0;
        for (const DokumentSprzedazy &d : docs) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            ++lista;
            for (const PozycjaDokumentu &p : d.Pozycje) {
                sqlite3_bind_int(stLinia, 1, lista);
                sqlite3_bind_int(stLinia, 2, 1);
                bindText(stLinia, 3, p.INDEKS);
                sqlite3_bind_int64(stLinia, 4, p.ILOSC.raw());
                sqlite3_bind_text(stLinia, 5, "szt", 3, SQLITE_STATIC);
                bindText(stLinia, 6, p.VAT_STAWKA);
                sqlite3_bind_int64(stLinia, 7, p.W_VAT_WARTOSC.raw());
                sqlite3_bind_int64(stLinia, 8, (p.CENA_B - p.CENA_N).raw());
                bindText(stLinia, 9, p.NAZWA);
                sqlite3_bind_int64(stLinia, 10, p.CENA_N.raw());
                sqlite3_bind_int64(stLinia, 11, p.CENA_B.raw());
                sqlite3_bind_int64(stLinia, 12, p.W_CENA_N.raw());
                sqlite3_bind_int64(stLinia, 13, p.W_CENA_B.raw());
                sqlite3_bind_int64(stLinia, 14, 150000);
                sqlite3_bind_int64(stLinia, 15, 184500);
                bench::stepRaw(db, stLinia);
            }
            sqlite3_bind_int(stNaglowek, 1, d.NUMER);
            bindText(stNaglowek, 2, d.NR_ROZSZERZENIE);
            sqlite3_bind_int(stNaglowek, 3, lista);
            bindText(stNaglowek, 4, d.Nabywca.NAZWA);
            bindText(stNaglowek, 5, d.Platnik.NAZWA);
            sqlite3_bind_int64(stNaglowek, 6, 6000000);
            sqlite3_bind_int64(stNaglowek, 7, 1380000);
            sqlite3_bind_int64(stNaglowek, 8, 7380000);
            sqlite3_bind_int64(stNaglowek, 9, 6000000);
            sqlite3_bind_int64(stNaglowek, 10, 7380000);
            sqlite3_bind_int64(stNaglowek, 11, 1380000);
            bench::stepRaw(db, stNaglowek);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        podlogaNaSekunde = Dokumenty / (t.nsecsElapsed() / 1e9);

        state.PauseTiming();
        bench::closeRaw(db, {stLinia, stNaglowek});
        state.ResumeTiming();
    }
    state.counters["docs/s"] = podlogaNaSekunde;
}
BENCHMARK(BM_RawSqliteFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    if (dokumentowNaSekunde > 0 && podlogaNaSekunde > 0)
        std::printf("sales documents of %d lines, FIFO, %d lots: %.0f documents/s (target: at least 500); "
                    "raw SQLite floor %.0f documents/s; ratio %.2f (target: at most 4)\n",
                    Linie, Kody * PartieNaKod, dokumentowNaSekunde, podlogaNaSekunde,
                    podlogaNaSekunde / dokumentowNaSekunde);
    return 0;
}
