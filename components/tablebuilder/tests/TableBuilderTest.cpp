#include "components/tablebuilder/TableBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/text/Currency.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using components::tablebuilder::TableBuilder;
using platform::db::Database;
using platform::db::FieldInfo;
using platform::db::FieldType;
using platform::db::IndexInfo;

namespace {

constexpr qint32 code(FieldType t) { return static_cast<qint32>(t); }

class TableBuilderTest : public ::testing::Test {
protected:
    QString path(const char *name = "baza.db") const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// One table with every type, the kinds of default and the kinds of index.
void buildSample(ITableBuilder &b)
{
    ASSERT_TRUE(b.BeginTable(u"PROBA"_s));
    EXPECT_TRUE(b.AddField(u"ID"_s, code(FieldType::Long), 0, true));
    EXPECT_TRUE(b.AddField(u"NAZWA"_s, code(FieldType::Text), 20));
    EXPECT_TRUE(b.AddField(u"PUSTY"_s, code(FieldType::Text), 10, false, u""_s));
    EXPECT_TRUE(b.AddField(u"VAT"_s, code(FieldType::Text), 2, false, 0));
    EXPECT_TRUE(b.AddField(u"STAWKA"_s, code(FieldType::Text), 2, false, u"zw"_s));
    EXPECT_TRUE(b.AddField(u"FLAGA"_s, code(FieldType::Boolean), 0, false, true));
    EXPECT_TRUE(b.AddField(u"ZNAK"_s, code(FieldType::Byte), 0, false, 1));
    EXPECT_TRUE(b.AddField(u"ILE"_s, code(FieldType::Integer), 0, false, 2));
    EXPECT_TRUE(b.AddField(u"NR"_s, code(FieldType::Long), 0, false, 0));
    EXPECT_TRUE(b.AddField(u"KWOTA"_s, code(FieldType::Currency), 0, false, 10, u"opis pola"_s));
    EXPECT_TRUE(b.AddField(u"DATA"_s, code(FieldType::Date), 0));
    EXPECT_TRUE(b.AddField(u"OPIS"_s, code(FieldType::Memo), 0, false, u""_s));
    EXPECT_TRUE(b.AddIndex(u"ID"_s, u"ID"_s, 0, -1));
    EXPECT_TRUE(b.AddIndex(u"NAZWA"_s, u"NAZWA"_s, 0, -1));
    EXPECT_TRUE(b.AddIndex(u"PrimaryKey"_s, u"id"_s, -1, -1));
    EXPECT_TRUE(b.AddIndex(u"NR"_s, u"NR"_s, 0, 0));
    EXPECT_TRUE(b.AppendTable());
}

struct ExpectedField {
    const char *name;
    FieldType type;
    int size;
    bool autoIncrement;
    QVariant dflt;
};

TEST_F(TableBuilderTest, SixOperationsRoundTripThroughTheDatabase)
{
    {
        TableBuilder b;
        ASSERT_TRUE(b.CreateDatabaseFile(path()));
        buildSample(b);
        ASSERT_TRUE(b.BeginTable(u"DRUGA"_s));
        ASSERT_TRUE(b.AddField(u"TEKST"_s, code(FieldType::Text), 200));
        ASSERT_TRUE(b.AppendTable());
        b.Close();
    }
    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(path()); // at once, in the workspace
    EXPECT_EQ(db->tableNames().size(), 2);

    const QList<ExpectedField> expected = {
        {"ID", FieldType::Long, 0, true, {}},
        {"NAZWA", FieldType::Text, 20, false, {}},
        {"PUSTY", FieldType::Text, 10, false, u""_s},
        {"VAT", FieldType::Text, 2, false, u"0"_s},
        {"STAWKA", FieldType::Text, 2, false, u"zw"_s},
        {"FLAGA", FieldType::Boolean, 0, false, true},
        {"ZNAK", FieldType::Byte, 0, false, 1},
        {"ILE", FieldType::Integer, 0, false, 2},
        {"NR", FieldType::Long, 0, false, 0},
        {"KWOTA", FieldType::Currency, 0, false, QVariant::fromValue(Currency::fromUnits(10))},
        {"DATA", FieldType::Date, 0, false, {}},
        {"OPIS", FieldType::Memo, 0, false, u""_s},
    };
    const QList<FieldInfo> fields = db->fields(u"PROBA"_s);
    ASSERT_EQ(fields.size(), expected.size());
    for (int i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(fields[i].type, expected[i].type);
        EXPECT_EQ(fields[i].size, expected[i].size);
        EXPECT_EQ(fields[i].autoIncrement, expected[i].autoIncrement);
        EXPECT_EQ(fields[i].defaultValue.isValid(), expected[i].dflt.isValid());
        if (expected[i].dflt.isValid()) {
            EXPECT_EQ(fields[i].defaultValue, expected[i].dflt);
        }
        EXPECT_TRUE(fields[i].allowZeroLength);
        EXPECT_EQ(fields[i].required, expected[i].autoIncrement); // a row key is never Null
    }

    QMap<QString, IndexInfo> byName;
    for (const IndexInfo &i : db->indexes(u"PROBA"_s))
        byName.insert(i.name, i);
    ASSERT_EQ(byName.size(), 4);
    EXPECT_TRUE(byName[u"PrimaryKey"_s].primary);
    EXPECT_EQ(byName[u"PrimaryKey"_s].fields.join(u',').toUpper(), u"ID"_s);
    EXPECT_TRUE(byName[u"ID"_s].unique);
    EXPECT_FALSE(byName[u"ID"_s].primary);
    EXPECT_TRUE(byName[u"NAZWA"_s].unique);
    EXPECT_FALSE(byName[u"NR"_s].unique);

    // Defaults, auto-increment and the unique index at work.
    db->execute(u"INSERT INTO PROBA (NAZWA) VALUES (?)"_s, {u"a"_s});
    db->execute(u"INSERT INTO PROBA (ID, NAZWA) VALUES (?, ?)"_s, {10, u"b"_s});
    EXPECT_EQ(db->insert(u"PROBA"_s, {{u"NAZWA"_s, u"c"_s}}), 11);
    EXPECT_THROW(db->execute(u"INSERT INTO PROBA (NAZWA) VALUES (?)"_s, {u"A"_s}),
                 platform::db::DbError);
    auto rs = db->query(u"SELECT PUSTY, VAT, FLAGA, KWOTA, DATA, OPIS FROM PROBA WHERE ID = 1"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0), QVariant(u""_s));
    EXPECT_EQ(rs.getString(1), u"0"_s);
    EXPECT_TRUE(rs.getBool(2));
    EXPECT_EQ(rs.getCurrency(3), Currency::fromUnits(10));
    EXPECT_TRUE(rs.isNull(4));
    EXPECT_EQ(rs.getString(5), u""_s);
}

TEST_F(TableBuilderTest, ExistingFileIsNeverOverwritten)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dane firmy");
    f.close();

    TableBuilder b;
    EXPECT_FALSE(b.CreateDatabaseFile(path()));
    EXPECT_FALSE(b.BeginTable(u"PROBA"_s));
    b.Close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dane firmy"));
}

TEST_F(TableBuilderTest, FileAnotherBuilderIsMakingIsLeftToIt)
{
    TableBuilder first;
    ASSERT_TRUE(first.CreateDatabaseFile(path()));
    {
        TableBuilder second;
        EXPECT_FALSE(second.CreateDatabaseFile(path())) << "made by the first builder a moment ago";
    } // the second builder, unfinished, removes nothing that is not its own
    ASSERT_TRUE(QFile::exists(path()));
    buildSample(first);
    first.Close();
    EXPECT_EQ(Database::open(path())->tableNames(), QStringList{u"PROBA"_s});
}

TEST_F(TableBuilderTest, RefusesWhatCannotBeBuilt)
{
    TableBuilder b;
    EXPECT_FALSE(b.BeginTable(u"T"_s)) << "no file yet";
    EXPECT_FALSE(b.AddField(u"A"_s, code(FieldType::Long), 0)) << "no table begun";
    ASSERT_TRUE(b.CreateDatabaseFile(path()));
    EXPECT_FALSE(b.AppendTable()) << "nothing begun";
    ASSERT_TRUE(b.BeginTable(u"T"_s));

    // In order: each case runs on the table as the cases before it left it.
    const struct {
        const char *what;
        std::function<bool()> op;
        bool result;
    } cases[] = {
        {"unknown type code", [&] { return b.AddField(u"X"_s, 9, 0); }, false},
        {"Text longer than 255", [&] { return b.AddField(u"X"_s, code(FieldType::Text), 256); }, false},
        {"auto-increment on Text", [&] { return b.AddField(u"X"_s, code(FieldType::Text), 10, true); }, false},
        {"first field", [&] { return b.AddField(u"A"_s, code(FieldType::Long), 0); }, true},
        {"same name in other case", [&] { return b.AddField(u"a"_s, code(FieldType::Text), 5); }, false},
        {"index on a missing field", [&] { return b.AddIndex(u"B"_s, u"B"_s, 0, 0); }, false},
        {"index", [&] { return b.AddIndex(u"A"_s, u"A"_s, 0, 0); }, true},
        {"index name twice", [&] { return b.AddIndex(u"a"_s, u"A"_s, 0, -1); }, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.op(), c.result) << c.what;

    EXPECT_TRUE(b.AppendTable());
    EXPECT_FALSE(b.BeginTable(u"t"_s)) << "table exists";
    b.Close();

    auto db = Database::open(path());
    ASSERT_EQ(db->fields(u"T"_s).size(), 1);
    EXPECT_EQ(db->indexes(u"T"_s).size(), 1);
}

TEST_F(TableBuilderTest, BuildNotClosedLeavesNoFile)
{
    {
        TableBuilder b;
        ASSERT_TRUE(b.CreateDatabaseFile(path()));
        buildSample(b);
    }
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(TableBuilderTest, FileThatCannotBeMadeGivesFalse)
{
    TableBuilder b;
    EXPECT_FALSE(b.CreateDatabaseFile(dir.filePath(u"brak/baza.db"_s)));
    EXPECT_FALSE(b.CreateDatabaseFile(QString()));
}

} // namespace
