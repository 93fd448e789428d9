// A new company database and the same after its first open, against the structure written out
// in data/base_schema.txt and data/upgrade_additions.txt.
#include "components/tablebuilder/TableBuilder.h"
#include "platform/db/Database.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "tests/support/SchemaFixture.h"

#include "tests/support/QtPrint.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::db::Database;
using platform::db::DbError;

namespace {

// Resolves the names against the test data directory and hands all paths to the reader in one
// call, so a base file and its additions come back as a single list of tables.
QList<suite_test::FixtureTable> fixture(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << QDir(QString::fromUtf8(SCHEMA_TEST_DATA_DIR)).filePath(name);
    return suite_test::ReadSchemaFixtureFiles(paths);
}

class SchemaTest : public ::testing::Test {
protected:
    // Creates the file but doesn't open it; callers pass the returned path to Database::open.
    // Exceptions from CreateDatabase pass straight through, which the refusal tests rely on. With
    // no factory argument an empty std::function is passed on.
    QString create(const QString &file = u"firma.mdb"_s, const QString &companyName = u"Firma"_s,
                   qint32 number = 1, clsStrukturaBazy::TableBuilderFactory factory = {})
    {
        QString path = dir.filePath(file), name = companyName;
        clsStrukturaBazy(std::move(factory)).CreateDatabase(path, name, number);
        return path;
    }
    qint64 rows(Database &db, const QString &table)
    {
        // A table name can't be bound as a query parameter, so it is quoted into the text.
        return db.scalar(u"SELECT COUNT(*) FROM "_s + platform::db::quoteIdentifier(table)).toLongLong();
    }

    // GoogleTest builds a new fixture object per test, so each test has its own directory and the
    // default file name can't collide between tests. The directory is removed with the fixture,
    // after the databases local to the test body are gone.
    QTemporaryDir dir;
};

TEST_F(SchemaTest, ANewFileHoldsTheFourBaseTablesWithoutRows)
{
    auto db = Database::open(create());
    EXPECT_EQ(suite_test::StructureText(*db), suite_test::StructureText(fixture({u"base_schema.txt"_s})));
    for (const QString &t : db->tableNames())
        EXPECT_EQ(rows(*db, t), 0) << t.toStdString();
}

TEST_F(SchemaTest, TheFirstOpenCompletesTheStructureAndWritesTheSettingsRows)
{
    auto db = Database::open(create());
    const UpgradeResult r = PoprawBaze(*db);
    EXPECT_TRUE(r.ok());
    // The list is exact and in order: an upgrade step added to PoprawBaze that runs on a new file
    // must be added here too.
    EXPECT_EQ(r.done, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})) << "a new file has the columns of step 1";
    EXPECT_EQ(suite_test::StructureText(*db),
              suite_test::StructureText(fixture({u"base_schema.txt"_s, u"upgrade_additions.txt"_s})));
    auto settings = db->query(u"SELECT * FROM Ustawienia"_s);
    // Fatal on purpose, since the values below are read from the current row.
    ASSERT_FALSE(settings.eof());
    // SELECT * compares the whole row by position, so adding or moving a column changes this list.
    EXPECT_EQ(settings.values(), (QVariantList{true, false, false, true, false, false, 0}));
    settings.next();
    EXPECT_TRUE(settings.eof()) << "one row";
    EXPECT_EQ(db->query(u"SELECT * FROM Ustawienia2"_s).values(), (QVariantList{0, 0}));
    EXPECT_EQ(rows(*db, u"Ustawienia2"_s), 1);
    for (const char *t : {"FIRMA", "PRZELEWY", "CYKLICZNE", "KONTRAHENCI"})
        EXPECT_EQ(rows(*db, QString::fromLatin1(t)), 0) << t;

    // Taken after the first upgrade, so the comparison covers only what the second call does.
    const QString before = suite_test::DumpDatabase(*db);
    EXPECT_TRUE(PoprawBaze(*db).done.isEmpty());
    EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*db))) << "a second open changes nothing";
}

TEST_F(SchemaTest, TheCompanysNameAndNumberLeaveNoTrace)
{
    auto a = Database::open(create(u"a.mdb"_s, u"Pierwsza"_s, 1));
    // The second name differs in length, non-ASCII letters, typographic quotes and an apostrophe,
    // which would end an SQL string literal if pasted in unescaped.
    auto b = Database::open(create(u"b.mdb"_s, u"Druga „Żółw” O'Neill"_s, 77));
    EXPECT_TRUE(suite_test::SameDump(suite_test::DumpDatabase(*a), suite_test::DumpDatabase(*b)));
}

TEST_F(SchemaTest, ANameLongerThanTheCompanyTableTakesIsRefusedAndLeavesNoFile)
{
    // The limit counts characters, not bytes: 50 times Ż is 100 bytes in UTF-8 and still fits,
    // while 51 is refused.
    EXPECT_NO_THROW(create(u"fits.mdb"_s, QString(50, u'Ż')));
    try {
        create(u"long.mdb"_s, QString(51, u'Ż'));
        FAIL() << "a name of 51 characters was taken";
    } catch (const StrukturaBazyError &e) {
        EXPECT_EQ(e.message(), u"Nazwa firmy może mieć najwyżej 50 znaków."_s);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"long.mdb"_s)));
}

TEST_F(SchemaTest, RecurringPaymentsAreKeyedOnTheirName)
{
    auto db = Database::open(create());
    db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Czynsz"_s}});
    EXPECT_THROW(db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"CZYNSZ"_s}}), DbError) << "names match in any case";
    EXPECT_THROW(db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, QString(26, u'x')}}), DbError);
    db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, QString(25, u'x')}});
    // Czynsz gets 1 and the 25-character name gets 2, so the two rejected inserts in between must
    // not use up a number.
    EXPECT_EQ(db->scalar(u"SELECT MAX(ID) FROM CYKLICZNE"_s).toInt(), 2) << "the counter still numbers the rows";
}

// A builder that refuses one call.
class Refusing : public components::tablebuilder::TableBuilder {
public:
    // The call is "file", "table", "field" or "index"; the name picks which table, field or index
    // is refused and is ignored for "file".
    explicit Refusing(QString call, QString name = {}) : m_call(std::move(call)), m_name(std::move(name)) { }
    bool CreateDatabaseFile(const QString &path) override
    {
        // The && short-circuits, so a refused call returns false without reaching the real
        // builder, while earlier calls have done their real work.
        return m_call != u"file"_s && TableBuilder::CreateDatabaseFile(path);
    }
    bool BeginTable(const QString &name) override
    {
        return !(m_call == u"table"_s && name == m_name) && TableBuilder::BeginTable(name);
    }
    bool AddField(const QString &name, qint32 type, qint32 size, bool autoIncrement, const QVariant &dflt,
                  const QString &description) override
    {
        // Only the field name is compared, not the table it belongs to.
        return !(m_call == u"field"_s && name == m_name)
            && TableBuilder::AddField(name, type, size, autoIncrement, dflt, description);
    }
    bool AddIndex(const QString &index, const QString &field, qint32 primary, qint32 unique) override
    {
        return !(m_call == u"index"_s && index == m_name) && TableBuilder::AddIndex(index, field, primary, unique);
    }

private:
    QString m_call, m_name;
};

TEST_F(SchemaTest, AnythingTheBuilderRefusesEndsTheCreationWithAnErrorAndNoFile)
{
    const struct {
        const char *call, *name;
    } cases[] = {{"file", ""}, {"table", "KONTRAHENCI"}, {"field", "firma_NIP"}, {"index", "LASTWYSTAWM"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        const QString path = dir.filePath(u"odmowa.mdb"_s);
        const auto factory = [&] {
            return std::make_unique<Refusing>(QString::fromLatin1(c.call), QString::fromLatin1(c.name));
        };
        // Every case reuses one path. A file left by one case would make the next throw merely
        // because the path is taken, so the check below also keeps the cases independent.
        EXPECT_THROW(create(u"odmowa.mdb"_s, u"Firma"_s, 1, factory), StrukturaBazyError);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(SchemaTest, AFileAlreadyThereIsLeftAsItIs)
{
    QFile other(dir.filePath(u"zajety.mdb"_s));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("cudzy plik");
    // Closing flushes the text to disk and releases the file before creation is tried on the same
    // path.
    other.close();
    EXPECT_THROW(create(u"zajety.mdb"_s), StrukturaBazyError);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // Equal bytes show that the file was neither overwritten nor removed, so the clean-up after a
    // failed creation must not touch a file that was there before.
    EXPECT_EQ(other.readAll(), QByteArray("cudzy plik"));
}

} // namespace
