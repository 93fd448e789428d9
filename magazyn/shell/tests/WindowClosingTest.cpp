// Every window the menus open closes with its own close button, its frame with it: nothing is
// left in the area nor listed under "Okna".

#include "support/ShellTestSupport.h"
#include "tests/support/WindowClosing.h"

#include <QMdiArea>
#include <QMenuBar>

using namespace Qt::StringLiterals;
using magazyn_shell_test::ShellTest;

namespace {

// Commands that end, switch or rebuild the program, or arrange the windows.
const QSet<QString> CommandsWithoutWindow = {
    u"mnukoniec"_s,  u"mnufirmabiz(0)"_s, u"mnufirmabiz(1)"_s, u"mnudbclose"_s,    u"mnuNaprawB"_s,
    u"mnuuser"_s,    u"mnuochrona"_s,     u"mnuKalkulator"_s,  u"mnuzamknijall"_s, u"mnuminall"_s,
    u"mnuokno(0)"_s, u"mnuokno(1)"_s,     u"mnustatus"_s,      u"mnutlo"_s,        u"mnumagazynylst(0)"_s};

class WindowClosingTest : public ShellTest {};

TEST_F(WindowClosingTest, EveryMenuWindowClosesWithItsFrame)
{
    komponenty_->firmaStartowa = nowaFirma();
    okno().Form_Load();
    okno().SprLogowanie(u"Jan"_s);
    ASSERT_TRUE(okno().FirmaOtwarta());
    const testing_support::ClosingWalk walk =
        testing_support::closeEveryMenuWindow(okno().menuBar(), okno().mdiArea(), CommandsWithoutWindow);
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    // the windows the new user met among them
    for (const QString &w : {u"mnukpm > frmuzupelnianie_zaplat"_s, u"mnuNotyodset > noty_odsetkowe"_s,
                             u"mnuUpom > upomnienie_o_zaplate"_s})
        EXPECT_TRUE(walk.closed.contains(w)) << w.toStdString() << "\n" << walk.closed.join(u'\n').toStdString();
}

} // namespace
