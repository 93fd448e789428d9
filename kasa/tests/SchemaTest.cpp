// A new company database and the same after its first open, against the structure written out
// in data/base_schema.txt and data/upgrade_additions.txt; the upgrade of older files.
#include "common/schema/UpgradeOps.h"
#include "kasa/schema/PoprawBaze.h"
#include "kasa/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaFixture.h"

#include "tests/support/QtPrint.h"
#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::db::Database;

namespace {

// Resolves the names against the test data directory and reads them as one list, so
// base_schema.txt followed by upgrade_additions.txt yields a single expected structure rather than
// two to compare separately.
QList<suite_test::FixtureTable> fixture(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << QDir(QString::fromUtf8(KASA_TEST_DATA_DIR)).filePath(name);
    return suite_test::ReadSchemaFixtureFiles(paths);
}

// Each test builds its own database with created(), changes it as its case needs, runs PoprawBaze
// on it and reads the outcome back with SQL. Opening through created() does not upgrade, so a test
// sees the plain new file until it calls PoprawBaze itself, and can tamper with it in between.
class SchemaTest : public ::testing::Test {
protected:
    // The counter is raised before it is used, so the calls of one test give firma1.mdb,
    // firma2.mdb and so on, and a test that loops over cases gets a fresh file each time.
    std::unique_ptr<Database> created(const QString &companyName = u"Firma"_s, qint32 version = 1)
    {
        QString path = dir.filePath(u"firma%1.mdb"_s.arg(++files)), name = companyName;
        clsStrukturaBazy().CreateDatabase(path, name, version);
        return Database::open(path);
    }
    // Gives the values of one record, the one the result stands on when opened. It says nothing of
    // further records, which is why the tests count the rows of tWersja and FIRMA separately.
    static QVariantList row(Database &db, const QString &sql, const QVariantList &params = {})
    {
        return db.query(sql, params).values();
    }
    static qint64 count(Database &db, const QString &sql) { return db.scalar(sql).toLongLong(); }
    // The stored series, "desk kind year: next".
    static QStringList serie(Database &db)
    {
        QStringList l;
        for (auto rs = db.query(u"SELECT NR_KASY || ' ' || RODZAJ || ' ' || ROK || ': ' || NASTEPNY FROM LICZNIKI_KAS "
                                u"ORDER BY NR_KASY, RODZAJ, ROK"_s);
             !rs.eof(); rs.next())
            l << rs.getString(0);
        return l;
    }

    // The databases are locals of the test bodies, so they are closed before the fixture, and with
    // it this directory and its files, is destroyed.
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(SchemaTest, ANewFileHoldsTheNineTablesTheCompanyItsVersionAndDesks1To99)
{
    auto db = created(u"Kantor Żuraw"_s, 7);
    EXPECT_EQ(suite_test::StructureText(*db), suite_test::StructureText(fixture({u"base_schema.txt"_s})));
    EXPECT_EQ(row(*db, u"SELECT * FROM tWersja"_s), QVariantList{7});
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM tWersja"_s), 1);
    // The name is followed by nine empty values, one for each further column of FIRMA, so this
    // also fixes the number of columns and the name's place as the first.
    EXPECT_EQ(row(*db, u"SELECT * FROM FIRMA"_s),
              (QVariantList{u"Kantor Żuraw"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM FIRMA"_s), 1);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM KASY"_s), 99);
    EXPECT_EQ(count(*db, u"SELECT MIN(ID) FROM KASY"_s), 1);
    EXPECT_EQ(count(*db, u"SELECT MAX(ID) FROM KASY"_s), 99);
    // The samples stand on both sides of the padding: 7 is named "07", while 10 and 99 already
    // have two digits. The counters start at 1, not 0, and no balance date is set.
    const struct {
        int desk;
        const char *name;
    } desks[] = {{1, "01"}, {7, "07"}, {10, "10"}, {99, "99"}};
    for (const auto &d : desks)
        EXPECT_EQ(
            row(*db, u"SELECT ID, NAZWA, STAN, NR_KP, NR_KW, NR_RK, DATA_BILANSU FROM KASY WHERE ID = ?"_s,
                {d.desk}),
            (QVariantList{d.desk, QString::fromLatin1(d.name), QVariant::fromValue(Currency()), 1, 1, 1, {}}))
            << d.desk;
    // These six tables, with tWersja, FIRMA and KASY checked above, make up the nine in the test's
    // name.
    for (const char *t : {"KONTRAHENCI", "KPKW", "KPKW_LISTA", "OPERACJA", "RK", "TRESC"})
        EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(t)), 0) << t;

    // WYBRANY and NIP are left out of the insert, so what is read back is what the new file
    // supplies by itself: false and an empty text, neither of them null.
    db->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Bez NIP-u"_s}});
    EXPECT_EQ(row(*db, u"SELECT WYBRANY, NIP FROM KONTRAHENCI"_s), (QVariantList{false, u""_s}));
}

TEST_F(SchemaTest, TheVersionGivenIsRecordedAsItIs)
{
    // Zero and a negative number are not replaced by a default or raised to 1. The temporary
    // database lives until the end of the whole expression, so the value is read while it is still
    // open.
    for (qint32 version : {0, 1, -3})
        EXPECT_EQ(created(u"Firma"_s, version)->scalar(u"SELECT Wersja FROM tWersja"_s).toInt(), version);
}

TEST_F(SchemaTest, ACompanyNameWithAnApostropheIsStoredAsTyped)
{
    // An apostrophe would end an SQL text literal early if the name were pasted into the statement
    // undoubled.
    auto db = created(u"Bar u O'Briena"_s);
    EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM FIRMA"_s).toString(), u"Bar u O'Briena"_s);
}

TEST_F(SchemaTest, TheFirstOpenAddsTheSettingsColumnsAndDesks100To399AndTheSecondChangesNothing)
{
    auto db = created();
    const UpgradeResult r = PoprawBaze(*db);
    EXPECT_TRUE(r.ok()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.done, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(suite_test::StructureText(*db),
              suite_test::StructureText(fixture({u"base_schema.txt"_s, u"upgrade_additions.txt"_s})));
    // The version goes from 1 to 4 although six steps ran: steps 1 to 3 write one each, steps 4 to
    // 6 leave it alone. IleKas is 99 even though KASY ends with 399 rows.
    EXPECT_EQ(row(*db, u"SELECT Wersja, RNr1, RNr2, IleKas, DwaNaStr FROM tWersja"_s),
              (QVariantList{4, {}, {}, 99, 0}));
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM tWersja"_s), 1);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM KASY"_s), 399);
    // Checks the added desks as a group: 399 rows less the original 99 leaves 300, and each must
    // have no cash, its counters at 1, no balance date and its own number as its name.
    EXPECT_EQ(count(*db,
                    u"SELECT COUNT(*) FROM KASY WHERE ID >= 100 AND STAN = 0 AND NR_KP = 1 AND NR_KW = 1 "
                    "AND NR_RK = 1 AND DATA_BILANSU IS NULL AND NAZWA = CAST(ID AS TEXT)"_s),
              300);
    EXPECT_EQ(row(*db, u"SELECT NAZWA FROM KASY WHERE ID = 100"_s), QVariantList{u"100"_s});
    EXPECT_EQ(row(*db, u"SELECT NAZWA FROM KASY WHERE ID = 399"_s), QVariantList{u"399"_s});

    // An empty list of done steps would not show a stray write, so the contents before and after
    // the second run are compared too.
    const QString before = suite_test::DumpDatabase(*db);
    const UpgradeResult again = PoprawBaze(*db);
    EXPECT_TRUE(again.ok());
    EXPECT_TRUE(again.done.isEmpty());
    EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*db))) << "a second open changes nothing";
}

// Older files: each starts as a new file, is changed as the case says, and is upgraded.
struct OlderFile {
    const char *name;
    std::function<void(Database &)> prepare;
    // The steps expected to run, in order. A number missing here is a step whose result the
    // prepared file already has, so the list shows that each step decides by looking at the file.
    QList<int> done;
    QVariantList versionRow; // Wersja, IleKas, DwaNaStr afterwards
    qint64 desks;            // rows of KASY afterwards
    // Step 1 adds RNr1 and RNr2 together but looks for RNr1 alone, so a file that has only RNr1
    // skips the step and stays without RNr2.
    bool hasRNr2;
};

class OlderFiles : public SchemaTest, public ::testing::WithParamInterface<OlderFile> { };

TEST_P(OlderFiles, GetOnlyWhatTheyLack)
{
    const OlderFile &c = GetParam();
    auto db = created();
    c.prepare(*db);
    const UpgradeResult r = PoprawBaze(*db);
    EXPECT_TRUE(r.ok()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.done, c.done);
    EXPECT_EQ(row(*db, u"SELECT Wersja, IleKas, DwaNaStr FROM tWersja"_s), c.versionRow);
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM KASY"_s), c.desks);
    EXPECT_EQ(db->fieldExists(u"tWersja"_s, u"RNr2"_s), c.hasRNr2);
}

// Puts in the columns of steps 1 to 3 by hand. The values 12 and 1 differ from the 99 and 0 the
// upgrade writes, so finding {1, 12, 1} afterwards proves that those steps touched neither the
// settings nor the version.
void allColumns(Database &db)
{
    common::schema::UpgradeOps o(db);
    o.addField(u"tWersja"_s, common::schema::textField("RNr1", 20));
    o.addField(u"tWersja"_s, common::schema::textField("RNr2", 20));
    o.addField(u"tWersja"_s, common::schema::numField("IleKas", platform::db::FieldType::Integer));
    o.addField(u"tWersja"_s, common::schema::numField("DwaNaStr", platform::db::FieldType::Integer, 0));
    db.execute(u"UPDATE tWersja SET IleKas = 12, DwaNaStr = 1"_s);
}

// The case names become parts of test names, for which gtest accepts only letters, digits and,
// with limits, underscores. The last case shows that a file without its version row gets one,
// filled as for a new file.
INSTANTIATE_TEST_SUITE_P(
    Cases, OlderFiles,
    ::testing::Values(OlderFile{"RNr1WithoutRNr2",
                                [](Database &db) {
                                    // The lower case is deliberate: SQLite does not distinguish
                                    // column names by case, so the step must take rnr1 for RNr1
                                    // and not try to add it again.
                                    common::schema::UpgradeOps(db).addField(u"tWersja"_s,
                                                                            common::schema::textField("rnr1", 20));
                                },
                                {2, 3, 4, 5, 6},
                                {4, 99, 0},
                                399,
                                false},
                      OlderFile{"AllColumnsDesksTo99", allColumns, {4, 5, 6}, {1, 12, 1}, 399, true},
                      OlderFile{"HighestDesk100WithGaps",
                                [](Database &db) {
                                    allColumns(db);
                                    // Removes 21 desks, 20 and 40 included, so 99 - 21 + 1 = 79
                                    // remain once desk 100 is added. Step 4 goes by the highest
                                    // number, not by the count, and therefore neither runs nor
                                    // fills the gap.
                                    db.execute(u"DELETE FROM KASY WHERE ID BETWEEN 20 AND 40"_s);
                                    db.insert(u"KASY"_s, {{u"ID"_s, 100}, {u"NAZWA"_s, u"100"_s}});
                                },
                                {5, 6},
                                {1, 12, 1},
                                79,
                                true},
                      OlderFile{"NoDeskAtAll",
                                [](Database &db) {
                                    allColumns(db);
                                    // With no desk left, step 4 still adds only its own 300. Desks
                                    // 1 to 99 belong to the creation of a file and are not made
                                    // again.
                                    db.execute(u"DELETE FROM KASY"_s);
                                },
                                {4, 5, 6},
                                {1, 12, 1},
                                300,
                                true},
                      OlderFile{"NoVersionRow",
                                [](Database &db) { db.execute(u"DELETE FROM tWersja"_s); },
                                {1, 2, 3, 4, 5, 6},
                                {4, 99, 0},
                                399,
                                true}),
    [](const ::testing::TestParamInfo<OlderFile> &i) { return std::string(i.param.name); });

// A file numbered before each year had a series of its own: each year's series stands past its
// highest number, the desk's counter past its latest year's (this year's for a desk without documents).
TEST_F(SchemaTest, AFileNumberedBeforeTheSeriesKeepsEveryNumberItGave)
{
    auto db = created();
    // Writes the row directly, past the code that issues documents, so the desk's counters stay
    // where they were and can be set separately below.
    const auto slip = [&](int numer, const QDate &d) {
        db->insert(u"KPKW"_s, {{u"RODZAJ"_s, u"KP"_s}, {u"NUMER"_s, numer}, {u"NR_KASY"_s, 2}, {u"DATA_DOKUMENTU"_s, d}});
    };
    slip(5, QDate(2025, 3, 1));
    slip(3, QDate(2026, 2, 1));
    db->insert(u"RK"_s, {{u"NUMER"_s, 2}, {u"NR_KASY"_s, 2}, {u"OD_DNIA"_s, QDate(2025, 12, 1)},
                         {u"DO_DNIA"_s, QDate(2025, 12, 31)}});
    // For 2025 the highest KP is 5, so its series stands at 6. For 2026 the slips alone would give
    // 4, but the counter says 9 and wins. RK 2 leads to 3, the same as its counter.
    db->execute(u"UPDATE KASY SET NR_KP = 9, NR_RK = 3 WHERE ID = 2"_s);
    db->execute(u"UPDATE KASY SET NR_KW = 4 WHERE ID = 3"_s);
    ASSERT_TRUE(PoprawBaze(*db).ok());
    const int rok = QDate::currentDate().year();
    EXPECT_EQ(serie(*db), (QStringList{u"2 KP 2025: 6"_s, u"2 KP 2026: 9"_s, u"2 RK 2025: 3"_s, u"3 KW %1: 4"_s.arg(rok)}));
}

// A desk's counter that is not what last year's slips leave was set by hand for this year, which
// has no slip yet (next KP 100 in January): it is this year's series, and last year's stands past
// its slips. A counter that only follows last year's slips leaves this year starting at 1.
TEST_F(SchemaTest, ACounterSetByHandForAYearWithoutSlipsIsThatYearsSeries)
{
    const int rok = QDate::currentDate().year();
    const struct {
        const char *name;
        int licznik;
        QStringList serie;
    } cases[] = {{"set by hand", 100, {u"2 KP %1: 58"_s.arg(rok - 1), u"2 KP %1: 100"_s.arg(rok)}},
                 {"following last year's slips", 58, {u"2 KP %1: 58"_s.arg(rok - 1)}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto db = created();
        // Slip 57 leaves last year's series at 58. A counter of 100 differs from that and becomes
        // this year's series, while a counter of 58 adds no entry for this year.
        db->insert(u"KPKW"_s, {{u"RODZAJ"_s, u"KP"_s}, {u"NUMER"_s, 57}, {u"NR_KASY"_s, 2},
                               {u"DATA_DOKUMENTU"_s, QDate(rok - 1, 12, 30)}});
        db->execute(u"UPDATE KASY SET NR_KP = ? WHERE ID = 2"_s, {c.licznik});
        ASSERT_TRUE(PoprawBaze(*db).ok());
        EXPECT_EQ(serie(*db), c.serie);
    }
}

TEST_F(SchemaTest, SlipsStoredBeforeThePaymentColumnKeepEverythingAndHoldNoPayment)
{
    auto db = created();
    const qint64 id = db->insert(u"KPKW"_s, {{u"RODZAJ"_s, u"KP"_s}, {u"NUMER"_s, 7}, {u"NR_KASY"_s, 2}});
    const QVariantList slip = row(*db, u"SELECT * FROM KPKW WHERE ID = ?"_s, {id});
    ASSERT_TRUE(PoprawBaze(*db).ok());
    QVariantList after = row(*db, u"SELECT * FROM KPKW WHERE ID = ?"_s, {id});
    // The column added by the upgrade comes last, so it is taken off first and what remains must
    // equal the old row value by value. The size is asserted because takeLast needs a list that is
    // not empty.
    ASSERT_EQ(after.size(), slip.size() + 1);
    EXPECT_EQ(after.takeLast(), QVariant()) << "no payment";
    EXPECT_EQ(after, slip);
}

TEST_F(SchemaTest, AFileWithoutABaseTableIsRefusedAndLeftAsItWas)
{
    auto db = created();
    db->dropTable(u"TRESC"_s);
    const QString before = suite_test::DumpDatabase(*db);
    try {
        PoprawBaze(*db);
        ADD_FAILURE() << "not refused";
    } catch (const MissingStructure &e) {
        EXPECT_TRUE(e.message().contains(u"TRESC"_s)) << e.message().toStdString();
    }
    // The missing table is found before the first step runs. Otherwise the columns and desks added
    // up to that point would show in the dump.
    EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*db)));
}

TEST_F(SchemaTest, AFailedStepLeavesNothingTheOthersRunAndItRunsAgainAtTheNextOpen)
{
    auto db = created();
    // the version of step 1 cannot be written; nothing else of the row is refused
    db->executeScript(u"CREATE TRIGGER odmowa BEFORE UPDATE OF Wersja ON tWersja "
                      "WHEN NEW.Wersja = 2 BEGIN SELECT RAISE(ABORT, 'nie'); END;"_s);
    // Each step stands or falls by itself: step 1 adds its columns and then fails on the version,
    // so its columns are undone, while steps 2 to 6 keep their work.
    UpgradeResult r = PoprawBaze(*db);
    EXPECT_EQ(r.failed, QList<int>{1});
    EXPECT_EQ(r.done, (QList<int>{2, 3, 4, 5, 6})) << "the steps after it still run";
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors.first().contains(u"nie"_s)) << r.errors.first().toStdString();
    EXPECT_TRUE(common::schema::upgradeReport(r).contains(u"(krok 1)"_s));
    EXPECT_FALSE(db->fieldExists(u"tWersja"_s, u"RNr1"_s)) << "its column went back with it";
    EXPECT_FALSE(db->fieldExists(u"tWersja"_s, u"RNr2"_s));
    EXPECT_EQ(row(*db, u"SELECT Wersja, IleKas, DwaNaStr FROM tWersja"_s), (QVariantList{1, 99, 0}))
        << "after a failed step no later version is written";
    EXPECT_EQ(count(*db, u"SELECT COUNT(*) FROM KASY"_s), 399);

    db->executeScript(u"DROP TRIGGER odmowa;"_s);
    r = PoprawBaze(*db);
    EXPECT_TRUE(r.ok());
    // Steps 2 and 3 find their columns in place and do not run again, so the version ends at the 2
    // that step 1 writes and not at 4.
    EXPECT_EQ(r.done, QList<int>{1});
    EXPECT_TRUE(db->fieldExists(u"tWersja"_s, u"RNr2"_s));
    EXPECT_EQ(row(*db, u"SELECT Wersja FROM tWersja"_s), QVariantList{2});
}

} // namespace
