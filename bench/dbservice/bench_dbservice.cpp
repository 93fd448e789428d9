// 1 000 sales documents of 20 lines each saved in FIFO mode into a company holding 100 000
// goods lots, and in the same run two floors through the raw SQLite C API, one transaction per
// document:
//   - the same-work floor: what a careful hand would write for the same save: the number checked
//     free, the year's highest number read and the counter moved, the list number read, for each
//     line the item's lots read in issue order, the lots it takes updated and the item's total (the
//     sum of what its lots hold then) written on every lot, the line row with the record of the lots
//     it took, then the header row;
//   - the insert-only floor: the same header and line rows inserted, nothing else.
// The three run in turns, each on a fresh copy of the company; each figure is the best of three
// rounds, as wall-clock and as processor time.
// Target: at most 1,5 x the same-work floor by processor time, which leaves out the disk syncs
// that vary most on a shared machine. The ratio to the insert-only floor is printed beside it with
// no target of its own: that floor leaves out the work a save must do (the number, the lots taken,
// their totals and the records of what each lot gave), so it shows what the save adds to bare
// inserts, not whether it adds more than that work needs.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace magazyn;

namespace {

constexpr int Dokumenty = 1000;
constexpr int Linie = 20;
constexpr int Kody = 5000;
constexpr int PartieNaKod = 20; // 100 000 lots
constexpr int Rundy = 3;

// The best of the rounds of each: the save and its two floors.
bench::Timing zapis, podloga, podlogaWstawien;

void zachowajLepszy(bench::Timing &najlepszy, const bench::Timing &t)
{
    najlepszy.wall = std::min(najlepszy.wall, t.wall);
    najlepszy.cpu = std::min(najlepszy.cpu, t.cpu);
}

// The documents are today's, as a desk issues them.
QDate dzis() { return QDate::currentDate(); }
QByteArray isoDzis() { return dzis().toString(Qt::ISODate).toLatin1(); }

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
        dok.NR_ROZSZERZENIE = QStringLiteral("%1/%2").arg(d + 1).arg(dzis().year());
        dok.DATA_DOKUMENTU = dok.DATA_TRANSAKCJI = dzis();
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

// One round of the save: every document through the database service.
bench::Timing rundaZapisu(const std::vector<DokumentSprzedazy> &docs, bool &bledy)
{
    bench::OpenCompany firma(wzorzec().copy("serwer.db"));
    g().TrybMagazynu = 2;
    g().CenyOdNetto = true;
    cDatabaseServer serwer;
    serwer.BazaOpen(*firma.db);
    const bench::Timing t = bench::timeOnce([&] {
        for (const DokumentSprzedazy &d : docs) {
            bool nieSciagaj = false;
            if (serwer.DokumentSprzedazyZapisz(d, 1, nieSciagaj) != -1)
                bledy = true;
        }
    });
    serwer.BazaClose();
    return t;
}

// ---- the floors: the raw API --------------------------------------------------------------

void bindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "raw statement not prepared: %s\n", sqlite3_errmsg(db));
    return st;
}

const char *const WstawLinie =
    "INSERT INTO listy_towarowe_sprzedazy "
    "(NR_LISTY,NR_TOWARU,INDEKS,ILOSC,JM,VAT_STAWKA,W_VAT_WARTOSC,VAT_WARTOSC,"
    "NAZWA,NA_MAGAZYN,CENA_SPRZEDAZY_N,CENA_SPRZEDAZY_B,W_CENA_SPRZEDAZY_N,W_CENA_SPRZEDAZY_B,RABAT,SWW,"
    "WARTOSC_CENA_ZAKUPU_N,WARTOSC_CENA_ZAKUPU_B) VALUES (?,?,?,?,?,?,?,?,?,1,?,?,?,?,0,'',?,?)";
const char *const WstawNaglowek =
    "INSERT INTO dokumenty_sprzedazy "
    "(RODZAJ,SCIAGA_Z_MAG,NUMER,NR_ROZSZERZENIE,DATA_DOKUMENTU,DATA_TRANSAKCJI,"
    "NR_KLIENTA,NR_PLATNIKA,LISTA_TOWAROWA,WYSTAWIAJACY,AKWIZYTOR,PRZEDSTAWICIEL,FORMA_PLATNOSCI,RODZAJ_EKSPORTU,"
    "VAT_MARZA,TYPMARZY,ODWROTNE,MECHANIZM,NR_REJ,TP,PROCEDURY,NA_MAGAZYN,W_CIAGU_DNI,DATA_PLATNOSCI,ILE_"
    "ZAPLACONO,"
    "SRODEK_TRANSPORTU,KIERCENNETTO,EKSPORT,SYMBOL,DATA_KURSU,KURS,MIASTO,DATA_TRANSAKCJI_DO,KLIENT_NAZWA,"
    "KLIENT_NAZWA2,KLIENT_NIP2,KLIENT_ULICA,KLIENT_KOD,KLIENT_MIASTO,PLATNIK_NAZWA,PLATNIK_NAZWA2,PLATNIK_NIP2,"
    "PLATNIK_ULICA,PLATNIK_KOD,PLATNIK_MIASTO,NETTO1,VAT1,VAT1_W,BRUTTO1,WARTOSC_NETTO,WARTOSC_BRUTTO,WARTOSC_VAT,"
    "ZAPLACONY,KOREKTA_DO_DOKUMENTU,KOREKTA_NAZWA,KORYGOWANY,NR_MAGAZYNU,DO_DOK_WYK,DODOPIS,DODOPIS2,DODOPIS3,"
    "DODOPIS4,DODOPIS5) VALUES "
    "('FVS',-1,?1,?2,?12,?12,0,0,?3,'','','','gotówka',0,0,0,0,0,'',0,0,"
    "1,0,?12,0,'',-1,0,'',NULL,0,'',NULL,?4,'','','','','',?5,'','','','','',?6,'23',?7,?8,?9,?10,?11,0,0,'',0,"
    "1,0,'','','','','')";

void bindHeader(sqlite3_stmt *st, const DokumentSprzedazy &d, int lista)
{
    sqlite3_bind_int(st, 1, d.NUMER);
    bindText(st, 2, d.NR_ROZSZERZENIE);
    sqlite3_bind_int(st, 3, lista);
    bindText(st, 4, d.Nabywca.NAZWA);
    bindText(st, 5, d.Platnik.NAZWA);
    sqlite3_bind_int64(st, 6, 6000000);
    sqlite3_bind_int64(st, 7, 1380000);
    sqlite3_bind_int64(st, 8, 7380000);
    sqlite3_bind_int64(st, 9, 6000000);
    sqlite3_bind_int64(st, 10, 7380000);
    sqlite3_bind_int64(st, 11, 1380000);
    sqlite3_bind_text(st, 12, isoDzis().constData(), -1, SQLITE_TRANSIENT);
}

// The line's columns but the list, the lot and its name, unit and cost.
void bindLine(sqlite3_stmt *st, const PozycjaDokumentu &p)
{
    bindText(st, 3, p.INDEKS);
    sqlite3_bind_int64(st, 4, p.ILOSC.raw());
    bindText(st, 6, p.VAT_STAWKA);
    sqlite3_bind_int64(st, 7, p.W_VAT_WARTOSC.raw());
    sqlite3_bind_int64(st, 8, (p.CENA_B - p.CENA_N).raw());
    sqlite3_bind_int64(st, 10, p.CENA_N.raw());
    sqlite3_bind_int64(st, 11, p.CENA_B.raw());
    sqlite3_bind_int64(st, 12, p.W_CENA_N.raw());
    sqlite3_bind_int64(st, 13, p.W_CENA_B.raw());
}

// One round of the same-work floor.
bench::Timing rundaPodlogi(const std::vector<DokumentSprzedazy> &docs)
{
    sqlite3 *db = bench::openRaw(wzorzec().copy("surowe.db"));
    sqlite3_stmt *numerZajety = prepare(db,
                                        "SELECT 1 FROM dokumenty_sprzedazy WHERE NUMER=? AND RODZAJ='FVS' "
                                        "AND DATA_DOKUMENTU>=? AND DATA_DOKUMENTU<? LIMIT 1");
    // Down the index of NUMER to the first number of the year.
    sqlite3_stmt *najwyzszy = prepare(db,
                                      "SELECT NUMER FROM dokumenty_sprzedazy WHERE +RODZAJ='FVS' "
                                      "AND +DATA_DOKUMENTU>=? AND +DATA_DOKUMENTU<? ORDER BY NUMER DESC LIMIT 1");
    sqlite3_stmt *licznik = prepare(db, "UPDATE magazyny SET Faktura=max(Faktura,?) WHERE ID=1");
    sqlite3_stmt *nrListy = prepare(db, "SELECT max(NR_LISTY) FROM listy_towarowe_sprzedazy");
    sqlite3_stmt *partie = prepare(db,
                                   "SELECT ID,ILOSC,CENA_ZAKUPU_N,CENA_ZAKUPU_B,NAZWA,JM FROM towary "
                                   "WHERE INDEKS=? AND +NR_MAGAZYNU=1 ORDER BY DATA_ZAKUPU,ID");
    sqlite3_stmt *wydaj =
        prepare(db, "UPDATE towary SET ILOSC=?,PROG_ZWROTU=PROG_ZWROTU+?,ILOSC_CALKOWITA=? WHERE ID=?");
    sqlite3_stmt *suma = prepare(db,
                                 "UPDATE towary SET ILOSC_CALKOWITA=?1 WHERE INDEKS=?2 AND +NR_MAGAZYNU=1 "
                                 "AND ILOSC_CALKOWITA<>?1");
    sqlite3_stmt *linia = prepare(db, WstawLinie);
    sqlite3_stmt *pobranie = prepare(db,
                                     "INSERT INTO POBRANIA_PARTII (LISTA,LINIA,NR_TOWARU,ILOSC,CENA_N,CENA_B,PRZYJECIE) "
                                     "VALUES ('LISTY_TOWAROWE_SPRZEDAZY',?,?,?,?,?,0)");
    sqlite3_stmt *naglowek = prepare(db, WstawNaglowek);
    const QByteArray rok = QByteArray::number(dzis().year()) + "-01-01";
    const QByteArray nastepnyRok = QByteArray::number(dzis().year() + 1) + "-01-01";

    const bench::Timing t = bench::timeOnce([&] {
        for (const DokumentSprzedazy &d : docs) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(numerZajety, 1, d.NUMER);
            sqlite3_bind_text(numerZajety, 2, rok.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(numerZajety, 3, nastepnyRok.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(numerZajety) == SQLITE_ROW)
                std::fprintf(stderr, "number %d taken\n", d.NUMER);
            sqlite3_reset(numerZajety);
            sqlite3_bind_text(najwyzszy, 1, rok.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(najwyzszy, 2, nastepnyRok.constData(), -1, SQLITE_STATIC);
            const int wolny = sqlite3_step(najwyzszy) == SQLITE_ROW ? sqlite3_column_int(najwyzszy, 0) + 1 : 1;
            sqlite3_reset(najwyzszy);
            sqlite3_bind_int(licznik, 1, std::max(wolny, d.NUMER + 1));
            bench::stepRaw(db, licznik);
            sqlite3_step(nrListy);
            const int lista = sqlite3_column_int(nrListy, 0) + 1;
            sqlite3_reset(nrListy);

            for (const PozycjaDokumentu &p : d.Pozycje) {
                // The lots in issue order, each taking what it holds, the last the rest; the
                // item's total is the sum of what the lots hold then, on every lot.
                struct Lot {
                    sqlite3_int64 id, ilosc, cenaN, cenaB;
                };
                std::vector<Lot> loty;
                QString nazwaLotu, jm;
                sqlite3_int64 calkowita = -p.ILOSC.raw();
                bindText(partie, 1, p.INDEKS);
                while (sqlite3_step(partie) == SQLITE_ROW) {
                    if (loty.empty()) {
                        nazwaLotu =
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(partie, 4)));
                        jm = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(partie, 5)));
                    }
                    loty.push_back({sqlite3_column_int64(partie, 0), sqlite3_column_int64(partie, 1),
                                    sqlite3_column_int64(partie, 2), sqlite3_column_int64(partie, 3)});
                    calkowita += loty.back().ilosc;
                }
                sqlite3_reset(partie);
                sqlite3_int64 reszta = p.ILOSC.raw(), kosztN = 0, kosztB = 0;
                std::vector<std::pair<std::size_t, sqlite3_int64>> wziete;
                for (std::size_t j = 0; j < loty.size(); ++j) {
                    const bool calaReszta = loty[j].ilosc >= reszta || j + 1 == loty.size();
                    const sqlite3_int64 q = calaReszta ? reszta : loty[j].ilosc;
                    if (q != 0)
                        wziete.emplace_back(j, q);
                    kosztN += (Currency::fromRaw(loty[j].cenaN) * Currency::fromRaw(q)).raw();
                    kosztB += (Currency::fromRaw(loty[j].cenaB) * Currency::fromRaw(q)).raw();
                    sqlite3_bind_int64(wydaj, 1, loty[j].ilosc - q);
                    sqlite3_bind_int64(wydaj, 2, q);
                    sqlite3_bind_int64(wydaj, 3, calkowita);
                    sqlite3_bind_int64(wydaj, 4, loty[j].id);
                    bench::stepRaw(db, wydaj);
                    reszta -= q;
                    if (calaReszta)
                        break;
                }
                sqlite3_bind_int64(suma, 1, calkowita);
                bindText(suma, 2, p.INDEKS);
                bench::stepRaw(db, suma);

                sqlite3_bind_int(linia, 1, lista);
                sqlite3_bind_int64(linia, 2, loty.front().id);
                bindLine(linia, p);
                bindText(linia, 5, jm);
                bindText(linia, 9, nazwaLotu);
                sqlite3_bind_int64(linia, 14, kosztN);
                sqlite3_bind_int64(linia, 15, kosztB);
                bench::stepRaw(db, linia);
                const sqlite3_int64 idLinii = sqlite3_last_insert_rowid(db);
                for (const auto &[j, q] : wziete) {
                    sqlite3_bind_int64(pobranie, 1, idLinii);
                    sqlite3_bind_int64(pobranie, 2, loty[j].id);
                    sqlite3_bind_int64(pobranie, 3, q);
                    sqlite3_bind_int64(pobranie, 4, loty[j].cenaN);
                    sqlite3_bind_int64(pobranie, 5, loty[j].cenaB);
                    bench::stepRaw(db, pobranie);
                }
            }
            bindHeader(naglowek, d, lista);
            bench::stepRaw(db, naglowek);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    });

    bench::closeRaw(db, {numerZajety, najwyzszy, licznik, nrListy, partie, wydaj, suma, linia, pobranie, naglowek});
    return t;
}

// One round of the insert-only floor.
bench::Timing rundaWstawien(const std::vector<DokumentSprzedazy> &docs)
{
    sqlite3 *db = bench::openRaw(wzorzec().copy("wstawienia.db"));
    sqlite3_stmt *linia = prepare(db, WstawLinie);
    sqlite3_stmt *naglowek = prepare(db, WstawNaglowek);

    const bench::Timing t = bench::timeOnce([&] {
        int lista = 0;
        for (const DokumentSprzedazy &d : docs) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            ++lista;
            for (const PozycjaDokumentu &p : d.Pozycje) {
                sqlite3_bind_int(linia, 1, lista);
                sqlite3_bind_int(linia, 2, 1);
                bindLine(linia, p);
                sqlite3_bind_text(linia, 5, "szt", 3, SQLITE_STATIC);
                bindText(linia, 9, p.NAZWA);
                sqlite3_bind_int64(linia, 14, 150000);
                sqlite3_bind_int64(linia, 15, 184500);
                bench::stepRaw(db, linia);
            }
            bindHeader(naglowek, d, lista);
            bench::stepRaw(db, naglowek);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    });

    bench::closeRaw(db, {linia, naglowek});
    return t;
}

// The three in turns, so that a machine busy for a while weighs on each alike.
void BM_SaveSalesDocumentsFifo(benchmark::State &state)
{
    const std::vector<DokumentSprzedazy> docs = dokumenty();
    for (auto _ : state) {
        bool bledy = false;
        for (int r = 0; r < Rundy; ++r) {
            zachowajLepszy(zapis, rundaZapisu(docs, bledy));
            zachowajLepszy(podloga, rundaPodlogi(docs));
            zachowajLepszy(podlogaWstawien, rundaWstawien(docs));
        }
        if (bledy)
            state.SkipWithError("a document was not saved");
    }
    state.counters["docs/s"] = Dokumenty * 1e3 / zapis.wall;
    state.counters["docs/cpu-s"] = Dokumenty * 1e3 / zapis.cpu;
}
BENCHMARK(BM_SaveSalesDocumentsFifo)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    if (zapis.wall >= 1e300)
        return 0;
    const auto naSekunde = [](double ms) { return Dokumenty * 1e3 / ms; };
    std::printf(
        "sales documents of %d lines, FIFO, %d lots, best of %d rounds: %.0f documents/s (processor %.0f)\n",
        Linie, Kody * PartieNaKod, Rundy, naSekunde(zapis.wall), naSekunde(zapis.cpu));
    std::printf("same-work raw SQLite floor %.0f documents/s (processor %.0f); ratio %.2f (processor %.2f) "
                "(target: at most 1,5)\n",
                naSekunde(podloga.wall), naSekunde(podloga.cpu), zapis.wall / podloga.wall,
                zapis.cpu / podloga.cpu);
    std::printf("insert-only raw SQLite floor %.0f documents/s (processor %.0f); ratio %.2f (processor %.2f) "
                "(no target: the floor leaves out the save's work)\n",
                naSekunde(podlogaWstawien.wall), naSekunde(podlogaWstawien.cpu), zapis.wall / podlogaWstawien.wall,
                zapis.cpu / podlogaWstawien.cpu);
    bench::figure("document save through the service, processor time to the same-work floor", zapis.cpu / podloga.cpu,
                  "x", 1.5);
    return 0;
}
