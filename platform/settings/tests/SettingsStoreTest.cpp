/*
 * Runs the settings store through its public functions against real .ini files in the folder
 * ConfigDir() names. Every test builds on the empty folder it starts with, so an expected list
 * holds just what that test saved. The store's folder is state of the whole process, and the last
 * two tests change where it lies.
 */
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/QtPrint.h"

using namespace platform::settings;
using namespace Qt::StringLiterals;

namespace {

// The common test main gives every test an empty settings folder of its own.

struct Entry
{
    const char *section;
    const char *key;
    const char *value;
};

// No two rows may name the same entry when case is ignored, for the later save would replace the
// earlier value. The two rows with swapped slashes must stay apart, and a%2Fb must not come back
// as a/b. General and @Variant( have a meaning of their own in the INI format of QSettings.
// ListaFirm has to keep two rows for the count in the test below.
const Entry kAwkward[] = {
    {"Load", "show_picture", "True"},
    {"ListaFirm", "PlFirma Sp. z o.o.", "1"},
    {"ListaFirm", "PlZakład \"Łąka\" / Kraków", "2"},
    {"a/b", "c\\d", "slashes"},
    {"a\\b", "c/d", "other slashes"},
    {"a%2Fb", "100%", "percent"},
    {"Zażółć gęślą jaźń", "ĄĘÓŁŃŚŹŻĆ", "ąęółńśźżć"},
    {"General", "key", "not the top level"},
    {" lead", "trail ", "  padded  "},
    {"PRINT", "KOPIE", ""},
    {"Zakup", "kontrah1", "Kowalski, Nowak; \"spółka\""},
    {"Zakup", "kontrah2", "@Variant(nothing)"},
    {"Zakup", "kontrah3", "line 1\nline 2"},
    {"Zakup", "kontrah4", "=[x]=#;"},
};

TEST(SettingsStore, AwkwardNamesAndValuesRoundTrip)
{
    // All rows are saved before the first is read, so a row that lands on another's entry shows up
    // as a wrong value.
    for (const Entry &e : kAwkward)
        ASSERT_TRUE(SaveSetting(u"Dezevov"_s, QString::fromUtf8(e.section), QString::fromUtf8(e.key),
                                QString::fromUtf8(e.value)))
            << e.section << " / " << e.key;
    for (const Entry &e : kAwkward) {
        SCOPED_TRACE(std::string(e.section) + " / " + e.key);
        // No row holds the text <default>, so a lost entry cannot pass for the stored empty value
        // of KOPIE.
        EXPECT_EQ(GetSetting(u"Dezevov"_s, QString::fromUtf8(e.section), QString::fromUtf8(e.key),
                             u"<default>"_s),
                  QString::fromUtf8(e.value));
        const auto all = GetAllSettings(u"Dezevov"_s, QString::fromUtf8(e.section));
        EXPECT_TRUE(all.contains(std::pair(QString::fromUtf8(e.key), QString::fromUtf8(e.value))));
    }
    EXPECT_EQ(GetAllSettings(u"Dezevov"_s, u"ListaFirm"_s).size(), 2);
    EXPECT_TRUE(QFile::exists(QDir(ConfigDir()).filePath(u"Dezevov.ini"_s)));
}

TEST(SettingsStore, NamesAreFoundWithoutRegardToCase)
{
    ASSERT_TRUE(SaveSetting(u"magazyn"_s, u"Load"_s, u"Status"_s, u"True"_s));
    EXPECT_EQ(GetSetting(u"MAGAZYN"_s, u"LOAD"_s, u"status"_s), u"True"_s);
    ASSERT_TRUE(SaveSetting(u"Magazyn"_s, u"load"_s, u"STATUS"_s, u"False"_s));
    // These letters lie outside ASCII, so folding only A to Z would not find the entry.
    ASSERT_TRUE(SaveSetting(u"magazyn"_s, u"ŁĄKA"_s, u"Ż"_s, u"1"_s));
    EXPECT_EQ(GetSetting(u"magazyn"_s, u"łąka"_s, u"ż"_s), u"1"_s);

    // One entry, first spelling kept.
    const auto all = GetAllSettings(u"magazyn"_s, u"Load"_s);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first(), std::pair(u"Status"_s, u"False"_s));
    // The save as Magazyn has to find magazyn.ini even where file names differ by case, or a
    // second file would be listed here.
    EXPECT_EQ(QDir(ConfigDir()).entryList({u"*.ini"_s}), QStringList{u"magazyn.ini"_s});
}

TEST(SettingsStore, MissingEntriesGiveTheDefault)
{
    EXPECT_EQ(GetSetting(u"magazyn"_s, u"Load"_s, u"kom_roz"_s, u"True"_s), u"True"_s);
    EXPECT_EQ(GetSetting(u"magazyn"_s, u"Load"_s, u"kom_roz"_s), QString());
    ASSERT_TRUE(SaveSetting(u"magazyn"_s, u"Load"_s, u"kom_roz"_s, u""_s));
    // Stored empty is a value, not a missing entry.
    EXPECT_EQ(GetSetting(u"magazyn"_s, u"Load"_s, u"kom_roz"_s, u"True"_s), u""_s);
    EXPECT_TRUE(GetAllSettings(u"magazyn"_s, u"Nothing"_s).isEmpty());
}

TEST(SettingsStore, EmptyNamesAreRefused)
{
    EXPECT_FALSE(SaveSetting(u""_s, u"Load"_s, u"k"_s, u"v"_s));
    EXPECT_FALSE(SaveSetting(u"magazyn"_s, u""_s, u"k"_s, u"v"_s));
    EXPECT_FALSE(SaveSetting(u"magazyn"_s, u"Load"_s, u""_s, u"v"_s));
    // A name with a path in it would put the file outside the settings folder.
    EXPECT_FALSE(SaveSetting(u"../magazyn"_s, u"Load"_s, u"k"_s, u"v"_s));
    EXPECT_EQ(GetSetting(u"magazyn"_s, u""_s, u"k"_s, u"d"_s), u"d"_s);
    EXPECT_TRUE(QDir(ConfigDir()).entryList(QDir::Files).isEmpty());
}

TEST(SettingsStore, DeleteKeyOrSection)
{
    ASSERT_TRUE(SaveSetting(u"WelkarM"_s, u"ListaFirm"_s, u"PlA"_s, u"1"_s));
    ASSERT_TRUE(SaveSetting(u"WelkarM"_s, u"ListaFirm"_s, u"Pl a/b"_s, u"2"_s));
    ASSERT_TRUE(SaveSetting(u"WelkarM"_s, u"Spl1"_s, u"drukowac"_s, u"1"_s));

    // With a key only that entry goes; the call with two names further down takes the whole
    // section.
    EXPECT_TRUE(DeleteSetting(u"WelkarM"_s, u"listafirm"_s, u"PL A/B"_s));
    EXPECT_EQ(GetAllSettings(u"WelkarM"_s, u"ListaFirm"_s),
              (QList<std::pair<QString, QString>>{{u"PlA"_s, u"1"_s}}));

    EXPECT_TRUE(DeleteSetting(u"WelkarM"_s, u"LISTAFIRM"_s));
    EXPECT_EQ(GetSetting(u"WelkarM"_s, u"ListaFirm"_s, u"PlA"_s, u"gone"_s), u"gone"_s);
    EXPECT_EQ(GetSetting(u"WelkarM"_s, u"Spl1"_s, u"drukowac"_s), u"1"_s);

    // Nothing to delete is no failure.
    EXPECT_TRUE(DeleteSetting(u"WelkarM"_s, u"ListaFirm"_s, u"PlA"_s));
    EXPECT_TRUE(DeleteSetting(u"WelkarM"_s, u"Nothing"_s));
    EXPECT_TRUE(DeleteSetting(u"NoSuchApp"_s, u"Nothing"_s, u"k"_s));
}

TEST(SettingsStore, RenameKeepsTheValueAndTakesTheNewSpelling)
{
    ASSERT_TRUE(SaveSetting(u"WelkarM"_s, u"ListaFirm"_s, u"Mgalfa"_s, u"1"_s));
    ASSERT_TRUE(SaveSetting(u"WelkarM"_s, u"ListaFirm"_s, u"MgBeta"_s, u"2"_s));
    using Entries = QList<std::pair<QString, QString>>;
    // The cases run in order on the same entries, so each "after" is the start of the next case.
    // Mgalfa with value 1 becomes MgAlfa, then Mg a/b. The third case asks for MGBETA, which
    // MgBeta already holds, and the fourth names a missing key, so both leave the list as it was.
    const struct {
        const char *key;
        const char *newKey;
        bool renamed;
        Entries after;
    } cases[] = {
        {"MGALFA", "MgAlfa", true, {{u"MgAlfa"_s, u"1"_s}, {u"MgBeta"_s, u"2"_s}}}, // case only
        {"mgalfa", "Mg a/b", true, {{u"MgBeta"_s, u"2"_s}, {u"Mg a/b"_s, u"1"_s}}},
        {"Mg a/b", "MGBETA", false, {{u"MgBeta"_s, u"2"_s}, {u"Mg a/b"_s, u"1"_s}}}, // taken
        {"MgGamma", "MgDelta", false, {{u"MgBeta"_s, u"2"_s}, {u"Mg a/b"_s, u"1"_s}}}, // no such key
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RenameSetting(u"WelkarM"_s, u"listafirm"_s, QString::fromUtf8(c.key), QString::fromUtf8(c.newKey)),
                  c.renamed);
        Entries all = GetAllSettings(u"WelkarM"_s, u"ListaFirm"_s);
        // The order of entries is not under test and a renamed key may move, so both lists are
        // sorted.
        std::sort(all.begin(), all.end());
        Entries expected = c.after;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(all, expected);
    }
}

TEST(SettingsStore, LockIsHeldUntilReleased)
{
    auto first = std::make_unique<SettingsLock>(u"WelkarM"_s);
    ASSERT_TRUE(first->locked());
    // A lock made as a temporary is released at the end of its statement, so it does not hold up
    // the checks after it. The other spelling shows that the lock ignores case too.
    EXPECT_FALSE(SettingsLock(u"welkarm"_s, 0).locked()) << "held by the first";
    EXPECT_TRUE(SettingsLock(u"kasa"_s, 0).locked()) << "another application's settings";
    first.reset();
    EXPECT_TRUE(SettingsLock(u"WelkarM"_s, 0).locked());
    // The lock does not stand in the way of the settings' own writes.
    SettingsLock held(u"WelkarM"_s);
    EXPECT_TRUE(SaveSetting(u"WelkarM"_s, u"ListaFirm"_s, u"MgA"_s, u"1"_s));
}

TEST(SettingsStore, FailedWriteIsReported)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder would lie below a plain file, so it cannot be created, whatever rights the tests
    // run with.
    SetConfigDir(dir.filePath(u"file/settings"_s));
    EXPECT_FALSE(SaveSetting(u"magazyn"_s, u"Load"_s, u"status"_s, u"True"_s));
    EXPECT_EQ(GetSetting(u"magazyn"_s, u"Load"_s, u"status"_s, u"d"_s), u"d"_s);
}

TEST(SettingsStore, FolderFromEnvironmentUnlessSetByProgram)
{
    const QString fromTest = ConfigDir();
    QTemporaryDir dir;
    qputenv("SUITE_CONFIG_DIR", dir.path().toUtf8());
    // A folder set by the program wins over the variable; the variable counts only once
    // ResetForTests() has dropped that folder.
    EXPECT_EQ(ConfigDir(), fromTest);
    ResetForTests();
    EXPECT_EQ(ConfigDir(), dir.path());
    ASSERT_TRUE(SaveSetting(u"kasa"_s, u"Load"_s, u"status"_s, u"True"_s));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"kasa.ini"_s)));
    // The variable belongs to the whole process and would reach later tests. With neither source
    // left, the built-in folder is used.
    qunsetenv("SUITE_CONFIG_DIR");
    EXPECT_TRUE(ConfigDir().endsWith(u"/Welkarion"_s));
}

} // namespace
