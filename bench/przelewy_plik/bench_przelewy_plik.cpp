// The save of a new bank transfer as the transfer editor makes it (the save, then the
// home-banking file's write), with the company's home-banking file on and the file holding
// 2 000 transfers, beside the same save with the file off, the two measured in turns on one
// company, each a run of saves. Target: the save with the file on at most 1.5 x the save with it
// off: a save adds its record to the end of the file, never writes the file whole. Also printed:
// the raw SQLite floor of the save's own writes (the transfer's row and its account's balance in
// one transaction), what the save with the file off costs beside it.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int WPliku = 2000;
constexpr int Zapisow = 20; // saves of one run
constexpr int Tury = 7;

przelewy::Przelew wzor()
{
    przelewy::Przelew p;
    p.RODZAJ = 1;
    p.BANKNR = 1;
    p.BANK_FIRMY = u"Bank Jaworowy"_s;
    p.KONTO_FIRMY = u"61 1090 1014 0000 0712 1981 2874"_s;
    p.KLIENT_NAZWA = u"Hurtownia Żółw"_s;
    p.KLIENT_ULICA = u"Długa 5"_s;
    p.KLIENT_KOD = u"00-950"_s;
    p.KLIENT_MIASTO = u"Warszawa"_s;
    p.KLIENT_BANK = u"Bank"_s;
    p.KLIENT_KONTO = u"57 1140 2004 0000 3002 0123 4567"_s;
    p.ZA_DOKUMENT_NAZWA = u"Faktura FV 123/2025"_s;
    p.DATA_DOKUMENTU = QDate(2025, 3, 5);
    p.WARTOSC = Currency::fromUnits(100);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerDialogsQuietly();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"plik.mdb"_s);
    przelewy_test::NowaFirma(path, {u"Hurtownia Żółw"_s});
    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(path);
    przelewy::g().BazaDanych = db.get();
    db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank Jaworowy', BANK_KONTO1 = '61 1090 1014 0000 0712 1981 2874', "
                "STAN_KONTA1 = ?"_s,
                {QVariant::fromValue(Currency::fromUnits(1000000000))});
    {
        platform::db::Transaction t(*db);
        for (int i = 1; i <= WPliku; ++i) {
            przelewy::Przelew p = wzor();
            p.WARTOSC = Currency::fromUnits(i);
            przelewy::ZapiszPrzelew(*db, p);
            przelewy::PlikElixir::Dodaj(*db, p.ID);
        }
        t.commit();
    }
    const QString plik = przelewy::PlikElixir::Plik(path);
    if (!przelewy::PlikElixir::Zapisz(*db).isEmpty()) {
        std::fprintf(stderr, "the file was not written\n");
        return 1;
    }
    const auto zapisy = [&](bool doPliku) {
        return [&, doPliku] {
            for (int i = 0; i < Zapisow; ++i) {
                przelewy::Przelew p = wzor();
                przelewy::ZapisPrzelewu z;
                z.doPliku = doPliku;
                przelewy::ZapiszPrzelew(*db, p, z);
                if (!przelewy::PlikElixir::Zapisz(*db).isEmpty())
                    std::fprintf(stderr, "the file's write failed\n");
            }
        };
    };
    const auto [wlaczony, wylaczony] = bench::bestInTurns(Tury, zapisy(true), zapisy(false));

    // the floor: the save's own rows on raw SQLite, as many in a run
    sqlite3 *raw = bench::openRaw(path);
    sqlite3_stmt *wiersz = bench::prepareRaw(
        raw, "INSERT INTO PRZELEWY (RODZAJ, BANKNR, BANK_FIRMY, KONTO_FIRMY, KLIENT_ID, KLIENT_NAZWA, KLIENT_ULICA, "
             "KLIENT_KOD, KLIENT_MIASTO, KLIENT_BANK, KLIENT_KONTO, ZA_DOKUMENT_NAZWA, WARTOSC, DATA_DOKUMENTU, "
             "DATA_SESJI) VALUES (1, 1, 'Bank Jaworowy', '61 1090 1014 0000 0712 1981 2874', 1, 'Hurtownia Żółw', "
             "'Długa 5', '00-950', 'Warszawa', 'Bank', '57 1140 2004 0000 3002 0123 4567', 'Faktura FV 123/2025', "
             "1000000, '2025-03-05', '2025-03-05')");
    sqlite3_stmt *stan = bench::prepareRaw(raw, "UPDATE FIRMA SET STAN_KONTA1 = STAN_KONTA1 - 1000000");
    sqlite3_stmt *begin = bench::prepareRaw(raw, "BEGIN IMMEDIATE");
    sqlite3_stmt *commit = bench::prepareRaw(raw, "COMMIT");
    const bench::Timing floor = bench::best(Tury, [&] {
        for (int i = 0; i < Zapisow; ++i)
            for (sqlite3_stmt *st : {begin, wiersz, stan, commit})
                bench::stepRaw(raw, st);
    });
    bench::closeRaw(raw, {wiersz, stan, begin, commit});

    QFile f(plik);
    const qint64 rekordow = f.open(QIODevice::ReadOnly) ? f.readAll().count("\r\n") : 0;
    if (rekordow < WPliku + Zapisow) {
        std::fprintf(stderr, "the file holds %lld records\n", rekordow);
        return 1;
    }
    std::printf("a new bank transfer saved, the home-banking file holding %d transfers: %.2f ms a save (processor "
                "%.2f ms); with the file off: %.2f ms (processor %.2f ms); ratio %.2f x (target: at most 1.5 x); "
                "the save's own rows on raw SQLite: %.2f ms, the save with the file off %.2f x that floor\n",
                WPliku, wlaczony.wall / Zapisow, wlaczony.cpu / Zapisow, wylaczony.wall / Zapisow,
                wylaczony.cpu / Zapisow, wlaczony.wall / wylaczony.wall, floor.wall / Zapisow,
                wylaczony.wall / floor.wall);
    bench::figure("przelewy: a save with the home-banking file of 2 000 transfers, to a save with it off",
                  wlaczony.wall / wylaczony.wall, "x", 1.5);
    przelewy::g().BazaDanych = nullptr;
    return 0;
}
