#include "platform/ui/BusyPointer.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

bool hourglass()
{
    const QCursor *c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

TEST(BusyPointer, NestedRequestsKeepTheHourglassUntilTheLastEnds)
{
    StartBusy();
    StartBusy();
    StopBusy();
    EXPECT_EQ(BusyCount(), 1);
    EXPECT_TRUE(hourglass());
    RefreshBusyPointer();
    EXPECT_TRUE(hourglass());
    StopBusy();
    EXPECT_EQ(BusyCount(), 0);
    // One override cursor stood for both requests: none is left on the stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, StopAtZeroStaysAtZero)
{
    StopBusy();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    StartBusy();
    EXPECT_TRUE(hourglass());
    StopBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, GuardsNestWithCalls)
{
    {
        BusyPointer outer;
        {
            BusyPointer inner;
            StartBusy();
            EXPECT_EQ(BusyCount(), 3);
        }
        EXPECT_EQ(BusyCount(), 2);
        StopBusy();
        EXPECT_TRUE(hourglass());
    }
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, ResetForTestsTakesThePointerBack)
{
    StartBusy();
    StartBusy();
    ResetForTests();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
