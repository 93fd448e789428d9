// kasa's amount in words: the text of an amount and its printing over at most five lines.
#include "WydrukiKasy.h"

#include "kasa/print/basSlownie.h"
#include "platform/print/PreviewDevice.h"

using namespace Qt::StringLiterals;
using namespace kasa_print_test;
using platform::ui::ScriptedUi;

namespace {

// Print state and the scripted dialogs are shared by the whole program, so both are reset before
// and after each test. Otherwise a page offset, print mode or logged message from one test would
// change the results of the next.
class SlownieKasy : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::resetPrintState();
        ScriptedUi::clear();
        // Set after the reset so that the reset cannot overwrite it. The last test switches to 1
        // for the preview.
        common::printState().TrybDruku = 0;
    }
    void TearDown() override
    {
        common::resetPrintState();
        ScriptedUi::clear();
    }
};

TEST_F(SlownieKasy, TheWordsOfAnAmount)
{
    // Amounts are rounded to whole hundredths first, halves upward: 0.0049 gives no text, 0.005
    // gives 1/100 and 19.999 becomes twenty. The hundredths are not padded and are left out when
    // zero, and a minus sign is dropped. The noun follows the last digits: 22 takes "złote" but 12
    // and 112 take "złotych", and "złoty" is for exactly 1, so 21 and 101 take "złotych".
    const struct {
        const char *kwota;
        const char *slowa;
    } cases[] = {
        {"0", ""},
        {"0.0049", ""},
        {"0.005", "zero złotych 1/100"},
        {"0.05", "zero złotych 5/100"},
        {"0.36", "zero złotych 36/100"},
        {"1", "jeden złoty"},
        {"1.01", "jeden złoty 1/100"},
        {"2", "dwa złote"},
        {"5", "pięć złotych"},
        {"12", "dwanaście złotych"},
        {"19.999", "dwadzieścia złotych"},
        {"21", "dwadzieścia jeden złotych"},
        {"22", "dwadzieścia dwa złote"},
        {"101", "sto jeden złotych"},
        {"112", "sto dwanaście złotych"},
        {"120", "sto dwadzieścia złotych"},
        {"213", "dwieście trzynaście złotych"},
        {"1000", "jeden tysiąc złotych"},
        {"1001", "jeden tysiąc jeden złotych"},
        {"2000", "dwa tysiące złotych"},
        {"5000", "pięć tysięcy złotych"},
        {"22000", "dwadzieścia dwa tysiące złotych"},
        {"112000", "sto dwanaście tysięcy złotych"},
        {"1001000", "jeden milion jeden tysiąc złotych"},
        {"2500000", "dwa miliony pięćset tysięcy złotych"},
        {"1234567.89",
         "jeden milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych 89/100"},
        {"1000000001", "jeden miliard jeden złotych"},
        {"-5.50", "pięć złotych 50/100"},
        {"999999999999.99",
         "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów "
         "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych 99/100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kasa::basSlownie::Slownie(kwota(c.kwota)), QString::fromUtf8(c.slowa)) << c.kwota;
    // None of these amounts may raise a message, not even 999999999999.99, the largest one here.
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(SlownieKasy, AnAmountPastTheRangeIsToldAndComesBackInDigits)
{
    // The limit applies to the rounded amount: 999999999999.995 would round up to
    // 1000000000000.00, one digit too many. The message shows the unrounded amount with a decimal
    // comma, the returned text has a point and a leading blank, and both lose the minus sign.
    const struct {
        const char *kwota;
        const char *wKomunikacie;
        const char *tekst;
    } cases[] = {{"999999999999.995", "999999999999,995", " 999999999999.995"},
                 {"-1000000000000", "1000000000000", " 1000000000000"}};
    for (const auto &c : cases) {
        ScriptedUi::clear();
        ScriptedUi::expectText(u"Kwota - %1 - jest za duża. Nie potrafię przedstawić jej słownie"_s.arg(
                                   QString::fromLatin1(c.wKomunikacie)),
                               platform::ui::vbOK);
        EXPECT_EQ(kasa::basSlownie::Slownie(kwota(c.kwota)), QString::fromLatin1(c.tekst)) << c.kwota;
        // ASSERT stops the test here, since at(0) below needs an entry. The count of one holds for
        // the second case because the log is cleared on each pass.
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_EQ(ScriptedUi::log().at(0).title, u"Przekroczony zakres"_s);
        EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbInformation | platform::ui::vbOKOnly);
    }
}

// On the recorder a 10-point character is 100 twips wide and a line 230 high: a line of width w
// takes w / 100 characters, held in single precision.
TEST_F(SlownieKasy, LinesBreakAtTheLastBlankThatFits)
{
    // The blank that ends a line must itself lie within the characters that fit. At width 2050
    // that is 20, so "trzy tysiące pięćset", exactly 20 long, still breaks before "pięćset"
    // because its blank would be the 21st. The remaining text needs no blank, so "osiem złotych
    // 33/100", also 20 long, stays whole.
    const struct {
        const char *nazwa;
        const char *kwota;
        double szerokosc;
        QStringList wiersze;
        bool zaMalo;
    } cases[] = {
        // 100 characters measuring 10 000 in 5 100: 50 a line, not 51
        {"h50",
         "104988970.77",
         5100,
         {u"sto cztery miliony dziewięćset osiemdziesiąt"_s, u"osiem tysięcy dziewięćset siedemdziesiąt złotych"_s,
          u"77/100"_s},
         false},
        // the 20th character is a blank: the line is the 19 before it
        {"blank at h",
         "333598.33",
         2050,
         {u"trzysta trzydzieści"_s, u"trzy tysiące"_s, u"pięćset"_s, u"dziewięćdziesiąt"_s,
          u"osiem złotych 33/100"_s},
         false},
        {"five lines",
         "999999999999.99",
         4825,
         {u"dziewięćset dziewięćdziesiąt dziewięć miliardów"_s,
          u"dziewięćset dziewięćdziesiąt dziewięć milionów"_s, u"dziewięćset dziewięćdziesiąt dziewięć tysięcy"_s,
          u"dziewięćset dziewięćdziesiąt dziewięć złotych"_s, u"99/100"_s},
         false},
        {"six lines",
         "999999999999.99",
         4450,
         {u"dziewięćset dziewięćdziesiąt dziewięć"_s, u"miliardów dziewięćset dziewięćdziesiąt"_s,
          u"dziewięć milionów dziewięćset"_s, u"dziewięćdziesiąt dziewięć tysięcy"_s,
          u"dziewięćset dziewięćdziesiąt dziewięć"_s},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        ScriptedUi::clear();
        // With five lines drawn, "złotych 99/100" is still left over in this case, and that raises
        // the message. The lines already drawn stay on the page.
        if (c.zaMalo)
            ScriptedUi::expectText(u"Druk słownie - Za mało wierszy!"_s, platform::ui::vbOK);
        RecorderDevice dev;
        common::printState().PoczatekX = 400;
        common::printState().PoczatekY = 200;
        dev.setFontSize(10);
        double y = 1000;
        kasa::basSlownie::DrukSlownie(dev, kwota(c.kwota), 250, y, c.szerokosc);
        dev.endDoc();
        const QList<Primitive> t = dev.items(1, Kind::Text);
        ASSERT_EQ(t.size(), c.wiersze.size());
        for (qsizetype i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t.at(i).text, c.wiersze.at(i)) << i;
            // Both offsets are added when drawing: 400 + 250 = 650 across and 200 + 1000 = 1200
            // down.
            EXPECT_EQ(t.at(i).from, QPointF(650, 1200 + 230 * double(i))) << i;
        }
        // The returned y moves one line height per line drawn but leaves out PoczatekY, so a
        // caller can pass it straight on to the next print.
        EXPECT_EQ(y, 1000 + 230 * double(c.wiersze.size()));
        EXPECT_EQ(ScriptedUi::log().size(), c.zaMalo ? 1 : 0);
        if (c.zaMalo) {
            EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbOKOnly);
        }
    }
}

TEST_F(SlownieKasy, NothingForZeroAnErrorForAWordLongerThanALine)
{
    RecorderDevice dev;
    double y = 0;
    kasa::basSlownie::DrukSlownie(dev, kwota("0.004"), 0, y, 5100);
    // An amount that rounds to zero has no text, so not even a page is started and y stays put.
    EXPECT_EQ(dev.pageCount(), 0);
    EXPECT_EQ(y, 0);
    EXPECT_THROW(kasa::basSlownie::DrukSlownie(dev, kwota("90"), 0, y, 0), platform::print::PrintError);
    // "dziewięćdziesiąt" has 16 characters, a line of 1 000 takes 10
    y = 0;
    EXPECT_THROW(kasa::basSlownie::DrukSlownie(dev, kwota("90"), 0, y, 1000), platform::print::PrintError);
    // The error comes before y is advanced.
    EXPECT_EQ(y, 0);
}

TEST_F(SlownieKasy, OnThePreviewLinesAreTheFullHeightOfWy)
{
    common::printState().TrybDruku = 1;
    platform::print::PreviewDevice dev;
    dev.setFontName(u"Arial CE"_s);
    dev.setFontSize(10);
    double y = 0;
    kasa::basSlownie::DrukSlownie(dev, kwota("999999999999.99"), 0, y, 5100);
    // Measured after the font is set, because the line height depends on it.
    const double wiersz = double(common::basPrint::WysokoscWiersza(dev)) + 35;
    const QList<Primitive> t = dev.pages().first().items;
    // The spacing is checked between two lines, so at least two are needed. How many there are
    // depends on the font's real widths, so the check on y uses the actual count.
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t.at(1).from.y() - t.at(0).from.y(), wiersz);
    EXPECT_EQ(y, wiersz * double(t.size()));
}

} // namespace
