// One desk of the several-desk payment completion tests: the completion window of purchases as a
// process of its own over a company file that another desk uses at the same time, handing its
// cash payments to the real kasa. Driven from the command line:
//
//   magazyn_completion_desk <company> <folder> <name> <wait> <payment> <outcome>
//
// It lists the unpaid purchases, ticks the first and types <payment> into its panel. <wait>:
// "list" writes <folder>/ready-<name> once the list is read and waits for <folder>/go-<name>
// before OK; "question" waits so at the question whether to issue the slip, the payment already
// committed; "none" does not wait. <outcome>, the boxes the desk expects after OK:
//   stored   the slip is asked for and issued
//   changed  the amount due changed meanwhile (said); OK once more stores it and issues the slip
//   paid     the document was paid in full meanwhile (said); nothing stored
// Each box besides those is printed as "BOX <text>", an expected box not shown as "MISSING <n>";
// at the end "DONE".

#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/settlements/PaymentHandOff.h"
#include "magazyn/settlements/frmuzupelnianie_zaplat.h"

#include "interfaces/KasaServerProxy.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/DeskApplication.h"
#include "tests/support/Desks.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;
namespace desks = testing_support::desks;

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7)
        return 2;
    const QString &folder = a[2], &nazwa = a[3], czekaj = a[4], wplata = a[5], wynik = a[6];
    platform::settings::SetConfigDir(folder + u"/ustawienia-"_s + nazwa);

    resetGlobals();
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db = ws.OpenDatabase(a[1]);
    g().ObszarRoboczy = &ws;
    g().BazaDanych = db.get();
    g().BiezacyMagazyn = 1;
    g().NrKasyMagazynu = 1;
    g().Stanowisko = u"stanowisko "_s + nazwa; // each desk of the test is a desk of its own
    cDatabaseServer serwer;
    serwer.BazaOpen(*db);
    PaymentHandOff przekazanie({[&] { return std::make_unique<KasaServerProxy>(QStringLiteral(KASA_PROGRAM), folder); },
                                {}});
    serwer.setPoZapisie({nullptr, nullptr, nullptr, &przekazanie});
    g().SerwerBazy = &serwer;

    const auto wystaw = [&] {
        ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, platform::ui::vbYes, [&] {
            if (czekaj == u"question"_s)
                desks::waitForTheOthers(folder, nazwa);
        });
        ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, platform::ui::vbNo);
    };
    {
        frmuzupelnianie_zaplat okno;
        okno.show();
        ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, platform::ui::vbYes);
        okno.TrybIch(0);
        if (QTreeWidgetItem *w = okno.ListView1->topLevelItem(0))
            w->setCheckState(0, Qt::Checked); // chosen as by a click
        if (czekaj == u"list"_s)
            desks::waitForTheOthers(folder, nazwa);
        okno.Command3_Click();
        okno.txtwplata->setText(wplata);
        if (wynik == u"paid"_s) {
            ScriptedUi::expectText(u"zapłacony w całości"_s, platform::ui::vbOK);
        } else {
            if (wynik == u"changed"_s)
                ScriptedUi::expectText(u"Do zapłaty pozostało teraz"_s, platform::ui::vbOK);
            wystaw();
        }
        okno.cmdok_Click(); // the list read again keeps its order unasked
        if (okno.pic->isVisible()) // told what remains now: the user confirms the payment again
            okno.cmdok_Click();
    }
    if (ScriptedUi::pending() > 0)
        desks::say(u"MISSING %1"_s.arg(ScriptedUi::pending()));
    desks::say(u"DONE"_s);
    serwer.BazaClose();
    g().SerwerBazy = nullptr;
    g().BazaDanych = nullptr;
    g().ObszarRoboczy = nullptr;
    return 0;
}
