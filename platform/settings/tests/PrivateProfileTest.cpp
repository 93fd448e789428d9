#include "platform/settings/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/QtPrint.h"

using namespace platform::settings;
using namespace Qt::StringLiterals;

namespace {

class PrivateProfileFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"BARCODE.ini"_s);

    void put(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// ---- reading ----

const QByteArray kReadFile = "; barcode reader\r\n"
                             "orphan=outside any section\r\n"
                             "[KOD_KONFIG]\r\n"
                             "ILOSC_STER=2\r\n"
                             " 1 = 17\r\n"
                             "2=  74  \r\n"
                             "; 3=99\r\n"
                             "Quoted=\"  a b  \"\r\n"
                             "Single='x'\r\n"
                             "Mismatch=\"abc'\r\n"
                             "Empty=\r\n"
                             "Eq=a=b\r\n"
                             "\r\n"
                             "[ Other Section ]\r\n"
                             "key=inner\r\n"
                             "[kod_konfig]\r\n"
                             "ILOSC_STER=99\r\n"
                             "Later=only in the second copy\r\n";

struct ReadCase
{
    const char *section;
    const char *key;
    const char *expected;
};

class PrivateProfileRead : public PrivateProfileFile, public ::testing::WithParamInterface<ReadCase>
{};

TEST_P(PrivateProfileRead, FindsValueByWindowsRules)
{
    put(kReadFile);
    const ReadCase &c = GetParam();
    EXPECT_EQ(GetPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                      u"<default>"_s, path),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrivateProfileRead,
    ::testing::Values(ReadCase{"KOD_KONFIG", "ILOSC_STER", "2"},
                      ReadCase{"kod_konfig", "ilosc_ster", "2"},   // case; first section wins
                      ReadCase{" KOD_KONFIG ", " 1 ", "17"},      // blanks in the request
                      ReadCase{"KOD_KONFIG", "1", "17"},          // blanks in the file
                      ReadCase{"KOD_KONFIG", "2", "74"},          // value trimmed
                      ReadCase{"KOD_KONFIG", "Quoted", "  a b  "}, // quotes removed, inside kept
                      ReadCase{"KOD_KONFIG", "Single", "x"},
                      ReadCase{"KOD_KONFIG", "Mismatch", "\"abc'"},
                      ReadCase{"KOD_KONFIG", "Empty", ""},        // present but empty: no default
                      ReadCase{"KOD_KONFIG", "Eq", "a=b"},
                      ReadCase{"KOD_KONFIG", "3", "<default>"},   // only in a comment
                      ReadCase{"KOD_KONFIG", "Later", "<default>"}, // second copy is not read
                      ReadCase{"KOD_KONFIG", "key", "<default>"}, // belongs to the next section
                      ReadCase{"other section", "KEY", "inner"},
                      ReadCase{"KOD_KONFIG", "orphan", "<default>"},
                      ReadCase{"INI_INFO", "Utworzone", "<default>"}));

TEST_F(PrivateProfileFile, MissingFileReadsAsDefault)
{
    EXPECT_EQ(GetPrivateProfileString(u"KOD_KONFIG"_s, u"ILOSC_STER"_s, u"d"_s, path), u"d"_s);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrivateProfileFile, Windows1250FileIsReadAndKeepsItsEncoding)
{
    // "Zażółć" in Windows-1250: not valid UTF-8.
    put("[Firma]\r\nNazwa=Za\xBF\xF3\xB3\xE6\r\nMiasto=\xA3\xF3""d\x9F\r\n");
    EXPECT_EQ(GetPrivateProfileString(u"Firma"_s, u"Nazwa"_s, {}, path), u"Zażółć"_s);
    EXPECT_EQ(GetPrivateProfileString(u"firma"_s, u"MIASTO"_s, {}, path), u"Łódź"_s);

    ASSERT_TRUE(WritePrivateProfileString(u"Firma"_s, u"Nazwa"_s, u"Gęś"_s, path));
    EXPECT_EQ(bytes(), QByteArray("[Firma]\r\nNazwa=G\xEA\x9C\r\nMiasto=\xA3\xF3""d\x9F\r\n"));
    // A character Windows-1250 has no code for is refused, the file stays.
    EXPECT_FALSE(WritePrivateProfileString(u"Firma"_s, u"Nazwa"_s, u"€ ok ✓"_s, path));
    EXPECT_EQ(GetPrivateProfileString(u"Firma"_s, u"Nazwa"_s, {}, path), u"Gęś"_s);
}

TEST_F(PrivateProfileFile, Utf8FileWithBomIsRead)
{
    put("\xEF\xBB\xBF[Firma]\nNazwa=Zażółć\n");
    EXPECT_EQ(GetPrivateProfileString(u"Firma"_s, u"Nazwa"_s, {}, path), u"Zażółć"_s);
    ASSERT_TRUE(WritePrivateProfileString(u"Firma"_s, u"Miasto"_s, u"Łódź"_s, path));
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF[Firma]\nNazwa=Zażółć\nMiasto=Łódź\n"));
}

// ---- writing ----

struct WriteCase
{
    const char *name;
    const char *before; // nullptr: no file
    const char *section;
    const char *key;
    const char *value;
    const char *after;
};

class PrivateProfileWrite : public PrivateProfileFile, public ::testing::WithParamInterface<WriteCase>
{};

TEST_P(PrivateProfileWrite, ChangesOnlyWhatItMust)
{
    const WriteCase &c = GetParam();
    if (c.before)
        put(c.before);
    ASSERT_TRUE(WritePrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                          QString::fromUtf8(c.value), path));
    EXPECT_EQ(bytes(), QByteArray(c.after));
    EXPECT_EQ(GetPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                      u"<default>"_s, path),
              QString::fromUtf8(c.value).trimmed());
}

const char kTwoSections[] = "; kept\r\n[A]\r\nx=1\r\n;note\r\n\r\n[B]\r\ny=2\r\n\r\n; end\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PrivateProfileWrite,
    ::testing::Values(
        WriteCase{"ReplaceValue", kTwoSections, "A", "x", "5",
                  "; kept\r\n[A]\r\nx=5\r\n;note\r\n\r\n[B]\r\ny=2\r\n\r\n; end\r\n"},
        WriteCase{"ReplaceKeepsKeySpelling", "[KOD_KONFIG]\r\n 1 = 17\r\n", "kod_konfig", " 1", " 13",
                  "[KOD_KONFIG]\r\n 1 = 13\r\n"},
        WriteCase{"NewKeyAfterLastLineOfSection", kTwoSections, "A", "z", "3",
                  "; kept\r\n[A]\r\nx=1\r\n;note\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n; end\r\n"},
        WriteCase{"NewKeyInLastSection", kTwoSections, "b", "w", "4",
                  "; kept\r\n[A]\r\nx=1\r\n;note\r\n\r\n[B]\r\ny=2\r\n\r\n; end\r\nw=4\r\n"},
        WriteCase{"NewKeyInEmptySection", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        WriteCase{"NewKeyNoFinalLineBreak", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2"},
        WriteCase{"NewSectionAtEnd", kTwoSections, "C", "k", "v",
                  "; kept\r\n[A]\r\nx=1\r\n;note\r\n\r\n[B]\r\ny=2\r\n\r\n; end\r\n\r\n[C]\r\nk=v\r\n"},
        WriteCase{"NewSectionNoFinalLineBreak", "[A]\r\nx=1", "C", "k", "v",
                  "[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n"},
        WriteCase{"NewSectionAfterBlankLine", "[A]\nx=1\n\n", "C", "k", "v", "[A]\nx=1\n\n[C]\nk=v\n"},
        WriteCase{"LineFeedFileKeepsLineFeeds", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        WriteCase{"MissingFileIsCreated", nullptr, "KOD_KONFIG", "ILOSC_STER", "2",
                  "[KOD_KONFIG]\r\nILOSC_STER=2\r\n"},
        WriteCase{"EmptyFile", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
        WriteCase{"CommentedKeyIsNotReplaced", "[A]\r\n;x=1\r\n", "A", "x", "2", "[A]\r\n;x=1\r\nx=2\r\n"},
        WriteCase{"EmptyValue", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
        WriteCase{"PolishValueInNewFile", nullptr, "Firma", "Nazwa", "Zażółć",
                  "[Firma]\r\nNazwa=Zażółć\r\n"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(PrivateProfileFile, DefaultBarcodeFileWrittenKeyByKey)
{
    const QString s = u"KOD_KONFIG"_s;
    ASSERT_TRUE(WritePrivateProfileString(s, u"ILOSC_STER"_s, u"2"_s, path));
    ASSERT_TRUE(WritePrivateProfileString(s, u"1"_s, u"17"_s, path));
    ASSERT_TRUE(WritePrivateProfileString(s, u"2"_s, u"74"_s, path));
    ASSERT_TRUE(WritePrivateProfileString(u"INI_INFO"_s, u"Utworzone"_s, u"05-03-2024"_s, path));
    EXPECT_EQ(bytes(), QByteArray("[KOD_KONFIG]\r\nILOSC_STER=2\r\n1=17\r\n2=74\r\n\r\n"
                                  "[INI_INFO]\r\nUtworzone=05-03-2024\r\n"));
    // The configurator writes keys and values with a blank in front: same entries.
    ASSERT_TRUE(WritePrivateProfileString(s, u" 1"_s, u" 13"_s, path));
    EXPECT_EQ(GetPrivateProfileString(s, u"1"_s, {}, path), u"13"_s);
    EXPECT_EQ(bytes(), QByteArray("[KOD_KONFIG]\r\nILOSC_STER=2\r\n1= 13\r\n2=74\r\n\r\n"
                                  "[INI_INFO]\r\nUtworzone=05-03-2024\r\n"));
}

struct RefusedCase
{
    const char *section;
    const char *key;
    const char *value;
};

class PrivateProfileRefused : public PrivateProfileFile,
                              public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(PrivateProfileRefused, LeavesFileAsItWas)
{
    const QByteArray before = "[A]\r\nx=1\r\n";
    put(before);
    const RefusedCase &c = GetParam();
    EXPECT_FALSE(WritePrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                           QString::fromUtf8(c.value), path));
    EXPECT_EQ(bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrivateProfileRefused,
                         ::testing::Values(RefusedCase{"", "x", "1"},
                                           RefusedCase{"A", " ", "1"},
                                           RefusedCase{"A", "x", "1\r\n[B]"},
                                           RefusedCase{"A", "x=y", "1"},
                                           RefusedCase{"A", ";x", "1"},
                                           RefusedCase{"A", "[x", "1"},
                                           RefusedCase{"A\nB", "x", "1"},
                                           RefusedCase{"A]", "x", "1"}));

TEST_F(PrivateProfileFile, UnwritableFolderReportsFailure)
{
    const QString missing = dir.filePath(u"no/such/folder/BARCODE.ini"_s);
    EXPECT_FALSE(WritePrivateProfileString(u"A"_s, u"x"_s, u"1"_s, missing));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
