// Every window the menus of kasa open closes with its own close button, its frame with it.

#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "tests/support/WindowClosing.h"

#include <QMdiArea>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// Commands that end or switch the program, or arrange its windows.
const QSet<QString> CommandsWithoutWindow = {
    u"mnukoniec"_s,   u"mnufirmabiz(0)"_s, u"mnuopen(1)"_s,   u"mnuclosedb"_s, u"mnuochrona"_s,
    u"mnuuser"_s,     u"mnutoolbar"_s,     u"mnustatus"_s,    u"mnujednookno"_s, u"mnuokno(0)"_s,
    u"mnuokno(1)"_s,  u"mnucloseall"_s,    u"mnuminall"_s,    u"mnuspis"_s,    u"mnuszukaj"_s};

class WindowClosingTest : public kasa_shell_test::ShellTest {};

TEST_F(WindowClosingTest, EveryMenuWindowClosesWithItsFrame)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const testing_support::ClosingWalk walk =
        testing_support::closeEveryMenuWindow(okno().menuBar(), okno().mdiArea(), CommandsWithoutWindow);
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    EXPECT_TRUE(walk.closed.contains(u"mnudok(0) > frmKpKw"_s)) << walk.closed.join(u'\n').toStdString();
}

} // namespace
