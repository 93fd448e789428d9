// The plan check of the look-ups (tests/support/QueryPlans.h): a table read whole or by a column
// many rows share is named, under whatever alias the statement gives it.

#include "tests/support/QueryPlans.h"

#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct PlanCase {
    const char *name;
    const char *sql;
    // True expects an empty list from stepsNotByKey; false expects at least one entry, whatever
    // its text.
    bool byKey;
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// PlanCase.
void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

// The OTHERS row expects true although its ROW_TEXT has no index, because the test names only
// LINKS as a table to watch.
const PlanCase PlanCases[] = {
    {"by_its_key", "SELECT ID FROM LINKS WHERE SOURCE = 1", true},
    {"by_its_key_under_an_alias", "SELECT z.ID FROM LINKS z WHERE z.SOURCE = 1", true},
    {"whole", "SELECT ID FROM LINKS WHERE ROW_TEXT IS NOT NULL", false},
    {"whole_under_an_alias", "SELECT z.ID FROM LINKS z WHERE z.ROW_TEXT IS NOT NULL", false},
    {"whole_under_an_alias_with_as", "SELECT z.ID FROM LINKS AS z WHERE z.ROW_TEXT IS NOT NULL", false},
    {"whole_in_a_subquery_under_an_alias",
     "SELECT ID FROM LINKS WHERE ID IN (SELECT MAX(z.ID) FROM LINKS z WHERE z.ROW_TEXT IS NOT NULL GROUP BY z.SOURCE)",
     false},
    {"by_a_column_many_rows_share", "SELECT k.ID FROM LINKS k WHERE k.KIND = 1", false},
    {"another_table_under_the_alias", "SELECT o.ID FROM OTHERS o WHERE o.ROW_TEXT IS NOT NULL", true},
};

class QueryPlansTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(QueryPlansTest, NamesEveryStepNotByTheKey)
{
    // Declared before db, so destroyed after it: the folder outlives the database handle.
    QTemporaryDir dir;
    auto db = platform::db::Database::open(dir.filePath(u"plany.db"_s), platform::db::OpenMode::CreateIfMissing);
    // KIND has an index too, so "k.KIND = 1" can be searched through one and must still be
    // reported.
    db->executeScript(u"CREATE TABLE LINKS (ID INTEGER PRIMARY KEY, SOURCE INTEGER, KIND INTEGER, ROW_TEXT TEXT); "
                      "CREATE INDEX LINKS_SOURCE ON LINKS (SOURCE); CREATE INDEX LINKS_KIND ON LINKS (KIND); "
                      "CREATE TABLE OTHERS (ID INTEGER PRIMARY KEY, ROW_TEXT TEXT)"_s);
    const PlanCase &c = GetParam();
    const QStringList wrong =
        suite::test::stepsNotByKey(*db, {QString::fromUtf8(c.sql)}, {{u"LINKS"_s, {u"SOURCE"_s}}});
    // Checks both directions; the joined steps explain an unexpected report, and are blank when an
    // expected one is absent.
    EXPECT_EQ(wrong.isEmpty(), c.byKey) << wrong.join(u'\n').toStdString();
}

// Becomes part of the test's name, so each case needs a unique one without spaces or dashes.
std::string planCaseName(const ::testing::TestParamInfo<PlanCase> &c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(LookUps, QueryPlansTest, ::testing::ValuesIn(PlanCases), planCaseName);

} // namespace
