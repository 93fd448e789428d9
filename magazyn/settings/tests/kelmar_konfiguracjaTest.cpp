/*
 * Checks the company-wide switch that PokStanZer reads and UstawPokStanZer writes, on a copy of
 * the new company's database with USTAWIENIA emptied before each test. The row count is watched
 * along with the value, since the first read adds the row.
 */
#include "magazyn/settings/kelmar_konfiguracja.h"

#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn::kelmar_konfiguracja;
using platform::db::Database;

namespace {

class PokStanZerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        db->execute(u"DELETE FROM USTAWIENIA"_s);
    }
    qint64 rows() { return db->scalar(u"SELECT count(*) FROM USTAWIENIA"_s).toLongLong(); }

    // Declared before db, so the database is closed before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

TEST_F(PokStanZerTest, FirstReadAddsOneRowSwitchedOff)
{
    EXPECT_EQ(PokStanZer(*db), 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(PokStanZer(*db), 0);
    EXPECT_EQ(rows(), 1);
}

TEST_F(PokStanZerTest, WritesAndReadsBack)
{
    struct Case {
        int written, read;
    };
    // Only 1 switches it on: 2 written after 1 reads back as 0.
    for (Case c : {Case{1, 1}, Case{0, 0}, Case{1, 1}, Case{2, 0}}) {
        UstawPokStanZer(*db, c.written);
        EXPECT_EQ(PokStanZer(*db), c.read) << c.written;
    }
    EXPECT_EQ(rows(), 1);
}

TEST_F(PokStanZerTest, NullReadsOffAndOnlyTheFirstRowCounts)
{
    db->execute(u"INSERT INTO USTAWIENIA (ID, POK_STAN_ZER) VALUES (5, NULL)"_s);
    db->execute(u"INSERT INTO USTAWIENIA (ID, POK_STAN_ZER) VALUES (9, -1)"_s);
    EXPECT_EQ(PokStanZer(*db), 0);
    UstawPokStanZer(*db, 1);
    EXPECT_EQ(PokStanZer(*db), 1);
    // Row 9 was nonzero from the start; row 5 is the second.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM USTAWIENIA WHERE POK_STAN_ZER<>0"_s).toInt(), 2);
}

TEST_F(PokStanZerTest, SharedByEveryUserOfTheCompany)
{
    UstawPokStanZer(*db, 1);
    auto other = Database::open(db->path());
    EXPECT_EQ(PokStanZer(*other), 1);
}

} // namespace
