/*
 * Pins down how amounts are spelled in Polish words and how those words are broken into printed
 * lines. The table and the plain tests check returned texts, while the DrukSlownieTest fixture
 * prints to a recording device and reads back the recorded lines and the advanced y. Tests that
 * expect a message box script its text before the call and afterwards look at what ScriptedUi
 * logged. The fixture resets the shared print state before and after its tests, so a margin set in
 * one does not shift the next.
 */
#include "common/print/PrintState.h"
#include "common/print/basSlownie.h"

#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace common::basSlownie;
using platform::print::Kind;
using platform::print::RecorderDevice;
using platform::ui::ScriptedUi;

namespace {

// Amounts come as decimal text rather than as double literals, so cases at a rounding edge, such
// as 0.995 or 2.345, do not hang on how a binary double stores them.
Currency amount(const char *text)
{
    return Currency::fromDecimalText(QString::fromUtf8(text));
}

struct WordsCase {
    const char *amount;
    const char *words;
};

class SlownieTable : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SlownieTable, GivesPolishWords)
{
    EXPECT_EQ(Slownie(amount(GetParam().amount)), QString::fromUtf8(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Kwoty, SlownieTable,
    ::testing::Values(
        WordsCase{"0", "zero złotych 0/100"}, WordsCase{"0.15", "zero złotych 15/100"},
        WordsCase{"0.05", "zero złotych 5/100"}, WordsCase{"0.36", "zero złotych 36/100"},
        WordsCase{"1", "jeden złoty 0/100"}, WordsCase{"2", "dwa złote 0/100"},
        WordsCase{"5", "pięć złotych 0/100"}, WordsCase{"12", "dwanaście złotych 0/100"},
        WordsCase{"20", "dwadzieścia złotych 0/100"}, WordsCase{"21", "dwadzieścia jeden złotych 0/100"},
        WordsCase{"22", "dwadzieścia dwa złote 0/100"}, WordsCase{"101", "sto jeden złotych 0/100"},
        WordsCase{"112", "sto dwanaście złotych 0/100"}, WordsCase{"914", "dziewięćset czternaście złotych 0/100"},
        WordsCase{"1500", "jeden tysiąc pięćset złotych 0/100"},
        WordsCase{"1001", "jeden tysiąc jeden złotych 0/100"},
        WordsCase{"1002", "jeden tysiąc dwa złote 0/100"},
        WordsCase{"13000", "trzynaście tysięcy złotych 0/100"},
        WordsCase{"11000", "jedenaście tysięcy złotych 0/100"},
        WordsCase{"130000", "sto trzydzieści tysięcy złotych 0/100"},
        WordsCase{"212000", "dwieście dwanaście tysięcy złotych 0/100"},
        WordsCase{"113113", "sto trzynaście tysięcy sto trzynaście złotych 0/100"},
        WordsCase{"1000000", "jeden milion złotych 0/100"},
        WordsCase{"1000001", "jeden milion jeden złotych 0/100"},
        WordsCase{"19000000", "dziewiętnaście milionów złotych 0/100"},
        WordsCase{"1234567.89",
                  "jeden milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych 89/100"},
        WordsCase{"2500000.15", "dwa miliony pięćset tysięcy złotych 15/100"},
        WordsCase{"2000000000", "dwa miliardy złotych 0/100"},
        WordsCase{"2000000005", "dwa miliardy pięć złotych 0/100"},
        WordsCase{"-2.345", "dwa złote 35/100"}, WordsCase{"2.3449", "dwa złote 34/100"},
        WordsCase{"0.995", "jeden złoty 0/100"},
        WordsCase{"999999999999.99",
                  "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów "
                  "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych 99/100"},
        WordsCase{"999999999999.9949",
                  "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów "
                  "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych 99/100"}));

TEST(Slownie, CurrencyTextStandsForEveryZlotyForm)
{
    // Only the złoty word gives way to the currency text; the words for millions and thousands
    // keep their inflected forms.
    EXPECT_EQ(SlownieWaluta(amount("2500000.15"), u"EUR"_s), u"dwa miliony pięćset tysięcy EUR 15/100"_s);
    EXPECT_EQ(SlownieWaluta(amount("1"), u"zł"_s), u"jeden zł 0/100"_s);
    EXPECT_EQ(SlownieWaluta(amount("5"), u"EUR"_s), u"pięć EUR 0/100"_s);
    EXPECT_EQ(SlownieWaluta(amount("0.50"), u"[PLN]"_s), u"zero [PLN] 50/100"_s);
}

TEST(Slownie, AmountOutOfRangeIsReportedAndComesBackInDigits)
{
    // 999999999999.995 would round up to 1000000000000.00, beyond the milliards the words reach,
    // whereas 999999999999.9949 in the table above still rounds down to .99 and is spelled out.
    // The message shows the amount with a decimal comma and without its sign.
    ScriptedUi::expectText(u"Kwota - 999999999999,995 - jest za duża. Nie potrafię przedstawić jej słownie"_s,
                           platform::ui::vbOK);
    // The digits come back with a decimal point, and a blank stands where the minus was.
    EXPECT_EQ(Slownie(amount("-999999999999.995")), u" 999999999999.995"_s);
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log()[0].title, u"Przekroczony zakres"_s);
    EXPECT_EQ(ScriptedUi::log()[0].flags, platform::ui::vbInformation);
}

TEST(Slownie, WordLookupTables)
{
    EXPECT_EQ(Slowo(Jednosci, 14), u"czternaście"_s);
    EXPECT_EQ(Slowo(Dziesiatki, 9), u"dziewięćdziesiąt"_s);
    EXPECT_EQ(Slowo(Setki, 2), u"dwieście"_s);
    // A count of 20 thousands has an empty entry in this table, not a wrong word.
    EXPECT_EQ(Slowo(FormaTysiecy, 20), QString());
    EXPECT_EQ(Slowo(FormaMiliardow, 21), u"miliard"_s);
    EXPECT_EQ(SlowoWaluta(FormaZlotych, u"USD"_s, 3), u"USD"_s);
    // The currency text counts only together with FormaZlotych; with another table it is ignored
    // and the table's own word comes back.
    EXPECT_EQ(SlowoWaluta(FormaMilionow, u"USD"_s, 3), u"miliony"_s);
}

class DrukSlownieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, as it would overwrite a print mode set before it.
        common::resetPrintState();
        common::printState().TrybDruku = 0;
        dev.setFontSize(10); // 100 twips a character, 230 a line
    }
    void TearDown() override { common::resetPrintState(); }

    QStringList lines() const { return dev.texts(1); }

    RecorderDevice dev;
};

TEST_F(DrukSlownieTest, BreaksAtTheLastBlankThatFitsAndMovesY)
{
    common::printState().PoczatekX = 100;
    double y = 1000;
    // 3050 twips at 100 a character hold 30 characters. "jeden milion dwieście" is 21 long and
    // would be 33 with "trzydzieści", so the line breaks before that word; the blank at the break
    // is not printed.
    DrukSlownie(dev, amount("1234567.89"), 1284, y, 3050); // 30 characters a line
    EXPECT_EQ(lines(), (QStringList{u"jeden milion dwieście"_s, u"trzydzieści cztery tysiące"_s,
                                    u"pięćset sześćdziesiąt siedem"_s, u"złotych 89/100"_s}));
    // y is left below the last line: four lines of 230 move it from 1000 to 1920.
    EXPECT_DOUBLE_EQ(y, 1000 + 4 * 230);
    const auto texts = dev.items(1, Kind::Text);
    // PoczatekX is added to the x passed in: 100 + 1284.
    EXPECT_DOUBLE_EQ(texts[0].from.x(), 1384);
    EXPECT_DOUBLE_EQ(texts[0].from.y(), 1000);
    // The fourth line starts three line heights down: 1000 + 3 * 230.
    EXPECT_DOUBLE_EQ(texts[3].from.y(), 1690);
}

TEST_F(DrukSlownieTest, TextThatFitsIsOneLine)
{
    double y = 0;
    DrukSlownie(dev, amount("2"), 0, y, 9000);
    EXPECT_EQ(lines(), QStringList{u"dwa złote 0/100"_s});
    EXPECT_DOUBLE_EQ(y, 230);
}

TEST_F(DrukSlownieTest, FiveLinesAtMostThenTheMessage)
{
    ScriptedUi::expectText(u"Druk słownie - Za mało wierszy!"_s, platform::ui::vbOK);
    double y = 0;
    // The whole text has 92 characters and would need at least nine lines of 10. Printing stops
    // after the fifth, y stays below that line, and the message appears once.
    DrukSlownie(dev, amount("1234567.89"), 0, y, 1000); // 10 characters a line
    EXPECT_EQ(lines().size(), 5);
    EXPECT_DOUBLE_EQ(y, 5 * 230);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

TEST_F(DrukSlownieTest, AWordLongerThanTheLineIsCut)
{
    double y = 0;
    // A word without a blank in reach is cut at the width: "dwanaście" gives "dwana" and "ście".
    // The text fills exactly the five lines allowed with nothing left over, so no message is
    // scripted here.
    DrukSlownie(dev, amount("12"), 0, y, 500); // 5 characters a line
    EXPECT_EQ(lines(), (QStringList{u"dwana"_s, u"ście"_s, u"złoty"_s, u"ch"_s, u"0/100"_s}));
}

TEST_F(DrukSlownieTest, CurrencyVariantPrintsTheCurrencyText)
{
    double y = 0;
    DrukSlownieWaluta(dev, amount("5"), u"EUR"_s, 0, y, 9000);
    EXPECT_EQ(lines(), QStringList{u"pięć EUR 0/100"_s});
}

} // namespace
