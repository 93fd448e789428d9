/*
 * Exercises the helpers that build and place windows: twip conversion, control creation, text
 * limits, and closing, minimising and positioning windows alone or in an MDI area. The tests use
 * real Qt widgets, mostly shown first, because geometry and window state are what they measure.
 * Placement cases are tables of input and expected rectangles run through one test body. The final
 * test uses the scripted dialogs to look at the screen while a message box is up.
 */
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace {

// Integer division by 15: 1515 / 15 = 101, 14 / 15 = 0, and the rectangle's 6480, 2580 and 1065
// become 432, 172 and 71. The static_assert also requires tw to stay usable in constant
// expressions.
TEST(Twips, FifteenTwipsAPixelWithTheFractionDropped)
{
    static_assert(tw(4200) == 280);
    EXPECT_EQ(tw(1515), 101);
    EXPECT_EQ(tw(14), 0);
    EXPECT_EQ(twRect(6480, 0, 2580, 1065), QRect(432, 0, 172, 71));
}

TEST(Make, GivesParentObjectNameAndCaption)
{
    // Declared first and on the stack: as parent it deletes the controls made below.
    QWidget window;
    auto *box = make<QCheckBox>(&window, "chkdokumenty", u"Dokumenty"_s);
    auto *group = make<QGroupBox>(&window, "fraOpcje", u"Opcje"_s);
    auto *plain = make<QPushButton>(&window, "cmdok");

    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(window.findChild<QCheckBox *>(u"chkdokumenty"_s), box);
    EXPECT_EQ(box->text(), u"Dokumenty"_s);
    EXPECT_EQ(group->title(), u"Opcje"_s);
    EXPECT_EQ(plain->objectName(), u"cmdok"_s);
    EXPECT_TRUE(plain->text().isEmpty());
}

// QLineEdit cuts text set beyond its maximum length, so a long stored value needs the limit
// lifted. After "12" is set the limit must be 4 again: inserting "34567" adds only "34".
TEST(WholeText, AStoredTextLongerThanTheLimitIsShownWholeAndTypingKeepsTheLimit)
{
    QLineEdit field;
    field.setMaxLength(4);
    setWholeText(&field, u"123456"_s);
    EXPECT_EQ(field.text(), u"123456"_s);
    setWholeText(&field, u"12"_s);
    field.insert(u"34567"_s);
    EXPECT_EQ(field.text(), u"1234"_s);
}

// A window on its own, and the same window as a child of the main window's MDI area.
class MdiTest : public ::testing::TestWithParam<bool> {};

// In an MDI area the widget sits inside a QMdiSubWindow that carries the minimised state and the
// frame, so the helpers given the inner widget must act on that wrapper.
TEST_P(MdiTest, CloseAndMinimisedActOnTheSubWindowOfAChild)
{
    const bool child = GetParam();
    QMdiArea area;
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null when the widget is destroyed, which lets the test observe the deletion without
    // touching a dangling pointer.
    QPointer<QWidget> alive = window;
    QPointer<QMdiSubWindow> sub;
    if (child) {
        sub = area.addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();
        sub->showMinimized();
    } else {
        window->showMinimized();
    }
    EXPECT_TRUE(isMinimised(window));
    (child ? static_cast<QWidget *>(sub) : window)->showNormal();
    EXPECT_FALSE(isMinimised(window));

    closeWindow(window);
    // Closing only posts the deletion, and no event loop runs here, so the deferred deletes are
    // delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // For the child case this shows that the wrapper went too, not just its content.
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, MdiTest, ::testing::Values(false, true),
                         [](const auto &p) { return p.param ? "MdiChild" : "OnItsOwn"; });

// A child of `size` (fixed or with a small minimum) placed at `at` in an MDI area whose
// visible part is 400 x 300, and where keepInWorkArea leaves it.
struct PlacementCase {
    const char *name;
    QSize size;
    // A fixed window cannot be narrowed to fit; the others may shrink down to 100 x 100.
    bool fixed;
    QPoint at;
    QRect expected;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, AChildIsKeptInsideTheVisibleArea)
{
    const PlacementCase c = GetParam();
    QMdiArea area;
    // Without a frame the viewport equals the 400 x 300 of the area, which the expected rectangles
    // assume.
    area.setFrameShape(QFrame::NoFrame);
    area.resize(400, 300);
    area.show();
    auto *window = new QWidget;
    if (c.fixed)
        window->setFixedSize(c.size);
    else
        window->setMinimumSize(100, 100);
    // Frameless, so that the sub-window's geometry is the content's size with no title bar added.
    QMdiSubWindow *sub = area.addSubWindow(window, Qt::FramelessWindowHint);
    sub->resize(c.size);
    sub->show();
    ASSERT_EQ(workArea(window), QRect(0, 0, 400, 300));

    keepInWorkArea(window, c.at);
    EXPECT_EQ(sub->geometry(), c.expected);
}

// Past the edge, the window moves back: x = 400 - 100 = 300, y = 300 - 50 = 250. A resizable 600
// wide one is cut to 400 at x = 0; a fixed 600 x 350 one keeps its size, starts at 0,0 and runs
// over on the right and bottom.
INSTANTIATE_TEST_SUITE_P(
    Windows, PlacementTest,
    ::testing::Values(PlacementCase{"Inside", {100, 50}, false, {20, 30}, {20, 30, 100, 50}},
                      PlacementCase{"PastTheRightAndBottom", {100, 50}, true, {350, 280}, {300, 250, 100, 50}},
                      PlacementCase{"LeftOfAndAboveTheArea", {100, 50}, true, {-40, -20}, {0, 0, 100, 50}},
                      PlacementCase{"WiderMadeNarrower", {600, 200}, false, {-100, 50}, {0, 50, 400, 200}},
                      PlacementCase{"FixedWiderAtTheLeftEdge", {600, 350}, true, {-100, 20}, {0, 0, 600, 350}}),
    [](const auto &p) { return std::string(p.param.name); });

// (400 - 100) / 2 = 150 and (300 - 100) / 2 = 100, shifted by the area's own corner in the second
// case. For a width of 853 the offset would be negative, so x stays at 0.
TEST(Placement, CentredNeverLeftOfOrAboveTheArea)
{
    EXPECT_EQ(centredIn(QRect(0, 0, 400, 300), QSize(100, 100)), QPoint(150, 100));
    EXPECT_EQ(centredIn(QRect(10, 20, 400, 300), QSize(100, 100)), QPoint(160, 120));
    EXPECT_EQ(centredIn(QRect(0, 0, 400, 300), QSize(853, 200)), QPoint(0, 50));
}

// A restored main window on a 1024 x 768 screen whose task bar takes the lowest 40 pixels, framed
// by 4 pixels and a title bar of 24: its frame lies inside the area, whatever geometry it was given.
struct RestoredCase {
    const char *name;
    // Geometry without the frame, as is `expected`; a null rectangle stands for none given.
    QRect own;
    QRect expected;
};

class RestoredTest : public ::testing::TestWithParam<RestoredCase> {};

TEST_P(RestoredTest, TheFrameWithItsTitleBarLiesInsideTheArea)
{
    const QRect area(0, 0, 1024, 728);
    // Left, top, right, bottom: the top is the 4 pixel border plus the title bar of 24.
    const QMargins frame(4, 28, 4, 4);
    const RestoredCase c = GetParam();
    const QRect r = restoredGeometry(area, frame, c.own);
    EXPECT_EQ(r, c.expected);
    EXPECT_TRUE(area.contains(r.marginsAdded(frame)));
}

// The largest fit is 1024 - 4 - 4 = 1016 by 728 - 28 - 4 = 696. A window past the bottom right
// keeps its size and moves to x = 1024 - 4 - 640 = 380, y = 728 - 4 - 480 = 244.
INSTANTIATE_TEST_SUITE_P(
    Windows, RestoredTest,
    ::testing::Values(RestoredCase{"NoneGivenTakesTheArea", {}, {4, 28, 1016, 696}},
                      RestoredCase{"TheScreensSizeAtItsCorner", {0, 0, 1024, 768}, {4, 28, 1016, 696}},
                      RestoredCase{"StoredAtTheTopLeftCorner", {0, 0, 640, 480}, {4, 28, 640, 480}},
                      RestoredCase{"StoredInsideStays", {100, 90, 640, 480}, {100, 90, 640, 480}},
                      RestoredCase{"StoredPastTheBottomRight", {800, 600, 640, 480}, {380, 244, 640, 480}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Placement, AFixedSizeChildNeverOpensMaximised)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QMdiSubWindow *preview = area.addSubWindow(new QWidget);
    preview->show();
    // QMdiArea hands the maximised state of the active sub-window on to the next one activated,
    // which is how a fixed-size child could open maximised.
    preview->showMaximized();
    ASSERT_TRUE(preview->isMaximized());

    auto *fixed = new QWidget;
    fixed->setFixedSize(300, 200);
    QMdiSubWindow *sub = area.addSubWindow(fixed);
    // Applied before the child is shown and activated, the moment the state would be handed over.
    keepFixedSizeNormal(sub);
    sub->show();
    area.setActiveSubWindow(sub);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    // An explicit request to maximise must be undone as well, not only the inherited state.
    sub->showMaximized();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->widget()->size(), QSize(300, 200));
    EXPECT_TRUE(area.viewport()->rect().contains(sub->geometry()));

    // a window that may grow keeps its maximise
    QMdiSubWindow *other = area.addSubWindow(new QWidget);
    keepFixedSizeNormal(other);
    other->show();
    other->showMaximized();
    EXPECT_TRUE(other->isMaximized());
}

// Nothing stands over a box or behind it half-drawn: an open menu closes and a splash screen
// steps aside before the box shows (the box of a company open at the start stays in sight).
TEST(WindowHelpers, ABoxShowsWithNoMenuOpenAndNoSplashOverIt)
{
    QWidget okno;
    okno.show();
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.show();
    QMenu menu(&okno);
    menu.addAction(u"Ustawienia"_s);
    // popup() returns at once, unlike exec(), so the menu is still open when the box is requested.
    menu.popup(okno.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(menu.isVisible());
    bool widac = true;
    // Runs while the box is up, the moment at which the splash and menu have to be hidden already.
    ScriptedUi::expectText(u"Proszę wybrać drukarkę do wydruków"_s, vbOK, [&] {
        widac = !splash.isVisible() && !menu.isVisible() && !QApplication::activePopupWidget();
    });
    MsgBox(u"Proszę wybrać drukarkę do wydruków"_s, vbOKOnly, u"Brak ustawionej drukarki"_s);
    EXPECT_TRUE(widac);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

} // namespace
