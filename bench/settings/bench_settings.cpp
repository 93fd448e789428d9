// The settings window's OK in a company of 30 000 sales documents of this year: the checks, the
// settings row and row 1 of magazyny in one transaction (each of the seven counters weighed
// against the numbers of its kind used this year) and the program-wide values, against a raw
// synced SQLite transaction on the same file in the same run doing the same work: the highest
// number of each counter's kind this year read (by the number's index, as the program's look-up
// goes), and the same two updates (target: at most 1,5 x). Then the opening of the window: the settings
// row, the numbering, the fonts tried, the printer list and the rate periods (target: under
// 300 ms). Every figure is the best of several rounds (the OK and its floor in turns), as
// wall-clock and as processor time.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/settings/Ustawienia.h"
#include "magazyn/settings/frmustawdokumenty.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <tuple>

using namespace magazyn;

namespace {

constexpr int Dokumenty = 30000;
constexpr int Rundy = 15;

bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &db) {
        const int rok = QDate::currentDate().year();
        const char *rodzaje[] = {"FVS", "PAS", "RUS", "FVSK", "PASK", "RUSK", "FPS", "WZS"};
        for (int i = 0; i < Dokumenty; ++i)
            db.execute(QStringLiteral("INSERT INTO dokumenty_sprzedazy (RODZAJ, NUMER, DATA_DOKUMENTU, NR_MAGAZYNU, "
                                      "LISTA_TOWAROWA) VALUES (?, ?, ?, 1, ?)"),
                       {QString::fromLatin1(rodzaje[i % 8]), i / 8 + 1, QDate(rok, 1, 1).addDays(i % 300), i + 1});
    });
    return firma;
}

bench::Timing okMs, okPodlogaMs, otwarcieMs;

// The columns OK writes into the settings row, and into row 1 of magazyny.
const char *const KolumnyParametrow[] = {
    "cena1n", "cena2n", "cena3n", "cena4n", "cena5n", "Sprzedaz_marza_1", "Sprzedaz_marza_2", "Sprzedaz_marza_3",
    "Sprzedaz_marza_4", "Sprzedaz_marza_5", "ilosc_przecinek", "VAT_stawka1", "VAT_stawka2", "VAT_stawka3",
    "VAT_stawka4", "VAT_stawka5", "VAT_stawka6", "VAT_standard", "kierunek_cen_od_netto", "roz_z_mag", "print_tekst0",
    "print_tekst1", "print_tekst2", "print_tekst3", "print_tekst4", "print_tekst5", "print_tekst6",
    "print_druk_linii", "print_druk_platnika", "print_druk_indeks", "print_paragon_prosty", "formatdatasprz",
    "druksrodektransportu", "print_druk_org_kop", "print_druk_dodatkowe", "druk_nettobrutto", "druk_wartoscbrutto",
    "druk_iloscrazem", "numer_tekst", "df_naglowek1", "df_naglowek2", "df_naglowek3", "df_stopka1", "df_stopka2",
    "df_stopka3", "pf_do1", "pf_do2", "pf_do3", "df_port", "DRUK_POSNET", "kom_roz", "wystaw_kasa", "wystaw_przelewy",
    "baza_kasa", "baza_przelewy", "opis2", "opis3", "opis4", "druk_logo", "lewe_menu", "druk_MarginesG",
    "print_druk_font", "print_podglad_font"};
// The kinds of the seven counters OK weighs against the numbers used this year.
const char *const RodzajeLicznikow[] = {"PAS", "RUS", "FVS", "PASK", "RUSK", "FVSK", "FPS"};
const char *const KolumnyMagazynu[] = {"nr_kasy", "Paragon", "Rachunek", "Faktura", "Paragon_kor", "Rachunek_kor",
                                       "Faktura_kor", "FakturaProforma", "Nota", "Nota_roz"};

// "a = ?, b = ?, ..." of the columns.
template <std::size_t N>
QByteArray ustaw(const char *const (&kolumny)[N])
{
    QByteArray s;
    for (const char *k : kolumny)
        s += (s.isEmpty() ? "" : ", ") + QByteArray(k) + " = ?";
    return s;
}

void BM_SettingsOk(benchmark::State &state)
{
    const QString plik = wzorzec().copy("ustawienia.db");
    bench::OpenCompany firma(plik);
    g().UstawDrukarke = [](qint32) { return true; };
    StanKontrolek stan = Ustawienia::Wczytaj(*firma.db).stan;
    if (!Ustawienia::WczytajNumeracje(*firma.db, stan))
        state.SkipWithError("no warehouse 1");
    sqlite3 *surowa = bench::openRaw(plik);
    const QByteArray parametry = "UPDATE tparametry SET " + ustaw(KolumnyParametrow) + " WHERE rowid = 1";
    const QByteArray magazyn = "UPDATE magazyny SET " + ustaw(KolumnyMagazynu) + " WHERE id = 1";
    sqlite3_stmt *stP = nullptr, *stM = nullptr, *stN = nullptr;
    sqlite3_prepare_v2(surowa, parametry.constData(), -1, &stP, nullptr);
    sqlite3_prepare_v2(surowa, magazyn.constData(), -1, &stM, nullptr);
    sqlite3_prepare_v2(surowa,
                       "SELECT max(NUMER) FROM dokumenty_sprzedazy WHERE RODZAJ = ? COLLATE BINARY AND "
                       "substr(DATA_DOKUMENTU, 1, 4) = ?",
                       -1, &stN, nullptr);
    const QByteArray rok = QByteArray::number(QDate::currentDate().year());
    for (auto _ : state) {
        int n = 0;
        std::tie(okMs, okPodlogaMs) = bench::bestInTurns(
            Rundy,
            [&] {
                stan.teksty[QStringLiteral("txtcena1")] = QString::number(++n);
                if (Ustawienia::Sprawdz(*firma.db, stan, true))
                    state.SkipWithError("the settings were refused");
                Ustawienia::Zapisz(*firma.db, stan, true);
            },
            [&] {
            sqlite3_exec(surowa, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const char *rodzaj : RodzajeLicznikow) {
                sqlite3_bind_text(stN, 1, rodzaj, -1, SQLITE_STATIC);
                sqlite3_bind_text(stN, 2, rok.constData(), -1, SQLITE_STATIC);
                while (sqlite3_step(stN) == SQLITE_ROW) {
                }
                sqlite3_reset(stN);
            }
            ++n; // values every column holds: texts of one character, flags, small numbers
            for (int i = 1; i <= int(std::size(KolumnyParametrow)); ++i)
                sqlite3_bind_int(stP, i, (i + n) % 2);
            bench::stepRaw(surowa, stP);
            for (int i = 1; i <= int(std::size(KolumnyMagazynu)); ++i)
                sqlite3_bind_int(stM, i, 5000 + i);
            bench::stepRaw(surowa, stM);
            sqlite3_exec(surowa, "COMMIT", nullptr, nullptr, nullptr);
            });
    }
    bench::closeRaw(surowa, {stP, stM, stN});
    state.counters["ms"] = okMs.wall;
}
BENCHMARK(BM_SettingsOk)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Opening(benchmark::State &state)
{
    const QString plik = wzorzec().copy("otwarcie.db");
    bench::OpenCompany firma(plik);
    g().UstawDrukarke = [](qint32) { return true; };
    for (auto _ : state)
        otwarcieMs = bench::best(Rundy, [&] {
            frmustawdokumenty okno{OknoGlowne{}};
            okno.show();
        });
    state.counters["ms"] = otwarcieMs.wall;
}
BENCHMARK(BM_Opening)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    if (okMs.wall < 1e300)
        std::printf("settings OK (checks, both rows in one transaction, program-wide values) among %d sales documents: "
                    "%.2f ms (processor %.2f ms); the same look-ups and updates in one raw synced transaction %.2f ms "
                    "(processor %.2f ms); ratio %.2f (processor %.2f) (target: at most 1,5)\n",
                    Dokumenty, okMs.wall, okMs.cpu, okPodlogaMs.wall, okPodlogaMs.cpu,
                    okMs.wall / okPodlogaMs.wall, okMs.cpu / okPodlogaMs.cpu);
    if (okMs.wall < 1e300)
        bench::figure("settings OK, to the floor", okMs.wall / okPodlogaMs.wall, "x", 1.5);
    if (otwarcieMs.wall < 1e300)
        std::printf("settings window opening (settings row, numbering, fonts, printers, periods): %.1f ms "
                    "(processor %.1f ms) (target: under 300 ms)\n",
                    otwarcieMs.wall, otwarcieMs.cpu);
    if (otwarcieMs.wall < 1e300)
        bench::figure("settings window opening", otwarcieMs.wall, "ms", 300);
    return 0;
}
