/*
 * Calls the printing primitives one at a time and compares what a recording device noted, in
 * twips, with worked values. Where a text or line lands, and whether it is drawn at all, depends
 * on the shared print state with its mode, origin, font names and page counters, so a test sets
 * that state first, draws, and then reads the recorded items. The last tests turn to amounts, page
 * counts and numbers as text.
 */
#include "common/print/PrintState.h"
#include "common/print/UnitPrice.h"
#include "common/print/basPrint.h"

#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using common::printState;
using platform::print::DrawStyle;
using platform::print::Kind;
using platform::print::RecorderDevice;
using platform::ui::ScriptedUi;

namespace {

class Primitives : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::resetPrintState();
        printState().TrybDruku = 0;
        // The worked numbers rest on this size: at 10 points the device reports 100 twips for a
        // character and 230 for a line.
        dev.setFontSize(10);
    }
    void TearDown() override { common::resetPrintState(); }

    RecorderDevice dev;
};

TEST_F(Primitives, WholeTwipsSendHalvesToTheEvenNeighbour)
{
    // Halves go to the even side, 2551.5 up to 2552 but 2736.5 down to 2736. The origin set by
    // UstawMarginesy goes through the same rounding, hence 284 and 500 from 283.5 and 500.5.
    EXPECT_EQ(wholeTwips(2551.5), 2552);
    EXPECT_EQ(wholeTwips(2736.5), 2736);
    EXPECT_EQ(wholeTwips(3685.5), 3686);
    EXPECT_EQ(wholeTwips(-46.4), -46);
    UstawMarginesy(283.5, 500.5);
    EXPECT_DOUBLE_EQ(printState().PoczatekX, 284);
    EXPECT_DOUBLE_EQ(printState().PoczatekY, 500);
    // the margins in millimetres: 5 mm is 283.5 twips, 3 mm 170.1
    for (const auto &[margines, poczatek] : {std::pair{5.0, 284.0}, std::pair{3.0, 170.0}}) {
        // A millimetre counts as 56.7 twips here. The finer 1440 / 25.4 would make 5 mm 283.46
        // twips, which rounds to 283 and not to the expected 284.
        printState().MarginesLewy = margines;
        UstawMarginesy(0, 0);
        EXPECT_DOUBLE_EQ(printState().PoczatekX, poczatek) << margines;
    }
}

TEST_F(Primitives, AlignmentsMeasureOnTheDevice)
{
    // An odd width brings the rounding into play: half of 1001 is 500.5, so the centred text would
    // begin at 4499.5, and the even 4500 is expected.
    dev.fixedMetrics().charWidthPerPoint = 100.1; // "a" at 10 pt: 1001 twips
    DrukTekst(dev, u"a"_s, 5000, 0, DoSrodka);
    DrukTekst(dev, u"a"_s, 5000, 300, DoPrawej);
    DrukTekst(dev, u"a"_s, 5000, 600);
    const auto texts = dev.items(1, Kind::Text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_DOUBLE_EQ(texts[0].from.x(), 4500);
    EXPECT_DOUBLE_EQ(texts[1].from.x(), 3999);
    EXPECT_DOUBLE_EQ(texts[2].from.x(), 5000);
}

// A text wider than its room is cut to the longest beginning that fits, at its last blank when
// the cut falls inside a word or a number ("FV 123/1" of "FV 123/12" would name another document).
TEST_F(Primitives, ATextIsCutToItsRoomAtABlank)
{
    dev.setFontSize(10); // 100 twips a character
    // With a room of 800 eight characters fit, "FV 123/1", but the cut falls inside the number and
    // moves back to "FV". At 600 the cut after "Ala ma" meets a blank and stays. A word without a
    // blank is cut where the room ends, and a room below one character gives an empty text.
    const struct {
        const char *text;
        double room;
        const char *cut;
    } cases[] = {
        {"FV 12/2026", 1000, "FV 12/2026"},
        {"FV 123/12", 800, "FV"},
        {"Zapłata za FVSK 1/2026", 1800, "Zapłata za FVSK"},
        {"Ala ma kota", 600, "Ala ma"},
        {"Ala ma kota", 650, "Ala ma"},
        {"Konstantynopol", 500, "Konst"},
        {"ABC", 50, ""},
        {"ABC", -10, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TekstDoSzerokosci(dev, QString::fromUtf8(c.text), c.room), QString::fromUtf8(c.cut))
            << c.text << " in " << c.room;
}

TEST_F(Primitives, WithoutYTheTextGoesOnTheNextLineWithoutXAtTheOrigin)
{
    UstawMarginesy(300, 100);
    DrukTekst(dev, u"pierwsza"_s, 1000, 500);
    DrukTekst(dev, u"druga"_s);
    const auto texts = dev.items(1, Kind::Text);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].from, QPointF(1300, 600));
    EXPECT_EQ(texts[1].from, QPointF(300, 830));
    EXPECT_EQ(BiezacyY(dev), 830 + 230 - 100);
}

TEST_F(Primitives, OtherModesDrawNothingButTheTextIsFormatted)
{
    printState().TrybDruku = 2;
    QString text = u"1234,5"_s;
    DrukTekst(dev, text, 100, 100, BezWyrownania, 0);
    EXPECT_EQ(text, u"1 234,50 zł"_s);
    DrukLinia(dev, 0, 0, 100, 100);
    EXPECT_EQ(dev.pageCount(), 0);
    EXPECT_EQ(WysokoscWiersza(dev), 0);
    EXPECT_EQ(SzerokoscTekstu(dev, u"abc"_s), 0);
}

TEST_F(Primitives, FormatKinds)
{
    struct Case { const char *text; int kind; const char *result; };
    const Case cases[] = {
        {"1234,5", 0, "1 234,50 zł"}, {"abc", 0, ""}, {"2016-03-05", 1, "05-03-2016"},
        {"5-3-2016", 1, "05-03-2016"}, {"1234567,891", 2, "1 234 567,89"}, {"1234567", 3, "1 234 567"},
        {" as it is ", 10, " as it is "}, {"12", 4, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatujWartosc(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.result))
            << c.text << " kind " << c.kind;
}

TEST_F(Primitives, BoxFlagCountsByPresenceAndStyleFallsBackToSolid)
{
    UstawMarginesy(10, 20);
    // Passing false still draws a box: the flag's presence decides, and std::nullopt is how to
    // leave it out and still give a style.
    DrukLinia(dev, 0, 100, 5000, 100, false);
    DrukLinia(dev, 0, 200, 5000, 200, std::nullopt, 2);
    DrukLinia(dev, 0.5, 300, 5000, 300);
    const auto boxes = dev.items(1, Kind::Box);
    const auto lines = dev.items(1, Kind::Line);
    ASSERT_EQ(boxes.size(), 1);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(boxes[0].from, QPointF(10, 120));
    EXPECT_EQ(lines[0].style, DrawStyle::Dot);
    EXPECT_EQ(lines[1].style, DrawStyle::Solid);
    EXPECT_EQ(lines[1].from, QPointF(10, 320));
}

TEST_F(Primitives, FontAttributesStayUnlessGiven)
{
    printState().CzcionkaDruku = u"Times New Roman"_s;
    UstawCzcionke(dev, 8, true, false, true);
    // Left-out attributes keep their former value, so bold and italic survive the change to 14
    // points. The font name comes from the print state instead, in preview mode from another field
    // and with its outer blanks removed.
    UstawCzcionke(dev, 14);
    EXPECT_EQ(dev.font().name, u"Times New Roman"_s);
    EXPECT_DOUBLE_EQ(dev.font().size, 14);
    EXPECT_TRUE(dev.font().bold);
    EXPECT_TRUE(dev.font().italic);
    printState().TrybDruku = 1;
    printState().CzcionkaPodgladu = u"  Courier New "_s;
    UstawCzcionke(dev, 10, false);
    EXPECT_EQ(dev.font().name, u"Courier New"_s);
}

TEST_F(Primitives, PreviewMeasuresLineAndTextLessThirtyFive)
{
    EXPECT_EQ(WysokoscWiersza(dev), 230);
    EXPECT_EQ(SzerokoscTekstu(dev, u"abc"_s), 300);
    printState().TrybDruku = 1;
    EXPECT_EQ(WysokoscWiersza(dev), 195);
    EXPECT_EQ(SzerokoscTekstu(dev, u"abc"_s), 265);
}

TEST_F(Primitives, PageSizesLessTheOriginAndAHundred)
{
    UstawMarginesy(500, 500);
    EXPECT_DOUBLE_EQ(WysokoscStrony(dev), dev.scaleHeight() - 600);
    EXPECT_EQ(SzerokoscStrony(dev), wholeTwips(dev.scaleWidth() - 600));
    UstawOrientacje(dev, 2);
    EXPECT_GT(SzerokoscStrony(dev), WysokoscStrony(dev));
}

// On a sheet with unprintable margins the print width ends as far inside the printable area's
// right edge as the origin lies from its left edge, never past the area.
TEST_F(Primitives, PrintWidthStaysInsideThePrintableArea)
{
    platform::print::RecorderDevice office(platform::print::PageGeometry::officeA4());
    // 250 is taken off on both sides, so a text that starts at the origin and fills the width ends
    // 250 twips before the area's right edge.
    UstawMarginesy(250, 500);
    EXPECT_EQ(SzerokoscDruku(office), wholeTwips(office.scaleWidth() - 500));
    EXPECT_LT(SzerokoscDruku(office) + 250, office.scaleWidth());
}

TEST_F(Primitives, PreviewPagesHaveNoLimitAndTheEndShowsPageOne)
{
    printState().TrybDruku = 1;
    int shown = 0;
    printState().previewEnded = [&](int pages) { shown = pages; };
    DrukTekst(dev, u"1"_s, 0, 0);
    // The page begun before the loop and 299 breaks make 300. NrKartki is an index from 0, so it
    // reads 299 until KoniecWydruku puts it back to 0 and hands the page count to previewEnded.
    for (int i = 0; i < 299; ++i)
        NowaStrona(dev, i % 2 == 0); // the duplex flag changes nothing on the preview
    EXPECT_EQ(printState().NrKartki, 299);
    EXPECT_EQ(printState().IloscKartek, 300);
    KoniecWydruku(dev);
    EXPECT_EQ(printState().NrKartki, 0);
    EXPECT_EQ(shown, 300);
    EXPECT_EQ(dev.pageCount(), 300);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(Primitives, DuplexOnThePrinterSendsTheJobAndAsksToTurnTheSheets)
{
    ScriptedUi::expectText(u"Po wydrukowaniu przełóż kartkę na drugą stronę."_s, platform::ui::vbOK);
    DrukTekst(dev, u"przód"_s, 0, 0);
    // A duplex break closes the running job, so that the front is sent before the sheet has to be
    // turned; the back then begins a second document.
    NowaStrona(dev, true);
    DrukTekst(dev, u"tył"_s, 0, 0);
    KoniecWydruku(dev);
    ASSERT_EQ(dev.documents().size(), 2);
    EXPECT_EQ(ScriptedUi::log()[0].title, u"Druk dwustronny"_s);
}

TEST_F(Primitives, AmountsAsText)
{
    Currency a = Currency::fromDecimalText(u"1234.5678"_s);
    // KwotaZKropka also rounds its argument in place, so the caller's amount changes from
    // 1234.5678 to 1234.57. Zeros at the end are dropped, and halves move away from zero: -0.005
    // reads -0.01.
    EXPECT_EQ(KwotaZKropka(a), u"1234.57"_s);
    EXPECT_EQ(a, Currency::fromDecimalText(u"1234.57"_s));
    struct Case { const char *in; const char *out; };
    for (const Case c : {Case{"1234.50", "1234.5"}, Case{"12", "12"}, Case{"-0.25", "-0.25"}, Case{"-0.005", "-0.01"}}) {
        Currency v = Currency::fromDecimalText(QString::fromUtf8(c.in));
        EXPECT_EQ(KwotaZKropka(v), QString::fromUtf8(c.out)) << c.in;
    }
    EXPECT_EQ(FormatKwoty(Currency::fromDecimalText(u"1234567.005"_s)), u"1 234 567,01"_s);
    EXPECT_EQ(FormatKwoty4(Currency::fromDecimalText(u"-0.5"_s)), u"-0,5000"_s);
    // a unit price keeps the decimals it has: 4,00 x 37,1225 reads as its 148,49
    EXPECT_EQ(FormatCeny(Currency::fromDecimalText(u"37.1225"_s)), u"37,1225"_s);
    EXPECT_EQ(FormatCeny(Currency::fromDecimalText(u"37.12"_s)), u"37,12"_s);
    EXPECT_EQ(FormatCeny(Currency::fromDecimalText(u"1234.5"_s)).replace(QChar(0xA0), u' '), u"1 234,50"_s);
    EXPECT_EQ(common::basDrukEwid::FormatKwotyCur(Currency()), u"0,00"_s);
}

TEST_F(Primitives, PageCountsAndAmountsOrZero)
{
    using common::basDrukEwid::LiczbaStron;
    struct Case { int count, perPage, pages, remainder; };
    for (const Case c : {Case{0, 15, 0, 0}, Case{30, 15, 2, 0}, Case{31, 15, 3, 1}, Case{14, 14, 1, 0}}) {
        // Starting from -1 shows that both outputs are written, even for a count of 0. With 31
        // items at 15 a page, two pages are full and one item remains, giving 3 pages and
        // remainder 1.
        int pages = -1, remainder = -1;
        LiczbaStron(c.count, c.perPage, pages, remainder);
        EXPECT_EQ(pages, c.pages) << c.count;
        EXPECT_EQ(remainder, c.remainder) << c.count;
    }
    int pages = 0, remainder = 0;
    EXPECT_ANY_THROW(LiczbaStron(5, 0, pages, remainder));
    using common::basDrukEwid::KwotaLubZero;
    EXPECT_EQ(KwotaLubZero(QVariant()), Currency());
    EXPECT_EQ(KwotaLubZero(QVariant(12.5)), Currency::fromDecimalText(u"12.5"_s));
    EXPECT_EQ(KwotaLubZero(QVariant::fromValue(Currency::fromUnits(3))), Currency::fromUnits(3));
    EXPECT_ANY_THROW(KwotaLubZero(QVariant(u"abc"_s)));
    // Reads as far as the number goes: leading blanks are skipped, what follows is ignored, and no
    // number at all gives 0.
    EXPECT_DOUBLE_EQ(leadingNumber(u" 12 szt."_s), 12);
    EXPECT_DOUBLE_EQ(leadingNumber(u"abc"_s), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(u"-3.5x"_s), -3.5);
}

} // namespace
