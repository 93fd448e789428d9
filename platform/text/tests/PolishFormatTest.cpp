#include "platform/text/PolishFormat.h"
#include "tests/support/CurrencyText.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>
#include <limits>

using namespace Qt::StringLiterals;

using namespace platform::text;

// ---- numbers by picture ----

struct PictureCase {
    std::int64_t raw;
    const char *picture;
    const char *expected;
};

TEST(PolishFormatTest, CurrencyByPicture)
{
    const PictureCase cases[] = {
        {12345000, "### ### ##0.00", "1 234,50"},
        {0, "### ### ##0.00", "0,00"},
        {123, "### ### ##0.00", "0,01"},
        {-12345678910, "### ### ##0.00", "-1 234 567,89"},
        {12345678901200, "### ### ##0.00", "1 234 567 890,12"},  // more digits than placeholders
        {9999950, "### ### ##0.00", "1 000,00"},                  // the carry adds a group
        {50, "0.00", "0,01"},                                     // halves away from zero
        {-50, "0.00", "-0,01"},
        {-40, "0.00", "0,00"},                                    // no minus on a zero
        {25000, "0", "3"},
        {-25000, "0", "-3"},
        {12345678, "0.0000", "1234,5678"},
        {12345000, "#,##0.00", "1 234,50"},
        {12345000, "### ### ##0.0000", "1 234,5000"},
        {50000, "### ### ##0.", "5"},
        {12345000, "### ### ### ##0.", "1 235"},
        {70000, "00", "07"},
        {0, "### ### ### ###", ""},
        {12345670000, "### ### ### ###", "1 234 567"},
        {12345000, "########0.00", "1234,50"},
        {5000, "#0.00", "0,50"},
        {5000, "#.00", ",50"},
        {15000, "0.##", "1,5"},
        {10000, "0.##", "1"},
        {std::numeric_limits<std::int64_t>::min(), "### ### ##0.0000", "-922 337 203 685 477,5808"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(raw(c.raw), QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
            << c.raw << " " << c.picture;
}

TEST(PolishFormatTest, DoubleByPicture)
{
    const std::tuple<double, const char *, const char *> cases[] = {
        {2.675, "0.00", "2,68"},  // read at 15 digits, then half away
        {1.005, "0.00", "1,01"},
        {-0.5, "0", "-1"},
        {1.0049999999, "0.00", "1,00"},
        {1e20, "### ### ##0.00", "100 000 000 000 000 000 000,00"},
        {0.000001, "0.00", "0,00"},
        {-0.001, "0.00", "0,00"},
        {123456.789, "### ### ##0.00", "123 456,79"},
    };
    for (const auto &[v, picture, expected] : cases)
        EXPECT_EQ(formatNumber(v, QString::fromUtf8(picture)), QString::fromUtf8(expected)) << v << " " << picture;
    EXPECT_EQ(formatNumber(std::nan(""), u"0.00"), QString());
    EXPECT_EQ(formatGrouped(1234.5, 1), u"1 234,5"_s);
}

TEST(PolishFormatTest, BadPictureIsAProgrammingError)
{
    for (const char *picture : {"", "0.00 zł", "0.0.0", "0.0,0", "dd-mm-yyyy"})
        EXPECT_THROW(formatNumber(raw(1), QString::fromUtf8(picture)), std::invalid_argument) << picture;
}

TEST(PolishFormatTest, ShortcutsForMoney)
{
    EXPECT_EQ(formatMoney(raw(12345600)), u"1 234,56"_s);
    EXPECT_EQ(formatMoney(raw(-5000)), u"-0,50"_s);
    EXPECT_EQ(formatMoneyZl(raw(12345600)), u"1 234,56 zł"_s);
    EXPECT_EQ(formatMoneyZl(raw(-120000)), u"-12,00 zł"_s);
    EXPECT_EQ(formatGrouped(raw(12345678), 3), u"1 234,568"_s);
    EXPECT_EQ(formatGrouped(raw(12345678), 0), u"1 235"_s);
}

TEST(PolishFormatTest, AmountShowsTwoDecimalsAndMoreWhenHeld)
{
    const std::pair<std::int64_t, const char *> cases[] = {
        {12345000, "1 234,50"}, {0, "0,00"}, {-500, "-0,05"}, {12345, "1,2345"}, {12340, "1,234"},
        {12345670000, "1 234 567,00"}, {5, "0,0005"},
    };
    for (const auto &[v, text] : cases)
        EXPECT_EQ(formatAmount(raw(v)), QString::fromUtf8(text));
}

TEST(PolishFormatTest, ParseNumberReadsWhatTheOldEngineRead)
{
    const std::pair<const char *, double> good[] = {
        {"12,5", 12.5}, {" 1 234.25 ", 1234.25}, {"-0,5", -0.5}, {"1,5e3", 1500}, {"+7", 7}, {"1\u00a0000", 1000},
    };
    for (const auto &[text, v] : good) {
        const auto n = parseNumber(QString::fromUtf8(text));
        ASSERT_TRUE(n.has_value()) << text;
        EXPECT_DOUBLE_EQ(*n, v) << text;
    }
    for (const char *text : {"", " ", "abc", "1.234,5", "12 zł", "inf", "nan", "1e999"})
        EXPECT_FALSE(parseNumber(QString::fromUtf8(text)).has_value()) << text;
}

TEST(PolishFormatTest, ShortestText)
{
    const std::tuple<std::int64_t, const char *, const char *> cases[] = {
        {12345000, "1234,5", "1234.5"}, {1000000, "100", "100"},  {0, "0", "0"},
        {-123000, "-12,3", "-12.3"},    {1, "0,0001", "0.0001"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477,5808", "-922337203685477.5808"},
    };
    for (const auto &[v, comma, point] : cases) {
        EXPECT_EQ(formatShortest(raw(v)), QString::fromUtf8(comma));
        EXPECT_EQ(formatShortest(raw(v), u'.'), QString::fromUtf8(point));
    }
}

TEST(PolishFormatTest, IgnoresTheMachineLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatMoney(raw(12345600)), u"1 234,56"_s);
    EXPECT_EQ(formatNumber(1234.5, u"#,##0.00"), u"1 234,50"_s);
    EXPECT_EQ(formatDate(QDate(2016, 3, 5)), u"05-03-2016"_s);
    EXPECT_EQ(parseAmount(u"1 234,56"), raw(12345600));
    QLocale::setDefault(saved);
}

// ---- reading amounts ----

TEST(PolishFormatTest, ParseAmountReadsTypedAmounts)
{
    const std::pair<const char *, std::int64_t> good[] = {
        {"1 234,56", 12345600},
        {"1234,56", 12345600},
        {"1234.56", 12345600},
        {"1\u00A0234,56", 12345600},
        {"1\u202F234,56", 12345600},
        {"12,50 zł", 125000},
        {"12,50zł", 125000},
        {"-12,50 ZŁ", -125000},
        {"  -5  ", -50000},
        {"- 1 000", -10000000},
        {"1 2 3", 1230000},          // blanks are dropped wherever they stand, as the old program did
        {"0,12345", 1234},           // more than four decimals: half to even
        {"0,12355", 1236},
        {"+3,5", 35000},
    };
    for (const auto &[text, expected] : good) {
        const auto c = parseAmount(QString::fromUtf8(text));
        ASSERT_TRUE(c.has_value()) << text;
        EXPECT_EQ(*c, raw(expected)) << text;
    }
    const char *bad[] = {"", "   ", "abc", "1.234,56", "1,234.56", "12,5x", "zł", "-", "1e3",
                         "12\t5", "1 000 000 000 000 000", "12 zł zł", "zł 12", "(12)"};
    for (const char *text : bad)
        EXPECT_FALSE(parseAmount(QString::fromUtf8(text)).has_value()) << text;
}

TEST(PolishFormatTest, FormatAndParseRoundTrip)
{
    const std::int64_t values[] = {0, 1, -1, 49, 50, -50, 12345678, -12345678, 9999950, 100000000000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t v : values) {
        EXPECT_EQ(parseAmount(formatNumber(raw(v), u"### ### ##0.0000")), raw(v)) << v;
        EXPECT_EQ(parseAmount(formatShortest(raw(v))), raw(v)) << v;
        EXPECT_EQ(parseAmount(formatShortest(raw(v), u'.')), raw(v)) << v;
        if (v > -900000000000000000 && v < 900000000000000000) {
            EXPECT_EQ(parseAmount(formatMoney(raw(v))), raw(v).roundHalfAwayFromZero(2)) << v;
            EXPECT_EQ(parseAmount(formatMoneyZl(raw(v))), raw(v).roundHalfAwayFromZero(2)) << v;
        }
    }
}

// The grouped forms of an amount read its digits straight from the count; they agree with the
// picture layout for every rounding case, sign and size.
TEST(PolishFormatTest, GroupedAmountsAgreeWithThePictureLayout)
{
    const QString pictures[] = {u"### ### ##0"_s, u"### ### ##0.0"_s, u"### ### ##0.00"_s, u"### ### ##0.000"_s,
                                u"### ### ##0.0000"_s};
    std::vector<std::int64_t> values = {0, 1, -1, 4, 5, -5, 49, 50, -50, 51, 99, 4999, 5000, -5000, 9999, 10000,
                                        99995000, -99995000, 9999950, 12345678, -12345678, 100000000000,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t v = 1; v < std::numeric_limits<std::int64_t>::max() / 7; v = v * 7 + 3)
        values.insert(values.end(), {v, -v});
    for (const std::int64_t v : values)
        for (int d = 0; d <= 4; ++d)
            EXPECT_EQ(formatGrouped(raw(v), d), formatNumber(raw(v), pictures[d])) << v << " at " << d;
}

// ---- dates ----

TEST(PolishFormatTest, FormatDate)
{
    EXPECT_EQ(formatDate(QDate(2016, 3, 5)), u"05-03-2016"_s);
    EXPECT_EQ(formatDate(QDate(999, 12, 31)), u"31-12-0999"_s);
    EXPECT_EQ(formatDate(QDate()), QString());
}

TEST(PolishFormatTest, ParseDateReadsTypedDates)
{
    const std::pair<const char *, QDate> good[] = {
        {"05-03-2016", QDate(2016, 3, 5)},
        {"5-3-2016", QDate(2016, 3, 5)},
        {"05.03.2016", QDate(2016, 3, 5)},
        {"05/03/2016", QDate(2016, 3, 5)},
        {" 05-03-2016 ", QDate(2016, 3, 5)},
        {"2016-03-05", QDate(2016, 3, 5)},
        {"05-03-16", QDate(2016, 3, 5)},
        {"05-03-29", QDate(2029, 3, 5)},
        {"05-03-30", QDate(1930, 3, 5)},
        {"29-02-2024", QDate(2024, 2, 29)},
        {"29-02-2000", QDate(2000, 2, 29)},
        {"31-12-9999", QDate(9999, 12, 31)},
    };
    for (const auto &[text, expected] : good) {
        const auto d = parseDate(QString::fromUtf8(text));
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_EQ(*d, expected) << text;
    }
    const char *bad[] = {"31-02-2024", "00-01-2024", "29-02-2023", "29-02-1900", "32-01-2024",
                         "01-13-2024", "01-00-2024", "05-03/2016", "05-03", "05032016", "",
                         "abc", "05-03-016", "05-03-0099", "5-3-2016x", "-5-3-2016", "005-03-2016",
                         "05 03 2016", "2016-02-30", "05-03-20１6"};
    for (const char *text : bad)
        EXPECT_FALSE(parseDate(QString::fromUtf8(text)).has_value()) << text;
}

TEST(PolishFormatTest, DateTextsRoundTripOverLeapYears)
{
    for (QDate d(1999, 12, 1); d <= QDate(2001, 3, 31); d = d.addDays(1)) {
        ASSERT_EQ(parseDate(formatDate(d)), d) << formatDate(d).toStdString();
        ASSERT_EQ(parseIsoDate(formatIsoDate(d)), d);
        ASSERT_EQ(parseDate(formatIsoDate(d)), d);
    }
    for (QDate d(2023, 2, 1); d <= QDate(2024, 3, 31); d = d.addDays(1))
        ASSERT_EQ(parseDate(formatDate(d)), d);
}

// ---- database text forms ----

TEST(PolishFormatTest, IsoDate)
{
    EXPECT_EQ(formatIsoDate(QDate(2016, 3, 5)), u"2016-03-05"_s);
    EXPECT_EQ(formatIsoDate(QDate()), QString());
    EXPECT_EQ(parseIsoDate(u"2024-02-29"), QDate(2024, 2, 29));
    EXPECT_EQ(parseIsoDate(QByteArrayView("2024-02-29")), QDate(2024, 2, 29));
    for (const char *text : {"2016-3-05", "05-03-2016", "2016-02-30", "2016/03/05", "2016-03-05 ",
                             "2016-03-05 00:00:00", "0099-01-01", "", "2016-03-0\xC5"}) {
        EXPECT_FALSE(parseIsoDate(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(parseIsoDate(QByteArrayView(text)).has_value()) << text;
    }
}

TEST(PolishFormatTest, IsoDateTime)
{
    const QDateTime dt(QDate(2024, 2, 29), QTime(13, 5, 9));
    EXPECT_EQ(formatIsoDateTime(dt), u"2024-02-29 13:05:09"_s);
    EXPECT_EQ(formatIsoDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 500))),
              u"2024-02-29 13:05:09"_s);
    EXPECT_EQ(formatIsoDateTime(QDateTime()), QString());
    EXPECT_EQ(formatDateTime(dt), u"29-02-2024 13:05:09"_s);
    EXPECT_EQ(parseIsoDateTime(u"2024-02-29 13:05:09"), dt);
    EXPECT_EQ(parseIsoDateTime(u"2024-02-29T13:05:09"), dt);
    EXPECT_EQ(parseIsoDateTime(formatIsoDateTime(dt)), dt);
    EXPECT_EQ(parseIsoDateTime(QByteArrayView("2024-02-29 13:05:09")), dt);
    for (const char *text : {"2024-02-29 24:00:00", "2024-02-29 12:60:00", "2024-02-29", "2024-02-29 13:05",
                             "2023-02-29 13:05:09", "2024-02-29 13:05:09.5", "2024-02-29  3:05:09"}) {
        EXPECT_FALSE(parseIsoDateTime(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(parseIsoDateTime(QByteArrayView(text)).has_value()) << text;
    }
}
