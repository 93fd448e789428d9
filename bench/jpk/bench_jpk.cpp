// The register part of JPK_V7M for one month of 5 000 sales documents of 20 lines each (every
// 100th a correction of an earlier document) and 2 000 purchases, in a company of 60 000 sales and
// 24 000 purchase documents over one year; and in the same run the floor no writer can beat: the
// same rows (documents of the month, the corrected documents, the GTU codes of their lines, the
// purchases, the company) stepped through the raw SQLite C API. Prints both and the ratio
// (target: under 1 s and at most 2 times the floor), each the best of three runs.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/jpk/JpkFiles.h"

#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Over twelve months these make 60 000 sales documents with 1 200 000 lines, and 24 000 purchases.
// The completeness check in BM_JpkV7M spells out 5000 and 2000 as text, so a change here must be
// made there too.
constexpr int DokumentowMiesiaca = 5000;
constexpr int Miesiecy = 12;
constexpr int Linii = 20;
constexpr int ZakupowMiesiaca = 2000;
// The month reported on. The floor's query has the same month written out as dates (2023-06-01 to
// 2023-07-01), so the two must change together.
constexpr int Miesiac = 6;

// Zero means "not measured yet", both to najlepszy and to main, which prints only when both times
// are above zero.
double plikMs = 0;
double podlogaMs = 0;
qsizetype bajtow = 0;

// The best of the runs so far, in milliseconds.
double najlepszy(double dotad, const QElapsedTimer &t)
{
    const double ms = t.nsecsElapsed() / 1e6;
    // The test for zero lets the first run in: from 0, a run of 120 ms gives 120; a later 130
    // leaves 120, and 110 replaces it.
    return dotad > 0 && dotad < ms ? dotad : ms;
}

void krok(sqlite3 *db, sqlite3_stmt *st) { bench::stepRaw(db, st); }

// Spreads numbers evenly over the months of 2023, for i from 0 up to twelve times naMiesiac. Days
// stop at 28, so the date exists in February too. With i = 25000 and 5000 a month, the month is 1
// + 5 = 6 and the day 1 + 24 = 25, giving 2023-06-25. Zero padding makes text order the same as
// date order.
QByteArray data(int i, int naMiesiac)
{
    const int miesiac = 1 + i / naMiesiac;
    return QStringLiteral("2023-%1-%2")
        .arg(miesiac, 2, 10, QChar(u'0'))
        .arg(1 + i % 28, 2, 10, QChar(u'0'))
        .toLatin1();
}

bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &baza) {
        // The rows go in through the raw handle with statements prepared once, as there are well
        // over a million of them. The handle still belongs to baza and isn't closed here.
        sqlite3 *db = baza.handle();
        baza.execute(
            QStringLiteral("UPDATE firma SET NIP2 = '123-456-32-18', KOD_US = '1471', NAZWA = 'Hurtownia'"));
        sqlite3_stmt *towar = nullptr, *usluga = nullptr, *dok = nullptr, *linia = nullptr, *zakup = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO towary (ID, INDEKS, NAZWA, GTU) VALUES (?, ?, 'Towar', ?)", -1, &towar,
                           nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO uslugi (ID, INDEKS, NAZWA, GTU) VALUES (?, ?, 'Usługa', ?)", -1,
                           &usluga, nullptr);
        // Parameter 1 is both the document's ID and its LISTA_TOWAROWA, so the lines below can use
        // the document id as NR_LISTY. Parameter 4 gives both dates the same value.
        sqlite3_prepare_v2(
            db,
            "INSERT INTO dokumenty_sprzedazy (ID, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, "
            "DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, "
            "LISTA_TOWAROWA, KOREKTA_DO_DOKUMENTU, VAT1, NETTO1, VAT1_W, BRUTTO1, VAT2, NETTO2, VAT2_W, "
            "BRUTTO2, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO) VALUES (?1, ?2, ?3, ?4, ?4, "
            "'525-000-00-00', 'Odbiorca Sp. z o.o.', 'Długa 1', '00-001', 'Warszawa', ?1, ?5, '23', "
            "?6, ?7, ?8, '8', ?9, ?10, ?11, ?12, ?13, ?14)",
            -1, &dok, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO listy_towarowe_sprzedazy (NR_LISTY, NR_TOWARU, USLUGA_JEST, NAZWA, ILOSC, "
                           "VAT_STAWKA, W_CENA_SPRZEDAZY_N) VALUES (?, ?, ?, 'Towar', 10000, '23', 1000000)",
                           -1, &linia, nullptr);
        // Parameter 3 stands first in the list but is bound last; the numbers, not the positions,
        // decide. The supplier's number repeats the document's own.
        sqlite3_prepare_v2(
            db,
            "INSERT INTO dokumenty_zakupu (LISTA_TOWAROWA, RODZAJ, NR_ROZSZERZENIE, NR_DOKUMENTU_DOSTAWCY, "
            "DATA_DOKUMENTU, DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, VAT1, NETTO1, VAT1_W, BRUTTO1, "
            "WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO) VALUES (?3, 'FVZ', ?1, ?1, ?2, ?2, "
            "'677-000-00-00', 'Dostawca S.A.', '23', 2000000, 460000, 2460000, 2000000, 460000, 2460000)",
            -1, &zakup, nullptr);
        for (int i = 1; i <= 2000; ++i) {
            sqlite3_bind_int(towar, 1, i);
            // The byte array is a temporary that dies at the end of this statement, before the
            // step, so SQLITE_TRANSIENT is needed to make SQLite take its own copy.
            sqlite3_bind_text(towar, 2, QByteArray("T" + QByteArray::number(i)).constData(), -1, SQLITE_TRANSIENT);
            // The codes run through 0 to 13, so goods with different codes, and some with 0, fall
            // on the same document.
            sqlite3_bind_int(towar, 3, i % 14);
            krok(db, towar);
        }
        for (int i = 1; i <= 50; ++i) {
            sqlite3_bind_int(usluga, 1, i);
            sqlite3_bind_text(usluga, 2, QByteArray("U" + QByteArray::number(i)).constData(), -1,
                              SQLITE_TRANSIENT);
            // 5 and 14 have no common factor, so the services also go through all of 0 to 13, but
            // in another order: 5, 10, 1, 6 and so on.
            sqlite3_bind_int(usluga, 3, (i * 5) % 14);
            krok(db, usluga);
        }
        for (int i = 0; i < DokumentowMiesiaca * Miesiecy; ++i) {
            const int id = i + 1;
            // The last of each hundred is a correction, which makes 50 of them in a month of 5000.
            const bool korekta = i % 100 == 99;
            sqlite3_bind_int(dok, 1, id);
            sqlite3_bind_text(dok, 2, korekta ? "FVSK" : "FVS", -1, SQLITE_STATIC);
            sqlite3_bind_text(dok, 3, QByteArray("FV/" + QByteArray::number(id) + "/2023").constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(dok, 4, data(i, DokumentowMiesiaca).constData(), -1, SQLITE_TRANSIENT);
            // A correction points 50 documents back: i = 99 has id 100 and corrects id 50. That
            // one is never a correction itself, and it lies in the same month, because months
            // begin at multiples of 5000.
            sqlite3_bind_int(dok, 5, korekta ? id - 50 : 0);
            // The remainder is taken before the multiplication, so both net amounts are multiples
            // of 100 and the percentages below divide without rounding. For i = 25000 the nets are
            // 1007500 and 200100, the VAT 231725 and 16008, the gross amounts 1239225 and 216108.
            // The totals 1207600 + 247733 = 1455333 therefore agree exactly.
            const sqlite3_int64 netto1 = 1000000 + i % 997 * 100, netto2 = 200000 + i % 13 * 100;
            sqlite3_bind_int64(dok, 6, netto1);
            sqlite3_bind_int64(dok, 7, netto1 * 23 / 100);
            sqlite3_bind_int64(dok, 8, netto1 * 123 / 100);
            sqlite3_bind_int64(dok, 9, netto2);
            sqlite3_bind_int64(dok, 10, netto2 * 8 / 100);
            sqlite3_bind_int64(dok, 11, netto2 * 108 / 100);
            sqlite3_bind_int64(dok, 12, netto1 + netto2);
            sqlite3_bind_int64(dok, 13, netto1 * 23 / 100 + netto2 * 8 / 100);
            sqlite3_bind_int64(dok, 14, netto1 * 123 / 100 + netto2 * 108 / 100);
            krok(db, dok);
            for (int l = 0; l < Linii; ++l) {
                // The last line of each document is a service, so the report has to look for codes
                // in both tables. NR_TOWARU then holds an id from uslugi (1 to 50) instead of one
                // from towary (1 to 2000), and USLUGA_JEST tells them apart.
                const bool uslugaJest = l == Linii - 1;
                sqlite3_bind_int(linia, 1, id);
                sqlite3_bind_int(linia, 2, uslugaJest ? 1 + i % 50 : 1 + (i * Linii + l) % 2000);
                sqlite3_bind_int(linia, 3, uslugaJest ? -1 : 0);
                krok(db, linia);
            }
        }
        // Purchases use their own monthly count for the date, so those of June are i = 10000 to
        // 11999.
        for (int i = 0; i < ZakupowMiesiaca * Miesiecy; ++i) {
            sqlite3_bind_text(zakup, 1, QByteArray("FZ/" + QByteArray::number(i)).constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(zakup, 2, data(i, ZakupowMiesiaca).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(zakup, 3, i + 1);
            krok(db, zakup);
        }
        // The statements must be finalized here, while the connection is open; one left over would
        // keep SQLite from closing it fully.
        for (sqlite3_stmt *st : {towar, usluga, dok, linia, zakup})
            sqlite3_finalize(st);
    });
    return firma;
}

void BM_JpkV7M(benchmark::State &state)
{
    // One copy serves all three runs, and copying and opening it stay outside the timer.
    bench::OpenCompany firma(wzorzec().copy("jpk.db"));
    magazyn::jpk::ParametryJPK p;
    p.rok = 2023;
    p.miesiac = Miesiac;
    // A fixed working date, in the month after the reported one, keeps the input the same whatever
    // day the benchmark runs.
    p.dataRobocza = QDate(2023, 7, 10);
    p.email = QStringLiteral("biuro@zolw.pl");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Reading the company's data is inside the timed part because the floor reads the firma
        // row as well.
        const magazyn::jpk::FirmaJPK f = magazyn::jpk::czytajFirme(*firma.db);
        const QByteArray plik = magazyn::jpk::PlikJpkV7M(*firma.db, f, p);
        plikMs = najlepszy(plikMs, t);
        bajtow = plik.size();
        // The row counts written in the file are compared after the timing. Corrections count
        // among the 5000, so a run that left out documents fails instead of looking fast.
        if (!plik.contains("<LiczbaWierszySprzedazy>5000</LiczbaWierszySprzedazy>")
            || !plik.contains("<LiczbaWierszyZakupow>2000</LiczbaWierszyZakupow>"))
            state.SkipWithError("the month is not complete");
    }
    state.counters["ms"] = plikMs;
}
BENCHMARK(BM_JpkV7M)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every column of every row of the statement, as text or number.
void przejdz(sqlite3_stmt *st, qint64 &suma)
{
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // Text adds its length and other values their number, so each column is fetched
            // without turning numbers into text. NULL adds 0.
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                suma += sqlite3_column_bytes(st, c);
            else
                suma += sqlite3_column_int64(st, c);
        }
    }
    // Makes the statement ready for the next run, or for the next id when it is korygowany; its
    // bindings stay.
    sqlite3_reset(st);
}

void BM_RawSqliteFloor(benchmark::State &state)
{
    const QString sciezka = wzorzec().copy("surowe.db");
    sqlite3 *db = bench::openRaw(sciezka);
    // The order matters: the loop over sales reads KOREKTA_DO_DOKUMENTU by position, as column 11
    // counted from zero. A column put in before it would shift that.
    const char *kolumny =
        "ID, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, KLIENT_ULICA, "
        "KLIENT_KOD, KLIENT_MIASTO, LISTA_TOWAROWA, KOREKTA_DO_DOKUMENTU, KOREKTA_NAZWA, WARTOSC_NETTO, "
        "WARTOSC_VAT, "
        "WARTOSC_BRUTTO, VAT1, NETTO1, VAT1_W, BRUTTO1, VAT2, NETTO2, VAT2_W, BRUTTO2, VAT3, NETTO3, VAT3_W, "
        "BRUTTO3, "
        "VAT4, NETTO4, VAT4_W, BRUTTO4, VAT5, NETTO5, VAT5_W, BRUTTO5, VAT6, NETTO6, VAT6_W, BRUTTO6";
    sqlite3_stmt *firma = nullptr, *sprzedaz = nullptr, *korygowany = nullptr, *gtu = nullptr, *zakupy = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM firma LIMIT 1", -1, &firma, nullptr);
    sqlite3_prepare_v2(db,
                       QByteArray("SELECT ") + kolumny
                           + ", KIERCENNETTO, ODWROTNE FROM dokumenty_sprzedazy "
                             "WHERE DATA_DOKUMENTU >= ?1 AND DATA_DOKUMENTU < ?2 ORDER BY DATA_DOKUMENTU, ID",
                       -1, &sprzedaz, nullptr);
    sqlite3_prepare_v2(
        db, QByteArray("SELECT ") + kolumny + ", KIERCENNETTO, ODWROTNE FROM dokumenty_sprzedazy WHERE ID = ?", -1,
        &korygowany, nullptr);
    // NR_TOWARU may name a good or a service, so both tables are joined, and for a low id both may
    // match; USLUGA_JEST is selected to show which code counts. For June this gives 5000 × 20 =
    // 100 000 rows.
    sqlite3_prepare_v2(db,
                       "SELECT d.ID, l.USLUGA_JEST, t.GTU, u.GTU FROM dokumenty_sprzedazy d "
                       "JOIN listy_towarowe_sprzedazy l ON l.NR_LISTY = d.LISTA_TOWAROWA "
                       "LEFT JOIN towary t ON t.ID = l.NR_TOWARU LEFT JOIN uslugi u ON u.ID = l.NR_TOWARU "
                       "WHERE d.DATA_DOKUMENTU >= ?1 AND d.DATA_DOKUMENTU < ?2",
                       -1, &gtu, nullptr);
    sqlite3_prepare_v2(db,
                       QByteArray("SELECT ") + kolumny
                           + ", NR_DOKUMENTU_DOSTAWCY, CZY_RR, NR_RR FROM dokumenty_zakupu "
                             "WHERE DATA_DOKUMENTU >= ?1 AND DATA_DOKUMENTU < ?2 ORDER BY DATA_DOKUMENTU, ID",
                       -1, &zakupy, nullptr);
    // The range includes the first date and excludes the second, so no last day of the month is
    // needed. ISO dates compare correctly as text.
    const QByteArray od = "2023-06-01", do_ = "2023-07-01";
    // These three share the same range, bound once because a reset keeps it. korygowany is left
    // out, as it takes a document id that changes for each correction.
    for (sqlite3_stmt *st : {sprzedaz, gtu, zakupy}) {
        sqlite3_bind_text(st, 1, od.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, do_.constData(), -1, SQLITE_STATIC);
    }
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        qint64 suma = 0;
        przejdz(firma, suma);
        QList<qint64> korekty;
        // This repeats the walk of przejdz because each row's column 11 is needed too. The ids of
        // corrected documents are gathered first and looked up once the scan is done, 50 of them
        // for June.
        while (sqlite3_step(sprzedaz) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(sprzedaz); ++c)
                suma += sqlite3_column_type(sprzedaz, c) == SQLITE_TEXT ? sqlite3_column_bytes(sprzedaz, c)
                                                                        : sqlite3_column_int64(sprzedaz, c);
            if (sqlite3_column_int64(sprzedaz, 11) != 0)
                korekty.append(sqlite3_column_int64(sprzedaz, 11));
        }
        sqlite3_reset(sprzedaz);
        for (qint64 id : korekty) {
            sqlite3_bind_int64(korygowany, 1, id);
            przejdz(korygowany, suma);
        }
        przejdz(gtu, suma);
        przejdz(zakupy, suma);
        benchmark::DoNotOptimize(suma);
        // Preparing the statements and binding the dates came before the loop, so the floor is
        // pure reading.
        podlogaMs = najlepszy(podlogaMs, t);
    }
    state.counters["ms"] = podlogaMs;
    bench::closeRaw(db, {firma, sprzedaz, korygowany, gtu, zakupy});
}
BENCHMARK(BM_RawSqliteFloor)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    if (plikMs > 0 && podlogaMs > 0)
        std::printf("JPK_V7M of a month of %d sales documents of %d lines and %d purchases (%lld bytes): %.0f ms; "
                    "raw SQLite floor %.0f ms; ratio %.2f (target: under 1000 ms and at most 2)\n",
                    DokumentowMiesiaca, Linii, ZakupowMiesiaca, static_cast<long long>(bajtow), plikMs, podlogaMs,
                    plikMs / podlogaMs);
    // The time is held to 1000 ms and the ratio to 2; the ratio divides by the floor, hence the
    // check that both were measured.
    if (plikMs > 0 && podlogaMs > 0) {
        bench::figure("JPK_V7M of a month", plikMs, "ms", 1000);
        bench::figure("JPK_V7M of a month, to the floor", plikMs / podlogaMs, "x", 2);
    }
    return 0;
}
