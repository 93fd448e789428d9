/*
 * Checks the arithmetic, rounding, text and QVariant behaviour of Currency, mainly on raw counts
 * of ten-thousandths so that expected values stay exact. Many tests run a table of inputs and
 * results through one operation, printing the input when a row fails. Ties, negative values and
 * the two ends of the 64-bit range recur, because that is where the rounding modes part and where
 * overflow starts.
 */
#include "platform/text/Currency.h"
#include "tests/support/CurrencyText.h"

#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// As an amount this is 922337203685477,5807.
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than Max, which is why negating it or taking its abs() must throw.
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace beside
// Currency and not in the anonymous one. Failures then show amounts instead of bytes.
void PrintTo(const Currency &c, std::ostream *os) { *os << c.toPlainString().toStdString(); }

// ---- products and quotients, half to even at the fourth decimal ----

struct BinaryCase {
    // Raw counts, like b and expected: the product row {3, 5000, 2} means 0,0003 x 0,5.
    std::int64_t a;
    std::int64_t b;
    std::int64_t expected;
};

// The raw result is a x b / 10000, so 3 x 5000 gives 1,5 and goes to 2, while 5 x 5000 gives 2,5
// and also goes to 2. Rounding halves up would make the latter 3.
TEST(CurrencyTest, ProductRoundsHalfToEven)
{
    const BinaryCase cases[] = {
        {1, 5000, 0},                // 0,00005 -> 0,0000
        {3, 5000, 2},                // 0,00015 -> 0,0002
        {-3, 5000, -2},              // -0,00015 -> -0,0002
        {-1, 5000, 0},               // -0,00005 -> 0
        {5, 5000, 2},                // 0,00025 -> 0,0002
        {12345, 10001, 12346},       // 1,2345 x 1,0001 = 1,23462345
        {1000000, 230000, 23000000},  // 100 x 23
        {-100500, 230000, -2311500},  // -10,05 x 23
        {3333, 3333, 1111},          // 0,3333 x 0,3333 = 0,11108889
    };
    for (const auto &c : cases)
        EXPECT_EQ(raw(c.a) * raw(c.b), raw(c.expected)) << c.a << " x " << c.b;
}

// Here the raw result is a x 10000 / b: 3 by 20000 gives 1,5 and goes to 2. The rows with one
// negative operand show that the sign does not move the rounding.
TEST(CurrencyTest, QuotientRoundsHalfToEven)
{
    const BinaryCase cases[] = {
        {10000, 30000, 3333},         // 1 / 3
        {20000, 30000, 6667},         // 2 / 3
        {-20000, 30000, -6667},
        {20000, -30000, -6667},
        {1, 20000, 0},                // 0,0001 / 2 = 0,00005 -> 0
        {3, 20000, 2},                // 0,00015 -> 0,0002
        {-3, 20000, -2},
        {23000000, 1230000, 186992},  // 2300 / 123 = 18,699186..
    };
    for (const auto &c : cases)
        EXPECT_EQ(raw(c.a) / raw(c.b), raw(c.expected)) << c.a << " / " << c.b;

    // A plain integer picks the int64 overload, which divides by a count and not by an amount: raw
    // 3 by 2 is 1,5 and goes to 2.
    EXPECT_EQ(raw(1) / 2, raw(0));
    EXPECT_EQ(raw(3) / 2, raw(2));
    EXPECT_EQ(raw(-3) / 2, raw(-2));
    EXPECT_EQ(raw(10000) / 3, raw(3333));
    EXPECT_EQ(raw(-10000) / -3, raw(3333));
}

// ---- the VAT rounding Int(100 x v + 0.5) / 100 ----

TEST(CurrencyTest, RoundVatSendsHalvesUp)
{
    // Int is a floor, so negative halves go towards zero: -123,5 + 0,5 is -123. Just past the
    // half, -0,51 + 0,5 is -0,01 and drops to -1, hence -51 gives -100. For Max, adding the half
    // to the raw count itself would leave the range.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {12350, 12400},    // 1,235 -> 1,24
        {-12350, -12300},  // -1,235 -> -1,23
        {-12360, -12400},  // -1,236 -> -1,24
        {12349, 12300},    // 1,2349 -> 1,23
        {-23115, -23100},  // -2,3115 -> -2,31
        {40, 0},           // 0,004 -> 0
        {56, 100},         // 0,0056 -> 0,01
        {50, 100},         // 0,005 -> 0,01
        {-50, 0},          // -0,005 -> 0
        {-51, -100},
        {Max, Max - 7},    // the top of the range does not overflow
    };
    for (const auto &[v, expected] : cases)
        EXPECT_EQ(raw(v).roundVat(), raw(expected)) << v;
}

TEST(CurrencyTest, VatOfNetAndGrossAmounts)
{
    // The rate is held as 23, not 0,23, so each formula multiplies first and divides after. The
    // quotient is rounded at the fourth decimal before roundVat() sees it.
    const Currency rate = Currency::fromUnits(23);
    const Currency hundred = Currency::fromUnits(100);
    EXPECT_EQ((hundred * rate / hundred).roundVat(), Currency::fromUnits(23));
    // The tax inside a gross amount of 100: 2300 / 123 is held as 18,6992 and rounds to 18,70.
    EXPECT_EQ((hundred * rate / (hundred + rate)).roundVat(), raw(187000));
    EXPECT_EQ((raw(-100500) * rate / hundred).roundVat(), raw(-23100));
    const Currency eight = Currency::fromUnits(8);
    EXPECT_EQ((raw(500) * eight / hundred).roundVat(), raw(0));    // 0,05 -> 0,004 -> 0
    EXPECT_EQ((raw(700) * eight / hundred).roundVat(), raw(100));  // 0,07 -> 0,0056 -> 0,01
}

// ---- the other roundings ----

struct RoundCase {
    // Raw counts, as are the three expected results; only decimals is a number of places.
    std::int64_t value;
    int decimals;
    std::int64_t halfAway;
    std::int64_t halfEven;
    std::int64_t halfUp;
};

// Two rows are enough to tell the three modes apart: 1,245 differs for half even alone, and -1,235
// for half up alone. The rest cover plain values, ties at other places and the case where nothing
// is cut.
TEST(CurrencyTest, RoundingToDecimals)
{
    const RoundCase cases[] = {
        {12350, 2, 12400, 12400, 12400},
        {12450, 2, 12500, 12400, 12500},
        {-12350, 2, -12400, -12400, -12300},
        {-12450, 2, -12500, -12400, -12400},
        {12349, 2, 12300, 12300, 12300},
        {25000, 0, 30000, 20000, 30000},
        {35000, 0, 40000, 40000, 40000},
        {-25000, 0, -30000, -20000, -20000},
        {-24999, 0, -20000, -20000, -20000},
        {12345, 4, 12345, 12345, 12345},
        {12345, 3, 12350, 12340, 12350},
        {-5, 3, -10, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(raw(c.value).roundHalfAwayFromZero(c.decimals), raw(c.halfAway)) << c.value << " " << c.decimals;
        EXPECT_EQ(raw(c.value).roundHalfEven(c.decimals), raw(c.halfEven)) << c.value << " " << c.decimals;
        EXPECT_EQ(raw(c.value).roundHalfUp(c.decimals), raw(c.halfUp)) << c.value << " " << c.decimals;
    }
    // A wrong number of decimals is a caller's mistake and has its own exception type, apart from
    // the CurrencyError of range failures.
    EXPECT_THROW(raw(1).roundHalfEven(5), std::invalid_argument);
    EXPECT_THROW(raw(1).roundHalfAwayFromZero(-1), std::invalid_argument);
}

TEST(CurrencyTest, FloorUnitsGoesDown)
{
    EXPECT_EQ(raw(27000).floorUnits(), raw(20000));
    EXPECT_EQ(raw(-23000).floorUnits(), raw(-30000));
    EXPECT_EQ(raw(-20000).floorUnits(), raw(-20000));
    // Cutting off the decimals would give 0; the floor of -0,0001 is -1.
    EXPECT_EQ(raw(-1).floorUnits(), raw(-10000));
    EXPECT_THROW(raw(Min).floorUnits(), CurrencyError);  // -922337203685478 has no room
}

// Each row follows floor(v / step + 0.5) x step: 7 by 5 is 1,4 + 0,5 = 1,9, so one step of 5; 7,5
// by 5 is exactly 2, so 10. -2,5001 by 1 gives -2,0001 and falls to -3.
TEST(CurrencyTest, RoundToStepSendsHalvesUp)
{
    const std::tuple<std::int64_t, std::int64_t, std::int64_t> cases[] = {
        {123450, 100, 123500},    // 12,345 by 0,01 -> 12,35
        {70000, 50000, 50000},    // 7 by 5 -> 5
        {75000, 50000, 100000},   // 7,5 by 5 -> 10
        {25000, 10000, 30000},    // 2,50 -> 3
        {24900, 10000, 20000},    // 2,49 -> 2
        {-25000, 10000, -20000},  // -2,50 -> -2
        {-25001, 10000, -30000},
    };
    for (const auto &[v, step, expected] : cases)
        EXPECT_EQ(raw(v).roundToStep(raw(step)), raw(expected)) << v << " by " << step;
    EXPECT_THROW(raw(5).roundToStep(Currency()), CurrencyError);
}

// ---- range ----

TEST(CurrencyTest, OverflowAndDivisionByZeroThrow)
{
    EXPECT_THROW(raw(Max) + raw(1), CurrencyError);
    EXPECT_THROW(raw(Min) - raw(1), CurrencyError);
    EXPECT_THROW(-raw(Min), CurrencyError);
    EXPECT_THROW(raw(Min).abs(), CurrencyError);
    EXPECT_THROW(raw(Max) * 2, CurrencyError);
    EXPECT_THROW(raw(Max) * Currency::fromUnits(2), CurrencyError);
    // Dividing by 0,5 doubles the amount, so a quotient can overflow too.
    EXPECT_THROW(raw(Max) / raw(5000), CurrencyError);
    // Max / 10000 is the largest number of whole units that fits; this asks for one more.
    EXPECT_THROW(Currency::fromUnits(Max / 10000 + 1), CurrencyError);
    EXPECT_THROW(raw(1) / Currency(), CurrencyError);
    EXPECT_THROW(raw(1) / std::int64_t(0), CurrencyError);
    // operator+ throws before += assigns, so the old sum must survive.
    Currency sum = raw(Max);
    EXPECT_THROW(sum += raw(1), CurrencyError);
    EXPECT_EQ(sum, raw(Max));  // a failed step leaves the value as it was

    EXPECT_EQ(raw(Max) + raw(Min), raw(-1));
    // The product of the raw counts is 10000 times Max before it is scaled back. The range is
    // judged on the final result, so a wide intermediate must not throw.
    EXPECT_EQ(raw(Max) * Currency::fromUnits(1), raw(Max));
    EXPECT_EQ(raw(-Max).abs(), raw(Max));
}

// ---- from double and from text ----

TEST(CurrencyTest, FromDoubleTakesNearestWithTiesToEven)
{
    // 0.1 + 0.2 is slightly above 0,3 in binary and must still give 3000. The last two rows are
    // whole numbers below 2^53, which a double holds exactly, so they test the range without
    // rounding noise.
    const std::pair<double, std::int64_t> cases[] = {
        {2.675, 26750}, {0.1, 1000}, {-0.1, -1000}, {1234.56, 12345600},
        {0.00005, 0},   // read as the decimal it was written as: a tie, to even
        {0.00015, 2},   {-0.00015, -2}, {0.000149, 1}, {0.1 + 0.2, 3000}, {1e-300, 0},
        {922337203685477.0, 9223372036854770000}, {-922337203685477.0, -9223372036854770000},
    };
    for (const auto &[v, expected] : cases)
        EXPECT_EQ(Currency::fromDouble(v), raw(expected)) << v;
    // Above the largest amount, about 9,22e14, though still far inside what a double can hold.
    EXPECT_THROW(Currency::fromDouble(1e15), CurrencyError);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), CurrencyError);
    EXPECT_THROW(Currency::fromDouble(-INFINITY), CurrencyError);
    EXPECT_DOUBLE_EQ(raw(12345600).toDouble(), 1234.56);
}

TEST(CurrencyTest, ParseDecimalReadsExactText)
{
    // The last two rows are the exact ends of the range. The negative one reaches a step further,
    // so the limit depends on the sign.
    const std::pair<const char *, std::int64_t> good[] = {
        {"12,5", 125000},
        {"12.5", 125000},
        {"-0.0001", -1},
        {"+5", 50000},
        {"5,", 50000},
        {",5", 5000},
        {" 7 ", 70000},
        {"1,23455", 12346},   // fifth decimal a tie: to even
        {"1,23445", 12344},
        {"1,234451", 12345},  // above the tie
        {"-1,23455", -12346},
        {"0001", 10000},
        {"922337203685477.5807", Max},
        {"-922337203685477.5808", Min},
    };
    for (const auto &[text, expected] : good) {
        const auto c = Currency::parseDecimal(QString::fromUtf8(text));
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(c.has_value()) << text;
        EXPECT_EQ(*c, raw(expected)) << text;
        EXPECT_EQ(Currency::fromDecimalText(QString::fromUtf8(text)), raw(expected)) << text;
    }
    // The long numbers sit one ten-thousandth beyond each end, then far outside:
    // 922337203685477.5808 is refused without a minus but is good with one.
    const char *bad[] = {"", " ", ",", "-", "1.2.3", "1,2.3", "1 000", "abc", "1e3", "--1", "12x",
                         "922337203685477.5808", "-922337203685477.5809", "99999999999999999999"};
    for (const char *text : bad) {
        EXPECT_FALSE(Currency::parseDecimal(QString::fromUtf8(text)).has_value()) << text;
        // Both readers must agree on what is bad; only the way they report it differs.
        EXPECT_THROW(Currency::fromDecimalText(QString::fromUtf8(text)), CurrencyError) << text;
    }
}

TEST(CurrencyTest, PlainStringKeepsFourDecimals)
{
    EXPECT_EQ(raw(12345600).toPlainString(), u"1234.5600"_s);
    EXPECT_EQ(raw(-5000).toPlainString(), u"-0.5000"_s);
    // The lowest value cannot be negated in 64 bits, so writing it and reading it back tests both
    // directions at the edge.
    EXPECT_EQ(raw(Min).toPlainString(), u"-922337203685477.5808"_s);
    EXPECT_EQ(Currency::fromDecimalText(raw(Min).toPlainString()), raw(Min));
}

// ---- QVariant ----

TEST(CurrencyTest, TravelsInQVariant)
{
    // No registerMetaType() call is needed first, as the converters register themselves at
    // start-up.
    const QVariant v = QVariant::fromValue(raw(12345000));
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(v.value<Currency>(), raw(12345000));
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.5);
    EXPECT_EQ(v.toString(), u"1 234,50"_s); // the Polish form, never a raw count
    EXPECT_TRUE(v == QVariant::fromValue(raw(12345000)));
    EXPECT_FALSE(v == QVariant::fromValue(raw(12345001)));
    EXPECT_TRUE(QVariant::compare(QVariant::fromValue(raw(1)), QVariant::fromValue(raw(2)))
                == QPartialOrdering::Less);

    // Numbers enter as amounts and not as raw counts: 7 becomes seven whole units, raw 70000.
    EXPECT_EQ(QVariant(2.675).value<Currency>(), raw(26750));
    EXPECT_EQ(QVariant(qlonglong(7)).value<Currency>(), raw(70000));
    EXPECT_EQ(QVariant(7).value<Currency>(), raw(70000));
    // Not const, because convert() works in place. An amount out of range must come back as false,
    // with no exception leaving the converter.
    QVariant tooBig(1e20);
    EXPECT_FALSE(tooBig.convert(QMetaType::fromType<Currency>()));
    // Looking a custom type up by name works only once it is registered.
    EXPECT_EQ(QMetaType::fromName("Currency"), QMetaType::fromType<Currency>());
}
