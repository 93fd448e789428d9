// One desk of the transfer tests on several desks: the correction of a stored transfer as a
// process of its own over a company file that another desk uses at the same time.
//
//   przelewy_transfer_desk <company> <folder> <name> <id> <title>
//       reads transfer <id> as the editor shows it for a correction, writes <folder>/ready-<name>
//       and waits for <folder>/go, then saves the transfer as read with the title <title>, as the
//       editor saves a correction
//
// Prints a refusal as "BOX <text>", then "SAVED" or "NOT SAVED".

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Przelew.h"
#include "tests/support/Desks.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using testing_support::desks::say;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6)
        return 2;
    testing_support::desks::sayUnscriptedBoxes();
    przelewy::resetGlobals();
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db = ws.OpenDatabase(a[1]);
    przelewy::g().BazaDanych = db.get();
    const qint32 id = a[4].toInt();
    const std::optional<przelewy::Przelew> wczytany = przelewy::CzytajPrzelew(*db, id);
    if (!wczytany)
        return 2;
    testing_support::desks::waitForTheOthers(a[2], a[3]);
    przelewy::Przelew p = *wczytany;
    p.ZA_DOKUMENT_NAZWA = a[5];
    przelewy::ZapisPrzelewu zapis;
    zapis.poprawiany = id;
    try {
        przelewy::ZapiszPrzelew(*db, p, zapis, &*wczytany);
        say(u"SAVED"_s);
    } catch (const przelewy::OdmowaZapisu &e) {
        say(u"BOX "_s + e.tekst().replace(u"\r\n"_s, u" | "_s));
        say(u"NOT SAVED"_s);
    }
    przelewy::resetGlobals();
    return 0;
}
