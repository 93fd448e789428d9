// One desk of the sales tests on several desks: the sales editor's issue as a process of its own
// over a company file that another desk uses at the same time.
//
//   magazyn_sales_desk <company> <folder> <name> <code> <quantity>...
//       one sale of the code, a line of each quantity, the lines' questions answered Yes; once its
//       check is done, as its save begins the write transaction, it writes <folder>/ready-<name>
//       and waits for <folder>/go, so every desk has checked before any saves
//   magazyn_sales_desk <company> <folder> <name> ponownie <code> <quantity>...
//       the same sale; when its save is refused, issued once more as the clerk would: the
//       shortage told is acknowledged and "Kontynuować" answered Yes, each of these boxes said
//       as "SHOWN <text>"
//   magazyn_sales_desk <company> <folder> <name> zbiorczy <kind> <id>...
//       a collective document ("Faktura" 0, "Faktura fisk." 1) of the sales documents named,
//       built before any desk saves, waiting likewise as its save begins
//   magazyn_sales_desk <company> <folder> <name> paragon <id>
//       the fiscal receipt of document <id> on a journal driver of its own (in <folder>/<name>),
//       waiting likewise as the print begins its first write transaction
//
// Prints each box the program showed besides the scripted ones as "BOX <text>", then "SAVED" or
// "NOT SAVED" (a receipt: "PRINTED" or "NOT PRINTED").

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/fiscal/DeklaracjeFunkcjiPOSNET.h"
#include "magazyn/sales/SalesCollective.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"
#include "magazyn/sales/SalesIssue.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include "components/fiscal/JournalDriver.h"
#include "tests/support/DeskApplication.h"
#include "tests/support/DeskSave.h"
#include "tests/support/MagazynDesk.h"

#include <QApplication>
#include <QDir>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

using testing_support::desks::say;

QString g_folder;
QString g_name;

} // namespace

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6)
        return 2;
    g_folder = a[2];
    g_name = a[3];

    testing_support::desks::MagazynDesk firma(a[1], 1);
    std::unique_ptr<platform::db::Database> &db = firma.db;
    Globals &s = g();
    s.PlatnikVat = 1;
    s.CenyOdNetto = s.KierunekCenDokumentu = true;
    cDatabaseServer serwer;
    serwer.BazaOpen(*db);
    s.SerwerBazy = &serwer;
    Liczniki::UstawMagazyn(1);

    if (a[4] == u"paragon"_s) {
        const QString own = QDir(g_folder).filePath(g_name);
        QDir().mkpath(own);
        components::fiscal::JournalDriver driver(components::fiscal::DriverSettings(),
                                                 components::fiscal::journalFile(own));
        testing_support::desks::waitAtTheFirstWrite(db->handle(), g_folder, g_name);
        const bool printed = DeklaracjeFunkcjiPOSNET::DrukujParagon(&driver, a[5].toInt());
        testing_support::desks::stopWatching(db->handle());
        say(printed ? u"PRINTED"_s : u"NOT PRINTED"_s);
        serwer.BazaClose();
        resetGlobals();
        return 0;
    }

    SalesEditor e;
    MemorySalesLines lines;
    e.WyczyscDokument(lines);
    const bool ponownie = a[4] == u"ponownie"_s;
    if (a[4] == u"zbiorczy"_s) {
        QList<qint32> zrodla;
        for (const QString &id : a.mid(6))
            zrodla.append(id.toInt());
        if (!PokazDokumentZbiorczy(e, lines, a[5].toInt(), zrodla))
            return 2;
    } else {
        e.lstPlatnosc = u"Gotówka"_s;
        e.txtKontrahent[0] = u"Odbiorca"_s;
        const int kod = ponownie ? 5 : 4;
        const qint32 towar =
            db->scalar(u"SELECT MIN(ID) AS \"m [INTEGER]\" FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s, {a[kod]})
                .toInt();
        const QStringList ilosci = a.mid(kod + 1);
        for (qsizetype r = 0; r < ilosci.size(); ++r) {
            lines.setLine(int(r));
            if (!e.WybranoTowar(towar, lines))
                return 2;
            lines.ColSet(SalesColumn::Ilosc, ilosci[r]);
            e.AfterColUpdate(SalesColumn::Ilosc, lines);
            e.AfterUpdate(lines);
            if (ilosci.size() > 1 && r == 0) // a code on several lines is asked about once
                ScriptedUi::expectText(u"już znajduje się na liście"_s, platform::ui::vbYes);
        }
    }
    testing_support::desks::waitAtTheFirstWrite(db->handle(), g_folder, g_name);
    bool saved = WystawDokument(e, lines) == WynikWystawienia::Zapisany;
    testing_support::desks::stopWatching(db->handle());
    if (!saved && ponownie) {
        say(u"NOT SAVED"_s);
        ScriptedUi::clear();
        ScriptedUi::expectText(u"Brak wystarczającej ilości w magazynie"_s, platform::ui::vbOK);
        ScriptedUi::expectText(u"Kontynuować"_s, platform::ui::vbYes);
        saved = WystawDokument(e, lines) == WynikWystawienia::Zapisany;
        for (const platform::ui::ShownDialog &d : ScriptedUi::log())
            say(u"SHOWN "_s + QString(d.text).replace(u"\r\n"_s, u" | "_s));
    }
    say(saved ? u"SAVED"_s : u"NOT SAVED"_s);
    serwer.BazaClose();
    resetGlobals();
    return 0;
}
