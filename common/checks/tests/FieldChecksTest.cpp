// Layout checks and number readers shared by the programs.
#include "common/checks/FieldChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using common::FieldCheck;

namespace {

// One row of the table below. The check is a function pointer, so four checks of the same
// signature share one test body.
struct LayoutCase {
    const char *name;
    FieldCheck (*check)(const QString &);
    const char *text;
    FieldCheck::Outcome outcome;
    const char *title;
};

// GoogleTest prints a parameter with this when a case fails; without it the row would appear as
// raw bytes.
std::ostream &operator<<(std::ostream &os, const LayoutCase &c) { return os << c.name << " " << c.text; }

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, FindsTheFaultByItsTitle)
{
    const LayoutCase &c = GetParam();
    // The table holds UTF-8 literals, and the conversion keeps their Polish letters intact.
    const FieldCheck r = c.check(QString::fromUtf8(c.text));
    EXPECT_EQ(r.outcome, c.outcome);
    // A valid result has a null title, which QString treats as equal to the empty text in the
    // table.
    EXPECT_EQ(r.title, QString::fromUtf8(c.title));
}

constexpr auto V = FieldCheck::Valid;
constexpr auto F = FieldCheck::Fault;
constexpr auto U = FieldCheck::UnknownLayout;

// The bad rows each get past the earlier tests to reach the one they aim at. "00--50" has allowed
// characters and the right length, so only the pattern stops it. For 123-456-78-90 the weighted
// sum is 230, and 230 % 11 = 10, which no last digit can equal. "123-4567-8-90" has digits at 5 to
// 7 but a dash at 9, so it fits neither NIP layout. The REGON rows show a dash refused among the
// first nine characters and accepted after them.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::Values(
    LayoutCase{"kodpoczt", common::checkPostalCode, "00-950", V, ""},
    LayoutCase{"kodpoczt", common::checkPostalCode, "00950", F, "Nieprawidłowa ilość znaków"},
    LayoutCase{"kodpoczt", common::checkPostalCode, "0-0950", F, "Nieprawidłowy format"},
    LayoutCase{"kodpoczt", common::checkPostalCode, "00--50", F, "Nieprawidłowy format"},
    LayoutCase{"kodpoczt", common::checkPostalCode, "00 950", F, "Niedopuszczalny znak"},
    LayoutCase{"kodpoczt", common::checkPostalCode, "0a-950", F, "Niedopuszczalny znak"},
    LayoutCase{"nip", common::checkNip, "123-456-32-18", V, ""},
    LayoutCase{"nip", common::checkNip, "123-45-63-218", V, ""},
    LayoutCase{"nip", common::checkNip, "123-456-32-19", F, "Błędna cyfra kontrolna"},
    LayoutCase{"nip", common::checkNip, "123-456-78-90", F, "Błędna cyfra kontrolna"},
    LayoutCase{"nip", common::checkNip, "1234567890", F, "Nieprawidłowa ilość znaków"},
    LayoutCase{"nip", common::checkNip, "123-456-78-9x", F, "Niedopuszczalny znak"},
    LayoutCase{"nip", common::checkNip, "12-3456-78-90", U, "Nieznany format"},
    LayoutCase{"nip", common::checkNip, "123-4567-8-90", U, "Nieznany format"},
    LayoutCase{"nip", common::checkNip, "1234-567-8-90", U, "Nieznany format"},
    LayoutCase{"pesel", common::checkPesel, "44051401359", V, ""},
    LayoutCase{"pesel", common::checkPesel, "4405140135", F, "Nieprawidłowa ilość znaków"},
    LayoutCase{"pesel", common::checkPesel, "4405140135a", F, "Niedopuszczalny znak"},
    LayoutCase{"pesel", common::checkPesel, "44051,01359", F, "Niedopuszczalny znak"},
    LayoutCase{"pesel", common::checkPesel, "-4405140135", F, "Niedopuszczalny znak"},
    LayoutCase{"regon", common::checkRegon, "12345", V, ""},
    LayoutCase{"regon", common::checkRegon, "123456789-01234", V, ""},
    LayoutCase{"regon", common::checkRegon, "1234-56789", F, "Niedopuszczalny znak"},
    LayoutCase{"regon", common::checkRegon, "12345a", F, "Niedopuszczalny znak"}));

// The fault is compared as a whole sentence, so rewording a message in numberFault means changing
// its rows here.
struct NumberCase {
    common::NumberKind kind;
    const char *text;
    const char *fault; // empty when the number is right
};

// The kind appears as its number, because a scoped enum has no stream output of its own.
std::ostream &operator<<(std::ostream &os, const NumberCase &c) { return os << int(c.kind) << " " << c.text; }

class NumberFaultTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFaultTest, ChecksTheNumberByItsRule)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(common::numberFault(c.kind, QString::fromUtf8(c.text)), QString::fromUtf8(c.fault));
}

using K = common::NumberKind;

// The wrong accounts differ from the right one by a single digit, either in the check digits or at
// the end, and modulo 97 catches both. "7O20" holds the letter O; the text starts with digits, so
// it is not taken for a foreign IBAN and the letter is refused. "DE89 3704" has the shape of a
// foreign IBAN but only eight characters, below the lower limit of 15. "123-456-78-9" is stopped
// by its nine digits before the check digit is computed. "ATU12345678" is let through on its first
// two letters alone.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFaultTest, ::testing::Values(
    // an account: its 26 digits however grouped, "PL" before them or not, and the check digits
    NumberCase{K::Account, "", ""},
    NumberCase{K::Account, "60102010260000042270201111", ""},
    NumberCase{K::Account, "60 1020 1026 0000 0422 7020 1111", ""},
    NumberCase{K::Account, " 60-1020-1026-0000-0422-7020-1111 ", ""},
    NumberCase{K::Account, "PL60 1020 1026 0000 0422 7020 1111", ""},
    NumberCase{K::Account, "pl60102010260000042270201111", ""},
    NumberCase{K::Account, "61 1020 1026 0000 0422 7020 1111", "nieprawidłowy numer rachunku: błędne cyfry kontrolne."},
    NumberCase{K::Account, "60 1020 1026 0000 0422 7020 1112", "nieprawidłowy numer rachunku: błędne cyfry kontrolne."},
    NumberCase{K::Account, "60 1020 1026 0000 0422 7020 111", "numer rachunku ma 26 cyfr, wpisano 25."},
    NumberCase{K::Account, "60 1020 1026 0000 0422 7020 1111 0", "numer rachunku ma 26 cyfr, wpisano 27."},
    NumberCase{K::Account, "60 1020 1026 0000 0422 7O20 1111", "numer rachunku może zawierać tylko cyfry, spacje i myślniki."},
    NumberCase{K::Account, "numer konta", "numer rachunku może zawierać tylko cyfry, spacje i myślniki."},
    // another country's IBAN by the same rule
    NumberCase{K::Account, "DE89 3704 0044 0532 0130 00", ""},
    NumberCase{K::Account, "GB82 WEST 1234 5698 7654 32", ""},
    NumberCase{K::Account, "DE88 3704 0044 0532 0130 00", "nieprawidłowy numer rachunku: błędne cyfry kontrolne."},
    NumberCase{K::Account, "DE89 3704", "nieprawidłowy numer rachunku zagranicznego (IBAN)."},
    // a NIP: ten digits, dashes as typed, the last the check digit
    NumberCase{K::Nip, "", ""},
    NumberCase{K::Nip, "1234563218", ""},
    NumberCase{K::Nip, "123-456-32-18", ""},
    NumberCase{K::Nip, "123-45-63-218", ""},
    NumberCase{K::Nip, "PL 123-456-32-18", ""},
    NumberCase{K::Nip, "123-456-32-19", "'123-456-32-19' nie jest numerem NIP-u: błędna cyfra kontrolna."},
    NumberCase{K::Nip, "123-456-78-9", "'123-456-78-9' nie jest numerem NIP-u: NIP ma 10 cyfr, wpisano 9."},
    NumberCase{K::Nip, "123/456/32/18", "'123/456/32/18' nie jest numerem NIP-u: dozwolone są cyfry i myślniki."},
    // a foreign customer's number is its country's to check
    NumberCase{K::Nip, "DE123456789", ""},
    NumberCase{K::Nip, "ATU12345678", ""},
    NumberCase{K::PostalCode, "00-950", ""},
    NumberCase{K::PostalCode, "", ""},
    NumberCase{K::PostalCode, "00950", "'00950' nie jest kodem pocztowym (wzór: NN-NNN)."},
    NumberCase{K::PostalCode, "0-0950", "'0-0950' nie jest kodem pocztowym (wzór: NN-NNN)."}));

TEST(DigitHelpers, DigitsDashesAndBlanks)
{
    using namespace common::basSprawdz;
    // Blanks at the ends are trimmed before the test; the blank between digits two lines below is
    // not and fails.
    EXPECT_TRUE(TylkoCyfryIMyslnik(u" 12-34 "_s));
    EXPECT_TRUE(TylkoCyfryIMyslnik(u""_s));
    EXPECT_FALSE(TylkoCyfryIMyslnik(u"12 34"_s));
    EXPECT_FALSE(TylkoCyfryIMyslnik(u"12a"_s));

    QString t = u"  0123 "_s;
    EXPECT_TRUE(TylkoCyfry(t));
    EXPECT_EQ(t, u"0123"_s); // trimmed in place
    QString d = u"1-2"_s;
    EXPECT_FALSE(TylkoCyfry(d));

    // Neighbouring dashes count one by one: two between the digits and two at the end.
    EXPECT_EQ(LiczbaMyslnikow(u"1-2-3--"_s), 4);
    EXPECT_EQ(UsunSpacje(u"  1 2  3 "_s), u"123"_s);
    EXPECT_EQ(UsunSpacje(u"   "_s), u""_s);
    EXPECT_EQ(UsunSpacje(u"a\tb c"_s), u"a\tbc"_s); // a tab is not a blank here
    // every blank goes, also past the 255th character
    const QString longText = QString(300, u'x') + u" 1 2"_s;
    EXPECT_EQ(UsunSpacje(longText), QString(300, u'x') + u"12"_s);
}

TEST(NumberReaders, PolishNumberLeadingValueAndSign)
{
    // The expected value is written with a point because fromDecimalText reads that form, while
    // readNumber wants the comma.
    EXPECT_EQ(common::readNumber(u"1 234,50"_s), Currency::fromDecimalText(u"1234.5"_s));
    EXPECT_EQ(common::readNumber(u"-0,5"_s), Currency::fromDecimalText(u"-0.5"_s));
    EXPECT_FALSE(common::readNumber(u"12.50"_s)); // a point is no decimal separator here
    EXPECT_FALSE(common::readNumber(u"12x"_s));
    EXPECT_FALSE(common::readNumber(u""_s));

    EXPECT_DOUBLE_EQ(common::leadingValue(u"100.5"_s), 100.5);
    // The comma is no part of the number for this reader, so it stops there and the half is lost.
    EXPECT_DOUBLE_EQ(common::leadingValue(u"100,5"_s), 100.0);
    // The blanks are removed before matching, which joins 1 and 2 into 12.
    EXPECT_DOUBLE_EQ(common::leadingValue(u" 1 2abc"_s), 12.0);
    EXPECT_DOUBLE_EQ(common::leadingValue(u"abc"_s), 0.0);
    EXPECT_DOUBLE_EQ(common::leadingValue(u"-5"_s), -5.0);

    // The comma form is read by readNumber; leadingValue alone would stop at the comma and lose
    // the half.
    EXPECT_DOUBLE_EQ(common::signedValue(u"-0,5"_s), -0.5);
    EXPECT_DOUBLE_EQ(common::signedValue(u"100,5"_s), 100.5);
    // readNumber refuses the point, so this value comes from the fallback, as does the one for "7
    // sztuk".
    EXPECT_DOUBLE_EQ(common::signedValue(u"100.5"_s), 100.5);
    EXPECT_DOUBLE_EQ(common::signedValue(u"7 sztuk"_s), 7.0);
}

// Whatever the user types, the readers give a finite number, and a whole number is taken only
// when the whole text is one and its range holds it.
TEST(NumberReaders, NoInfinityAndNoSilentCutToAWholeNumber)
{
    // Too large for a double without any exponent, and far beyond 64 bits, so it tests the
    // overflow handling of both readers.
    const QString nines(400, u'9');
    // Each text goes through both readers, because they part on purpose: "- 5" is -5 to
    // leadingValue, which drops blanks first, but no whole number, since a blank may not follow
    // the sign. "12abc" likewise gives 12 to the one and nothing to the other. The rows around
    // 2147483647 and -2147483648 stand on each side of the 32-bit limits, and the twenty nines
    // pass the 64-bit limit.
    const struct {
        QString text;
        double leading;            // leadingValue
        std::optional<qint64> whole; // wholeNumber within the 32-bit range
    } cases[] = {
        {u"12"_s, 12, 12},
        {u" -7 "_s, -7, -7},
        {u"+5"_s, 5, 5},
        {u"1 000"_s, 1000, 1000},
        {u"2147483647"_s, 2147483647, 2147483647},
        {u"2147483648"_s, 2147483648.0, std::nullopt},
        {u"-2147483648"_s, -2147483648.0, -2147483648LL},
        {u"-2147483649"_s, -2147483649.0, std::nullopt},
        {u"-3,7"_s, -3, std::nullopt},
        {u"3.5"_s, 3.5, std::nullopt},
        {u"12abc"_s, 12, std::nullopt},
        {u"1e5"_s, 1e5, std::nullopt},
        {u"1e400"_s, std::numeric_limits<double>::max(), std::nullopt},
        {u"-1e400"_s, -std::numeric_limits<double>::max(), std::nullopt},
        {nines, std::numeric_limits<double>::max(), std::nullopt},
        {u"99999999999999999999"_s, 1e20, std::nullopt},
        {u""_s, 0, std::nullopt},
        {u"-"_s, 0, std::nullopt},
        {u"- 5"_s, -5, std::nullopt},
    };
    for (const auto &c : cases) {
        const double leading = common::leadingValue(c.text);
        // Needed beside the comparison below: EXPECT_DOUBLE_EQ allows a few units in the last
        // place, and infinity is one step above the largest double, so it would pass as equal.
        EXPECT_TRUE(std::isfinite(leading)) << c.text.left(20).toStdString();
        // The cut to 20 characters keeps the 400 nines out of a failure message.
        EXPECT_DOUBLE_EQ(leading, c.leading) << c.text.left(20).toStdString();
        // No exact value is asked for here, since the comma rows differ between the two readers;
        // the result must only be finite.
        EXPECT_TRUE(std::isfinite(common::signedValue(c.text))) << c.text.left(20).toStdString();
        // The 32-bit limits are passed as the range, so 2147483648 is read without overflow and
        // then refused by the range test.
        EXPECT_EQ(common::wholeNumber(c.text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()),
                  c.whole)
            << c.text.left(20).toStdString();
    }
    // The largest 64-bit value: it is built up as -9223372036854775807 and then negated.
    EXPECT_EQ(common::wholeNumber(u"9223372036854775807"_s, 0, std::numeric_limits<qint64>::max()),
              std::numeric_limits<qint64>::max());
    // One more still fits while it is built as a negative number, but has no positive counterpart,
    // so it is refused before the range is looked at.
    EXPECT_EQ(common::wholeNumber(u"9223372036854775808"_s, 0, std::numeric_limits<qint64>::max()), std::nullopt);
    // A well-formed number that is refused only because it lies below the minimum.
    EXPECT_EQ(common::wholeNumber(u"0"_s, 1, 10), std::nullopt);
}

} // namespace
