// deleteData: what each choice of options deletes and resets, all or nothing.
#include "magazyn/schema/DataDeletion.h"
#include "magazyn/schema/tests/DeletionFixture.h"

#include "magazyn/core/Globals.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using magazyn::DeletionOptions;

namespace {

struct DeletionCase {
    const char *name;
    DeletionOptions options;
};

// The counters are recounted by the program's own rules, which read the open company.
class DeleteDataCountersTest : public magazyn_schema_test::DeletionFixture {
protected:
    void SetUp() override
    {
        DeletionFixture::SetUp();
        magazyn::resetGlobals();
        magazyn::g().BazaDanych = db.get();
        magazyn::g().BiezacyMagazyn = 1;
    }
    void TearDown() override { magazyn::resetGlobals(); }
};

class DeleteDataTest : public DeleteDataCountersTest, public ::testing::WithParamInterface<DeletionCase> {};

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
    // Without the documents a counter goes back only as far as those that stay allow: the three
    // correction notes, numbered over the years in one series counted in the main warehouse's
    // row, keep Nota_kor at 4 there.
    for (const QString &counter : ResetCounters + KeptCounters) {
        const bool reset = o.counters && ResetCounters.contains(counter);
        for (int warehouse : {1, 2}) {
            const QString key = u"%1@%2"_s.arg(counter).arg(warehouse);
            qint64 expected = reset ? 1 : before[key];
            if (reset && !o.documents && counter == u"Nota_kor"_s)
                expected = warehouse == 1 ? 4 : before[key];
            EXPECT_EQ(after[key], expected) << key.toStdString();
        }
    }
}

// "Numeracja dokumentów" alone: the documents stay, so each counter goes back only to the number
// after the highest its series stores this year: FVS 3 of the main warehouse keeps Faktura at 4
// there, an MM 2 keeps MM at 3, a series with nothing this year (last year's FVS 9, the second
// warehouse's invoices) starts at 1.
TEST_F(DeleteDataCountersTest, CountersAloneGoBackOnlyAsFarAsTheRemainingDocumentsAllow)
{
    const QDate dzis = QDate::currentDate();
    db->execute(u"UPDATE tparametry SET roz_z_mag = 1"_s); // every warehouse numbers on its own
    db->insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                          {u"NUMER"_s, 3},
                                          {u"DATA_DOKUMENTU"_s, dzis},
                                          {u"NR_MAGAZYNU"_s, 1},
                                          {u"LISTA_TOWAROWA"_s, 101}});
    db->insert(u"MM"_s,
               {{u"NUMER"_s, 2}, {u"DATA_DOKUMENTU"_s, dzis}, {u"Z_MAGAZYNU"_s, 1}, {u"LISTA_TOWAROWA"_s, 102}});
    db->insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s},
                                          {u"NUMER"_s, 9},
                                          {u"DATA_DOKUMENTU"_s, dzis.addYears(-1)},
                                          {u"NR_MAGAZYNU"_s, 1},
                                          {u"LISTA_TOWAROWA"_s, 103}});

    EXPECT_TRUE(magazyn::deleteData(*db, {false, false, false, true}).isEmpty());

    const auto licznik = [&](const char *kolumna, int magazyn) {
        return db->scalar(u"SELECT %1 FROM magazyny WHERE ID=?"_s.arg(QLatin1String(kolumna)), {magazyn}).toInt();
    };
    EXPECT_EQ(licznik("Faktura", 1), 4);
    EXPECT_EQ(licznik("MM", 1), 3);
    EXPECT_EQ(licznik("Zakup", 1), 1);
    EXPECT_EQ(licznik("Faktura", 2), 1);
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
