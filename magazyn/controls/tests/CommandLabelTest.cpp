// The title-bar button: its frame, its clicks and its layout.
#include "magazyn/controls/CommandLabel.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// Delivers one move event directly to the widget, without moving the real pointer. sendEvent
// returns only after the widget has handled it, so the frame can be checked on the next line.
void moveOver(QWidget *w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

TEST(CommandLabel, FrameShowsOnceAndClicksComeFromCaptionAndPicture)
{
    CommandLabel bar;
    bar.resize(12225 / 15, 315 / 15);
    bar.SetCaption(u"Faktura VAT"_s);
    bar.SetKlawiszFunkcyjny(u"F5"_s);
    bar.SetBackColor(oleColor(0x8000));
    bar.show();
    EXPECT_EQ(bar.BackColor(), QColor(0, 128, 0));
    int clicks = 0, doubles = 0;
    QObject::connect(&bar, &CommandLabel::Click, [&] { ++clicks; });
    QObject::connect(&bar, &CommandLabel::DblClick, [&] { ++doubles; });

    EXPECT_FALSE(bar.FrameShown());
    moveOver(bar.Label);
    // The second move goes to another part of the same bar; the frame has to stay shown when the
    // pointer passes between parts.
    moveOver(bar.Image1);
    EXPECT_TRUE(bar.FrameShown());
    bar.Nieaktywny();
    EXPECT_FALSE(bar.FrameShown());
    bar.Nieaktywny();
    EXPECT_FALSE(bar.FrameShown());

    QTest::mouseClick(bar.Label, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseClick(bar.Image1, Qt::LeftButton, {}, QPoint(2, 2));
    // A click on lblKey adds nothing: three clicks are sent and two are counted.
    QTest::mouseClick(bar.lblKey, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 2);
    QTest::mouseDClick(bar.Image1, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(doubles, 1);

    bar.setEnabled(false);
    moveOver(bar.Label);
    QTest::mouseClick(bar.Label, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(bar.FrameShown());
    // Still 2, so neither the double click above nor the click on the disabled bar was counted.
    EXPECT_EQ(clicks, 2);
}

TEST(CommandLabel, PartsArePlacedFromTheBarsSizeInTwips)
{
    CommandLabel bar;
    // 815 by 21 pixels, at 15 twips to the pixel.
    bar.resize(12225 / 15, 315 / 15); // the sales window's bar
    bar.show();
    // w = 12205, h = 295 twips
    EXPECT_EQ(bar.Line1[0]->x(), 12205 / 15);
    EXPECT_EQ(bar.Line1[1]->y(), 295 / 15);
    EXPECT_EQ(bar.Label->geometry(), QRect(0, 60 / 15, 12205 / 15, 295 / 15));
    // The division drops the remainder: 11805 / 15 is 787 and 49 / 15 is 3.
    EXPECT_EQ(bar.Image1->pos(), QPoint(11805 / 15, 49 / 15));
    EXPECT_EQ(bar.lblKey->pos(), QPoint(11955 / 15, 20 / 15));
}

} // namespace
