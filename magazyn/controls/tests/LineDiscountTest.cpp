// Repricing a goods line when its discount changes, as a table of cases.
#include "magazyn/controls/LineDiscount.h"

#include "magazyn/core/basMain.h"
#include "tests/support/CurrencyText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// recomputeDiscount takes the VAT calculation as an argument; this passes the real
// basMain::ObliczVat, so the VAT amounts below include its rounding.
Currency vat23(const QString &rate, Currency amount, int direction) { return basMain::ObliczVat(rate, amount, direction); }

// One row of the table. Amounts are texts that cur() turns into exact decimals. When repriced is
// false the last five fields are not read and stay empty.
struct Case {
    const char *name;
    bool net;
    const char *quantity, *price; // price in the column the discount applies to
    const char *list;             // the price before the discount as the grid keeps it; "" unknown
    const char *previous, *current;
    bool repriced;
    const char *netPrice, *grossPrice, *netValue, *vatValue, *grossValue;
};

// googletest prints the parameter of a failed case with this operator, so the report shows the
// case's name instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const Case &k) { return os << k.name; }

class DiscountTest : public ::testing::TestWithParam<Case> {};

TEST_P(DiscountTest, RepricesTheLine)
{
    const Case &k = GetParam();
    DiscountLine line;
    line.quantity = cur(k.quantity);
    line.rate = u"23"_s;
    (k.net ? line.netPrice : line.grossPrice) = cur(k.price);
    // An empty text leaves listPrice unset, which makes recomputeDiscount work the price back from
    // the previous discount.
    if (*k.list)
        line.listPrice = cur(k.list);
    const DiscountOutcome r = recomputeDiscount(line, cur(k.previous), cur(k.current), k.net, vat23);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(r.repriced, k.repriced);
    // For a case that is not repriced the flag and the empty message are the whole check.
    if (!k.repriced)
        return;
    EXPECT_EQ(line.netPrice, cur(k.netPrice));
    EXPECT_EQ(line.grossPrice, cur(k.grossPrice));
    EXPECT_EQ(line.netValue, cur(k.netValue));
    EXPECT_EQ(line.vatValue, cur(k.vatValue));
    EXPECT_EQ(line.grossValue, cur(k.grossValue));
}

// The first case runs 100 less 10 % = 90, gross 90 * 1.23 = 110.70, and for 2 pieces 180 + 41.40 =
// 221.40. Working back divides by what the old discount left: 90 / 0.90 = 100, then less 20 %
// gives 80. In the gross cases the discount applies to the gross price and the net follows from
// it: 42.49 / 0.85 = 49.99, less 20 % is 39.99, and 39.99 / 1.23 = 32.51.
INSTANTIATE_TEST_SUITE_P(Cases, DiscountTest, ::testing::Values(
    Case{"net 0 to 10", true, "2", "100", "", "0", "10", true, "90", "110.70", "180", "41.40", "221.40"},
    Case{"net 10 to 20, price worked back", true, "1", "90", "", "10", "20", true, "80", "98.40", "80", "18.40", "98.40"},
    Case{"net 20 to 0, price worked back", true, "1", "80", "", "20", "0", true, "100", "123", "100", "23", "123"},
    Case{"gross 0 to 10", false, "1", "123", "", "0", "10", true, "90", "110.70", "90", "20.70", "110.70"},
    Case{"net 15 removed without the list price", true, "1", "28.33", "", "15", "0", true, "33.33", "41.00", "33.33", "7.67", "41.00"},
    Case{"unchanged discount", true, "1", "90", "", "10", "10", false, "", "", "", "", ""},
    Case{"negative new discount", true, "1", "90", "", "10", "-5", false, "", "", "", "", ""},
    // a replaced discount leaves whole grosze: 49,99 less 20 % is 39,992
    Case{"net 15 replaced by 20, list price kept", true, "2", "42.49", "49.99", "15", "20", true, "39.99", "49.19", "79.98", "18.40", "98.38"},
    Case{"net 15 replaced by 20, price worked back", true, "2", "42.49", "", "15", "20", true, "39.99", "49.19", "79.98", "18.40", "98.38"},
    Case{"gross 15 replaced by 20, list price kept", false, "2", "42.49", "49.99", "15", "20", true, "32.51", "39.99", "65.02", "14.96", "79.98"},
    Case{"gross 15 replaced by 20, price worked back", false, "2", "42.49", "", "15", "20", true, "32.51", "39.99", "65.02", "14.96", "79.98"},
    Case{"gross 15 removed, price worked back", false, "1", "42.49", "", "15", "0", true, "40.64", "49.99", "40.64", "9.35", "49.99"},
    // at 0,01 and where the discount ends in half a grosz, halves go away from zero
    Case{"net 0,01 given 50", true, "1", "0.01", "", "0", "50", true, "0.01", "0.01", "0.01", "0", "0.01"},
    Case{"net 0,01 less 50 removed", true, "1", "0.01", "", "50", "0", true, "0.02", "0.02", "0.02", "0", "0.02"},
    Case{"net 0,01 less 60 removed: 0,025", true, "1", "0.01", "", "60", "0", true, "0.03", "0.04", "0.03", "0.01", "0.04"},
    Case{"net 0,10 given 15: 0,085", true, "1", "0.10", "", "0", "15", true, "0.09", "0.11", "0.09", "0.02", "0.11"},
    Case{"net 15 replaced by 25 on 0,10: 0,075", true, "1", "0.09", "0.10", "15", "25", true, "0.08", "0.10", "0.08", "0.02", "0.10"},
    Case{"gross 0,30 given 15: 0,255", false, "1", "0.30", "", "0", "15", true, "0.21", "0.26", "0.21", "0.05", "0.26"},
    Case{"gross 15 replaced by 25 on 0,30: 0,225", false, "1", "0.26", "0.30", "15", "25", true, "0.19", "0.23", "0.19", "0.04", "0.23"}));

TEST(Discount, RemovingADiscountRestoresTheListPriceExactly)
{
    DiscountLine line;
    line.quantity = cur("3");
    line.rate = u"23"_s;
    line.netPrice = cur("33.33");
    // The same line goes through all three calls, because the first one stores the list price
    // 33.33 in it and the later ones start from that price: 33.33 * 0.85 = 28.3305, then 33.33 *
    // 0.60 = 19.998. Starting from the rounded prices could drift by a grosz.
    ASSERT_TRUE(recomputeDiscount(line, cur("0"), cur("15"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("28.33")); // 28,3305 to whole grosze
    ASSERT_TRUE(recomputeDiscount(line, cur("15"), cur("40"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("20")); // 19,998 to whole grosze
    ASSERT_TRUE(recomputeDiscount(line, cur("40"), cur("0"), true, vat23).repriced);
    EXPECT_EQ(line.netPrice, cur("33.33"));
    EXPECT_EQ(line.netValue, cur("99.99"));
    // Once the discount is back at 0 the price is the list price itself, so the stored copy is
    // cleared.
    EXPECT_FALSE(line.listPrice);
}

TEST(Discount, HundredPercentGivesTheListPriceBackOrAMessage)
{
    DiscountLine line;
    line.quantity = cur("1");
    line.rate = u"23"_s;
    line.netPrice = cur("50");
    // A discount of 100 % leaves a price of 0, from which nothing can be worked back since the
    // divisor would be 0. Only the list price kept in the line brings the 50 back.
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
    // Another discount fails for the same reason as its removal: without the price before the
    // discount there is nothing to take 10 % from.
    EXPECT_EQ(recomputeDiscount(loaded, cur("100"), cur("10"), true, vat23).repriced, false);
}

} // namespace
