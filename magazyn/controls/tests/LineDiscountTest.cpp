// Repricing a goods line when its discount changes, as a table of cases.
#include "magazyn/controls/LineDiscount.h"

#include "magazyn/core/basMain.h"
#include "tests/support/CurrencyText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

Currency vat23(const QString &rate, Currency amount, int direction) { return basMain::ObliczVat(rate, amount, direction); }

struct Case {
    const char *name;
    bool net;
    const char *quantity, *price; // price in the column the discount applies to
    const char *previous, *current;
    bool repriced;
    const char *netPrice, *grossPrice, *netValue, *vatValue, *grossValue;
};

std::ostream &operator<<(std::ostream &os, const Case &k) { return os << k.name; }

class DiscountTest : public ::testing::TestWithParam<Case> {};

TEST_P(DiscountTest, RepricesTheLine)
{
    const Case &k = GetParam();
    DiscountLine line;
    line.quantity = cur(k.quantity);
    line.rate = u"23"_s;
    (k.net ? line.netPrice : line.grossPrice) = cur(k.price);
    const DiscountOutcome r = recomputeDiscount(line, cur(k.previous), cur(k.current), k.net, vat23);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(r.repriced, k.repriced);
    if (!k.repriced)
        return;
    EXPECT_EQ(line.netPrice, cur(k.netPrice));
    EXPECT_EQ(line.grossPrice, cur(k.grossPrice));
    EXPECT_EQ(line.netValue, cur(k.netValue));
    EXPECT_EQ(line.vatValue, cur(k.vatValue));
    EXPECT_EQ(line.grossValue, cur(k.grossValue));
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscountTest, ::testing::Values(
    Case{"net 0 to 10", true, "2", "100", "0", "10", true, "90", "110.70", "180", "41.40", "221.40"},
    Case{"net 10 to 20, price worked back", true, "1", "90", "10", "20", true, "80", "98.40", "80", "18.40", "98.40"},
    Case{"net 20 to 0, price worked back", true, "1", "80", "20", "0", true, "100", "123", "100", "23", "123"},
    Case{"gross 0 to 10", false, "1", "123", "0", "10", true, "90", "110.70", "90", "20.70", "110.70"},
    Case{"net 15 removed without the list price", true, "1", "28.33", "15", "0", true, "33.33", "41.00", "33.33", "7.67", "41.00"},
    Case{"unchanged discount", true, "1", "90", "10", "10", false, "", "", "", "", ""},
    Case{"negative new discount", true, "1", "90", "10", "-5", false, "", "", "", "", ""}));

TEST(Discount, RemovingADiscountRestoresTheListPriceExactly)
{
    DiscountLine line;
    line.quantity = cur("3");
    line.rate = u"23"_s;
    line.netPrice = cur("33.33");
    ASSERT_TRUE(recomputeDiscount(line, cur("0"), cur("15"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("28.33")); // 28,3305 to whole grosze
    ASSERT_TRUE(recomputeDiscount(line, cur("15"), cur("40"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("19.998"));
    ASSERT_TRUE(recomputeDiscount(line, cur("40"), cur("0"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("33.33"));
    EXPECT_EQ(line.netValue, cur("99.99"));
    EXPECT_FALSE(line.listPrice);
}

TEST(Discount, HundredPercentGivesTheListPriceBackOrAMessage)
{
    DiscountLine line;
    line.quantity = cur("1");
    line.rate = u"23"_s;
    line.netPrice = cur("50");
    ASSERT_TRUE(recomputeDiscount(line, cur("0"), cur("100"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("0"));
    ASSERT_TRUE(recomputeDiscount(line, cur("100"), cur("0"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("50"));

    // a line loaded with its 100 % discount: the price before it is not known
    DiscountLine loaded;
    loaded.quantity = cur("1");
    loaded.rate = u"23"_s;
    const DiscountOutcome r = recomputeDiscount(loaded, cur("100"), cur("0"), true, vat23);
    EXPECT_FALSE(r.repriced);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(recomputeDiscount(loaded, cur("100"), cur("10"), true, vat23).repriced, false);
}

} // namespace
