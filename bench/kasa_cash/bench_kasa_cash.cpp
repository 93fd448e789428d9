// kasa's cash documents, each beside the raw SQLite floor doing the same work in the same run:
//   - a month's cash report of one desk among 100 000 slips: the slips of the period read with
//     the text of their lines and summed by kind (target: under 100 ms and at most 2 x the floor);
//   - a KW payment as kasa's server makes it: the items checked, the file opened, the slip,
//     its line, the customer, the counter and the balance in one synced transaction (target:
//     at most 2 x the floor of opening the file and writing the same rows raw). The whole call
//     through the proxy is printed beside it: it adds a start of kasa, which takes tens of
//     milliseconds and varies by as much on a busy machine, where the work takes a few; a
//     payment less a start swung from below the floor to several times it, so the ratio is
//     taken on the server's own member. The member and the floor run in turns, 25 rounds, the
//     whole calls after them, and the figures are medians.
#include "bench/support/BenchSupport.h"
#include "interfaces/KasaServerProxy.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/core/basDatabase.h"
#include "kasa/core/Globals.h"
#include "kasa/server/clsSerwer.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Slipy = 100000;
constexpr int Rundy = 25;     // the server's member and the floor in turns
constexpr int Wywolania = 10; // whole calls through the proxy, after them

void raport(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"raport.mdb"_s);
    kasa_test::NowaFirma(path);
    kasa_test::DodajDokumenty(path, Slipy / 2, 1);
    kasa_test::DodajDokumenty(path, Slipy / 2, 2);
    auto db = platform::db::Database::open(path);
    const QDate od(2026, 4, 1), do_(2026, 4, 30);
    int ile = 0;
    Currency suma;
    sqlite3 *raw = bench::openRaw(path);
    // the text of each slip's lines as the report reads it
    const QByteArray sql = "SELECT k.ID, k.DATA_DOKUMENTU, k.RODZAJ, k.NUMER, k.NUMER_R, k.WARTOSC, "
                           + kasa::basDatabase::TrescSlipuSql(u"k"_s).toUtf8()
                           + " FROM KPKW k WHERE k.NR_KASY = ? AND k.DATA_DOKUMENTU >= ? AND k.DATA_DOKUMENTU < ? "
                             "ORDER BY k.DATA_DOKUMENTU, k.ID";
    sqlite3_stmt *st = bench::prepareRaw(raw, sql.constData());
    const auto [t, floor] = bench::bestInTurns(
        10,
        [&] {
            const kasa::ObrotyRaportu o = kasa::PoliczRaport(*db, 1, od, do_);
            ile = int(o.wiersze.size());
            suma = o.przychod;
        },
        [&] {
            sqlite3_bind_int(st, 1, 1);
            sqlite3_bind_text(st, 2, "2026-04-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "2026-05-01", -1, SQLITE_STATIC);
            qint64 kp = 0, kw = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
                benchmark::DoNotOptimize(sqlite3_column_int(st, 3));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 4));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 6));
                (sqlite3_column_text(st, 2)[1] == 'P' ? kp : kw) += sqlite3_column_int64(st, 5);
            }
            benchmark::DoNotOptimize(kp + kw);
            sqlite3_reset(st);
        });
    bench::closeRaw(raw, {st});
    std::printf("a month's cash report of one desk among %d slips (%d slips, %s): %.1f ms (target: under 100 ms); "
                "the same read (the lines' text too) and summed on raw SQLite: %.1f ms (%.2f x, target: at most 2 x)\n",
                Slipy, ile, qPrintable(suma.toPlainString()), t.wall, floor.wall, t.wall / floor.wall);
    bench::figure("kasa: a month's cash report of one desk", t.wall, "ms", 100);
    bench::figure("kasa: a month's cash report of one desk, to the floor", t.wall / floor.wall, "x", 2);
}

void platnosc(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"platnosc.mdb"_s);
    kasa_test::NowaFirma(path);
    KasaServerProxy proxy(QStringLiteral(KASA_PROGRAM), dir.path());
    ParametryPlatnosci p;
    p.baza = path;
    p.rodzaj = u"KW"_s;
    p.nazwa = u"Hurtownia Żuraw"_s;
    p.rodzajDokumentu = u"FVZ"_s;
    p.dokument = u"FZ/7/2026 z dnia: 02-03-2026"_s;
    p.kwota = Currency::fromDouble(120.5);
    p.data = QDate(2026, 3, 2);
    p.kasa = 1;
    const QJsonArray pozycje = KasaServerProxy::Pozycje(p);
    bool ok = true;
    QString powod;
    int n = 0;
    const auto platnoscSerwera = [&] {
        const kasa::clsSerwer::Wynik wynik = kasa::clsSerwer::WystawPlatnosc(pozycje);
        ok = wynik.wynik && ok;
        if (!ok && powod.isEmpty())
            powod = wynik.powod;
    };
    const auto podloga = [&] {
        sqlite3 *raw = bench::openRaw(path);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "SELECT NAZWA FROM KASY WHERE ID = 1; SELECT NR_KW FROM KASY WHERE ID = 1", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(raw, "UPDATE KASY SET NR_KW = NR_KW + 1 WHERE ID = 1", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "SELECT ID FROM KONTRAHENCI WHERE NAZWA = 'Hurtownia Żuraw'", nullptr, nullptr, nullptr);
        const QByteArray sql =
            u"INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, KLIENT_ID, KLIENT_NAZWA, WARTOSC, DATA_DOKUMENTU, "
            u"NR_KASY) VALUES ('KW', %1, '01/2026', 1, 'Hurtownia Żuraw', 1205000, '2026-03-02', 1);"
            u"INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC, KONTO) VALUES (last_insert_rowid(), 'Zapł. za: "
            u"FZ', 1205000, '');"
            u"UPDATE KASY SET STAN = STAN - 1205000 WHERE ID = 1"_s.arg(1000 + ++n)
                .toUtf8();
        sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    };
    // The member and the floor in turns with nothing else between them: whichever ran just after a
    // whole call (a process of kasa writing the same file and ending) took some 0.8 ms longer,
    // which alone moved the ratio between 1.0 and 2.
    const auto [praca, podlogaMs] = bench::mediansInTurns(Rundy, platnoscSerwera, podloga);
    QList<double> wywolania;
    for (int r = 0; r < Wywolania; ++r) {
        wywolania << bench::timeOnce([&] { ok = proxy.WystawPlatnosc(p) && ok; }).wall;
        if (!ok && powod.isEmpty())
            powod = proxy.Powod();
    }
    if (!ok)
        std::fprintf(stderr, "the payment was refused: %s\n", qPrintable(powod));
    std::printf("a KW payment made by kasa's server: %.1f ms; opening the file and writing the same rows in one raw "
                "synced transaction: %.1f ms (%.2f x, target: at most 2 x); the whole call through the proxy, with "
                "the start of kasa: %.1f ms (medians of %d rounds in turns, and of %d calls)\n",
                praca, podlogaMs, praca / podlogaMs, bench::median(wywolania), Rundy, Wywolania);
    bench::figure("kasa: a KW payment by the server, to the floor", praca / podlogaMs, "x", 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerDialogsQuietly();
    QTemporaryDir dir;
    raport(dir);
    platnosc(dir);
    return 0;
}
