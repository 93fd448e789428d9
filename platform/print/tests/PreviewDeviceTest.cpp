#include "platform/print/PreviewDevice.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace platform::print;

namespace {

// Number of dark (or, with dark false, light) pixels inside a rectangle (twips) of a page image.
int pixelsIn(const QImage &image, const QRectF &twips, double dpi, bool dark)
{
    const QRect r = QRectF(twips.topLeft() * dpi / TwipsPerInch, twips.bottomRight() * dpi / TwipsPerInch)
                        .toAlignedRect()
                        .intersected(image.rect());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixelColor(x, y).lightness() < 200) == dark)
                ++ink;
    return ink;
}

int inkIn(const QImage &image, const QRectF &twips, double dpi)
{
    return pixelsIn(image, twips, dpi, true);
}

} // namespace

TEST(PreviewDevice, KeepsEveryPageAndDrawsWhereThePrimitivesSay)
{
    PreviewDevice dev;
    dev.setFontSize(12);
    dev.setCurrentX(1440);
    dev.setCurrentY(1440);
    dev.print(u"Podgląd wydruku"_s);
    const double textRight = 1440 + dev.textWidth(u"Podgląd wydruku"_s);
    dev.newPage();
    dev.line(QPointF(0, 2880), QPointF(11000, 2880));
    dev.newPage();
    dev.endDoc();
    ASSERT_EQ(dev.pageCount(), 3);

    const double dpi = 96;
    const QImage one = dev.image(1, dpi);
    EXPECT_EQ(one.width(), qRound(11906 * dpi / TwipsPerInch));
    EXPECT_GT(inkIn(one, QRectF(QPointF(1440, 1440), QPointF(textRight, 1440 + dev.textHeight())), dpi), 50);
    EXPECT_EQ(inkIn(one, QRectF(0, 2000, 11906, 14000), dpi), 0);
    const QImage two = dev.image(2, dpi);
    EXPECT_GT(inkIn(two, QRectF(0, 2860, 11000, 40), dpi), 500);
    EXPECT_EQ(inkIn(two, QRectF(0, 0, 11906, 2800), dpi), 0);
    EXPECT_EQ(inkIn(dev.image(3, dpi), QRectF(0, 0, 11906, 16838), dpi), 0);
    EXPECT_THROW(dev.image(4, dpi), PrintError);
}

TEST(PreviewDevice, PrintableAreaOfThePrinterShiftsTheDrawing)
{
    PageGeometry g;
    g.margins = QMarginsF(720, 720, 720, 720); // half an inch all round
    PreviewDevice dev(g);
    EXPECT_NEAR(dev.scaleWidth(), 11906 - 1440, 1);
    dev.filledBox(QPointF(0, 0), QPointF(720, 720));
    const QImage page = dev.image(1, 72);
    EXPECT_EQ(inkIn(page, QRectF(0, 0, 700, 700), 72), 0);
    EXPECT_GT(inkIn(page, QRectF(740, 740, 680, 680), 72), 100);
}

TEST(PreviewDevice, AbandonLeavesNoPages)
{
    PreviewDevice dev;
    dev.print(u"x"_s);
    dev.newPage();
    dev.killDoc();
    EXPECT_EQ(dev.pageCount(), 0);
    EXPECT_THROW(dev.image(1, 72), PrintError);
}

TEST(PreviewDevice, ZoomScalesTextWithThePage)
{
    PreviewDevice dev;
    dev.setCurrentX(1000);
    dev.setCurrentY(1000);
    dev.print(u"MMMMMMMMMM"_s);
    const double right = 1000 + dev.textWidth(u"MMMMMMMMMM"_s);
    for (double dpi : {72.0, 96.0, 300.0}) {
        const QImage page = dev.image(1, dpi);
        // ink reaches near the measured right edge and stops there, at any zoom
        EXPECT_GT(inkIn(page, QRectF(right - 150, 1000, 140, 230), dpi), 0) << dpi;
        EXPECT_EQ(inkIn(page, QRectF(right + 100, 1000, 2000, 230), dpi), 0) << dpi;
    }
}

TEST(PreviewDevice, OpaqueTextPaintsItsCellWhite)
{
    PreviewDevice dev;
    for (bool transparent : {true, false}) {
        const double y = transparent ? 1000 : 3000;
        dev.filledBox(QPointF(1000, y), QPointF(6000, y + 600));
        dev.setFontTransparent(transparent);
        dev.setCurrentX(1000);
        dev.setCurrentY(y);
        dev.print(u"Tekst"_s);
    }
    const QImage page = dev.image(1, 96);
    const auto whiteIn = [&](double y) {
        const double width = dev.textWidth(u"Tekst"_s);
        return pixelsIn(page, QRectF(1030, y + 15, width - 60, dev.textHeight() - 30), 96, false);
    };
    EXPECT_EQ(whiteIn(1000), 0);
    EXPECT_GT(whiteIn(3000), 100);
}
