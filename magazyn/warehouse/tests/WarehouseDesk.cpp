// One desk of the warehouse tests on several desks: a move between warehouses saved by a process
// of its own over a company file that another desk uses at the same time.
//
//   magazyn_warehouse_desk <company> <folder> <name> mm <lot> <quantity> <warehouse>
//       a move of <quantity> of lot <lot> of warehouse 1 to the warehouse named, its lines read
//       before any desk saves; as its save begins the write transaction it writes
//       <folder>/ready-<name> and waits for <folder>/go
//
// Prints each box the program showed as "BOX <text>", then "SAVED" or "NOT SAVED".

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/warehouse/Przesuniecie.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include "tests/support/DeskApplication.h"
#include "tests/support/DeskSave.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace magazyn;

using testing_support::desks::say;

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 8 || a[4] != u"mm"_s)
        return 2;

    resetGlobals();
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db = ws.OpenDatabase(a[1]);
    Globals &s = g();
    s.ObszarRoboczy = &ws;
    s.BazaDanych = db.get();
    s.CenyOdNetto = true;
    s.MiejscaIlosci = 2;
    s.TrybMagazynu = basMain::GetParametr(u"tryb_magazynu"_s, 1).toInt();
    cDatabaseServer serwer;
    serwer.BazaOpen(*db);
    s.SerwerBazy = &serwer;
    Liczniki::UstawMagazyn(1);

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
