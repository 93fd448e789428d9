// deleteData: what each choice of options deletes and resets, all or nothing.
#include "magazyn/schema/DataDeletion.h"
#include "magazyn/schema/tests/DeletionFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using magazyn::DeletionOptions;

namespace {

struct DeletionCase {
    const char *name;
    DeletionOptions options;
};

class DeleteDataTest : public magazyn_schema_test::DeletionFixture,
                       public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(DeleteDataTest, DeletesWhatIsChosenAndResetsTheCounters)
{
    const DeletionOptions o = GetParam().options;
    EXPECT_TRUE(magazyn::deleteData(*db, o).isEmpty());
    EXPECT_EQ(ws.transactionLevel(), 0);

    // goods and customers go only together with the documents
    const bool goods = o.documents && o.goods;
    const bool customers = o.documents && o.customers;
    const auto after = state();
    for (const QString &t : Documents)
        EXPECT_EQ(after[t], o.documents ? 0 : before[t]) << t.toStdString();
    EXPECT_EQ(after[u"TOWARY"_s], goods ? 0 : before[u"TOWARY"_s]);
    EXPECT_EQ(after[u"KONTRAHENCI"_s], customers ? 1 : before[u"KONTRAHENCI"_s]);
    EXPECT_TRUE(db->scalar(u"SELECT ID FROM KONTRAHENCI WHERE ID = 1"_s).isValid());
    for (const QString &counter : ResetCounters + KeptCounters) {
        const bool reset = o.counters && ResetCounters.contains(counter);
        for (int warehouse : {1, 2}) {
            const QString key = u"%1@%2"_s.arg(counter).arg(warehouse);
            EXPECT_EQ(after[key], reset ? 1 : before[key]) << key.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, DeleteDataTest,
    ::testing::Values(DeletionCase{"Everything", {true, true, true, true}},
                      DeletionCase{"DocumentsOnly", {true, false, false, false}},
                      DeletionCase{"DocumentsAndCustomers", {true, false, true, false}},
                      DeletionCase{"DocumentsAndGoods", {true, true, false, false}},
                      DeletionCase{"CountersOnly", {false, false, false, true}},
                      DeletionCase{"GoodsAndCustomersWithoutDocuments", {false, true, true, false}},
                      DeletionCase{"Nothing", {false, false, false, false}}),
    [](const auto &p) { return std::string(p.param.name); });

class DeleteDataFailureTest : public magazyn_schema_test::DeletionFixture {};

TEST_F(DeleteDataFailureTest, FailureMidwayDeletesNothingAndGivesTheEngineErrors)
{
    // the last document table is gone: its statement fails after ten others succeeded
    db->dropTable(u"noty_korygujace"_s);
    before = state();

    const QStringList errors = magazyn::deleteData(*db, {true, true, true, true});

    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.join(u'\n').contains(u"noty_korygujace"_s, Qt::CaseInsensitive)) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors.first().contains(u" - "_s));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(ws.transactionLevel(), 0);
    EXPECT_TRUE(ws.errors().isEmpty());
}

TEST_F(DeleteDataFailureTest, DatabaseOutsideAWorkspaceReportsItsOwnError)
{
    const QString path = db->path();
    db.reset();
    auto alone = platform::db::Database::open(path);
    alone->dropTable(u"mm"_s);

    const QStringList errors = magazyn::deleteData(*alone, {true, false, false, false});

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u"mm"_s)) << errors.first().toStdString();
    EXPECT_EQ(alone->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy"_s).toLongLong(), 3);
}

} // namespace
