// One desk of the kasa tests on several desks: the change of a stored slip as a process of its own
// over a company file that another desk uses at the same time.
//
//   kasa_desk <company> <folder> <name> <id> <customer>
//       reads slip <id> as the slip editor shows it for a change, writes <folder>/ready-<name> and
//       waits for <folder>/go, then saves the slip as read with the customer's name <customer>, as
//       the editor saves a change
//
// Prints a refusal as "BOX <text>", then "SAVED" or "NOT SAVED".

#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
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
    kasa::resetGlobals();
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db = ws.OpenDatabase(a[1]);
    kasa::g().BazaDanych = db.get();
    kasa::basKasa::LoadKasy(*db);
    const qint32 id = a[4].toInt();
    const std::optional<kasa::KpKw> wczytany = kasa::WczytajKpKw(*db, id);
    if (!wczytany)
        return 2;
    testing_support::desks::waitForTheOthers(a[2], a[3]);
    kasa::KpKw d = *wczytany;
    d.klient.nazwa = a[5];
    try {
        kasa::ZapiszKpKw(*db, d, id, &*wczytany);
        say(u"SAVED"_s);
    } catch (const kasa::OdmowaZapisu &e) {
        say(u"BOX "_s + QString(e.tekst()).replace(u"\r\n"_s, u" | "_s));
        say(u"NOT SAVED"_s);
    }
    kasa::resetGlobals();
    return 0;
}
