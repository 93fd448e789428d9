#pragma once
// The company of a magazyn desk program: the program's globals cleared, the company file opened in
// the desk's own workspace and made the program's, and the warehouse mode read from its settings.

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <memory>

namespace testing_support::desks {

struct MagazynDesk {
    // `tryb`: the warehouse mode when the company's settings name none.
    MagazynDesk(const QString &plik, int tryb)
    {
        magazyn::resetGlobals();
        db = ws.OpenDatabase(plik);
        magazyn::Globals &s = magazyn::g();
        s.ObszarRoboczy = &ws;
        s.BazaDanych = db.get();
        s.TrybMagazynu = magazyn::basMain::GetParametr(QStringLiteral("tryb_magazynu"), tryb).toInt();
    }
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
};

} // namespace testing_support::desks
