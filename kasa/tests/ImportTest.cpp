// The import of another company file without its window: what each category copies, the
// desks that replace the open company's, the rows left out, and a failure that undoes it all.
#include "kasa/schema/ImportKasy.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaFixture.h"

#include "tests/support/QtPrint.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::db::Database;

namespace {

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { prepare(); }
    // A new pair of files: the open company and a source with a row in every table.
    void prepare()
    {
        cel.reset();
        zrodlo.reset();
        folder = std::make_unique<QTemporaryDir>();
        QTemporaryDir &dir = *folder;
        ASSERT_TRUE(dir.isValid());
        kasa_test::NowaFirma(dir.filePath(u"cel.mdb"_s), u"Cel"_s);
        kasa_test::NowaFirma(dir.filePath(u"zrodlo.mdb"_s), u"Źródło"_s);
        cel = Database::open(dir.filePath(u"cel.mdb"_s));
        zrodlo = Database::open(dir.filePath(u"zrodlo.mdb"_s));
        zrodlo->update(u"KASY"_s, u"ID"_s, 2,
                       {{u"NAZWA"_s, u"Sklep"_s},
                        {u"STAN"_s, QVariant::fromValue(Currency::fromDouble(420))},
                        {u"NR_KP"_s, 31}});
        kasa_test::DodajDokumenty(dir.filePath(u"zrodlo.mdb"_s), 3, 2);
        zrodlo->insert(u"RK"_s, {{u"NUMER"_s, 1}, {u"NR_KASY"_s, 2}});
        zrodlo->insert(u"OPERACJA"_s, {{u"NAZWA"_s, u"Utarg"_s}});
        zrodlo->insert(u"TRESC"_s, {{u"NAZWA"_s, u"Zaliczka"_s}});
        zrodlo->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Jan Kos"_s}});
    }
    QStringList import(const QList<Import::Kategoria> &ticked)
    {
        QList<Import::Tabela> tabele;
        for (const Import::Tabela &t : Import::Tabele())
            if (ticked.contains(t.kategoria))
                tabele << t;
        return Import::Importuj(*cel, *zrodlo, tabele);
    }
    qint64 count(const QString &table)
    {
        return cel->scalar(u"SELECT COUNT(*) FROM "_s + platform::db::quoteIdentifier(table)).toLongLong();
    }

    QString file(const QString &name) const { return folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<Database> cel, zrodlo;
};

TEST_F(ImportTest, EachCategoryCopiesItsOwnTables)
{
    const struct {
        Import::Kategoria category;
        QStringList grown; // tables that gain rows
    } cases[] = {
        {Import::DaneFirmy, {}},
        {Import::Dokumenty, {u"KPKW"_s, u"KPKW_LISTA"_s}},
        {Import::Raporty, {u"RK"_s}},
        {Import::SlownikiKas, {u"OPERACJA"_s, u"TRESC"_s}},
        {Import::Kontrahenci, {u"KONTRAHENCI"_s}},
    };
    const QStringList tables{u"KPKW"_s, u"KPKW_LISTA"_s, u"RK"_s, u"OPERACJA"_s, u"TRESC"_s, u"KONTRAHENCI"_s};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.category));
        prepare();
        EXPECT_TRUE(import({c.category}).isEmpty());
        for (const QString &t : tables)
            EXPECT_EQ(count(t) > 0, c.grown.contains(t)) << t.toStdString();
        EXPECT_EQ(cel->scalar(u"SELECT NAZWA FROM FIRMA"_s).toString(),
                  c.category == Import::DaneFirmy ? u"Źródło"_s : u"Cel"_s);
        EXPECT_EQ(count(u"FIRMA"_s), 1);
        EXPECT_EQ(cel->scalar(u"SELECT NAZWA FROM KASY WHERE ID = 2"_s).toString(),
                  c.category == Import::SlownikiKas ? u"Sklep"_s : u"02"_s);
    }
}

TEST_F(ImportTest, TheSourcesDesksReplaceTheOpenCompanysDesksOfTheSameNumber)
{
    EXPECT_TRUE(import({Import::SlownikiKas}).isEmpty()) << "no desk is a duplicate";
    EXPECT_EQ(count(u"KASY"_s), 399);
    EXPECT_EQ(cel->query(u"SELECT NAZWA, STAN, NR_KP FROM KASY WHERE ID = 2"_s).values(),
              (QVariantList{u"Sklep"_s, QVariant::fromValue(Currency::fromDouble(420)), 31}));
}

TEST_F(ImportTest, SlipsWhoseKeyIsTakenAreLeftOutWithTheirLines)
{
    kasa_test::DodajDokumenty(file(u"cel.mdb"_s), 2, 1); // slips 1 and 2 are taken
    const QStringList leftOut = import({Import::DaneFirmy, Import::Dokumenty});
    EXPECT_EQ(leftOut, (QStringList{u"KPKW"_s, u"KPKW_LISTA"_s}));
    EXPECT_EQ(count(u"KPKW"_s), 3);
    EXPECT_EQ(cel->scalar(u"SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 2"_s).toInt(), 1);
    EXPECT_EQ(cel->scalar(u"SELECT COUNT(*) FROM KPKW_LISTA WHERE KPKW_ID = 3"_s).toInt(), 1);
    EXPECT_EQ(count(u"KPKW_LISTA"_s), 3) << "the lines of the slips left out stay out";
}

TEST_F(ImportTest, AFailureUndoesEverythingTheCompanyRowToo)
{
    zrodlo->executeScript(u"CREATE TABLE tmp AS SELECT * FROM KONTRAHENCI; DROP TABLE KONTRAHENCI;"_s);
    const QString before = suite_test::DumpDatabase(*cel);
    EXPECT_THROW(import({Import::DaneFirmy, Import::Dokumenty, Import::Kontrahenci}), platform::db::DbError);
    EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*cel)));
}

TEST_F(ImportTest, OnlyTheColumnsBothFilesHaveAreCopied)
{
    zrodlo->executeScript(u"ALTER TABLE TRESC ADD COLUMN STARA TEXT; ALTER TABLE tWersja DROP COLUMN DwaNaStr;"_s);
    EXPECT_TRUE(import({Import::SlownikiKas}).isEmpty());
    EXPECT_EQ(cel->scalar(u"SELECT NAZWA FROM TRESC"_s).toString(), u"Zaliczka"_s);
}

} // namespace
