// The text forms of the files: UTF-8, escaping, amounts, tax numbers, office codes, e-mail.

#include "magazyn/jpk/JpkText.h"
#include "magazyn/jpk/JpkFiles.h"
#include "support/JpkSchemas.h"
#include "tests/support/CurrencyText.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn::jpk;

namespace {

// The bytes are compared as hex so that a failure shows them readably. A surrogate without its
// partner becomes U+FFFD (EF BF BD) and the x after it is kept, so one broken character does not
// cost the rest of the text.
TEST(JpkTextTest, Utf8TakesEachCharacterAsItsBytes)
{
    const struct {
        QString tekst;
        QByteArray bajty;
    } cases[] = {
        {QString(), QByteArray()},
        {u"Az"_s, "Az"},
        {u"ą"_s, "\xC4\x85"},
        {u"Ł"_s, "\xC5\x81"},
        {u"€"_s, "\xE2\x82\xAC"},
        {u"„"_s, "\xE2\x80\x9E"},
        {u"😀"_s, "\xF0\x9F\x98\x80"},                     // a surrogate pair
        {QString(QChar(0xD83D)) + u'x', "\xEF\xBF\xBDx"}, // a lone surrogate
    };
    for (const auto &c : cases)
        EXPECT_EQ(UTF8(c.tekst).toHex(' '), c.bajty.toHex(' ')) << c.tekst.toStdString();
}

// The > is escaped too, since "]]>" may not stand in XML character data. Tab, CR and LF each
// become one space, which is why "\r\n" leaves two; a value thus stays on one line of the file.
TEST(JpkTextTest, TextValuesAreEscapedCharacterData)
{
    // The first expected value is split after \xB3 because the d that follows would be read as a
    // further hex digit of the escape.
    const struct {
        QString tekst;
        QByteArray zapis;
    } cases[] = {
        {u"Kowalski & Syn <Łódź>"_s,
         "Kowalski &amp; Syn &lt;\xC5\x81\xC3\xB3"
         "d\xC5\xBA&gt;"},
        {u"A]]>B"_s, "A]]&gt;B"},
        {u"jeden\twiersz\r\ndrugi"_s, "jeden wiersz  drugi"},
        {u"„Żółw” €"_s, "\xE2\x80\x9E\xC5\xBB\xC3\xB3\xC5\x82w\xE2\x80\x9D \xE2\x82\xAC"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tekstXml(c.tekst), c.zapis) << c.tekst.toStdString();
}

// Halves round away from zero: 0.005 gives 0.01 and -0.005 gives -0.01. What rounds to nothing is
// written without a sign, so -0.0049 is 0, and trailing zeros are dropped.
TEST(JpkTextTest, AmountsAreRoundedToTheGroszAndWrittenShortest)
{
    // The last amount is 9223372036854775800 ten-thousandths, just below the limit of a signed
    // 64-bit integer; adding half a grosz (50) to it in that form would overflow.
    const struct {
        const char *kwota, *zapis;
    } cases[] = {{"1234.50", "1234.5"}, {"100.00", "100"},   {"0", "0"},       {"-12.30", "-12.3"},
                 {"0.005", "0.01"},     {"-0.005", "-0.01"}, {"0.0049", "0"},  {"1234567.891", "1234567.89"},
                 {"-0.0049", "0"},      {"0.1", "0.1"},      {"10.01", "10.01"}, {"-0.09", "-0.09"},
                 {"99.995", "100"},     {"922337203685477.58", "922337203685477.58"}};
    for (const auto &c : cases)
        EXPECT_EQ(kwota(cur(c.kwota)), QByteArray(c.zapis)) << c.kwota;
}

// The year is padded to four digits as well, so 999 becomes 0999, and an invalid date gives an
// empty string.
TEST(JpkTextTest, DatesAreYearMonthAndDayWithLeadingZeros)
{
    const struct {
        QDate data;
        QString zapis;
    } cases[] = {{QDate(2024, 2, 29), u"2024-02-29"_s},
                 {QDate(2023, 12, 1), u"2023-12-01"_s},
                 {QDate(999, 1, 5), u"0999-01-05"_s},
                 {QDate(), QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(DataJPK(c.data), c.zapis) << c.zapis.toStdString();
}

// nipFirmy only drops what is not a digit, including a "PL" prefix, and returns even an unusable
// number; jestNip then judges it. Refused here are a leading zero, two zeros after the first
// digit, nine digits and an empty number.
TEST(JpkTextTest, TheCompanyNipIsItsDigitsAndMustMatchThePattern)
{
    const struct {
        QString wpisany, nip;
        bool poprawny;
    } cases[] = {
        {u" 123-456-32-18 "_s, u"1234563218"_s, true},
        {u"PL 123 456 32 18"_s, u"1234563218"_s, true},
        {u"123-45-63-218"_s, u"1234563218"_s, true},
        {u"023-456-32-18"_s, u"0234563218"_s, false},
        {u"100-456-32-18"_s, u"1004563218"_s, false},
        {u"123-456-32-1"_s, u"123456321"_s, false},
        {QString(), QString(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nipFirmy(c.wpisany), c.nip) << c.wpisany.toStdString();
        EXPECT_EQ(jestNip(nipFirmy(c.wpisany)), c.poprawny) << c.wpisany.toStdString();
    }
}

// Unlike nipFirmy this keeps letters, so the country prefix of DE123456789 survives. When nothing
// is left after the blanks and dashes are gone, the result is "brak".
TEST(JpkTextTest, ACounterpartyNumberLosesBlanksAndDashes)
{
    const struct {
        QString wpisany, zapis;
    } cases[] = {{u"525-000-00-00"_s, u"5250000000"_s},
                 {u" DE 123 456 789 "_s, u"DE123456789"_s},
                 {u"85010112345"_s, u"85010112345"_s},
                 {QString(), u"brak"_s},
                 {u"  "_s, u"brak"_s},
                 {u" - -"_s, u"brak"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(numerKontrahenta(c.wpisany), c.zapis) << c.wpisany.toStdString();
}

// The codes are read out of the two schema files instead of being repeated here, and jestKodUrzedu
// must know the codes of both lists.
TEST(JpkTextTest, OfficeCodesAreThoseOfThePublishedList)
{
    for (const char *plik : {"jpk/types/2016-01-25/KodyUrzedowSkarbowych_v4-0E.xsd",
                             "jpk/types/2021-06-08/KodyUrzedowSkarbowych_v7-0E.xsd"}) {
        QFile f(magazyn_jpk_test::TestDataPath(QString::fromLatin1(plik)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString schemat = QString::fromUtf8(f.readAll());
        int kodow = 0;
        for (const auto &m : QRegularExpression(u"<xsd:enumeration value=\"(\\d{4})\""_s).globalMatch(schemat)) {
            EXPECT_TRUE(jestKodUrzedu(m.captured(1))) << m.captured(1).toStdString();
            ++kodow;
        }
        // Without this count the test would pass with nothing checked if the pattern stopped
        // matching the file.
        EXPECT_GT(kodow, 300);
    }
    // The code has to match exactly: "1471 " is refused for its trailing blank, so callers must
    // trim first.
    for (const QString &kod : {u"0000"_s, QString(), u"1471 "_s, u"9999"_s, u"0201"_s, u"147"_s})
        EXPECT_FALSE(jestKodUrzedu(kod)) << kod.toStdString();
}

// Outer blanks go and an inner run of them shrinks to one. Text is needed on both sides of the @;
// an address that fails this, or is too long like the last one with 259 characters, gives an empty
// string and no error.
TEST(JpkTextTest, AnEmailAddressIsTakenAsTheFileSchemaTakesIt)
{
    const struct {
        QString wpisany, zapis;
    } cases[] = {{u"biuro@zolw.pl"_s, u"biuro@zolw.pl"_s},
                 {u"  a@b  "_s, u"a@b"_s},
                 {u"jan  kowalski@firma.pl"_s, u"jan kowalski@firma.pl"_s},
                 {u"biuro.zolw.pl"_s, QString()},
                 {u"@zolw.pl"_s, QString()},
                 {u"biuro@"_s, QString()},
                 {u"@"_s, QString()},
                 {QString(257, u'a') + u"@b"_s, QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(emailJPK(c.wpisany), c.zapis) << c.wpisany.toStdString();
}

} // namespace
