#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace {

TEST(Twips, FifteenTwipsAPixelWithTheFractionDropped)
{
    static_assert(tw(4200) == 280);
    EXPECT_EQ(tw(1515), 101);
    EXPECT_EQ(tw(14), 0);
    EXPECT_EQ(twRect(6480, 0, 2580, 1065), QRect(432, 0, 172, 71));
}

TEST(Make, GivesParentObjectNameAndCaption)
{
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

// A window on its own, and the same window as a child of the main window's MDI area.
class MdiTest : public ::testing::TestWithParam<bool> {};

TEST_P(MdiTest, CloseAndMinimisedActOnTheSubWindowOfAChild)
{
    const bool child = GetParam();
    QMdiArea area;
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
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
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, MdiTest, ::testing::Values(false, true),
                         [](const auto &p) { return p.param ? "MdiChild" : "OnItsOwn"; });

} // namespace
