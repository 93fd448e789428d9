// The four lists of the settlements over a company of 100 000 sales documents (20 000 unpaid,
// the other 80 000 paid with a payment date) and 30 000 interest-note rows: the unpaid documents
// of the payment completion, the paid documents of the interest notes, the register of notes and
// the unpaid documents of the payment demands, each read and turned into its cell texts. Each
// is measured against the floor in the same run: the same rows stepped through the raw SQLite API
// and, for the three lists of documents, turned straight into the same cell texts by the same
// text helpers (the register's floor reads its rows only). Target: each list at most 2 x its
// floor; the times are printed: the floor of the paid documents alone takes over 200 ms on a
// developer's machine, so a time limit would measure the machine, not the list.
// Then the save of one completed payment against one raw synced transaction with the same update
// (target: at most 1,5 x). Every figure is the best of several rounds, each list or save and its
// floor taking turns in every round, as wall-clock time (which the ratios judge) and as processor
// time.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/InterestNotes.h"
#include "magazyn/settlements/PaymentCompletion.h"
#include "magazyn/settlements/PaymentDemands.h"

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace magazyn;

namespace {

constexpr int Dokumenty = 100000;
constexpr int Niezaplacone = 20000; // every fifth
constexpr int WierszeNot = 30000;   // 10 000 notes of three periods
constexpr int Rundy = 9;
const QDate Dzis(2025, 6, 16);

bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        for (int i = 0; i < Dokumenty; ++i) {
            const bool zaplacony = i % 5 != 0;
            const QDate data = QDate(2020, 1, 1).addDays(i % 2000);
            const Currency brutto = Currency::fromRaw(1000000 + 37 * i);
            db.execute(
                QStringLiteral("INSERT INTO dokumenty_sprzedazy (RODZAJ, NUMER, NR_ROZSZERZENIE, DATA_DOKUMENTU, "
                               "DATA_platnosci, DATA_ZAPLATY, KLIENT_NAZWA, WARTOSC_BRUTTO, ILE_ZAPLACONO, "
                               "ZAPLACONY, Do_DOK_WYK, NR_MAGAZYNU, LISTA_TOWAROWA) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("FVS"), i + 1, QStringLiteral("%1/%2").arg(i + 1).arg(data.year()), data,
                 data.addDays(14), zaplacony ? QVariant(data.addDays(20)) : QVariant(),
                 QStringLiteral("Kontrahent żółty %1").arg(i % 900), QVariant::fromValue(brutto),
                 QVariant::fromValue(zaplacony ? brutto : Currency::fromRaw(500000)), zaplacony, false, 1, i + 1});
        }
        for (int i = 0; i < WierszeNot; ++i)
            db.execute(
                QStringLiteral("INSERT INTO noty_odsetkowe (numer_Noty, numer_Noty_roz, numer_FV, okres_od, "
                               "okres_do, wartosc_FV, dni_zwloki, stawka, naliczane_odsetki) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i / 3 + 1, QStringLiteral("/ 2025"), QStringLiteral("FVS %1/2024").arg(i / 3 + 1),
                 QDate(2024, 1, 1), QDate(2024, 3, 31), QVariant::fromValue(Currency::fromUnits(1000)), 30 + i % 3,
                 QVariant::fromValue(Currency::fromUnits(13)), QVariant::fromValue(Currency::fromRaw(123456))});
    });
    return firma;
}

using Czas = bench::Timing;

// Reads every row of the statement through the raw API: each column by its stored type.
qint64 czytajSurowo(sqlite3 *db, const char *sql, const std::function<void(sqlite3_stmt *)> &wiaz = {})
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (wiaz)
        wiaz(st);
    qint64 suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                suma += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
            else
                suma += sqlite3_column_int64(st, c);
        }
    sqlite3_finalize(st);
    return suma;
}

// The floor of a list of documents: the statement stepped raw, each row made straight into its
// cells by `komorki` (no record of the row in between); the number of rows.
qsizetype komorkiSurowo(sqlite3 *db, const char *sql, const std::function<QStringList(sqlite3_stmt *)> &komorki,
                        const std::function<void(sqlite3_stmt *)> &wiaz = {})
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (wiaz)
        wiaz(st);
    QList<QStringList> wiersze;
    while (sqlite3_step(st) == SQLITE_ROW)
        wiersze.append(komorki(st));
    sqlite3_finalize(st);
    return wiersze.size();
}

QString tekst(sqlite3_stmt *st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
}

// A stored "yyyy-mm-dd"; none for Null.
QDate data(sqlite3_stmt *st, int c)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
    if (!p || sqlite3_column_bytes(st, c) < 10)
        return {};
    const auto cyfry = [p](int od, int ile) {
        int n = 0;
        for (int i = od; i < od + ile; ++i)
            n = n * 10 + (p[i] - '0');
        return n;
    };
    return QDate(cyfry(0, 4), cyfry(5, 2), cyfry(8, 2));
}

Currency kwota(sqlite3_stmt *st, int c) { return Currency::fromRaw(sqlite3_column_int64(st, c)); }

// The eight cells the document lists share: columns 1 and 2 as they stand, the issue date (3), the
// due date (4), the days from column `dni`, the gross value (`brutto`), what is paid (the column
// after it) and what is left; room for `dalej` more cells.
QStringList komorkiDokumentu(sqlite3_stmt *st, CellTexts &t, int dni, int brutto, int dalej = 0)
{
    const Currency b = kwota(st, brutto), z = kwota(st, brutto + 1);
    QStringList k;
    k.reserve(8 + dalej);
    k << tekst(st, 1) << tekst(st, 2) << t.data(data(st, 3)) << t.data(data(st, 4)) << t.poTerminie(data(st, dni))
      << CellTexts::kwota(b) << CellTexts::kwota(z) << CellTexts::kwota(b - z);
    return k;
}

struct Lista {
    const char *nazwa;
    Czas ms, podlogaMs;
    qsizetype wierszy = 0;
    qsizetype wierszyPodlogi = -1; // the floor's rows where it makes the same cells
};
Lista listy[] = {{"payment completion, unpaid documents", {}, {}, 0, -1},
                 {"interest notes, paid documents", {}, {}, 0, -1},
                 {"interest notes, register of 30 000 rows", {}, {}, 0, -1},
                 {"payment demands, unpaid documents", {}, {}, 0, -1}};
Czas zapisMs, zapisPodlogaMs;

void BM_Lists(benchmark::State &state)
{
    const QString plik = wzorzec().copy("listy.db");
    bench::OpenCompany firma(plik);
    sqlite3 *surowa = bench::openRaw(plik);
    platform::db::Database &db = *firma.db;
    for (auto _ : state) {
        std::tie(listy[0].ms, listy[0].podlogaMs) = bench::bestInTurns(
            Rundy,
            [&] {
                QList<QStringList> komorki;
                CellTexts teksty(Dzis);
                for (const UnpaidDocument &d : readUnpaidDocuments(db, true, 1, true))
                    komorki.append(completionCells(d, true, teksty));
                listy[0].wierszy = komorki.size();
            },
            [&] {
                CellTexts t(Dzis);
                listy[0].wierszyPodlogi = komorkiSurowo(
                    surowa,
                    "SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, ''), KLIENT_NAZWA, "
                    "DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, ILE_ZAPLACONO FROM dokumenty_sprzedazy "
                    "WHERE ZAPLACONY=0 AND Do_DOK_WYK=0 AND NR_MAGAZYNU=1 ORDER BY NUMER, ID",
                    [&](sqlite3_stmt *st) {
                        return komorkiDokumentu(st, t, 4, 5, 2)
                            << QString::number(sqlite3_column_int(st, 0)) << QString();
                    });
            });

        std::tie(listy[1].ms, listy[1].podlogaMs) = bench::bestInTurns(
            Rundy,
            [&] {
                QList<QStringList> komorki;
                CellTexts teksty(Dzis);
                for (const PaidDocument &d : readPaidDocuments(db))
                    komorki.append(paidDocumentCells(d, teksty));
                listy[1].wierszy = komorki.size();
            },
            [&] {
                CellTexts t(Dzis);
                listy[1].wierszyPodlogi = komorkiSurowo(
                    surowa,
                    "SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, ''), KLIENT_NAZWA, "
                    "DATA_DOKUMENTU, DATA_platnosci, DATA_ZAPLATY, WARTOSC_BRUTTO, ILE_ZAPLACONO FROM "
                    "dokumenty_sprzedazy WHERE DATA_ZAPLATY >= ?1 AND COALESCE(KORYGOWANY, 0) = 0 AND "
                    "(ABS(COALESCE(WARTOSC_BRUTTO, 0) - COALESCE(ILE_ZAPLACONO, 0)) < ?2 OR "
                    "(COALESCE(KOREKTA_DO_DOKUMENTU, 0) <> 0 AND ILE_ZAPLACONO > WARTOSC_BRUTTO)) ORDER BY "
                    "DATA_DOKUMENTU, ID",
                    [&](sqlite3_stmt *st) { return komorkiDokumentu(st, t, 5, 6, 1) << QStringLiteral("Brak"); },
                    [](sqlite3_stmt *st) {
                        sqlite3_bind_text(st, 1, "2000-01-01", -1, SQLITE_STATIC);
                        sqlite3_bind_int64(st, 2, 50);
                    });
            });

        std::tie(listy[2].ms, listy[2].podlogaMs) = bench::bestInTurns(
            Rundy,
            [&] {
                QList<QStringList> komorki;
                for (const NoteLine &l : readNoteRegister(db))
                    komorki.append(l.cells());
                listy[2].wierszy = komorki.size();
            },
            [&] {
                benchmark::DoNotOptimize(
                    czytajSurowo(surowa,
                                 "SELECT numer_Noty, numer_Noty_roz, numer_FV, wartosc_FV, dni_zwloki, "
                                 "naliczane_odsetki, okres_od, okres_do FROM noty_odsetkowe ORDER BY ID"));
            });

        std::tie(listy[3].ms, listy[3].podlogaMs) = bench::bestInTurns(
            Rundy,
            [&] {
                QList<QStringList> komorki;
                CellTexts teksty(Dzis);
                for (const DemandRow &r : readDemandDocuments(db))
                    komorki.append(demandCells(r, teksty));
                listy[3].wierszy = komorki.size();
            },
            [&] {
                CellTexts t(Dzis);
                listy[3].wierszyPodlogi = komorkiSurowo(
                    surowa,
                    "SELECT ID, KLIENT_NAZWA, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, ''), "
                    "DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, ILE_ZAPLACONO FROM dokumenty_sprzedazy "
                    "WHERE ZAPLACONY=0 ORDER BY ID",
                    [&](sqlite3_stmt *st) { return komorkiDokumentu(st, t, 4, 5); });
            });
        // a floor that made other rows did other work
        for (const Lista &l : listy)
            if (l.wierszyPodlogi >= 0 && l.wierszyPodlogi != l.wierszy)
                state.SkipWithError(l.nazwa);
    }
    bench::closeRaw(surowa, {});
    for (const Lista &l : listy)
        state.counters[l.nazwa] = l.ms.wall;
}
BENCHMARK(BM_Lists)->Iterations(1)->Unit(benchmark::kMillisecond);

// One part payment of an unpaid document, saved as the window saves it, against the same update
// in one raw transaction on the same synced file.
void BM_CompletionSave(benchmark::State &state)
{
    const QString plik = wzorzec().copy("zapis.db");
    bench::OpenCompany firma(plik);
    sqlite3 *surowa = bench::openRaw(plik);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(surowa,
                       "UPDATE dokumenty_sprzedazy SET ZAPLACONY=?1, ILE_ZAPLACONO=COALESCE(ILE_ZAPLACONO, 0)+?2, "
                       "DATA_ZAPLATY=?3 WHERE ID=?4",
                       -1, &st, nullptr);
    // what the list shows due on the unpaid document `id`
    const auto doZaplaty = [](int id) {
        return (Currency::fromRaw(1000000 + 37 * (id - 1)) - Currency::fromRaw(500000)).roundHalfAwayFromZero(2);
    };
    for (auto _ : state) {
        int id = 1;
        std::tie(zapisMs, zapisPodlogaMs) = bench::bestInTurns(
            Rundy,
            [&] {
                const PaymentSplit s = splitPayment(Currency::fromRaw(100), doZaplaty(id));
                if (storePayment(*firma.db, true, id, s, Dzis).stan != StoredPayment::Zapisana)
                    state.SkipWithError("the payment was not saved");
                id += 5;
            },
            [&] {
                sqlite3_exec(surowa, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                sqlite3_bind_int(st, 1, 0);
                sqlite3_bind_int64(st, 2, 100);
                sqlite3_bind_text(st, 3, "2025-06-16", -1, SQLITE_STATIC);
                sqlite3_bind_int(st, 4, id);
                bench::stepRaw(surowa, st);
                sqlite3_exec(surowa, "COMMIT", nullptr, nullptr, nullptr);
                id += 5;
            });
    }
    bench::closeRaw(surowa, {st});
    state.counters["ms"] = zapisMs.wall;
}
BENCHMARK(BM_CompletionSave)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    for (const Lista &l : listy) {
        if (l.wierszyPodlogi >= 0 && l.wierszyPodlogi != l.wierszy)
            std::fprintf(stderr, "%s: the floor made %lld rows, the list %lld\n", l.nazwa,
                         qlonglong(l.wierszyPodlogi), qlonglong(l.wierszy));
        if (l.wierszy > 0)
            std::printf("%s: %lld rows with their cells %.1f ms (processor %.1f ms); raw SQLite floor %.1f ms "
                        "(processor %.1f ms); ratio %.2f (processor %.2f) (target: at most 2)\n",
                        l.nazwa, qlonglong(l.wierszy), l.ms.wall, l.ms.cpu, l.podlogaMs.wall, l.podlogaMs.cpu,
                        l.ms.wall / l.podlogaMs.wall, l.ms.cpu / l.podlogaMs.cpu);
        if (l.wierszy > 0)
            bench::figure(qPrintable(QString::fromUtf8(l.nazwa) + QStringLiteral(", to the floor")),
                          l.ms.wall / l.podlogaMs.wall, "x", 2);
    }
    if (zapisMs.wall < 1e300)
        std::printf(
            "payment completion save: %.2f ms (processor %.2f ms); one raw synced transaction with the same "
            "update %.2f ms (processor %.2f ms); ratio %.2f (processor %.2f) (target: at most 1,5)\n",
            zapisMs.wall, zapisMs.cpu, zapisPodlogaMs.wall, zapisPodlogaMs.cpu, zapisMs.wall / zapisPodlogaMs.wall,
            zapisMs.cpu / zapisPodlogaMs.cpu);
    if (zapisMs.wall < 1e300)
        bench::figure("payment completion save, to the floor", zapisMs.wall / zapisPodlogaMs.wall, "x", 1.5);
    return 0;
}
