#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace platform::text;

namespace {

const QString Polish = u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_s;

struct PageCase {
    CodePage page;
    // The bytes of Polish, letter by letter.
    std::array<unsigned char, 18> bytes;
};

const PageCase Pages[] = {
    {CodePage::Windows1250,
     {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
      0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF}},
    {CodePage::Cp852,
     {0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD,
      0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE}},
    {CodePage::Mazovia,
     {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1,
      0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7}},
};

class CodePageTest : public ::testing::TestWithParam<PageCase> {};

} // namespace

TEST_P(CodePageTest, PolishLettersBothWays)
{
    const PageCase &c = GetParam();
    const QByteArray expected(reinterpret_cast<const char *>(c.bytes.data()), qsizetype(c.bytes.size()));
    const EncodeResult e = encode(Polish, c.page);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.errorPosition, -1);
    EXPECT_EQ(e.bytes.toHex(' '), expected.toHex(' '));

    const DecodeResult d = decode(expected, c.page);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.text, Polish);

    const QString sentence = u"Zażółć gęślą jaźń, ZAŻÓŁĆ GĘŚLĄ JAŹŃ: 12,50 zł\r\n"_s;
    EXPECT_EQ(decode(encode(sentence, c.page).bytes, c.page).text, sentence);
}

TEST_P(CodePageTest, EveryDefinedByteComesBack)
{
    const CodePage page = GetParam().page;
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        const DecodeResult d = decode(one, page);
        if (!d.ok) {
            EXPECT_EQ(d.text, QString(QChar(0xFFFD)));
            EXPECT_EQ(d.errorPosition, 0);
            continue;
        }
        ++defined;
        ASSERT_EQ(d.text.size(), 1) << b;
        const EncodeResult e = encode(d.text, page);
        EXPECT_TRUE(e.ok) << b;
        EXPECT_EQ(e.bytes, one) << b;
    }
    // Windows-1250 leaves five bytes undefined; the DOS pages define all.
    EXPECT_EQ(defined, page == CodePage::Windows1250 ? 251 : 256);
}

TEST_P(CodePageTest, UnencodableCharacterIsReported)
{
    const CodePage page = GetParam().page;
    // U+0416 (Cyrillic Zhe) is in none of the pages; the emoji is one "?" for its two units.
    const QString text = u"ab\U0001F600cЖd"_s;
    const EncodeResult e = encode(text, page);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.errorPosition, 2);
    EXPECT_EQ(e.bytes, QByteArray("ab?c?d"));
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageTest, ::testing::ValuesIn(Pages),
                         [](const auto &p) { return codePageName(p.param.page).remove(u'-').toStdString(); });

TEST(CodePageDifferencesTest, CharactersOfOnePageOnly)
{
    // The euro sign is in Windows-1250 only; the n with tilde of CP437 gave way to a Polish letter in Mazovia.
    EXPECT_EQ(encode(u"€", CodePage::Windows1250).bytes, QByteArray("\x80"));
    EXPECT_FALSE(encode(u"€", CodePage::Cp852).ok);
    const EncodeResult e = encode(u"Señor", CodePage::Mazovia);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.errorPosition, 2);
    EXPECT_EQ(e.bytes, QByteArray("Se?or"));
    // Box drawing is kept from CP437 in Mazovia.
    EXPECT_EQ(encode(u"╔═╗", CodePage::Mazovia).bytes, QByteArray("\xC9\xCD\xBB"));

    const DecodeResult d = decode(QByteArray("a\x81" "b\x98", 4), CodePage::Windows1250);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.errorPosition, 1);
    EXPECT_EQ(d.text, u"a\uFFFDb\uFFFD"_s);
}
