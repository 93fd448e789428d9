#include "platform/print/RecorderDevice.h"
#include "platform/print/tests/PictureFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace platform::print;

namespace {

QPointF pt(double x, double y) { return QPointF(x, y); }

} // namespace

TEST(RecorderDevice, TextsMoveDownByTheLineHeightAndBackToTheLeftEdge)
{
    RecorderDevice dev; // 10 pt: 100 twips a character, 230 a line
    dev.setFontName(u"Arial CE"_s);
    dev.setFontSize(10);
    dev.setCurrentX(1000);
    dev.setCurrentY(500);
    dev.print(u"Faktura"_s);
    EXPECT_DOUBLE_EQ(dev.currentX(), 0);
    EXPECT_DOUBLE_EQ(dev.currentY(), 730);
    dev.print(u"Druga"_s);
    dev.print(QString()); // an empty line moves down and draws nothing
    dev.setFontSize(8);
    dev.print(u"Mała"_s);

    const QList<Primitive> texts = dev.items(1, Kind::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].from, pt(1000, 500));
    EXPECT_EQ(texts[0].to, pt(1700, 730));
    EXPECT_EQ(texts[0].font.name, u"Arial CE"_s);
    EXPECT_EQ(texts[1].from, pt(0, 730));
    EXPECT_EQ(texts[2].from, pt(0, 1190));
    EXPECT_DOUBLE_EQ(texts[2].font.size, 8);
    EXPECT_DOUBLE_EQ(texts[2].width(), 4 * 80);
    EXPECT_DOUBLE_EQ(dev.currentY(), 1190 + 184);
    EXPECT_DOUBLE_EQ(dev.textWidth(u"abc"_s), 240);
    EXPECT_DOUBLE_EQ(dev.textHeight(u"a\nb"_s), 368);
}

TEST(RecorderDevice, FontAndLineStateStaySetOverPages)
{
    RecorderDevice dev;
    dev.setFontSize(12);
    dev.setFontBold(true);
    dev.setFontItalic(true);
    dev.print(u"A"_s);
    dev.setFontItalic(false); // the other attributes keep their state
    dev.setFontUnderline(true);
    dev.setDrawStyle(DrawStyle::Dot);
    dev.setDrawWidth(2);
    dev.line(pt(0, 100), pt(5000, 100));
    dev.newPage();
    EXPECT_EQ(dev.currentPage(), 2);
    EXPECT_DOUBLE_EQ(dev.currentX(), 0);
    EXPECT_DOUBLE_EQ(dev.currentY(), 0);
    dev.print(u"B"_s);
    dev.line(pt(0, 200), pt(100, 200));

    const Primitive *b = dev.findText(u"B"_s, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->page, 2);
    EXPECT_TRUE(b->font.bold);
    EXPECT_FALSE(b->font.italic);
    EXPECT_TRUE(b->font.underline);
    EXPECT_DOUBLE_EQ(b->font.size, 12);
    const QList<Primitive> lines = dev.items(2, Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].style, DrawStyle::Dot);
    EXPECT_EQ(lines[0].drawWidth, 2);
    EXPECT_EQ(dev.findText(u"B"_s, 1), nullptr);
}

TEST(RecorderDevice, LinesAndBoxesLeaveThePositionAtTheirEnd)
{
    RecorderDevice dev;
    struct Case { Kind kind; QColor color; };
    const Case cases[] = {{Kind::Line, Qt::black}, {Kind::Box, QColor(255, 128, 128)}, {Kind::FilledBox, Qt::white}};
    double y = 100;
    for (const Case &c : cases) {
        const QPointF from(50, y), to(2000, y + 300);
        if (c.kind == Kind::Line)
            dev.line(from, to, c.color);
        else if (c.kind == Kind::Box)
            dev.box(from, to, c.color);
        else
            dev.filledBox(from, to, c.color);
        EXPECT_EQ(QPointF(dev.currentX(), dev.currentY()), to);
        const QList<Primitive> drawn = dev.items(1, c.kind);
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(drawn[0].rect(), QRectF(from, to));
        EXPECT_EQ(drawn[0].color, c.color);
        y += 1000;
    }
    // A text without a new position goes where the last shape ended.
    dev.print(u"x"_s);
    const Primitive *x = dev.findText(u"x"_s);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->from, pt(2000, 2400));
}

TEST(RecorderDevice, PicturesAreScaledIntoTheirBoxAndABadFileFails)
{
    QTemporaryDir dir;
    const QString file = writePictureFile(dir, u"logo.png"_s);
    ASSERT_FALSE(file.isEmpty());

    RecorderDevice dev;
    dev.setCurrentY(700);
    dev.drawPicture(file, QRectF(500, 0, 2835, 1418));
    const QList<Primitive> pics = dev.items(1, Kind::Picture);
    ASSERT_EQ(pics.size(), 1);
    EXPECT_EQ(pics[0].rect(), QRectF(500, 0, 2835, 1418));
    EXPECT_EQ(pics[0].image.size(), QSize(40, 20));
    EXPECT_DOUBLE_EQ(dev.currentY(), 700);

    try {
        dev.drawPicture(dir.filePath(u"brak.jpg"_s), QRectF(0, 0, 10, 10));
        FAIL() << "no error";
    } catch (const PrintError &e) {
        EXPECT_TRUE(e.message().contains(u"brak.jpg"_s));
    }
}

TEST(RecorderDevice, BadSettingsAreRefused)
{
    RecorderDevice dev;
    EXPECT_THROW(dev.setFontSize(0), PrintError);
    EXPECT_THROW(dev.setDrawWidth(0), PrintError);
    EXPECT_DOUBLE_EQ(dev.font().size, 10);
    EXPECT_EQ(dev.drawWidth(), 1);

    EXPECT_FALSE(dev.setCopies(0));
    EXPECT_TRUE(dev.setCopies(3));
    dev.setRefuseCopies(true);
    EXPECT_FALSE(dev.setCopies(2));
    EXPECT_EQ(dev.copies(), 3);
    EXPECT_TRUE(dev.setCopies(1));
}

TEST(RecorderDevice, DocumentsEndAndAbandon)
{
    RecorderDevice dev;
    dev.endDoc(); // nothing drawn: no document
    EXPECT_TRUE(dev.documents().isEmpty());

    dev.print(u"1"_s);
    dev.newPage();
    dev.print(u"2"_s);
    dev.endDoc();
    ASSERT_EQ(dev.documents().size(), 1);
    EXPECT_EQ(dev.documents()[0].size(), 2);
    EXPECT_EQ(dev.pageCount(), 2); // the ended document stays readable

    dev.print(u"again"_s); // starts the next document on page 1
    EXPECT_EQ(dev.pageCount(), 1);
    EXPECT_EQ(dev.texts(1), QStringList{u"again"_s});
    dev.killDoc();
    EXPECT_EQ(dev.pageCount(), 0);
    EXPECT_EQ(dev.killedCount(), 1);
    dev.endDoc();
    EXPECT_EQ(dev.documents().size(), 1);

    dev.newPage(); // a new page on a fresh document leaves a blank page 1
    EXPECT_EQ(dev.pageCount(), 2);
}

TEST(RecorderDevice, OrientationAndPaperApplyToAnEmptyPageElseFromTheNext)
{
    RecorderDevice dev;
    EXPECT_NEAR(dev.pageWidth(), 11906, 1);
    EXPECT_NEAR(dev.pageHeight(), 16838, 1);
    ASSERT_TRUE(dev.setOrientation(Orientation::Landscape));
    dev.print(u"poziomo"_s);
    EXPECT_NEAR(dev.scaleWidth(), 16838, 1);
    EXPECT_EQ(dev.pages()[0].geometry.orientation, Orientation::Landscape);

    ASSERT_TRUE(dev.setOrientation(Orientation::Portrait));
    EXPECT_EQ(dev.pages()[0].geometry.orientation, Orientation::Landscape);
    dev.newPage();
    EXPECT_EQ(dev.pages()[1].geometry.orientation, Orientation::Portrait);

    ASSERT_TRUE(dev.setPaperSize(QPageSize(QPageSize::A5)));
    EXPECT_NEAR(dev.pages()[1].geometry.sheet().width(), 148 / 25.4 * TwipsPerInch, 1);
    EXPECT_FALSE(dev.setPaperSize(QPageSize()));
}

TEST(RecorderDevice, MarginsTurnWithTheSheet)
{
    PageGeometry g;
    g.margins = QMarginsF(100, 200, 300, 400);
    RecorderDevice dev(g);
    EXPECT_EQ(dev.geometry().printable().topLeft(), pt(100, 200));
    dev.setOrientation(Orientation::Landscape);
    EXPECT_NEAR(dev.scaleWidth(), dev.pageWidth() - 200 - 400, 1e-6);
    dev.setOrientation(Orientation::Portrait);
    EXPECT_EQ(dev.geometry().margins, g.margins);
}
