#include "platform/text/ValueText.h"

#include "platform/text/Currency.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::text;

namespace {

TEST(ValueTextTest, AValueAsTextTheOldEnginesWay)
{
    const std::pair<QVariant, const char *> cases[] = {
        {QVariant(), ""},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(-42), "-42"},
        {QVariant(qlonglong(1) << 40), "1099511627776"},
        {QVariant(0.1), "0,1"},
        {QVariant(1234.5), "1234,5"},
        {QVariant(1.0 / 3), "0,333333333333333"},
        {QVariant::fromValue(Currency::fromRaw(12345000)), "1234,5"},
        {QVariant::fromValue(Currency::fromRaw(-5)), "-0,0005"},
        {QVariant(QDate(2016, 3, 5)), "05-03-2016"},
        {QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))), "29-02-2024 13:05:09"},
        {QVariant(u"tekst"_s), "tekst"},
        {QVariant(QDate()), ""},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(formatValue(value), QString::fromUtf8(text)) << text;
    EXPECT_EQ(formatValue(QVariant(true), BoolText::TakNie), u"Tak"_s);
    EXPECT_EQ(formatValue(QVariant(false), BoolText::TakNie), u"Nie"_s);
}

} // namespace
