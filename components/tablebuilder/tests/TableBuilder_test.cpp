#include "components/tablebuilder/TableBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/text/Currency.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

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
    ASSERT_TRUE(b.BeginTable("PROBA"));
    EXPECT_TRUE(b.AddField("ID", code(FieldType::Long), 0, true));
    EXPECT_TRUE(b.AddField("NAZWA", code(FieldType::Text), 20));
    EXPECT_TRUE(b.AddField("PUSTY", code(FieldType::Text), 10, false, QString("")));
    EXPECT_TRUE(b.AddField("VAT", code(FieldType::Text), 2, false, 0));
    EXPECT_TRUE(b.AddField("STAWKA", code(FieldType::Text), 2, false, QString("zw")));
    EXPECT_TRUE(b.AddField("FLAGA", code(FieldType::Boolean), 0, false, true));
    EXPECT_TRUE(b.AddField("ZNAK", code(FieldType::Byte), 0, false, 1));
    EXPECT_TRUE(b.AddField("ILE", code(FieldType::Integer), 0, false, 2));
    EXPECT_TRUE(b.AddField("NR", code(FieldType::Long), 0, false, 0));
    EXPECT_TRUE(b.AddField("KWOTA", code(FieldType::Currency), 0, false, 10, "opis pola"));
    EXPECT_TRUE(b.AddField("DATA", code(FieldType::Date), 0));
    EXPECT_TRUE(b.AddField("OPIS", code(FieldType::Memo), 0, false, QString("")));
    EXPECT_TRUE(b.AddIndex("ID", "ID", 0, -1));
    EXPECT_TRUE(b.AddIndex("NAZWA", "NAZWA", 0, -1));
    EXPECT_TRUE(b.AddIndex("PrimaryKey", "id", -1, -1));
    EXPECT_TRUE(b.AddIndex("NR", "NR", 0, 0));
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
        ASSERT_TRUE(b.BeginTable("DRUGA"));
        ASSERT_TRUE(b.AddField("TEKST", code(FieldType::Text), 200));
        ASSERT_TRUE(b.AppendTable());
        b.Close();
    }
    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(path()); // at once, in the workspace
    EXPECT_EQ(db->tableNames().size(), 2);

    const QList<ExpectedField> expected = {
        {"ID", FieldType::Long, 0, true, {}},
        {"NAZWA", FieldType::Text, 20, false, {}},
        {"PUSTY", FieldType::Text, 10, false, QString("")},
        {"VAT", FieldType::Text, 2, false, QString("0")},
        {"STAWKA", FieldType::Text, 2, false, QString("zw")},
        {"FLAGA", FieldType::Boolean, 0, false, true},
        {"ZNAK", FieldType::Byte, 0, false, 1},
        {"ILE", FieldType::Integer, 0, false, 2},
        {"NR", FieldType::Long, 0, false, 0},
        {"KWOTA", FieldType::Currency, 0, false, QVariant::fromValue(Currency::fromUnits(10))},
        {"DATA", FieldType::Date, 0, false, {}},
        {"OPIS", FieldType::Memo, 0, false, QString("")},
    };
    const QList<FieldInfo> fields = db->fields("PROBA");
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
    for (const IndexInfo &i : db->indexes("PROBA"))
        byName.insert(i.name, i);
    ASSERT_EQ(byName.size(), 4);
    EXPECT_TRUE(byName["PrimaryKey"].primary);
    EXPECT_EQ(byName["PrimaryKey"].fields.join(',').toUpper(), "ID");
    EXPECT_TRUE(byName["ID"].unique);
    EXPECT_FALSE(byName["ID"].primary);
    EXPECT_TRUE(byName["NAZWA"].unique);
    EXPECT_FALSE(byName["NR"].unique);

    // Defaults, auto-increment and the unique index at work.
    db->execute("INSERT INTO PROBA (NAZWA) VALUES (?)", {QString("a")});
    db->execute("INSERT INTO PROBA (ID, NAZWA) VALUES (?, ?)", {10, QString("b")});
    EXPECT_EQ(db->insert("PROBA", {{"NAZWA", QString("c")}}), 11);
    EXPECT_THROW(db->execute("INSERT INTO PROBA (NAZWA) VALUES (?)", {QString("A")}),
                 platform::db::DbError);
    auto rs = db->query("SELECT PUSTY, VAT, FLAGA, KWOTA, DATA, OPIS FROM PROBA WHERE ID = 1");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0), QVariant(QString("")));
    EXPECT_EQ(rs.getString(1), "0");
    EXPECT_TRUE(rs.getBool(2));
    EXPECT_EQ(rs.getCurrency(3), Currency::fromUnits(10));
    EXPECT_TRUE(rs.isNull(4));
    EXPECT_EQ(rs.getString(5), "");
}

TEST_F(TableBuilderTest, ExistingFileIsNeverOverwritten)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dane firmy");
    f.close();

    TableBuilder b;
    EXPECT_FALSE(b.CreateDatabaseFile(path()));
    EXPECT_FALSE(b.BeginTable("PROBA"));
    b.Close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dane firmy"));
}

TEST_F(TableBuilderTest, RefusesWhatCannotBeBuilt)
{
    TableBuilder b;
    EXPECT_FALSE(b.BeginTable("T")) << "no file yet";
    EXPECT_FALSE(b.AddField("A", code(FieldType::Long), 0)) << "no table begun";
    ASSERT_TRUE(b.CreateDatabaseFile(path()));
    EXPECT_FALSE(b.AppendTable()) << "nothing begun";
    ASSERT_TRUE(b.BeginTable("T"));

    // In order: each case runs on the table as the cases before it left it.
    const struct {
        const char *what;
        std::function<bool()> op;
        bool result;
    } cases[] = {
        {"unknown type code", [&] { return b.AddField("X", 9, 0); }, false},
        {"Text longer than 255", [&] { return b.AddField("X", code(FieldType::Text), 256); }, false},
        {"auto-increment on Text", [&] { return b.AddField("X", code(FieldType::Text), 10, true); }, false},
        {"first field", [&] { return b.AddField("A", code(FieldType::Long), 0); }, true},
        {"same name in other case", [&] { return b.AddField("a", code(FieldType::Text), 5); }, false},
        {"index on a missing field", [&] { return b.AddIndex("B", "B", 0, 0); }, false},
        {"index", [&] { return b.AddIndex("A", "A", 0, 0); }, true},
        {"index name twice", [&] { return b.AddIndex("a", "A", 0, -1); }, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.op(), c.result) << c.what;

    EXPECT_TRUE(b.AppendTable());
    EXPECT_FALSE(b.BeginTable("t")) << "table exists";
    b.Close();

    auto db = Database::open(path());
    ASSERT_EQ(db->fields("T").size(), 1);
    EXPECT_EQ(db->indexes("T").size(), 1);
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
    EXPECT_FALSE(b.CreateDatabaseFile(dir.filePath("brak/baza.db")));
    EXPECT_FALSE(b.CreateDatabaseFile(QString()));
}

} // namespace
