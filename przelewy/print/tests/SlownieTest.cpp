/*
 * Checks the wording Slownie gives for an amount of złoty and grosze, and its answer to an amount
 * too large for words. Amounts are written as decimal texts and turned into Currency by a small
 * helper, so no floating-point value stands between the table and the function. One test walks a
 * table of amounts and wordings; the other scripts the message box first, makes the call, and then
 * reads the dialog log.
 */
#include "przelewy/print/Slownie.h"

#include "platform/text/Currency.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using przelewy::basSlownie::Slownie;

namespace {

Currency k(const char *tekst) { return Currency::fromDecimalText(QString::fromLatin1(tekst)); }

TEST(SlowniePrzelewow, TheZlotyAndTheGroszeInWordsByThePolishNumberRules)
{
    // Fractions are rounded to the grosz: 0.0049 comes to nothing and gives an empty text, 0.005
    // comes to one grosz. A zero whole part is spelled out only when grosze follow it, and the
    // sign is dropped, so -15 reads like 15.
    const struct {
        const char *kwota;
        const char *slowa;
    } przypadki[] = {
        {"1234567.89", "jeden milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych "
                       "osiemdziesiąt dziewięć groszy"},
        {"1000", "jeden tysiąc złotych"},
        {"22.05", "dwadzieścia dwa złote pięć groszy"},
        {"0.01", "zero złotych jeden grosz"},
        {"0", ""},
        {"0.0049", ""},
        {"0.005", "zero złotych jeden grosz"},
        {"0.5", "zero złotych pięćdziesiąt groszy"},
        {"1", "jeden złoty"},
        {"2", "dwa złote"},
        {"5", "pięć złotych"},
        {"12", "dwanaście złotych"},
        {"21", "dwadzieścia jeden złotych"},
        {"100", "sto złotych"},
        {"10.01", "dziesięć złotych jeden grosz"},
        {"3.04", "trzy złote cztery grosze"},
        {"3.14", "trzy złote czternaście groszy"},
        {"7.20", "siedem złotych dwadzieścia groszy"},
        {"0.21", "zero złotych dwadzieścia jeden groszy"},
        {"-15", "piętnaście złotych"},
        {"2000000", "dwa miliony złotych"},
        {"1000000000", "jeden miliard złotych"},
        {"5000000000", "pięć miliardów złotych"},
        // exactly one takes "złoty"; 12-14 at the end of a larger group the genitive plural
        {"1001", "jeden tysiąc jeden złotych"},
        {"112", "sto dwanaście złotych"},
        {"112000", "sto dwanaście tysięcy złotych"},
        {"1000001.01", "jeden milion jeden złotych jeden grosz"},
        {"999999999999.994", "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć "
                             "milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt "
                             "dziewięć złotych dziewięćdziesiąt dziewięć groszy"},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(Slownie(k(p.kwota)), QString::fromUtf8(p.slowa)) << p.kwota;
}

TEST(SlowniePrzelewow, PastTheRangeSaysSoAndGivesTheDigits)
{
    // Rounding decides the limit: 999999999999.994 is still put into words in the table above,
    // while .995 rounds up to 1000000000000.00 and is refused like that amount itself.
    for (const char *kwota : {"999999999999.995", "1000000000000"}) {
        ScriptedUi::expectText(u"jest za duża. Nie potrafię przedstawić jej słownie"_s, platform::ui::vbOK);
        const QString wynik = Slownie(k(kwota));
        // The caller still gets a text, a blank followed by digits; the rounded and the unrounded
        // figure are both accepted.
        EXPECT_TRUE(wynik.startsWith(u" 1000000000000"_s) || wynik.startsWith(u" 999999999999.995"_s)) << wynik.toStdString();
        ASSERT_FALSE(ScriptedUi::log().isEmpty());
        EXPECT_EQ(ScriptedUi::log().last().title, u"Przekroczony zakres"_s);
    }
}

} // namespace
