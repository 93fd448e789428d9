// Every window the menus of przelewy open closes with its own close button, its frame with it, and
// opens at its own size inside the area and the screen after a maximised one.

#include "przelewy/shell/tests/support/ShellTestSupport.h"
#include "tests/support/WindowPlacement.h"
#include "common/print/frmDrukPreview.h"
#include "platform/ui/Mdi.h"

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

class WindowPlacementTest : public przelewy_shell_test::ShellTest {};

// On a screen of 1024 x 768 (the test run that gives it one) as on any other.
TEST_F(WindowPlacementTest, AfterAMaximisedPreviewEveryMenuWindowOpensInsideTheAreaAndTheScreen)
{
    otworzFirme();
    platform::ui::showMaximisedOnScreen(&okno());
    const QStringList faults = testing_support::placementAfterMaximised(
        okno().menuBar(), okno().mdiArea(), common::frmDrukPreview::load(), CommandsWithoutWindow,
        {u"frmZbiorowka"_s, u"frmslzapl_term"_s, u"frmprzegladanie"_s, u"frmprzelew"_s});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The main window starts maximised, as at a first start; restored by the user, on a screen of
// 1024 x 768 as on any other, its frame with the title bar lies inside the screen's available area.
TEST_F(WindowPlacementTest, TheRestoredMainWindowLiesInsideTheScreenWithItsTitleBar)
{
    okno().Form_Load();
    const QStringList faults = testing_support::restoredMainWindowFaults(&okno());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
