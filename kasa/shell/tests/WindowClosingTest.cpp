// Every window the menus of kasa open closes with its own close button, its frame with it, and
// opens at its own size inside the area and the screen after a maximised one.

#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "tests/support/WindowPlacement.h"
#include "common/print/frmDrukPreview.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Mdi.h"

#include <QMdiArea>
#include <QMenuBar>

#include <string_view>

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

class WindowPlacementTest : public kasa_shell_test::ShellTest {};

// On a screen of 1024 x 768 (the test run that gives it one) as on any other.
TEST_F(WindowPlacementTest, AfterAMaximisedPreviewEveryMenuWindowOpensInsideTheAreaAndTheScreen)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    platform::ui::showMaximisedOnScreen(&okno());
    const QStringList faults = testing_support::placementAfterMaximised(
        okno().menuBar(), okno().mdiArea(), common::frmDrukPreview::load(), CommandsWithoutWindow,
        {u"frmKpKw"_s, u"frmRK"_s, u"frmprzegladanie"_s, u"frmBilansKasy"_s});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The main window as a start places it: maximised over the placement a first start stores (640 x
// 480 at the top left corner), or restored to a placement stored on a larger screen. Restored by
// the user, on a screen of 1024 x 768 as on any other, its frame with the title bar lies inside
// the screen's available area.
TEST_F(WindowPlacementTest, TheRestoredMainWindowLiesInsideTheScreenWithItsTitleBar)
{
    const struct {
        const char *name, *width, *height, *state;
    } cases[] = {{"first start", "9600", "7200", "2"}, {"stored on a larger screen", "19200", "15360", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kasa::Program::DomyslneUstawienia();
        const auto zapisz = [](const char *key, const char *value) {
            platform::settings::SaveSetting(u"Duve"_s, u"Load"_s, QString::fromLatin1(key), QString::fromLatin1(value));
        };
        zapisz("Width", c.width);
        zapisz("Height", c.height);
        zapisz("WinState", c.state);
        okno().showNormal();
        okno().Form_Load();
        EXPECT_EQ(okno().isMaximized(), c.state == std::string_view("2"));
        const QStringList faults = testing_support::restoredMainWindowFaults(&okno());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

} // namespace
