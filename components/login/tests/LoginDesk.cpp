// One desk of the login tests on several desks: the administration of users as a process of its
// own over a users file that another desk uses at the same time.
//
//   components_login_desk <users file> <application> <rights> <folder> <name> <user> <right>
//       shows the administration (the program's rights <rights>, comma-separated), chooses
//       <user>, ticks <right>, writes <folder>/ready-<name>, waits for <folder>/go (or
//       <folder>/go-<name>) and saves the rights
//   components_login_desk <users file> <application> <rights> <folder> <name> <user> -
//       the same, removing <user>: it waits at the question, answered Yes
//
// Prints each box shown as "BOX <text>", then "DONE".

#include "components/login/LoginDialogs.h"
#include "components/login/UserStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/DeskApplication.h"
#include "tests/support/Desks.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace components::login;

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 8)
        return 2;
    UserStore store(a[1], a[2], HashCost::minimum());
    AdminDialog dialog(store, a[3].split(u','));
    auto *users = dialog.findChild<QListWidget *>(u"lstUzytkownicy"_s);
    const auto found = users->findItems(a[6], Qt::MatchExactly);
    if (found.isEmpty())
        return 2;
    users->setCurrentItem(found.first());
    if (a[7] == u"-"_s) {
        platform::ui::ScriptedUi::expectText(u"Usunąć użytkownika"_s, platform::ui::vbYes,
                                             [&] { testing_support::desks::waitForTheOthers(a[4], a[5]); });
        dialog.findChild<QPushButton *>(u"cmdUsun"_s)->click();
        testing_support::desks::say(u"DONE"_s);
        return 0;
    }
    for (QCheckBox *check : dialog.findChildren<QCheckBox *>())
        if (check->text() == a[7])
            check->setChecked(true);
    testing_support::desks::waitForTheOthers(a[4], a[5]);
    dialog.findChild<QPushButton *>(u"cmdZapiszPrawa"_s)->click();
    testing_support::desks::say(u"DONE"_s);
    return 0;
}
