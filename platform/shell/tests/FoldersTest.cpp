#include "platform/shell/Folders.h"
#include "platform/shell/StartChecks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::shell;

namespace {

TEST(Folders, SuiteFolderFromTheCommandLineOrTheEnvironment)
{
    EXPECT_EQ(suiteFolder({u"magazyn"_s, u"--suite"_s, u"/x/y"_s}), u"/x/y"_s);
    EXPECT_EQ(suiteFolder({u"przelewy"_s, u"--suite=/a/b/"_s}), u"/a/b"_s);
    qputenv("SUITE_DIR", "/z");
    EXPECT_EQ(suiteFolder({u"przelewy"_s}), u"/z"_s);
    EXPECT_EQ(suiteFolder({u"przelewy"_s, u"--suite"_s, u"/x"_s}), u"/x"_s) << "the command line comes first";
    qunsetenv("SUITE_DIR");
    EXPECT_TRUE(suiteFolder({u"przelewy"_s}).endsWith(u"/Welkarion"_s));
}

TEST(Folders, ProgramAndDatabasesFoldersFollowTheSuiteFolderWhateverTheNames)
{
    EXPECT_EQ(programFolder(u"/z"_s, u"Dadudude"_s), u"/z/Dadudude"_s);
    EXPECT_EQ(suiteFolderOf(u"/z/Dadudude"_s), u"/z/"_s);
    EXPECT_EQ(suiteFolderOf(u"/z/Dezevov/"_s), u"/z/"_s);
    EXPECT_EQ(suiteFolderOf(u"/dane/x"_s), u"/dane/"_s) << "no cut by the length of a name";
    EXPECT_EQ(databasesFolder(u"/z"_s), u"/z/bazy/"_s);
}

TEST(Folders, SwitchesAfterTheProgramName)
{
    EXPECT_TRUE(hasSwitch({u"przelewy"_s, u"--suite"_s, u"/x"_s, u"--server"_s}, u"--server"_s));
    EXPECT_FALSE(hasSwitch({u"--server"_s}, u"--server"_s));
    EXPECT_FALSE(hasSwitch({u"przelewy"_s}, u"--server"_s));
}

TEST(DateFormat, TheProgramsOwnDateRulesPass)
{
    EXPECT_EQ(dateFormatWarning(), QString());
    const QStringList lines = dateFormatWarningText().split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], u"UWAGA: ustawiony nieprawidłowy format daty."_s);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[2], u"Do prawidłowej pracy niezbędne jest ustawienie formatu daty na 'dd-MM-rrrr'."_s);
    EXPECT_EQ(lines[4], u"Start/Ustawienia/Panel sterowania/Ustawienia regionalne/Zakładka Data."_s);
}

} // namespace
