// Every window the menus of przelewy open closes with its own close button, its frame with it.

#include "przelewy/shell/tests/support/ShellTestSupport.h"
#include "tests/support/WindowClosing.h"

#include <QMdiArea>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// Commands that end or switch the program, arrange its windows or open a web page.
const QSet<QString> CommandsWithoutWindow = {
    u"mnukoniec"_s,  u"mnufirmabiz(0)"_s, u"mnuopen(1)"_s,  u"mnuclosedb"_s,   u"mnustatus"_s,
    u"mnuokno(0)"_s, u"mnuokno(1)"_s,     u"mnucloseall"_s, u"mnuminall"_s,    u"mnujednookno"_s,
    u"mnuspis"_s,    u"mnuinternet"_s};

class WindowClosingTest : public przelewy_shell_test::ShellTest {};

TEST_F(WindowClosingTest, EveryMenuWindowClosesWithItsFrame)
{
    otworzFirme();
    const testing_support::ClosingWalk walk =
        testing_support::closeEveryMenuWindow(okno().menuBar(), okno().mdiArea(), CommandsWithoutWindow);
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    EXPECT_TRUE(walk.closed.contains(u"mnuprzeglad > frmprzegladanie"_s)) << walk.closed.join(u'\n').toStdString();
}

} // namespace
