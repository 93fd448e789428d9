// The reader over tables written by another program (data/write_tables.py).

#include "platform/dbase/DbaseTable.h"
#include "platform/dbase/tests/support/DbfFile.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace platform::dbase {
namespace {

// DBASE_TEST_DATA must expand to a string literal, since QStringLiteral accepts nothing else.
Folder dane() { return Folder(QStringLiteral(DBASE_TEST_DATA)); }

// Takes text rather than a double, since 12.345 has no exact binary form and would blur the
// comparison.
Currency kw(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

TEST(DbaseTableTest, EveryTypeWithBlanksAndNoDeletedRecord)
{
    const Table t = dane().table(u"typy.dbf"_s);
    EXPECT_EQ(t.version(), 0x83);
    QStringList names;
    for (const Field &f : t.fields())
        names.append(f.name);
    EXPECT_EQ(names, (QStringList{u"NAZWA"_s, u"ILOSC"_s, u"CENA"_s, u"DATA"_s, u"JEST"_s, u"OPIS"_s}));
    // An assertion, since the checks below read records 0 to 2 and would go past the end of a
    // shorter table.
    ASSERT_EQ(t.recordCount(), 3); // the deleted record is not read

    EXPECT_EQ(t.value(0, u"nazwa").toString(), u"łącki"_s);
    EXPECT_EQ(t.value(0, u"ilosc").value<Currency>(), kw("12.345"));
    EXPECT_EQ(t.value(0, u"cena").value<Currency>(), kw("-1.5"));
    EXPECT_EQ(t.value(0, u"data"), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(t.value(0, u"jest"), QVariant(true));
    EXPECT_FALSE(t.value(0, u"opis").isValid());

    // Record 1 is blank in each field, whatever its type; fields are read by position here, and
    // the name goes into the failure message.
    for (int i = 0; i < t.fields().size(); ++i)
        EXPECT_FALSE(t.value(1, i).isValid()) << t.fields()[i].name.toStdString();

    // zero is a number, not Null
    EXPECT_EQ(t.value(2, u"nazwa").toString(), u"wcięty"_s);
    EXPECT_EQ(t.value(2, u"ilosc").value<Currency>(), Currency());
    // Needed beside the line above: value<Currency>() of an invalid QVariant also gives
    // Currency(), so that check alone would pass for a blank field.
    EXPECT_TRUE(t.value(2, u"ilosc").isValid());
    EXPECT_EQ(t.value(2, u"cena").value<Currency>(), kw("0.0001"));
    EXPECT_EQ(t.value(2, u"data"), QVariant(QDate(1999, 12, 31)));
    // A QVariant holding false is not equal to an invalid one, so a blank field would fail here.
    EXPECT_EQ(t.value(2, u"jest"), QVariant(false));
}

TEST(DbaseTableTest, CodePageFollowsTheLanguageByte)
{
    const struct {
        const char *file;
        text::CodePage page;
        const char *text;
    } cases[] = {
        {"typy.dbf", text::CodePage::Cp852, "łącki"},          // 0x1F
        {"cp852_0.dbf", text::CodePage::Cp852, "łącki"},       // 0: the DOS Polish page
        {"mazowia.dbf", text::CodePage::Mazovia, "Łódź"},      // 0x69
        {"win1250.dbf", text::CodePage::Windows1250, "Łódź"},  // 0xC8
        {"wersja8b.dbf", text::CodePage::Cp852, "łącki"},      // dBASE IV with memo
    };
    // Both the page and a decoded text are checked, since the right codePage() does not show that
    // values are decoded with it.
    for (const auto &c : cases) {
        const Table t = dane().table(QString::fromLatin1(c.file));
        EXPECT_EQ(t.codePage(), c.page) << c.file;
        EXPECT_EQ(t.value(0, u"NAZWA").toString(), QString::fromUtf8(c.text)) << c.file;
    }
    // These go to the mapping directly, without a file for each; int(b) prints a number where a
    // quint8 would print as a character.
    for (quint8 b : {0x1F, 0x22, 0x23, 0x40, 0x64, 0x87, 0x00, 0x03, 0x57})
        EXPECT_EQ(codePageOfLanguage(b), text::CodePage::Cp852) << int(b);
}

TEST(DbaseTableTest, NamesMatchInAnyCase)
{
    const Folder f = dane();
    // The returned path carries the spelling on disk, not the one asked for: endsWith is
    // case-sensitive by default.
    EXPECT_TRUE(f.filePath(u"wielkie.dbf"_s).endsWith(u"WIELKIE.DBF"_s));
    const Table t = f.table(u"Wielkie.Dbf"_s);
    EXPECT_TRUE(t.hasField(u"InDeKs"));
    EXPECT_EQ(t.fieldIndex(u"indeks"), 0);
    // The missing-field case of FailuresNameTheFile relies on this table having no nazwa.
    EXPECT_FALSE(t.hasField(u"nazwa"));
    EXPECT_EQ(t.value(0, u"Indeks").toString(), u"A1"_s);
}

TEST(DbaseTableTest, FailuresNameTheFile)
{
    const struct {
        const char *file;
        int number;
        const char *says;
    } cases[] = {
        {"obciety.dbf", ErrorNo::Truncated, "obciety.dbf jest krótszy, niż podaje jego nagłówek"},
        {"foxpro.dbf", ErrorNo::BadVersion, "foxpro.dbf nie jest tabelą dBASE III ani dBASE IV (wersja 0x30)"},
        {"brak.dbf", ErrorNo::NoFile, "Nie można odnaleźć pliku brak.dbf w folderze"},
    };
    for (const auto &c : cases) {
        // ADD_FAILURE is reached when nothing is thrown; another type of exception passes this
        // handler and GoogleTest fails the test.
        try {
            dane().table(QString::fromLatin1(c.file));
            ADD_FAILURE() << c.file;
        } catch (const DbaseError &e) {
            EXPECT_EQ(e.number(), c.number) << c.file;
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.says))) << e.text().toStdString();
        }
    }
    try {
        // The table itself opens; the number checked below tells a missing field from a failure to
        // open.
        dane().table(u"wielkie.dbf"_s).value(0, u"nazwa");
        ADD_FAILURE();
    } catch (const DbaseError &e) {
        EXPECT_EQ(e.number(), ErrorNo::NoSuchField);
        EXPECT_TRUE(e.text().contains(u"Brak pola nazwa w pliku"_s)) << e.text().toStdString();
    }
}

TEST(DbaseTableTest, AFolderMustExist)
{
    QTemporaryDir dir;
    // Inside a fresh temporary folder, so the path is sure not to exist.
    const QString missing = dir.filePath(u"nie_ma"_s);
    try {
        Folder f(missing);
        ADD_FAILURE();
    } catch (const DbaseError &e) {
        EXPECT_EQ(e.number(), ErrorNo::NoFolder);
        EXPECT_TRUE(e.text().contains(u"nie_ma"_s));
    }
    // a file is not a folder
    EXPECT_THROW(Folder(dane().filePath(u"typy.dbf"_s)), DbaseError);
}

// A field that holds something its type cannot read is Null as a blank one is, and says so.
TEST(DbaseTableTest, AValueThatCannotBeReadIsToldFromABlankOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"liczby.dbf"_s);
    // The rows expect one of three outcomes: a value (false, false), a blank (true, false), or
    // bytes that cannot be read (true, true).
    const struct {
        char type;
        const char *bytes;
        bool isNull, unreadable;
    } cases[] = {
        {'N', "******", true, true}, // too wide for its field
        {'N', "abc", true, true},
        {'N', "1.2.3", true, true},
        {'N', "", true, false},
        {'N', "12.50", false, false},
        {'F', "-0.5", false, false},
        {'F', "1e3x", true, true},
        {'D', "20240230", true, true},
        {'D', "2024", true, true},
        {'D', "00000000", true, false}, // an empty date as some programs wrote it
        {'D', "", true, false},
        {'D', "20240229", false, false},
        {'C', "abc", false, false},
        {'C', "", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + " \"" + c.bytes + "\"");
        // The same file is rewritten each round. Fields are 8 bytes for D and 6 otherwise, so
        // "2024" is stored with four blanks after it and "abc" of type N with three before it.
        test::writeDbf(path, {{u"pole"_s, c.type, c.type == 'D' ? 8 : 6, c.type == 'N' ? 2 : 0}},
                       {{QString::fromLatin1(c.bytes)}});
        const Table t = Table::read(path);
        EXPECT_EQ(t.value(0, 0).isNull(), c.isNull);
        EXPECT_EQ(t.unreadable(0, 0), c.unreadable);
    }
}

} // namespace
} // namespace platform::dbase
