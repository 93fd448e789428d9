// One desk of the warehouse tests on several desks: a move between warehouses saved by a process
// of its own over a company file that another desk uses at the same time.
//
//   magazyn_warehouse_desk <company> <folder> <name> mm <lot> <quantity> <warehouse>
//       a move of <quantity> of lot <lot> of warehouse 1 to the warehouse named, its lines read
//       before any desk saves; as its save begins the write transaction it writes
//       <folder>/ready-<name> and waits for <folder>/go
//
//   magazyn_warehouse_desk <company> <folder> <name> pw <warehouse>
//       a PW of 1 of new goods at 1,00 saved with <warehouse> current, which waits as above
//
//   magazyn_warehouse_desk <company> <folder> <name> usun <sale>
//       the deletion of sales document <sale>, which waits as above as its transaction begins
//
// Prints each box the program showed as "BOX <text>", then "SAVED" or "NOT SAVED".

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/warehouse/Przesuniecie.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/Wspolne.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include "tests/support/DeskApplication.h"
#include "tests/support/DeskSave.h"
#include "tests/support/MagazynDesk.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace magazyn;

using testing_support::desks::say;

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (!(a.size() >= 8 && a[4] == u"mm"_s) && !(a.size() >= 6 && (a[4] == u"usun"_s || a[4] == u"pw"_s)))
        return 2;

    testing_support::desks::MagazynDesk firma(a[1], 1);
    std::unique_ptr<platform::db::Database> &db = firma.db;
    Globals &s = g();
    s.CenyOdNetto = true;
    s.MiejscaIlosci = 2;
    cDatabaseServer serwer;
    serwer.BazaOpen(*db);
    s.SerwerBazy = &serwer;
    Liczniki::UstawMagazyn(1);

    if (a[4] == u"pw"_s) {
        s.BiezacyMagazyn = a[5].toInt();
        Liczniki::UstawMagazyn(s.BiezacyMagazyn);
        const QDate dzien = QDate::currentDate();
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = u"PW"_s;
        d.NAZWA = u"Przyjęcie"_s;
        d.numer = QString::number(s.Liczniki.NumerPW);
        d.etykieta = pwrw::EtykietaNumeru(QString(), dzien);
        d.data = dzien.toString(u"dd-MM-yyyy"_s);
        PozycjaDokumentu p;
        p.NAZWA = p.INDEKS = u"Nowy"_s;
        p.JM = u"szt"_s;
        p.ILOSC = Currency::fromUnits(1);
        p.CENA_N = Currency::fromUnits(1);
        p.VAT_STAWKA = u"23"_s;
        magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
        d.Pozycje = {p};
        testing_support::desks::waitAtTheFirstWrite(db->handle(), a[2], a[3]);
        const bool saved = pwrw::Zapisz(d, 0) > 0;
        testing_support::desks::stopWatching(db->handle());
        say(saved ? u"SAVED"_s : u"NOT SAVED"_s);
        serwer.BazaClose();
        resetGlobals();
        return 0;
    }

    if (a[4] == u"usun"_s) {
        testing_support::desks::waitAtTheFirstWrite(db->handle(), a[2], a[3]);
        const bool deleted = basDokumenty::UsunDokument(a[5].toInt(), true, false);
        testing_support::desks::stopWatching(db->handle());
        say(deleted ? u"SAVED"_s : u"NOT SAVED"_s);
        serwer.BazaClose();
        resetGlobals();
        return 0;
    }

    mm::Przesuniecie p;
    p.numer = QString::number(s.Liczniki.NumerMM);
    p.rozszerzenie = u"/2024"_s;
    p.data = u"02-03-2024"_s;
    p.doMagazynu = a[7];
    auto rs = db->query(u"SELECT ID, NAZWA, INDEKS, JM, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {a[5].toInt()});
    if (rs.eof())
        return 2;
    p.linie = {{rs.getInt(0), rs.getString(1), rs.getString(2), rs.getString(3),
                Currency::fromDecimalText(a[6]), rs.getCurrency(4)}};
    rs = {};

    testing_support::desks::waitAtTheFirstWrite(db->handle(), a[2], a[3]);
    const bool saved = mm::Zapisz(p) > 0;
    testing_support::desks::stopWatching(db->handle());
    say(saved ? u"SAVED"_s : u"NOT SAVED"_s);
    serwer.BazaClose();
    resetGlobals();
    return 0;
}
