// Reports of magazyn over a company of three years: 300 000 sales documents of 10 lines (3 000 000
// lines) over 2 000 goods and 1 000 customers, one document in a hundred a correction. Over one year
// (100 000 documents, 1 000 000 lines):
//  - kind 5, sales of all goods, and kind 11, profit of all customers: the report's rows against the
//    floor no report can beat, the raw SQLite C API reading the period's documents as the tax-month
//    rule does (every column it reads, by tax point), then stepping the same join of their lines and
//    summing per item in a hash map (target: each at most 1.5 times the floor; the time is printed:
//    the floor alone takes about a second on a developer's machine, so a time limit would measure
//    the machine, not the report);
//  - kind 6, sales by document: its 200 000 list rows into the report window's model, beside a raw
//    select stepping the same rows (target: at most 2 times that floor, which makes no row's cells
//    and no model; the time is printed).
// Each figure is the best of five rounds, the report and its floor taking turns in each.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/reports/ReportRows.h"

#include "platform/db/Database.h"
#include "platform/grid/RecordSetModel.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <unordered_map>

namespace {

constexpr int Towarow = 2000;
constexpr int Kontrahentow = 1000;
constexpr int DokumentowRoku = 100000;
constexpr int Lat = 3;
constexpr int Linii = 10;

struct Pomiar {
    double ms = 0;    // best wall-clock time
    double cpuMs = 0; // best processor time: without the waits for the disk of a shared machine
};
struct Wynik {
    Pomiar raport, podloga;
    qsizetype wierszy = 0;
};
Wynik sprzedaz, zysk, wartosciowo;

// Runs `f` once and keeps its time when it is the best so far.
template <typename F>
void zmierz(Pomiar &p, F &&f)
{
    QElapsedTimer t;
    const std::clock_t c0 = std::clock();
    t.start();
    f();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const double cpu = double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
    if (p.ms == 0 || ms < p.ms)
        p.ms = ms;
    if (p.cpuMs == 0 || cpu < p.cpuMs)
        p.cpuMs = cpu;
}

QByteArray data(int i)
{
    const int rok = 2022 + i / DokumentowRoku;
    const int dzien = i % DokumentowRoku * 365 / DokumentowRoku;
    return QDate(rok, 1, 1).addDays(dzien).toString(Qt::ISODate).toLatin1();
}

bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &baza) {
        sqlite3 *db = baza.handle();
        sqlite3_stmt *towar = nullptr, *klient = nullptr, *dok = nullptr, *linia = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO towary (ID, NAZWA, INDEKS, JM, ILOSC, ILOSC_CALKOWITA, NR_MAGAZYNU, "
            "CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (?1, ?2, ?3, 'szt.', 1000000, 1000000, 1, ?4, ?4 * 123 / 100)",
            -1, &towar, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO kontrahenci (ID, NAZWA, GRUPA) VALUES (?1, ?2, 1)", -1, &klient,
                           nullptr);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO dokumenty_sprzedazy (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, DATA_DOKUMENTU, NR_KLIENTA, "
            "KLIENT_NAZWA, KLIENT_NIP2, KLIENT_KOD, KLIENT_MIASTO, KLIENT_ULICA, LISTA_TOWAROWA, "
            "KOREKTA_DO_DOKUMENTU, "
            "NR_MAGAZYNU, EKSPORT, DO_DOK_WYK, KORYGOWANY, SYMBOL, VAT1, NETTO1, VAT1_W, BRUTTO1, WARTOSC_NETTO, "
            "WARTOSC_VAT, WARTOSC_BRUTTO, ILE_ZAPLACONO) VALUES (?1, ?2, ?1, ?3, ?4, ?5, ?6, '525-000-00-00', "
            "'00-001', 'Łódź', 'Piotrkowska 1', ?1, ?7, 1, 0, 0, 0, 'PLN', '23', ?8, ?9, ?10, ?8, ?9, ?10, 0)",
            -1, &dok, nullptr);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO listy_towarowe_sprzedazy (NR_LISTY, NR_TOWARU, NAZWA, INDEKS, JM, USLUGA_JEST, "
            "ILOSC, VAT_STAWKA, CENA_SPRZEDAZY_N, CENA_SPRZEDAZY_B, W_CENA_SPRZEDAZY_N, W_VAT_WARTOSC, "
            "W_CENA_SPRZEDAZY_B, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B, ZAKUP_BRUTTO, RABAT) VALUES (?1, ?2, "
            "?3, ?4, 'szt.', 0, ?5, '23', ?6, ?6 * 123 / 100, ?7, ?7 * 23 / 100, ?7 * 123 / 100, ?8, "
            "?8 * 123 / 100, ?8 * 123 / 100, 0)",
            -1, &linia, nullptr);
        for (int i = 1; i <= Towarow; ++i) {
            sqlite3_bind_int(towar, 1, i);
            sqlite3_bind_text(towar, 2, QStringLiteral("Towar żółty %1").arg(i).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(towar, 3, QByteArray("T" + QByteArray::number(i)).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(towar, 4, 10000 + i * 100);
            bench::stepRaw(db, towar);
        }
        for (int i = 1; i <= Kontrahentow; ++i) {
            sqlite3_bind_int(klient, 1, i);
            sqlite3_bind_text(klient, 2, QStringLiteral("Odbiorca Łąka %1").arg(i).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            bench::stepRaw(db, klient);
        }
        for (int i = 0; i < DokumentowRoku * Lat; ++i) {
            const int id = i + 1;
            const bool korekta = i % 100 == 99;
            const int kontrahent = 1 + i % Kontrahentow;
            sqlite3_bind_int(dok, 1, id);
            sqlite3_bind_text(dok, 2, korekta ? "FVSK" : "FVS", -1, SQLITE_STATIC);
            sqlite3_bind_text(dok, 3, QByteArray("FV " + QByteArray::number(id)).constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(dok, 4, data(i).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(dok, 5, kontrahent);
            sqlite3_bind_text(dok, 6, QStringLiteral("Odbiorca Łąka %1").arg(kontrahent).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(dok, 7, korekta ? id - 50 : 0);
            sqlite3_int64 netto = 0;
            for (int l = 0; l < Linii; ++l) {
                const int t = 1 + (i * 7 + l * 211) % Towarow;
                const sqlite3_int64 ilosc = 10000 * (1 + (i + l) % 5), cena = 10000 + t * 150;
                const sqlite3_int64 wartosc = ilosc / 10000 * cena;
                netto += wartosc;
                sqlite3_bind_int(linia, 1, id);
                sqlite3_bind_int(linia, 2, t);
                sqlite3_bind_text(linia, 3, QStringLiteral("Towar żółty %1").arg(t).toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(linia, 4, QByteArray("T" + QByteArray::number(t)).constData(), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_int64(linia, 5, ilosc);
                sqlite3_bind_int64(linia, 6, cena);
                sqlite3_bind_int64(linia, 7, wartosc);
                sqlite3_bind_int64(linia, 8, ilosc / 10000 * (10000 + t * 100));
                bench::stepRaw(db, linia);
            }
            sqlite3_bind_int64(dok, 8, netto);
            sqlite3_bind_int64(dok, 9, netto * 23 / 100);
            sqlite3_bind_int64(dok, 10, netto * 123 / 100);
            bench::stepRaw(db, dok);
        }
        for (sqlite3_stmt *st : {towar, klient, dok, linia})
            sqlite3_finalize(st);
    });
    return firma;
}

magazyn::ReportCriteria roku2024(qint16 rodzaj)
{
    magazyn::ReportCriteria k;
    k.rodzaj = rodzaj;
    k.zakladki = {true, true, true, true, true};
    k.okres.rok = 2024;
    return k;
}

std::array<QString, 7> stawki()
{
    return {QString(),           QStringLiteral("23"), QStringLiteral("0"), QStringLiteral("8"),
            QStringLiteral("5"), QStringLiteral("0"),  QStringLiteral("zw")};
}

// The floors: the same statements stepped through the raw C API.
sqlite3_stmt *przygotuj(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "raw statement refused: %s\n", sqlite3_errmsg(db));
    sqlite3_bind_text(st, 1, "2024-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2025-01-01", -1, SQLITE_STATIC);
    return st;
}

std::string tekst(sqlite3_stmt *st, int c)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
    return p ? std::string(p, size_t(sqlite3_column_bytes(st, c))) : std::string();
}

// Steps the join and sums columns [first, first + sums) per key of columns [0, keys).
qsizetype sumujWgKlucza(sqlite3_stmt *st, int keys, int first, int sums)
{
    std::unordered_map<std::string, std::array<sqlite3_int64, 6>> grupy;
    std::string klucz;
    while (sqlite3_step(st) == SQLITE_ROW) {
        klucz.clear();
        for (int c = 0; c < keys; ++c) {
            klucz += tekst(st, c);
            klucz += '\0';
        }
        auto &s = grupy[klucz];
        for (int c = 0; c < sums; ++c)
            s[size_t(c)] += sqlite3_column_int64(st, first + c);
    }
    sqlite3_reset(st);
    return qsizetype(grupy.size());
}

// Every column of every row of the statement, as text or number.
qint64 przejdz(sqlite3_stmt *st)
{
    qint64 suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            suma += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                              : sqlite3_column_int64(st, c);
    sqlite3_reset(st);
    return suma;
}

// The report's rows (into the report window's model with `model`) and its floor, one after the
// other in each of five rounds, so a busy moment of the machine weighs on both alike.
// The sales of the period as the tax-month rule reads them before any line: every column it reads of
// the documents whose tax point (the delivery's date when earlier than the date of issue, a
// correction's own date) falls in the period, in their order.
const char *const DokumentyOkresu =
    "SELECT ID, NUMER, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, "
    "KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, LISTA_TOWAROWA, KOREKTA_DO_DOKUMENTU, KOREKTA_NAZWA, NR_MAGAZYNU, "
    "NR_KLIENTA, ILE_ZAPLACONO, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, VAT1, NETTO1, VAT1_W, BRUTTO1, VAT2, "
    "NETTO2, VAT2_W, BRUTTO2, VAT3, NETTO3, VAT3_W, BRUTTO3, VAT4, NETTO4, VAT4_W, BRUTTO4, VAT5, NETTO5, VAT5_W, "
    "BRUTTO5, VAT6, NETTO6, VAT6_W, BRUTTO6, KIERCENNETTO, ODWROTNE, EKSPORT, RODZAJ_EKSPORTU, KURS, VAT_MARZA, "
    "TYPMARZY, TP, PROCEDURY, MECHANIZM, DO_DOK_WYK FROM dokumenty_sprzedazy WHERE DATA_DOKUMENTU >= ?1 AND "
    "(CASE WHEN DATA_TRANSAKCJI IS NOT NULL AND DATA_TRANSAKCJI < DATA_DOKUMENTU AND RODZAJ NOT IN ('FVSK', 'RUSK', "
    "'PASK', 'WZSK', 'FPSK') THEN DATA_TRANSAKCJI ELSE DATA_DOKUMENTU END) >= ?1 AND "
    "(CASE WHEN DATA_TRANSAKCJI IS NOT NULL AND DATA_TRANSAKCJI < DATA_DOKUMENTU AND RODZAJ NOT IN ('FVSK', 'RUSK', "
    "'PASK', 'WZSK', 'FPSK') THEN DATA_TRANSAKCJI ELSE DATA_DOKUMENTU END) < ?2 ORDER BY DATA_DOKUMENTU, ID";

// The report's rows (into the report window's model with `model`) and its floor, one after the
// other in each of five rounds, so a busy moment of the machine weighs on both alike. With
// `dokumentySql` the floor first steps that read of the period's documents, as the report does.
template <typename Floor>
void raport(benchmark::State &state, qint16 rodzaj, Wynik &wynik, bool model, const char *sql, Floor &&floor,
            const char *dokumentySql = nullptr)
{
    bench::OpenCompany firma(wzorzec().path());
    const magazyn::KontekstRaportu ctx{*firma.db, 1, 2, stawki()};
    const magazyn::ReportCriteria k = roku2024(rodzaj);
    sqlite3 *db = bench::openRaw(wzorzec().path());
    sqlite3_stmt *st = przygotuj(db, sql);
    sqlite3_stmt *dokumenty = dokumentySql ? przygotuj(db, dokumentySql) : nullptr;
    for (auto _ : state) {
        zmierz(wynik.raport, [&] {
            common::ReportRows rows;
            magazyn::wypelnijRaport(ctx, k, rows);
            wynik.wierszy = rows.wiersze.size();
            if (model) {
                platform::grid::RecordSetModel m;
                m.openRows({QStringLiteral("Lp."), QStringLiteral("Rodzaj"), QStringLiteral("Nr dok."),
                            QStringLiteral("Data"), QStringLiteral("Wartość netto"), QStringLiteral("Wartość VAT"),
                            QStringLiteral("Wartość brutto"), QStringLiteral("Kontrahent")},
                           std::move(rows.wiersze));
                benchmark::DoNotOptimize(m.rowCount());
            }
        });
        zmierz(wynik.podloga, [&] {
            if (dokumenty)
                benchmark::DoNotOptimize(przejdz(dokumenty));
            benchmark::DoNotOptimize(floor(st));
        });
    }
    state.counters["ms"] = wynik.raport.ms;
    state.counters["raw_ms"] = wynik.podloga.ms;
    state.counters["rows"] = double(wynik.wierszy);
    if (dokumenty)
        sqlite3_finalize(dokumenty);
    bench::closeRaw(db, {st});
}

void BM_Kind5SalesOfAllGoods(benchmark::State &state)
{
    raport(
        state, 5, sprzedaz, false,
        "SELECT l.NAZWA, l.INDEKS, d.ID, d.KOREKTA_DO_DOKUMENTU, l.ID, l.W_CENA_SPRZEDAZY_N, l.W_VAT_WARTOSC, "
        "l.W_CENA_SPRZEDAZY_B, l.WARTOSC_CENA_ZAKUPU_N, l.ZAKUP_BRUTTO, l.ILOSC, "
        "CASE WHEN l.WARTOSC_CENA_ZAKUPU_N = 0 THEN (SELECT t.CENA_ZAKUPU_N FROM towary t WHERE t.NAZWA = l.NAZWA "
        "AND t.INDEKS = l.INDEKS ORDER BY t.ID LIMIT 1) END FROM dokumenty_sprzedazy d INNER JOIN "
        "listy_towarowe_sprzedazy l ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE (d.DATA_DOKUMENTU >= ?1 AND "
        "d.DATA_DOKUMENTU < ?2) AND d.DO_DOK_WYK = 0 AND d.EKSPORT = 0 AND l.USLUGA_JEST = 0 AND (+d.RODZAJ IN "
        "('FVS', 'FVSK', 'RUS', 'RUSK', 'PAS', 'PASK', 'WZS', 'WZSK')) AND +d.NR_MAGAZYNU = 1",
        [](sqlite3_stmt *st) { return sumujWgKlucza(st, 2, 5, 6); }, DokumentyOkresu);
}
BENCHMARK(BM_Kind5SalesOfAllGoods)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Kind11ProfitOfAllCustomers(benchmark::State &state)
{
    raport(
        state, 11, zysk, false,
        "SELECT l.NAZWA, l.INDEKS, l.JM, l.ILOSC, l.W_CENA_SPRZEDAZY_N, l.W_CENA_SPRZEDAZY_B, "
        "l.WARTOSC_CENA_ZAKUPU_N, l.ZAKUP_BRUTTO, d.EKSPORT, d.KURS FROM listy_towarowe_sprzedazy l INNER JOIN "
        "dokumenty_sprzedazy d ON l.NR_LISTY = d.LISTA_TOWAROWA INNER JOIN kontrahenci k ON d.NR_KLIENTA = k.ID "
        "WHERE (d.DATA_DOKUMENTU >= ?1 AND d.DATA_DOKUMENTU < ?2) AND d.DO_DOK_WYK = 0 AND +d.NR_MAGAZYNU = 1 "
        "AND (+d.RODZAJ IN ('FVS', 'FVSK', 'RUS', 'RUSK', 'PAS', 'PASK', 'WZS', 'WZSK'))",
        [](sqlite3_stmt *st) { return sumujWgKlucza(st, 3, 3, 5); }, DokumentyOkresu);
}
BENCHMARK(BM_Kind11ProfitOfAllCustomers)->Iterations(5)->Unit(benchmark::kMillisecond);

QByteArray kind6Sql()
{
    QByteArray sql =
        "SELECT d.KOREKTA_DO_DOKUMENTU, d.RODZAJ, d.NR_ROZSZERZENIE, d.DATA_DOKUMENTU, d.EKSPORT, d.SYMBOL, "
        "d.KLIENT_NAZWA, d.KLIENT_NIP2, d.KLIENT_KOD, d.KLIENT_MIASTO, d.KLIENT_ULICA, d.KURS, p.EKSPORT, p.KURS";
    for (int s = 1; s <= 6; ++s)
        sql += ", d.VAT" + QByteArray::number(s);
    for (const char *alias : {"d", "p"}) {
        for (const char *c : {"WARTOSC_NETTO", "WARTOSC_VAT", "WARTOSC_BRUTTO"})
            sql += QByteArray(", ") + alias + "." + c;
        for (const char *c : {"NETTO%1", "VAT%1_W", "BRUTTO%1"})
            for (int s = 1; s <= 6; ++s)
                sql += QByteArray(", ") + alias + "." + QByteArray(c).replace("%1", QByteArray::number(s));
    }
    return sql
        + " FROM dokumenty_sprzedazy d LEFT JOIN "
          "dokumenty_sprzedazy p ON d.KOREKTA_DO_DOKUMENTU <> 0 AND p.ID = d.KOREKTA_DO_DOKUMENTU WHERE "
          "(d.DATA_DOKUMENTU >= ?1 AND d.DATA_DOKUMENTU < ?2) AND +d.NR_MAGAZYNU = 1 AND (+d.RODZAJ IN ('FVS', "
          "'FVSK', 'RUS', 'RUSK', 'PAS', 'PASK', 'WZS', 'WZSK')) AND d.DO_DOK_WYK = 0 ORDER BY d.DATA_DOKUMENTU, "
          "d.NUMER";
}

void BM_Kind6SalesByDocumentIntoTheModel(benchmark::State &state)
{
    raport(state, 6, wartosciowo, true, kind6Sql().constData(), przejdz);
}
BENCHMARK(BM_Kind6SalesByDocumentIntoTheModel)->Iterations(5)->Unit(benchmark::kMillisecond);

void wypisz(const char *opis, const Wynik &w, const char *cel)
{
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf(
        "%s: %lld rows in %.0f ms; raw SQLite %.0f ms; ratio %.2f, processor time %.2f (%.0f ms / %.0f ms) "
        "(target: %s)\n",
        opis, static_cast<long long>(w.wierszy), w.raport.ms, w.podloga.ms, ratio(w.raport.ms, w.podloga.ms),
        ratio(w.raport.cpuMs, w.podloga.cpuMs), w.raport.cpuMs, w.podloga.cpuMs, cel);
}

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    wypisz("Kind 5, sales of all goods over a year of 1 000 000 lines", sprzedaz, "at most 1.5");
    wypisz("Kind 11, profit of all customers over a year of 1 000 000 lines", zysk,
           "at most 1.5");
    for (const auto &[opis, w] : {std::pair{"report kind 5", &sprzedaz}, std::pair{"report kind 11", &zysk}})
        if (w->raport.ms > 0 && w->podloga.ms > 0)
            bench::figure(qPrintable(QString::fromLatin1(opis) + QStringLiteral(", to the floor")), w->raport.ms / w->podloga.ms,
                          "x", 1.5);
    if (wartosciowo.raport.ms > 0 && wartosciowo.podloga.ms > 0)
        bench::figure("report kind 6 into the model, to the floor", wartosciowo.raport.ms / wartosciowo.podloga.ms,
                      "x", 2);
    wypisz("Kind 6, sales by document over a year of 100 000 documents into the model", wartosciowo,
           "at most 2");
    return 0;
}
