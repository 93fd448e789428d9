// przelewy's automation server as magazyn calls it, in a company of 20 000 transfers and 2 000
// counterparties: one WystawPrzelew (the transfer saved, not printed) made by the server's member,
// against the raw SQLite floor in the same run: the file opened and the same rows written (the
// payee looked up, the transfer, the balance) in one synced transaction. Target: at most 2 x the
// floor. The member and the floor run in turns, 25 rounds, the one going first changing each
// round; the figures are medians. The whole call through the real program and its client proxy,
// and a start of the program that does nothing (an unknown member), are printed beside them: a
// process start and its end vary by tens of milliseconds on a busy machine, where the work takes
// a few, so the round trip less a start swung from 1,4 to 4,4 x the floor between runs, and a run
// just after a call of the program took longer, so the calls come after the turns.
#include "bench/support/BenchSupport.h"
#include "interfaces/PrzelewyServerProxy.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/transfers/clsSerwer.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int Przelewy = 20000;
constexpr int Kontrahenci = 2000;
constexpr int Rundy = 25;     // the member and the floor in turns
constexpr int Wywolania = 10; // whole calls and empty starts, after them
double wystawMs = 0, startMs = 0, pracaMs = 0, podlogaMs = 0;
bool odmowa = false; // a call was refused: what was timed is the refusal, not the save

QString firma(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"firma.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_KONTO1 = ?, STAN_KONTA1 = ?"_s,
                {u"Lipowy"_s, u"11 1111"_s, QVariant::fromValue(Currency::fromUnits(1000000))});
    for (int i = 1; i <= Kontrahenci; ++i)
        db->execute(u"INSERT INTO KONTRAHENCI (NAZWA, MIASTO, BANK_KONTO) VALUES (?, ?, ?)"_s,
                    {u"Kontrahent %1 Żółw"_s.arg(i), u"Łódź"_s, u"%1"_s.arg(i, 26, 10, QChar(u'0'))});
    const QDate start = QDate::currentDate().addYears(-2);
    for (int i = 1; i <= Przelewy; ++i)
        db->execute(u"INSERT INTO PRZELEWY (RODZAJ, BANKNR, DATA_DOKUMENTU, KLIENT_ID, KLIENT_NAZWA, WARTOSC) "
                    "VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {1 + i % 6, 1 + i % 40, start.addDays(i % 700), 1 + i % Kontrahenci, u"Kontrahent"_s,
                     QVariant::fromValue(Currency::fromUnits(i % 5000))});
    t.commit();
    return path;
}

ParametryPrzelewu parametry(const QString &baza)
{
    ParametryPrzelewu p;
    p.baza = baza;
    p.zapisz = true;
    p.drukuj = false;
    p.nazwa = u"Kontrahent 777 Żółw"_s;
    p.ulica = u"Długa 5"_s;
    p.kod = u"00-950"_s;
    p.miasto = u"Warszawa"_s;
    p.nip = u"123-456-32-18"_s;
    p.rodzajDokumentu = u"FVZ"_s;
    p.dokument = u"FZ 7/2025 z dnia: 04-03-2025"_s;
    p.kwota = Currency::fromDecimalText(u"120.46"_s); // as the floor writes it: 1204600
    p.data = QDate(2025, 3, 4);
    p.bank = u"Bank Odbiorcy"_s;
    p.konto = u"33 4444"_s;
    return p;
}

void BM_WystawPrzelew(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString baza = firma(dir);
    const QString program = QStringLiteral(SUITE_PRZELEWY_PROGRAM);
    PrzelewyServerProxy serwer(program, dir.path());
    const ParametryPrzelewu p = parametry(baza);
    const platform::shell::ServerProgram pusty{program, {u"--suite"_s, dir.path()}, 60000};

    sqlite3 *surowa = bench::openRaw(baza);
    sqlite3_close(surowa);
    const char *wstaw = "INSERT INTO PRZELEWY (RODZAJ, BANKNR, BANK_FIRMY, KONTO_FIRMY, KLIENT_ID, KLIENT_NAZWA, "
                        "KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, Klient_NIP, KLIENT_BANK, "
                        "KLIENT_KONTO, ZA_DOKUMENT_NAZWA, WARTOSC, DATA_DOKUMENTU, DATA_SESJI) "
                        "VALUES (1, 1, 'Lipowy', '11 1111', ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QByteArray nazwa = p.nazwa.toUtf8();
    const QJsonArray pozycje = PrzelewyServerProxy::Pozycje(p);
    const auto praca = [&] {
        przelewy::clsSerwer serwerWProcesie;
        const przelewy::clsSerwer::Wynik w = serwerWProcesie.WystawPrzelew(pozycje);
        if (!w.zapisany) {
            odmowa = true;
            state.SkipWithError(qPrintable(u"the server refused the transfer: "_s + w.powod));
        }
    };
    const auto podloga = [&] {
        sqlite3 *db = bench::openRaw(baza);
        sqlite3_stmt *szukaj = nullptr, *przelew = nullptr, *stan = nullptr;
        sqlite3_prepare_v2(db, "SELECT MIN(ID) FROM KONTRAHENCI WHERE NAZWA = ?", -1, &szukaj, nullptr);
        sqlite3_prepare_v2(db, wstaw, -1, &przelew, nullptr);
        sqlite3_prepare_v2(db, "UPDATE FIRMA SET STAN_KONTA1 = STAN_KONTA1 - ?", -1, &stan, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(szukaj, 1, nazwa.constData(), -1, SQLITE_STATIC);
        sqlite3_step(szukaj);
        const int klient = sqlite3_column_int(szukaj, 0);
        sqlite3_reset(szukaj);
        const char *teksty[] = {
            "Kontrahent 777 Żółw", "Długa 5",       "00-950",  "Warszawa",
            "123-456-32-18",       "Bank Odbiorcy", "33 4444", "Zapłata za: FZ 7/2025 z dnia: 04-03-2025"};
        sqlite3_bind_int(przelew, 1, klient);
        for (int i = 0; i < 8; ++i)
            sqlite3_bind_text(przelew, 2 + i, teksty[i], -1, SQLITE_STATIC);
        sqlite3_bind_int64(przelew, 10, 1204600);
        sqlite3_bind_text(przelew, 11, "2025-03-04", -1, SQLITE_STATIC);
        sqlite3_bind_text(przelew, 12, "2025-03-05", -1, SQLITE_STATIC);
        bench::stepRaw(db, przelew);
        sqlite3_bind_int64(stan, 1, 1204600);
        bench::stepRaw(db, stan);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        bench::closeRaw(db, {szukaj, przelew, stan});
    };
    QList<double> wystaw, starty;
    for (auto _ : state) {
        std::tie(pracaMs, podlogaMs) = bench::mediansInTurns(Rundy, praca, podloga);
        for (int r = 0; r < Wywolania; ++r) {
            wystaw << bench::timeOnce([&] {
                          if (!serwer.WystawPrzelew(p)) {
                              odmowa = true;
                              state.SkipWithError(
                                  qPrintable(u"the program refused the transfer: "_s + serwer.Powod()));
                          }
                      }).wall;
            starty << bench::timeOnce([&] {
                          try {
                              platform::shell::callServer(pusty, {u"Nic"_s, {}});
                          } catch (const platform::shell::ServerError &) {
                              // the unknown member's error: the program started, read and answered
                          }
                      }).wall;
        }
    }
    wystawMs = bench::median(wystaw);
    startMs = bench::median(starty);
    state.counters["ms"] = wystawMs;
}
BENCHMARK(BM_WystawPrzelew)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen"); // for the program started
    bench::runBenchmarks(argc, argv);
    if (odmowa)
        return 1;
    if (wystawMs > 0) {
        std::printf(
            "WystawPrzelew (a transfer saved, not printed) made by przelewy's server among %d transfers: %.2f ms; "
            "the same rows written in one raw synced transaction, the file opened %.2f ms; ratio %.2f (target: at "
            "most 2); the whole call through the program %.2f ms, a start that does nothing %.2f ms (medians of %d "
            "rounds in turns, and of %d calls)\n",
            Przelewy, pracaMs, podlogaMs, pracaMs / podlogaMs, wystawMs, startMs, Rundy, Wywolania);
        bench::figure("przelewy: WystawPrzelew by the server, to the floor", pracaMs / podlogaMs, "x", 2);
    }
    return 0;
}
