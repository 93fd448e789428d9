// Revaluation: the box checks, the new prices and the all-or-nothing run.

#include "WarehouseFixture.h"

#include "magazyn/warehouse/Przecena.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

// The lower limit depends on both flags: a percentage on the purchase price stops at 0, one on the
// selling price at -99.99, so -99,99 passes and -100 does not. An amount off the selling price has
// no limit here, so even -500 passes; its result is judged per lot during the run.
TEST(OdmowaTest, BoxesAreCheckedByKindAndBasis)
{
    struct Case {
        const char *tekst;
        bool procentowa, odZakupu;
        const char *odmowa; // "" passes
    } cases[] = {
        {"10", true, true, ""},
        {"-1", true, true, "Nie możesz przecenić towaru na podstawie ceny zakupu poniżej 0 %"},
        {"-1", false, true, "Nie możesz przecenić towaru poniżej ceny zakupu"},
        {"-99,99", true, false, ""},
        {"-100", true, false, "Nie możesz przecenić towaru o więcej niż -99.99 %"},
        {"-500", false, false, ""},
        {"abc", true, true, "'abc' nie jest liczbą."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(przecena::Odmowa(QString::fromLatin1(c.tekst), c.procentowa, c.odZakupu), QString::fromUtf8(c.odmowa))
            << c.tekst;
    // A blank box gives no value at all, unlike the empty string of an accepted one.
    EXPECT_FALSE(przecena::Odmowa(u"  "_s, true, true));
}

class PrzecenaTest : public PrzecenaFixture {};

TEST_F(PrzecenaTest, TenPercentOfTheSellingPriceKeepsFourDecimalsAndTheGrossFollowsTheRate)
{
    const qint32 id = partiaZCenami("9.99");
    przecena::Ustawienia u;
    u.odZakupu = false;
    // Index 1 is price level 2: 9.99 x 1.10 = 10.989, and its VAT of 2.527 rounds to 2.53 before
    // it is added.
    u.wartosci[1] = u"10"_s;
    ASSERT_TRUE(przecena::WykonajPrzecene(*db, u));
    EXPECT_EQ(cena(id, "CENA_SN_2"), kw("10.989"));
    EXPECT_EQ(cena(id, "CENA_SB_2"), kw("13.519")); // + 2,53 at 23 %
    EXPECT_EQ(cena(id, "CENA_SN_1"), kw("1"));      // a blank box leaves its level alone
}

TEST_F(PrzecenaTest, PurchaseBasisGrossDirectionAndTheWarehouseFilter)
{
    const qint32 tu = partiaZCenami("1");
    const qint32 tam = partiaZCenami("1", magazyn(u"Drugi"_s));
    przecena::Ustawienia u;
    // The gross price is now worked out first and the net follows from it: 6.30 x 23 / 123 =
    // 1.178, so 1.18 comes off.
    u.cenyOdNetto = false;
    u.procentowa = false;
    u.magazyn = 1;
    u.wartosci[0] = u"0,15"_s;
    ASSERT_TRUE(przecena::WykonajPrzecene(*db, u));
    EXPECT_EQ(cena(tu, "CENA_SB_1"), kw("6.30")); // 6,15 gross purchase + 0,15
    EXPECT_EQ(cena(tu, "CENA_SN_1"), kw("5.12")); // less the 1,18 contained
    EXPECT_EQ(cena(tam, "CENA_SN_1"), kw("1"));
}

TEST_F(PrzecenaTest, ARefusedBoxOrANegativeResultChangesNothing)
{
    partiaZCenami("5");
    partiaZCenami("1");
    const QString przed = stan();
    przecena::Ustawienia u;
    u.wartosci[0] = u"-5"_s; // refused with the purchase basis, checked again at the run
    ScriptedUi::expectText(u"poniżej 0 %"_s, vbOK);
    EXPECT_FALSE(przecena::WykonajPrzecene(*db, u));
    EXPECT_EQ(stan(), przed);

    u.odZakupu = false;
    u.procentowa = false;
    // Left at -5, this box would take level 1 from 1 to -4 and cause a refusal of its own, hiding
    // the one level 2 should give.
    u.wartosci[0].clear();
    u.wartosci[1] = u"-3"_s; // 5 - 3 passes, 1 - 3 does not
    ScriptedUi::expectText(u"poniżej zera"_s, vbOK);
    EXPECT_FALSE(przecena::WykonajPrzecene(*db, u));
    EXPECT_EQ(stan(), przed);
}

} // namespace
} // namespace magazyn::test
