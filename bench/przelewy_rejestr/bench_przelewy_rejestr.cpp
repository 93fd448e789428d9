// The register browser of przelewy: the year list of a company holding 100 000 transfers, every
// one of them in the year listed, as the window builds it on its tab "Wynik" (the query, the rows
// into the list's model, the list laid out; a row's text is made when it is drawn), beside the
// raw SQLite floor stepping the same rows and reading the same columns, the two measured in
// turns. Target: at most 2 x the floor; the time is printed: the floor alone takes about 90 ms on
// a developer's machine, so a time limit would measure the machine, not the list. Also printed:
// the texts of every row, what drawing the whole list once would cost.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/transfers/Rejestr.h"
#include "przelewy/transfers/frmprzegladanie.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Przelewy = 100000;
constexpr int Rok = 2024;
constexpr int Tury = 7;

QString company(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"rejestr.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    auto db = platform::db::Database::open(path);
    platform::db::Transaction t(*db);
    const QDate start(Rok, 1, 1);
    for (int i = 1; i <= Przelewy; ++i)
        db->execute(u"INSERT INTO PRZELEWY (RODZAJ, BANKNR, BANK_FIRMY, DATA_DOKUMENTU, KLIENT_ID, KLIENT_NAZWA, "
                    "ZA_DOKUMENT_NAZWA, WARTOSC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {1 + i % 6, 1 + i % 40, u"Bank %1"_s.arg(i % 40), start.addDays((i * 7) % 366), 1 + i % 5000,
                     u"Kontrahent %1 Żółw"_s.arg(i % 5000), u"Faktura %1/2024"_s.arg(i),
                     QVariant::fromValue(Currency::fromUnits(i % 50000) + Currency::fromRaw(i % 100 * 100))});
    t.commit();
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = company(dir);

    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(path);
    przelewy::g().BazaDanych = db.get();
    przelewy::frmprzegladanie okno;
    okno.resize(640, 360);
    okno.show();
    okno.lstrok->setCurrentText(QString::number(Rok));
    okno.zakladki->setCurrentIndex(1);
    qsizetype wierszy = 0;
    const auto lista = [&] {
        okno.OdswiezWynik();
        QCoreApplication::processEvents(); // the list laid out and drawn
        wierszy = okno.Wynik()->rowCount();
    };
    const bench::Timing teksty = bench::best(3, [&] {
        qsizetype znakow = 0;
        for (int i = 0; i < okno.Wynik()->rowCount(); ++i)
            znakow += okno.Wynik()->Tekst(i).size();
        benchmark::DoNotOptimize(znakow);
    });

    sqlite3 *raw = bench::openRaw(path);
    sqlite3_stmt *st = bench::prepareRaw(raw, "SELECT ID, RODZAJ, DATA_DOKUMENTU, WARTOSC FROM PRZELEWY "
                                              "WHERE DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ? "
                                              "ORDER BY DATA_DOKUMENTU, ID");
    qsizetype surowych = 0;
    const auto podloga = [&] {
        sqlite3_bind_text(st, 1, "2024-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "2025-01-01", -1, SQLITE_STATIC);
        surowych = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_int(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 3));
            ++surowych;
        }
        sqlite3_reset(st);
    };

    const auto [program, floor] = bench::bestInTurns(Tury, lista, podloga);
    bench::closeRaw(raw, {st});
    if (wierszy != Przelewy || surowych != Przelewy) {
        std::fprintf(stderr, "the year list holds %lld rows, the floor %lld, of %d\n", qint64(wierszy),
                     qint64(surowych), Przelewy);
        return 1;
    }
    std::printf("register browser, year list of %d transfers: %.1f ms (processor %.1f ms; target: at most 2 x "
                "the floor); the same rows on raw SQLite: %.1f ms (processor %.1f ms); ratio %.2f x; "
                "the texts of all rows, made once: %.1f ms\n",
                Przelewy, program.wall, program.cpu, floor.wall, floor.cpu, program.wall / floor.wall,
                teksty.wall);
    bench::figure("przelewy: register browser, year list, to the floor", program.wall / floor.wall, "x", 2);
    przelewy::g().BazaDanych = nullptr;
    return 0;
}
