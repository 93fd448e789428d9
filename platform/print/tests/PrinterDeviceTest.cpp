#include "platform/print/PrinterDevice.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/tests/PdfText.h"
#include "platform/print/tests/PictureFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace platform::print;

namespace {

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPages(const QByteArray &pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(u"/Type\\s*/Page(?!s)"_s)));
}

// Draws a small page: a heading, a table rule, a box and a filled box.
void drawSamplePage(PrintDevice &dev, const QString &title)
{
    dev.setFontName(u"Arial CE"_s);
    dev.setFontSize(14);
    dev.setFontBold(true);
    dev.setCurrentX(500);
    dev.setCurrentY(500);
    dev.print(title);
    dev.setFontSize(10);
    dev.setFontBold(false);
    dev.line(QPointF(500, 1000), QPointF(10000, 1000));
    dev.box(QPointF(500, 1200), QPointF(5000, 2000));
    dev.filledBox(QPointF(5500, 1200), QPointF(10000, 2000), QColor(255, 128, 128));
}

struct WidthCase {
    const char *face;
    double points;
    double expected; // twips, from the faces' published advance widths
};

class PrinterTextWidth : public ::testing::TestWithParam<WidthCase> {};

} // namespace

TEST(PrinterDevice, PdfHoldsEveryPageAndRealText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"wydruk.pdf"_s);
    auto dev = PrinterDevice::pdf(file);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            dev->newPage();
        drawSamplePage(*dev, u"Strona %1"_s.arg(page));
    }
    EXPECT_FALSE(QFile::exists(file)); // nothing goes out before the end of the document
    dev->endDoc();

    const QByteArray pdf = readAll(file);
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_TRUE(pdf.contains("LiberationSans")) << "the Arial face should embed its metric twin";
    EXPECT_EQ(dev->writtenFiles(), QStringList{file});
}

TEST(PrinterDevice, EachPageKeepsItsOrientation)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"orient.pdf"_s);
    auto dev = PrinterDevice::pdf(file);
    EXPECT_NEAR(dev->pageWidth(), 11906, 1);
    EXPECT_NEAR(dev->scaleHeight(), 16838 - 2 * 283.46, 1);
    dev->print(u"pionowo"_s);
    ASSERT_TRUE(dev->setOrientation(Orientation::Landscape));
    EXPECT_NEAR(dev->pageWidth(), 16838, 1);
    dev->newPage();
    dev->print(u"poziomo"_s);
    dev->endDoc();

    const QByteArray pdf = readAll(file);
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << "portrait A4 page";
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842")) << "landscape A4 page";
}

// A PDF file keeps an office printer's margins: what a printout puts at the printable area's
// corners stands 5 mm inside the sheet, in either orientation, so the file prints later whole.
TEST(PrinterDevice, PdfKeepsAnOfficePrintersMargins)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir dir;
    const QString file = dir.filePath(u"brzegi.pdf"_s);
    auto dev = PrinterDevice::pdf(file);
    const double margin = 5 / 25.4 * TwipsPerInch;
    const auto corners = [&](const QString &tag) {
        EXPECT_NEAR(dev->scaleWidth(), dev->pageWidth() - 2 * margin, 0.5);
        EXPECT_NEAR(dev->scaleHeight(), dev->pageHeight() - 2 * margin, 0.5);
        dev->setFontSize(10);
        const QString right = u"Prawy%1"_s.arg(tag);
        const QString bottom = u"Dolny%1"_s.arg(tag);
        dev->setCurrentX(0);
        dev->setCurrentY(0);
        dev->print(u"Lewy%1"_s.arg(tag));
        dev->setCurrentX(dev->scaleWidth() - dev->textWidth(right));
        dev->setCurrentY(0);
        dev->print(right);
        dev->setCurrentX(0);
        dev->setCurrentY(dev->scaleHeight() - dev->textHeight());
        dev->print(bottom);
    };
    corners(u"P"_s);
    dev->newPage();
    ASSERT_TRUE(dev->setOrientation(Orientation::Landscape));
    corners(u"L"_s);
    dev->endDoc();

    const QList<platform_print_test::PdfWord> words = platform_print_test::pdfWords(file);
    ASSERT_EQ(words.size(), 6);
    const double points = 5 / 25.4 * 72;
    for (const auto &w : words) {
        SCOPED_TRACE(w.text.toStdString());
        const double left = w.box.left(), top = w.box.top();
        const double right = w.sheet.width() - w.box.right(), bottom = w.sheet.height() - w.box.bottom();
        EXPECT_GE(std::min({left, top, right, bottom}), points - 1) << "nearer than 5 mm to an edge";
        if (w.text.startsWith(u"Lewy"_s)) {
            EXPECT_NEAR(left, points, 1);
            EXPECT_NEAR(top, points, 2);
        } else if (w.text.startsWith(u"Prawy"_s)) {
            EXPECT_NEAR(right, points, 1);
        } else {
            EXPECT_NEAR(bottom, points, 3);
        }
    }
}

TEST(PrinterDevice, AbandonedDocumentWritesNothingAndLaterDocumentsGetTheirOwnFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"kopie.pdf"_s);
    auto dev = PrinterDevice::pdf(file);
    EXPECT_FALSE(dev->setCopies(2)); // a file holds one copy: the caller prints again
    EXPECT_TRUE(dev->setCopies(1));

    drawSamplePage(*dev, u"porzucony"_s);
    dev->killDoc();
    dev->endDoc();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(dev->pageCount(), 0);

    drawSamplePage(*dev, u"pierwszy"_s);
    dev->endDoc();
    drawSamplePage(*dev, u"drugi"_s);
    dev->endDoc();
    const QString second = dir.filePath(u"kopie-2.pdf"_s);
    EXPECT_EQ(dev->writtenFiles(), (QStringList{file, second}));
    EXPECT_EQ(pdfPages(readAll(file)), 1);
    EXPECT_EQ(pdfPages(readAll(second)), 1);
}

TEST(PrinterDevice, PictureGoesIntoThePdf)
{
    QTemporaryDir dir;
    const QString logo = writePictureFile(dir, u"logo.jpg"_s);
    ASSERT_FALSE(logo.isEmpty());
    const QString file = dir.filePath(u"logo.pdf"_s);
    auto dev = PrinterDevice::pdf(file);
    dev->drawPicture(logo, QRectF(500, 0, 2835, 1418));
    dev->endDoc();
    EXPECT_TRUE(readAll(file).contains("/Subtype /Image"));
}

TEST(PrinterDevice, UnwritableFileIsReported)
{
    QTemporaryDir dir;
    auto dev = PrinterDevice::pdf(dir.filePath(u"brak/folderu/wydruk.pdf"_s));
    dev->print(u"x"_s);
    EXPECT_THROW(dev->endDoc(), PrintError);
}

TEST(PrinterDevice, UnknownPrinterIsReported)
{
    EXPECT_THROW(PrinterDevice::named(u"Drukarka, której nie ma"_s), PrintError);
}

TEST_P(PrinterTextWidth, MatchesTheFaceMetrics)
{
    const WidthCase c = GetParam();
    QTemporaryDir dir;
    auto printer = PrinterDevice::pdf(dir.filePath(u"m.pdf"_s));
    PreviewDevice preview;
    for (PrintDevice *dev : {static_cast<PrintDevice *>(printer.get()), static_cast<PrintDevice *>(&preview)}) {
        dev->setFontName(QString::fromUtf8(c.face));
        dev->setFontSize(c.points);
        EXPECT_NEAR(dev->textWidth(u"WWW"_s), c.expected, 2.0) << c.face;
        // cell plus leading: 2355/2048 em for the sans face
        if (QString::fromUtf8(c.face).startsWith(QLatin1String("Arial"))) {
            EXPECT_NEAR(dev->textHeight(), 2355.0 / 2048 * c.points * 20, 3.0);
        }
    }
}

// W is 1933/2048 em in the sans and serif faces; the mono face is 1229/2048 em throughout.
INSTANTIATE_TEST_SUITE_P(Faces, PrinterTextWidth,
                         ::testing::Values(WidthCase{"Arial", 10, 3 * 1933.0 / 2048 * 200},
                                           WidthCase{"Arial CE", 8, 3 * 1933.0 / 2048 * 160},
                                           WidthCase{"Times New Roman", 12, 3 * 1933.0 / 2048 * 240},
                                           WidthCase{"Courier New CE", 10, 3 * 1229.0 / 2048 * 200}));

TEST(PrinterDevice, AMachineWithoutPrintersMayNameAPdfFileAsItsDefault)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"domyslna.pdf"_s);
    qputenv("SUITE_PDF_PRINTER", file.toUtf8());
    auto dev = PrinterDevice::systemDefault();
    qunsetenv("SUITE_PDF_PRINTER");
    ASSERT_TRUE(dev->isPdf());
    drawSamplePage(*dev, u"Przelew"_s);
    dev->endDoc();
    EXPECT_EQ(pdfPages(readAll(file)), 1);
}
