// The structure upgrade: the structure it leaves against tests/data, what it fills and
// seeds, what it keeps, repeated runs, and failed steps.
#include "magazyn/schema/PoprawBaze.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/schema/IdentyfikatorFirmy.h"

#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace magazyn;

using namespace Qt::StringLiterals;
using namespace magazyn_schema_test;
using magazyn::PoprawBaze;
using magazyn::UpgradeResult;
using platform::db::Database;
using platform::db::FieldInfo;
using platform::db::IndexInfo;
using platform::ui::ScriptedUi;

namespace {

// Keeps each test's database files in a temporary directory of its own. Tests open a database
// through newDb, run PoprawBaze on it and compare what it holds afterwards. Two databases open in
// one test need different file names, since both land in the same directory.
class UpgradeTest : public ::testing::Test {
protected:
    // A new company database, at "3.00" or brought up to date.
    std::unique_ptr<Database> newDb(bool upgraded, const QString &file = u"firma.mdb"_s)
    {
        // With upgrade off the file stays at "3.00", so the test can run PoprawBaze itself and
        // look at its UpgradeResult. With it on, that first upgrade is already over and the result
        // of a further run is what the test sees.
        NewCompanyOptions o;
        o.upgrade = upgraded;
        o.fileName = file;
        return Database::open(NewCompanyDb(dir.path(), o));
    }

    static QString show(Database &db, const QString &sql) { return ShowValue(db.scalar(sql)); }

    // Deletes its files when the fixture goes. The databases are held in variables of the test
    // bodies, so they are closed before that.
    QTemporaryDir dir;
};

// The version text of an up-to-date database.
QString current()
{
    // The number is written without decimals, so the stored text changes form as well as value: a
    // new file holds "3.00", an upgraded one plain digits.
    return QString::number(CurrentStructureVersion);
}

QString currentYearText()
{
    // The leading blank is part of the value: in 2024 the text is " 2024". The warehouse's
    // Nota_roz is compared with it exactly.
    return u" %1"_s.arg(QDate::currentDate().year());
}

// --- version text -----------------------------------------------------------------------

TEST(StructureVersionText, ReadsTheNumberItBeginsWith)
{
    // Blanks are skipped even between digits, so " 1 0 3 " gives 103, and reading ends at the
    // first character that cannot go on the number, so "44abc" gives 44. Halves go to the even
    // neighbour: 2.5 becomes 2 and 3.5 becomes 4. Text without a number is a valid 0; only a
    // number too large for qint32 is refused.
    const struct {
        const char *text;
        bool ok;
        qint32 version;
    } cases[] = {
        {"3.00", true, 3},   {"103", true, 103},  {"", true, 0},        {" 1 0 3 ", true, 103},
        {"2.5", true, 2},    {"3.5", true, 4},    {"3.51", true, 4},    {"abc", true, 0},
        {"44abc", true, 44}, {"-4", true, -4},    {"99999999999", false, 0},
    };
    for (const auto &c : cases) {
        // None of the cases expects -99, so a parser that reports success without writing the
        // result is caught.
        qint32 v = -99;
        EXPECT_EQ(magazyn::ParseStructureVersion(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        // After a refusal only the returned flag counts; what the variable then holds is left
        // open.
        if (c.ok) {
            EXPECT_EQ(v, c.version) << c.text;
        }
    }
}

// --- a new database -----------------------------------------------------------------------

TEST_F(UpgradeTest, NewDatabaseReachesTheCurrentStructure)
{
    // Starts from the "3.00" file and runs the upgrade here, because the checks below need the
    // result of the very first run.
    auto db = newDb(false);
    const UpgradeResult r = PoprawBaze(*db);
    EXPECT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.startVersion, 3);
    EXPECT_EQ(r.version, CurrentStructureVersion);
    EXPECT_TRUE(r.versionStored);
    EXPECT_EQ(db->scalar(u"SELECT Wersja FROM wersja"_s).toString(), current());
    // The version must be written over the row that is there. A second row would leave it open
    // which one the next upgrade reads.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM wersja"_s).toInt(), 1);

    // The expected structure is the "3.00" one with the additions merged in. Columns are compared
    // by position further down, so a column the upgrade adds has to stand in the fixture in the
    // order in which the steps add it.
    const QList<FixtureTable> want =
        ReadSchemaFixture({u"base_schema_300.txt"_s, u"upgrade_additions.txt"_s});
    // The order in which tables are listed is of no interest, so both lists are sorted by the same
    // rule. The comparison is an ASSERT because the loop below asks the database for each expected
    // table by name.
    QStringList wantNames, gotNames = db->tableNames();
    for (const FixtureTable &t : want)
        wantNames << t.name;
    wantNames.sort(Qt::CaseInsensitive);
    gotNames.sort(Qt::CaseInsensitive);
    ASSERT_EQ(gotNames, wantNames);

    // Columns added by the upgrade, for the properties that only the upgrade sets.
    QSet<QString> added;
    // Keys are "TABLE.FIELD" in capitals, so a difference of case between the fixture's spelling
    // and the look-up below does not matter.
    for (const FixtureTable &t : ReadSchemaFixture({u"upgrade_additions.txt"_s}))
        for (const FixtureField &f : t.fields)
            added.insert((t.name + u'.' + f.name).toUpper());

    for (const FixtureTable &t : want) {
        SCOPED_TRACE(t.name.toStdString());
        const QList<FieldInfo> fields = db->fields(t.name);
        // Must stop the test on a difference: the loop below uses one index for both lists and
        // would run past the end of the shorter one.
        ASSERT_EQ(fields.size(), t.fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const FixtureField &w = t.fields[i];
            const FieldInfo &g = fields[i];
            SCOPED_TRACE(w.name.toStdString());
            EXPECT_EQ(g.name, w.name);
            EXPECT_EQ(g.type, w.type);
            EXPECT_EQ(g.size, w.size);
            EXPECT_EQ(g.autoIncrement, w.autoIncrement);
            // Both defaults go through ShowValue, so they are compared as the same kind of text
            // and a failure prints them readably.
            EXPECT_EQ(ShowValue(g.defaultValue), ShowValue(FixtureDefault(w)));
            if (added.contains((t.name + u'.' + w.name).toUpper())) {
                EXPECT_EQ(g.allowZeroLength, w.allowZeroLength);
                // A column the upgrade adds is required only when it is a counter. Any other
                // required column could not be added to a table with rows unless these had a value
                // for it.
                EXPECT_EQ(g.required, w.autoIncrement);
            }
        }
        QMap<QString, IndexInfo> got;
        for (const IndexInfo &i : db->indexes(t.name))
            got.insert(i.name, i);
        // A table for which the fixture lists no index but whose first field is a counter is
        // expected to have one index all the same: 0 + 1 = 1. With two listed indexes the bracket
        // is false and the sum stays 2, so an index the fixture does not know of fails here. The
        // first field is looked at only when the index list is empty.
        ASSERT_EQ(got.size(), t.indexes.size() + (t.indexes.isEmpty() && t.fields.first().autoIncrement))
            << QStringList(got.keys()).join(u',').toStdString();
        for (const FixtureIndex &w : t.indexes) {
            // Has to be an ASSERT: got[...] on a missing name would insert an empty IndexInfo, and
            // the checks below would then compare against that.
            ASSERT_TRUE(got.contains(w.name)) << w.name.toStdString();
            // The columns are joined in index order, so an index over the same columns in another
            // order does not pass. Case is ignored.
            EXPECT_EQ(got[w.name].fields.join(u',').toUpper(), w.field.toUpper());
            EXPECT_EQ(got[w.name].primary, w.primary);
            EXPECT_EQ(got[w.name].unique, w.unique);
        }
    }
}

// Value read by a query, as ShowValue writes it.
struct Expect {
    const char *sql;
    // An empty QVariant stands for Null and u""_s for empty text. The two are expected apart,
    // because much of what the upgrade does is turning the first into the second.
    QVariant value;
};

// Uses EXPECT, so one wrong value does not hide the others, and prints the query that gave it. A
// query should come down to a single row, either through its WHERE or because the table holds just
// one; otherwise it is not settled which row is compared.
void checkValues(Database &db, std::initializer_list<Expect> cases)
{
    for (const Expect &c : cases)
        EXPECT_EQ(ShowValue(db.scalar(QString::fromUtf8(c.sql))), ShowValue(c.value)) << c.sql;
}

// Runs no upgrade of its own: it looks at what the first upgrade inside newDb left. Null is
// expected for columns that are added without a fill, so a step that starts to fill one of them
// fails here too.
TEST_F(UpgradeTest, SeedRowsAndFillsOfANewDatabase)
{
    auto db = newDb(true);
    // The date is expected as ISO text, because MIN gives the stored text and not a date, whereas
    // a date column read directly is compared with a QDate elsewhere.
    const QDate rateDate(2010, 12, 31);
    // Amounts are fixed-point numbers with four decimals: fromUnits takes whole units, fromRaw
    // ten-thousandths. The interest rate 122500 is therefore 12.25 and 115000 is 11.50. Dates of
    // the interest periods are plain text in day-month-year order, so they are compared as
    // strings.
    checkValues(*db, {
        // exchange rates: four rows, once
        {"SELECT COUNT(*) FROM Kursy_walut", qint64(4)},
        {"SELECT COUNT(DISTINCT nazwa) FROM Kursy_walut", qint64(4)},
        {"SELECT Kurs1 FROM Kursy_walut WHERE Nazwa='EUR' AND id=1", QVariant::fromValue(Currency::fromUnits(384))},
        {"SELECT Kurs2 FROM Kursy_walut WHERE Nazwa='EUR'", QVariant::fromValue(Currency::fromUnits(390))},
        {"SELECT Kurs1 FROM Kursy_walut WHERE Nazwa='USD' AND id=2", QVariant::fromValue(Currency::fromUnits(322))},
        {"SELECT Kurs2 FROM Kursy_walut WHERE Nazwa='CHF' AND id=3", QVariant::fromValue(Currency::fromUnits(248))},
        {"SELECT Kurs1 FROM Kursy_walut WHERE Nazwa='PLN' AND id=4", QVariant::fromValue(Currency::fromUnits(100))},
        {"SELECT COUNT(*) FROM Kursy_walut WHERE Data='2010-12-31' AND Wybrany=0", qint64(4)},
        {"SELECT MIN(Data) FROM Kursy_walut", rateDate.toString(Qt::ISODate)},
        // interest periods: fifteen rows joined without a gap
        {"SELECT COUNT(*) FROM stawki_do_not", qint64(15)},
        {"SELECT COUNT(DISTINCT ID) FROM stawki_do_not", qint64(15)},
        {"SELECT data_do FROM stawki_do_not WHERE ID=9", u"09-01-2005"_s},
        {"SELECT stawka FROM stawki_do_not WHERE ID=9", QVariant::fromValue(Currency::fromRaw(122500))},
        {"SELECT data_do FROM stawki_do_not WHERE ID=10", u"14-10-2005"_s},
        {"SELECT stawka FROM stawki_do_not WHERE ID=11", QVariant::fromValue(Currency::fromRaw(115000))},
        {"SELECT data_od FROM stawki_do_not WHERE ID=15", u"01-01-2012"_s},
        {"SELECT data_do FROM stawki_do_not WHERE ID=15", u"31-12-2020"_s},
        // interest notes, further settings
        {"SELECT Nota FROM MAGAZYNY WHERE ID=1", 1},
        {"SELECT Nota_roz FROM MAGAZYNY WHERE ID=1", currentYearText()},
        {"SELECT COUNT(*) FROM noty_odsetkowe", qint64(0)},
        {"SELECT COUNT(*) FROM USTAWIENIA", qint64(0)},
        // settings row: filled where a step fills, Null where none does
        {"SELECT def_dzialy_towarowe FROM tParametry", QVariant()},
        {"SELECT notatki FROM tParametry", QVariant()},
        {"SELECT def_grupy_kontrahentow FROM tParametry", 0},
        {"SELECT numer_tekst FROM tParametry", 0},
        {"SELECT opis3 FROM tParametry", u""_s},
        {"SELECT print_tekst6 FROM tParametry", u""_s},
        {"SELECT druk_iloscrazem FROM tParametry", 1},
        {"SELECT druk_MarginesG FROM tParametry", 1},
        {"SELECT druk_logo FROM tParametry", 0},
        {"SELECT lewe_menu FROM tParametry", 1},
        {"SELECT VATod2011 FROM tParametry", 1},
        {"SELECT DRUKARKA FROM tParametry", 0},
        {"SELECT print_druk_org_kop FROM tParametry", false},
        {"SELECT VAT_stawka2 FROM tParametry", u"0"_s},
        // company row
        {"SELECT DRUK_KONTO1 FROM FIRMA", 1},
        {"SELECT DRUK_KONTO2 FROM FIRMA", 0},
        {"SELECT BANK_NAZWA2 FROM FIRMA", QVariant()},
        {"SELECT bank_konto FROM FIRMA", u""_s},
        {"SELECT MALY_PODATNIK FROM FIRMA", 0},
        {"SELECT kod_us FROM FIRMA", u"0000"_s},
        {"SELECT kodkraju FROM FIRMA", u"PL"_s},
        {"SELECT powiat FROM FIRMA", QVariant()},
        {"SELECT BDO FROM FIRMA", u""_s},
        {"SELECT METODAKASOWA FROM FIRMA", 0},
    });
    // Rows added later take the defaults the steps gave.
    db->execute(u"INSERT INTO KONTRAHENCI (NAZWA) VALUES (?)"_s, {u"Nowy"_s});
    // A fill and a default are two things. TERMIN has a default, so a row inserted after the
    // upgrade gets 0; RODZ_DOW has none and stays Null here, although the upgrade writes empty
    // text into the customers it finds when it adds the column.
    checkValues(*db, {{"SELECT TERMIN FROM KONTRAHENCI", 0}, {"SELECT RODZ_DOW FROM KONTRAHENCI", QVariant()}});
    // The name of a currency does not take zero-length text, so the insert has to be refused by
    // the database layer and not stored as an empty name.
    EXPECT_THROW(db->execute(u"INSERT INTO Kursy_walut (Nazwa) VALUES (?)"_s, {u""_s}),
                 platform::db::DbError);
}

// --- a database with the user's data ---------------------------------------------------------

const QString Town = u"Kazimierz O'Dolny"_s;
// Longer than the 100 characters that NAZWA_SKROCONA is expected to get, and made of a letter that
// takes two bytes in UTF-8. A cut counted in bytes would leave 50 letters instead of 100.
const QString LongServiceName = QString(150, u'ą');

// Runs on a "3.00" database, so it may name only columns that exist before the upgrade. The values
// are picked so that each copy, fill and deletion checked afterwards has a row to act on and one
// to leave alone; changing one here means changing the expected values of the test that calls it.
void addUserData(Database &db)
{
    // The town contains an apostrophe and the upgrade carries it into the MIASTO column of the
    // documents. Pasted unquoted into a statement it would end the string early.
    db.execute(u"UPDATE firma SET Miasto=?, NIP=?"_s, {Town, u"123-456-78-90"_s});
    db.insert(u"MAGAZYNY"_s, {{u"ID"_s, 2}, {u"NAZWA"_s, u"Filia"_s}});
    // A warehouse whose name is Null: the upgrade has to give it the note number and year like the
    // others, yet leave the name Null.
    db.insert(u"MAGAZYNY"_s, {{u"ID"_s, 3}, {u"NAZWA"_s, QVariant()}});
    // Source for copies: NAZWA1 "Jan" is expected in NAZWA2 and the NIP "111" in NIP2 after the
    // upgrade.
    db.insert(u"KONTRAHENCI"_s, {{u"ID"_s, 10}, {u"NAZWA"_s, u"Nowak"_s}, {u"NAZWA1"_s, u"Jan"_s}, {u"NIP"_s, u"111"_s}});
    // Customers 11 to 13 try the removal of nameless customers. 11 has empty text but the invoice
    // below points to it, 12 has empty text and nothing points to it, 13 has a Null name. Only 12
    // goes, so with 10 three customers remain.
    db.insert(u"KONTRAHENCI"_s, {{u"ID"_s, 11}, {u"NAZWA"_s, u""_s}, {u"MIASTO"_s, u"Radom"_s}});
    db.insert(u"KONTRAHENCI"_s, {{u"ID"_s, 12}, {u"NAZWA"_s, u""_s}});
    db.insert(u"KONTRAHENCI"_s, {{u"ID"_s, 13}, {u"NAZWA"_s, QVariant()}});
    // Gives the new date columns their sources: DATA_ZAPLATY is taken from DATA_platnosci (15
    // March) and DATA_TRANSAKCJI_DO from DATA_TRANSAKCJI (1 March). The payer's NAZWA1 is left
    // out, so PLATNIK_NAZWA2 must come out Null and not as the customer's "Jan". The gross value
    // is 123.45.
    db.insert(u"DOKUMENTY_SPRZEDAZY"_s,
              {{u"ID"_s, 1}, {u"RODZAJ"_s, u"FVS"_s}, {u"NUMER"_s, 7}, {u"NR_KLIENTA"_s, 11},
               {u"KLIENT_NAZWA1"_s, u"Jan"_s}, {u"KLIENT_NIP"_s, u"111"_s}, {u"PLATNIK_NIP"_s, u"222"_s},
               {u"DATA_TRANSAKCJI"_s, QDate(2004, 3, 1)}, {u"DATA_platnosci"_s, QDate(2004, 3, 15)},
               {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(Currency::fromRaw(1234500))},
               {u"LISTA_TOWAROWA"_s, 1}});
    suite_test::StoredByHand(u"DOKUMENTY_SPRZEDAZY"_s, 1, u"an old invoice stored by hand with its gross value alone"_s);
    db.insert(u"LISTY_TOWAROWE_SPRZEDAZY"_s,
              {{u"NR_LISTY"_s, 1}, {u"NR_TOWARU"_s, 1}, {u"NAZWA"_s, u"Śruba"_s},
               {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(2))}});
    // The purchase refers to customer 10 and has its own NIP "333", so the copy into KLIENT_NIP2
    // can be told from the customer's "111".
    db.insert(u"DOKUMENTY_ZAKUPU"_s,
              {{u"ID"_s, 1}, {u"RODZAJ"_s, u"FVZ"_s}, {u"NR_KLIENTA"_s, 10}, {u"KLIENT_NIP"_s, u"333"_s},
               {u"DATA_platnosci"_s, QDate(2004, 4, 1)}, {u"LISTA_TOWAROWA"_s, 1}});
    db.insert(u"TOWARY"_s,
              {{u"ID"_s, 1}, {u"NAZWA"_s, u"Śruba"_s}, {u"INDEKS"_s, u"S1"_s},
               {u"CENA_SN_1"_s, QVariant::fromValue(Currency::fromRaw(15000))},
               {u"DATA_ZAKUPU"_s, QDate(2004, 2, 2)}, {u"KOD_KRESKOWY"_s, u"5901234123457"_s}});
    db.insert(u"USLUGI"_s, {{u"ID"_s, 1}, {u"NAZWA"_s, LongServiceName}});
    // VAT_stawka2 and print_druk_org_kop hold values that one-time steps overwrite, "17" to "0"
    // and true to false. VAT_stawka1 and the margin stand beside them in the same row and must
    // come through untouched.
    db.execute(u"UPDATE tParametry SET VAT_stawka1=?, VAT_stawka2=?, Sprzedaz_marza_1=?, print_druk_org_kop=?"_s,
               {u"22"_s, u"17"_s, QVariant::fromValue(Currency::fromUnits(15)), true});
}

// Every row of every table, keyed by table and rowid, column by column.
using Snapshot = QMap<QString, QMap<qint64, QMap<QString, QString>>>;

// Goes through the tables present at the moment of the call, so the same function works before and
// after the upgrade. A table without rows gets no entry. Names are put in capitals so that a
// change of case alone is no difference.
Snapshot snapshot(Database &db)
{
    // The rowid is selected first and becomes the row's key, which is why the columns are read
    // from index 1. A step that rebuilds a table therefore has to keep the rowids, or its rows
    // would count as lost.
    Snapshot s;
    for (const QString &table : db.tableNames()) {
        auto rs = db.query(u"SELECT rowid AS rowid_, * FROM %1"_s.arg(platform::db::quoteIdentifier(table)));
        for (; !rs.eof(); rs.next())
            for (int i = 1; i < rs.columnCount(); ++i)
                s[table.toUpper()][rs.getLong(0)][rs.columnName(i).toUpper()] = ShowValue(rs.value(i));
    }
    return s;
}

// Compares in two ways: the structure with that of a new company upgraded from scratch, and the
// contents with a snapshot taken before. The list of expected values at the end then covers the
// columns that did not exist in the snapshot.
TEST_F(UpgradeTest, OldDatabaseGetsTheNewStructureAndKeepsTheUsersValues)
{
    auto db = newDb(false);
    addUserData(*db);
    // Taken after the user's rows are in and before the upgrade; later it would already contain
    // the changes it is meant to show.
    const Snapshot before = snapshot(*db);

    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.MiastoFirmy, Town);
    EXPECT_EQ(db->scalar(u"SELECT Wersja FROM wersja"_s).toString(), current());

    // the same structure as a new database
    auto fresh = newDb(true, u"nowa.mdb"_s);
    // The second argument false leaves the rows out of the dump, so a file with user data can be
    // compared with an empty one by structure alone.
    EXPECT_TRUE(SameDump(DumpDatabase(*fresh, false), DumpDatabase(*db, false)));

    // Every value stored before is still there, but for the one-time changes of
    // steps 86 and 94, the Null filled by step 24, and the unreferenced customer
    // without a name.
    const QMap<QString, QString> changed{
        {u"TPARAMETRY.PRINT_DRUK_ORG_KOP"_s, ShowValue(false)},
        {u"TPARAMETRY.VAT_STAWKA2"_s, ShowValue(u"0"_s)},
        {u"FIRMA.BANK_KONTO"_s, ShowValue(u""_s)},
        {u"WERSJA.WERSJA"_s, ShowValue(current())},
    };
    // Declared const, so looking up a missing key with [] gives an empty value and does not insert
    // one.
    const Snapshot after = snapshot(*db);
    // Walks the older snapshot only. Tables, columns and seed rows that the upgrade added have no
    // counterpart there and are no difference, while anything lost or altered is.
    for (auto t = before.begin(); t != before.end(); ++t) {
        for (auto row = t->begin(); row != t->end(); ++row) {
            // The snapshot's key is the rowid and is compared with the customer's number, so this
            // relies on ID being the rowid of KONTRAHENCI.
            if (t.key() == u"KONTRAHENCI"_s && row.key() == 12) {
                EXPECT_FALSE(after[t.key()].contains(12)) << "nameless customer nobody refers to";
                continue;
            }
            ASSERT_TRUE(after[t.key()].contains(row.key())) << t.key().toStdString() << " " << row.key();
            for (auto col = row->begin(); col != row->end(); ++col) {
                const QString name = t.key() + u'.' + col.key();
                // A column listed in changed is expected with its new value, another one with the
                // value it had. The key names table and column but no row, so an entry would hold
                // for each row of its table; the listed tables are those with a single row.
                EXPECT_EQ(after[t.key()][row.key()][col.key()], changed.value(name, col.value()))
                    << name.toStdString();
            }
        }
    }

    // Values of columns the upgrade added. The sum over seven columns checks them in one query: a
    // single Null among them would make the whole sum Null in SQL, so 0 shows that none was left
    // unfilled.
    checkValues(*db, {
        // sales document
        {"SELECT MIASTO FROM DOKUMENTY_SPRZEDAZY", Town},
        {"SELECT SYMBOL FROM DOKUMENTY_SPRZEDAZY", u"PLN"_s},
        {"SELECT DATA_KURSU FROM DOKUMENTY_SPRZEDAZY", QDate(2001, 1, 1)},
        {"SELECT KURS FROM DOKUMENTY_SPRZEDAZY", QVariant::fromValue(Currency())},
        {"SELECT EKSPORT FROM DOKUMENTY_SPRZEDAZY", 0},
        {"SELECT NA_MAGAZYN FROM DOKUMENTY_SPRZEDAZY", 1},
        {"SELECT DATA_ZAPLATY FROM DOKUMENTY_SPRZEDAZY", QDate(2004, 3, 15)},
        {"SELECT DATA_TRANSAKCJI_DO FROM DOKUMENTY_SPRZEDAZY", QDate(2004, 3, 1)},
        {"SELECT KLIENT_NAZWA2 FROM DOKUMENTY_SPRZEDAZY", u"Jan"_s},
        {"SELECT PLATNIK_NAZWA2 FROM DOKUMENTY_SPRZEDAZY", QVariant()},
        {"SELECT KLIENT_NIP2 FROM DOKUMENTY_SPRZEDAZY", u"111"_s},
        {"SELECT PLATNIK_NIP2 FROM DOKUMENTY_SPRZEDAZY", u"222"_s},
        {"SELECT DODOPIS5 FROM DOKUMENTY_SPRZEDAZY", u""_s},
        {"SELECT NR_REJ FROM DOKUMENTY_SPRZEDAZY", u""_s},
        {"SELECT RODZAJ_EKSPORTU + VAT_MARZA + TYPMARZY + ODWROTNE + MECHANIZM + PROCEDURY + TP FROM DOKUMENTY_SPRZEDAZY", qint64(0)},
        {"SELECT NA_MAGAZYN FROM LISTY_TOWAROWE_SPRZEDAZY", 1},
        {"SELECT SWW2 FROM LISTY_TOWAROWE_SPRZEDAZY", u""_s},
        // purchase document
        {"SELECT DATA_ZAPLATY FROM DOKUMENTY_ZAKUPU", QDate(2004, 4, 1)},
        {"SELECT KLIENT_NIP2 FROM DOKUMENTY_ZAKUPU", u"333"_s},
        {"SELECT NR_RR FROM DOKUMENTY_ZAKUPU", 0},
        {"SELECT CZY_RR FROM DOKUMENTY_ZAKUPU", QVariant()},
        {"SELECT WYDANO_DNIA FROM DOKUMENTY_ZAKUPU", u""_s},
        // customers: the nameless one a document points to stays, so does a Null name
        {"SELECT COUNT(*) FROM KONTRAHENCI", qint64(3)},
        {"SELECT MIASTO FROM KONTRAHENCI WHERE ID=11", u"Radom"_s},
        {"SELECT NAZWA2 FROM KONTRAHENCI WHERE ID=10", u"Jan"_s},
        {"SELECT NIP2 FROM KONTRAHENCI WHERE ID=10", u"111"_s},
        {"SELECT RODZ_DOW FROM KONTRAHENCI WHERE ID=10", u""_s},
        {"SELECT EMAIL FROM KONTRAHENCI WHERE ID=10", u""_s},
        {"SELECT TERMIN FROM KONTRAHENCI WHERE ID=10", 0},
        // goods and services
        {"SELECT MARKA FROM TOWARY", QVariant()},
        {"SELECT SWW2 FROM TOWARY", u""_s},
        {"SELECT NUMER_NADWOZIA FROM TOWARY", u""_s},
        {"SELECT GTU FROM TOWARY", 0},
        {"SELECT NAZWA_SKROCONA FROM USLUGI", QString(100, u'ą')},
        {"SELECT NAZWA_2 FROM USLUGI", u"\""_s},
        {"SELECT NAZWA_4_OPIS FROM USLUGI", u""_s},
        {"SELECT GTU FROM USLUGI", 0},
        // warehouses: the name "Główny" is taken, the unnamed one keeps its Null
        {"SELECT NAZWA FROM MAGAZYNY WHERE ID=3", QVariant()},
        {"SELECT COUNT(*) FROM MAGAZYNY WHERE Nota=1 AND Nota_roz=' ' || strftime('%Y','now')", qint64(3)},
        // company and settings
        {"SELECT NIP2 FROM FIRMA", u"123-456-78-90"_s},
        {"SELECT Sprzedaz_marza_1 FROM tParametry", QVariant::fromValue(Currency::fromUnits(15))},
    });
}

// --- running again -------------------------------------------------------------------------

void addLaterUserData(Database &db)
{
    // Needs an up-to-date database, as it writes to columns and tables the upgrade adds. Each
    // value differs from the seed or fill it replaces, for example note 17 instead of 1 and year
    // 2019, so an upgrade that wrote its own value again would show.
    db.execute(u"UPDATE MAGAZYNY SET Nota=?, Nota_roz=? WHERE ID=1"_s, {17, u" 2019"_s});
    db.execute(u"UPDATE Kursy_walut SET Kurs1=? WHERE Nazwa=?"_s,
               {QVariant::fromValue(Currency::fromUnits(450)), u"EUR"_s});
    // One seeded currency is removed and another added. Seeding that looked for missing names
    // would bring CHF back, and seeding that looked at the number of rows would still see four.
    db.execute(u"DELETE FROM Kursy_walut WHERE Nazwa=?"_s, {u"CHF"_s});
    db.insert(u"Kursy_walut"_s, {{u"Nazwa"_s, u"GBP"_s}, {u"Kurs1"_s, QVariant::fromValue(Currency::fromUnits(510))}});
    // Sets the rate of the last seeded period to 11.25, and the next line adds a sixteenth period
    // without a rate, so a second seeding would show either in the value or in the count.
    db.execute(u"UPDATE stawki_do_not SET stawka=? WHERE ID=15"_s, {QVariant::fromValue(Currency::fromRaw(112500))});
    db.insert(u"stawki_do_not"_s, {{u"data_od"_s, u"01-01-2021"_s}, {u"data_do"_s, u"31-12-2021"_s}});
    // Puts back the values that steps 86 and 94 changed once. They are now the user's own choice
    // and must survive further upgrades.
    db.execute(u"UPDATE tParametry SET print_druk_org_kop=?, VATod2011=?, VAT_stawka2=?"_s,
               {true, 0, u"17"_s});
    // A customer without a name, kept only because the invoice inserted next refers to it. Without
    // that invoice the removal of nameless customers could take it.
    db.insert(u"KONTRAHENCI"_s, {{u"ID"_s, 20}, {u"NAZWA"_s, u""_s}});
    // Warehouse 2, the symbol "zł" and a payment date after the due date all differ from the
    // values a fill would choose (1, "PLN" and the due date). Text columns that are not named here
    // are left to the fills.
    db.insert(u"DOKUMENTY_SPRZEDAZY"_s,
              {{u"RODZAJ"_s, u"FVS"_s}, {u"NR_KLIENTA"_s, 20}, {u"NA_MAGAZYN"_s, 2}, {u"SYMBOL"_s, u"zł"_s},
               {u"DATA_platnosci"_s, QDate(2020, 4, 30)}, {u"DATA_ZAPLATY"_s, QDate(2020, 5, 5)},
               {u"LISTA_TOWAROWA"_s, 5}});
}

struct RerunCase {
    const char *name;
    // Passed on to PoprawBaze. 0 lets the stored version decide where to begin; 43 makes it go
    // through the steps from there although the version is current.
    qint32 start;
    const char *versionText; // written to WERSJA before the run; null: left alone
    // Switched off for the run from "3.00": the one-time steps would run again there and rightly
    // overwrite the two settings that addLaterUserData puts back.
    bool laterUserData;
};

// Joins the fixture's helpers with the parameter of a value-parameterized test; GetParam comes
// from the second base.
class RerunTest : public UpgradeTest, public ::testing::WithParamInterface<RerunCase> {};

// Works by comparing whole dumps, rows included. What may legitimately change has to be settled
// first, so the database with later rows goes through one run with fills before the first dump is
// taken; otherwise those fills would appear as a difference.
TEST_P(RerunTest, ChangesNothing)
{
    const RerunCase &c = GetParam();
    auto db = newDb(true);
    if (c.laterUserData) {
        addLaterUserData(*db);
        // an open that runs the fills (here: the database has not had them yet) fills
        // what the new rows left Null and keeps the rest
        db->execute(u"PRAGMA user_version=0"_s);
        // Reports through UpgradeResult and must succeed, or the values below would say nothing
        // about what the fills keep.
        const UpgradeResult open = PoprawBaze(*db);
        ASSERT_TRUE(open.ok) << open.errors.join(u'\n').toStdString();
        checkValues(*db, {
            {"SELECT Nota FROM MAGAZYNY WHERE ID=1", 17},
            {"SELECT Nota_roz FROM MAGAZYNY WHERE ID=1", u" 2019"_s},
            {"SELECT Kurs1 FROM Kursy_walut WHERE Nazwa='EUR'", QVariant::fromValue(Currency::fromUnits(450))},
            {"SELECT COUNT(*) FROM Kursy_walut WHERE Nazwa='CHF'", qint64(0)},
            {"SELECT COUNT(*) FROM Kursy_walut WHERE Nazwa='GBP'", qint64(1)},
            {"SELECT stawka FROM stawki_do_not WHERE ID=15", QVariant::fromValue(Currency::fromRaw(112500))},
            {"SELECT COUNT(*) FROM stawki_do_not", qint64(16)},
            {"SELECT print_druk_org_kop FROM tParametry", true},
            {"SELECT VATod2011 FROM tParametry", 0},
            {"SELECT VAT_stawka2 FROM tParametry", u"17"_s},
            {"SELECT COUNT(*) FROM KONTRAHENCI WHERE ID=20", qint64(1)},
            {"SELECT NA_MAGAZYN FROM DOKUMENTY_SPRZEDAZY WHERE NR_KLIENTA=20", 2},
            {"SELECT DATA_ZAPLATY FROM DOKUMENTY_SPRZEDAZY WHERE NR_KLIENTA=20", QDate(2020, 5, 5)},
            {"SELECT SYMBOL FROM DOKUMENTY_SPRZEDAZY WHERE NR_KLIENTA=20", u"zł"_s},
            {"SELECT DODOPIS3 FROM DOKUMENTY_SPRZEDAZY WHERE NR_KLIENTA=20", u""_s},
        });
    }
    // Taken before the version text is altered. In the case that writes "3.00", equal dumps
    // therefore also prove that the run put the current version back.
    const QString before = DumpDatabase(*db);
    if (c.versionText)
        db->execute(u"UPDATE wersja SET Wersja=?"_s, {QString::fromLatin1(c.versionText)});

    // For the lost version text this goes through the steps once more over tables and columns that
    // already exist, so each of them has to cope with finding its work done.
    const UpgradeResult r = PoprawBaze(*db, c.start);
    EXPECT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    // No town was entered in these companies, so the result has none to report.
    EXPECT_EQ(r.MiastoFirmy, QString());
    EXPECT_TRUE(SameDump(before, DumpDatabase(*db)));
}

// The lambda makes the case's name part of the test's name. Such names may hold only letters,
// digits and underscores and must differ from each other, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(
    Upgrade, RerunTest,
    ::testing::Values(RerunCase{"CompanyOpenedAgain", 0, nullptr, true},
                      RerunCase{"InterestNotesFrom43", 43, nullptr, true},
                      RerunCase{"VersionTextLost", 0, "3.00", false}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// The fills between steps scan whole document tables, so they run only when the database
// needs them: a step to run, a start version given, or a database they have not run over.
TEST_F(UpgradeTest, FillsBetweenStepsRunWhenTheDatabaseNeedsThem)
{
    // The first case is the only one in which none of the reasons holds: version current, mark
    // current, no start given. Each of the others changes exactly one of these, so a reason that
    // stopped working would be found by its own case.
    const struct {
        const char *name;
        const char *versionText; // written to WERSJA before the open; null: left alone
        qint32 fillsDone;        // the database's mark before the open
        qint32 start;
        bool fills;
    } cases[] = {
        {"up to date", nullptr, FillGeneration, 0, false},
        {"never filled by this program", nullptr, 0, 0, true},
        {"a step to run", "102", FillGeneration, 0, true},
        {"interest notes from 43", nullptr, FillGeneration, 43, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, because the default options give the same file name each
        // time. It is declared before the database so that the file is closed before the folder is
        // deleted.
        QTemporaryDir folder;
        NewCompanyOptions o;
        auto db = Database::open(NewCompanyDb(folder.path(), o));
        ASSERT_EQ(FillsDone(*db), FillGeneration) << "a new database is filled by its first upgrade";
        // a document written with Nulls where the fills put values, and one value of the user's
        db->insert(u"DOKUMENTY_SPRZEDAZY"_s, {{u"RODZAJ"_s, u"FVS"_s}, {u"NA_MAGAZYN"_s, 2},
                                              {u"DATA_PLATNOSCI"_s, QDate(2024, 3, 31)}});
        // Set to Null by a separate UPDATE, since the insert could have given the columns their
        // defaults and then there would be nothing for the fills to do.
        db->execute(u"UPDATE DOKUMENTY_SPRZEDAZY SET DODOPIS2=NULL, DATA_ZAPLATY=NULL"_s);
        db->execute(u"UPDATE firma SET Miasto=?"_s, {u"Kraków"_s});
        // The mark is kept in SQLite's user_version, a number in the file's header outside the
        // tables. Writing 0 makes the database look as if the fills had never run over it.
        db->execute(u"PRAGMA user_version=%1"_s.arg(c.fillsDone));
        if (c.versionText)
            db->execute(u"UPDATE wersja SET Wersja=?"_s, {QString::fromLatin1(c.versionText)});

        const UpgradeResult r = PoprawBaze(*db, c.start);
        ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
        // The flag is checked as well as the data below, so fills that ran without finding
        // anything to change are noticed too.
        EXPECT_EQ(r.fillsRun, c.fills);
        // DODOPIS2 shows whether the fills ran: empty text if so, Null if not. DATA_ZAPLATY stays
        // Null in each case although the due date is known: it is copied when an old file gets the
        // column, not on later runs. Warehouse 2 must not turn into the fill's 1.
        checkValues(*db, {
            {"SELECT DODOPIS2 FROM DOKUMENTY_SPRZEDAZY", c.fills ? QVariant(u""_s) : QVariant()},
            // no payment was completed: the payment date is not taken from the due date
            {"SELECT DATA_ZAPLATY FROM DOKUMENTY_SPRZEDAZY", QVariant()},
            {"SELECT NA_MAGAZYN FROM DOKUMENTY_SPRZEDAZY", 2},
            {"SELECT Wersja FROM wersja", current()},
        });
        // A run with fills has to leave the mark up to date; otherwise the next open would scan
        // the document tables again.
        EXPECT_EQ(FillsDone(*db), FillGeneration);
        EXPECT_EQ(r.MiastoFirmy, u"Kraków"_s) << "the company's town is read in every case";
    }
}

// The interest notes start again from 43 when a column is missing: a step repeated over
// such a database fills and seeds what it adds, as at its first run, and leaves the rest.
TEST_F(UpgradeTest, RepeatedStepFillsWhatItAdds)
{
    // Damages an up-to-date database by dropping columns and a table, repeats the steps from 43,
    // then takes its own rows away and compares the whole with the dump of the start.
    auto db = newDb(true);
    const QString fresh = DumpDatabase(*db);
    // The added warehouse and customer are rows for the repeated steps to fill. The customer's
    // RODZ_DOW has no default and is Null, which shows that a column that was not dropped is not
    // filled again.
    db->insert(u"MAGAZYNY"_s, {{u"ID"_s, 2}, {u"NAZWA"_s, u"Filia"_s}});
    db->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 10}, {u"NAZWA"_s, u"Nowak"_s}});
    db->execute(u"UPDATE tParametry SET print_druk_org_kop=?"_s, {true});
    // The columns dropped come from different steps after 43, so the repeated run has to do part
    // of its work in several places and skip the rest. The version text stays current, so it is
    // the start given below that makes the steps run.
    db->dropField(u"MAGAZYNY"_s, u"Nota"_s);
    db->dropField(u"MAGAZYNY"_s, u"Nota_roz"_s);
    db->dropField(u"KONTRAHENCI"_s, u"EMAIL"_s);
    db->dropField(u"tParametry"_s, u"DRUKARKA"_s);
    db->dropTable(u"stawki_do_not"_s);

    const UpgradeResult r = PoprawBaze(*db, 43);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    checkValues(*db, {
        {"SELECT COUNT(*) FROM MAGAZYNY WHERE Nota=1 AND Nota_roz=' ' || strftime('%Y','now')", qint64(2)},
        {"SELECT EMAIL FROM KONTRAHENCI WHERE ID=10", u""_s},
        {"SELECT DRUKARKA FROM tParametry", 0},
        {"SELECT COUNT(*) FROM stawki_do_not", qint64(15)},
        {"SELECT data_do FROM stawki_do_not WHERE ID=10", u"14-10-2005"_s},
        // columns that were there keep their values, Nulls included
        {"SELECT RODZ_DOW FROM KONTRAHENCI WHERE ID=10", QVariant()},
        {"SELECT print_druk_org_kop FROM tParametry", true},
        {"SELECT Wersja FROM wersja", current()},
    });
    // Removes what the test put in itself, so that the dump can be compared with the first one,
    // rows included. The setting goes back to the false that a new database has.
    db->execute(u"DELETE FROM MAGAZYNY WHERE ID=2"_s);
    db->execute(u"DELETE FROM KONTRAHENCI WHERE ID=10"_s);
    db->execute(u"UPDATE tParametry SET print_druk_org_kop=?"_s, {false});
    EXPECT_TRUE(SameDump(fresh, DumpDatabase(*db))) << "the same structure and seed rows as before";
}

// The one-time changes of steps 86 and 94 run only for a database below those steps.
TEST_F(UpgradeTest, OneTimeChangesFollowTheStoredVersion)
{
    // The version names the last step done. At "85" steps 86 and 94 are both ahead, giving false
    // and "0"; at "86" only 94 is, so true stays and "17" becomes "0"; from "94" on both are past
    // and both values stay.
    const struct {
        const char *version;
        bool orgKop;
        const char *vat2;
    } cases[] = {{"85", false, "0"}, {"86", true, "0"}, {"94", true, "17"}, {"104", true, "17"}};
    // One database serves all cases, so the two settings and the version are written anew in each
    // round; without that a case would see what the one before it left.
    auto db = newDb(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        db->execute(u"UPDATE tParametry SET print_druk_org_kop=?, VAT_stawka2=?"_s, {true, u"17"_s});
        db->execute(u"UPDATE wersja SET Wersja=?"_s, {QString::fromLatin1(c.version)});
        const UpgradeResult r = PoprawBaze(*db);
        EXPECT_TRUE(r.ok);
        // The version counts as stored only when the run had to write a new one. A database that
        // already holds the current text reports false.
        EXPECT_EQ(r.versionStored, QString::fromLatin1(c.version) != current());
        checkValues(*db, {{"SELECT print_druk_org_kop FROM tParametry", c.orgKop},
                          {"SELECT VAT_stawka2 FROM tParametry", QString::fromLatin1(c.vat2)},
                          {"SELECT Wersja FROM wersja", current()}});
    }
}

// The record of what documents took of orders begins with the documents taken from orders
// before, oldest first, each taking of every line what its goods left: of an order of 10 and 3,
// a sale of 6 and 5 takes 6 and 3, a later sale of 6 the 4 left, a purchase of another order none.
TEST_F(UpgradeTest, TheDocumentsTakenFromOrdersBeforeAreRecorded)
{
    auto db = newDb(true);
    // Dropping the table and setting the version back to 120 makes a file as it was before the
    // record existed, while the rest of the structure is current.
    db->execute(u"DROP TABLE PRZYJECIA_ZAMOWIEN"_s);
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"120"_s});
    // Writes the lines of one item list and returns their IDs in the order given. A list is tied
    // to its document by NR_LISTY here and LISTA_TOWAROWA there, and its lines to the order's by
    // INDEKS.
    const auto linie = [&](qint32 lista, const QString &tabela,
                           const QList<std::pair<const char *, int>> &wiersze) {
        QList<qint64> ids;
        for (const auto &[indeks, ilosc] : wiersze)
            ids.append(db->insert(tabela,
                                  {{u"NR_LISTY"_s, lista},
                                   {u"INDEKS"_s, QString::fromLatin1(indeks)},
                                   {u"NAZWA"_s, u"Towar"_s},
                                   {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(ilosc))}}));
        return ids;
    };
    // The IDs of the two order lines are kept, because the record is expected to name the line and
    // not its INDEKS.
    const QList<qint64> zamowione = linie(1, u"LISTY_TOWAROWE_ZAMOWIENIA"_s, {{"Z1", 10}, {"Z2", 3}});
    const qint64 z = db->insert(u"DOKUMENTY_ZAMOWIENIA"_s, {{u"RODZAJ"_s, u"ZDO"_s}, {u"LISTA_TOWAROWA"_s, 1}});
    linie(2, u"LISTY_TOWAROWE_SPRZEDAZY"_s, {{"Z1", 6}, {"Z2", 5}});
    linie(3, u"LISTY_TOWAROWE_SPRZEDAZY"_s, {{"Z1", 6}});
    linie(4, u"LISTY_TOWAROWE_ZAKUPU"_s, {{"Z1", 1}});
    // Inserted before s2 and so the older of the two. The order matters for the result: s1 takes 6
    // of the 10 pieces of Z1 and all 3 of Z2, though it sold 5; s2 sold 6 of Z1 but only 10 - 6 =
    // 4 are left.
    const qint64 s1 = db->insert(u"DOKUMENTY_SPRZEDAZY"_s,
                                 {{u"RODZAJ"_s, u"FVS"_s}, {u"LISTA_TOWAROWA"_s, 2}, {u"ID_ZAMOWIENIA"_s, z}});
    const qint64 s2 = db->insert(u"DOKUMENTY_SPRZEDAZY"_s,
                                 {{u"RODZAJ"_s, u"FVS"_s}, {u"LISTA_TOWAROWA"_s, 3}, {u"ID_ZAMOWIENIA"_s, z}});
    // Points to z + 1, an order that does not exist in this new database, so its line must leave
    // no record although the INDEKS matches a line of order z.
    db->insert(u"DOKUMENTY_ZAKUPU"_s,
               {{u"RODZAJ"_s, u"FVZ"_s}, {u"LISTA_TOWAROWA"_s, 4}, {u"ID_ZAMOWIENIA"_s, z + 1}});
    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    QList<QVariantList> przyjete;
    // Read in the order of ID, which is the order of writing, so the comparison also checks that
    // the older document came first. Quantities are brought from raw ten-thousandths to whole
    // pieces.
    for (auto rs =
             db->query(u"SELECT ZAMOWIENIE, LINIA, TABELA, DOKUMENT, ILOSC FROM PRZYJECIA_ZAMOWIEN ORDER BY ID"_s);
         !rs.eof(); rs.next())
        przyjete.append({rs.getInt(0), rs.getInt(1), rs.getString(2), rs.getInt(3),
                         qlonglong(rs.getCurrency(4).raw() / Currency::Scale)});
    // The expected table name is in small letters, unlike in the inserts above; the text in TABELA
    // is compared exactly.
    const QString sprzedaz = u"dokumenty_sprzedazy"_s;
    EXPECT_EQ(przyjete,
              (QList<QVariantList>{{z, zamowione[0], sprzedaz, s1, 6},
                                   {z, zamowione[1], sprzedaz, s1, 3},
                                   {z, zamowione[0], sprzedaz, s2, 4}}));
}

// RR invoice numbers and internal receipt and issue numbers were 16-bit columns: the step
// that widens them keeps every row, default, index and counter, and runs once.
TEST_F(UpgradeTest, NumbersAbove32767FitOnceTheirColumnsAreWidened)
{
    auto db = newDb(true);
    // Puts the two columns back to 16 bits and the version to 103, just below the step that widens
    // them.
    db->changeFieldType(u"DOKUMENTY_ZAKUPU"_s, u"NR_RR"_s, platform::db::FieldType::Integer);
    db->changeFieldType(u"DOK_MAG_WEW"_s, u"NUMER"_s, platform::db::FieldType::Integer);
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"103"_s});
    // 32767 is the largest number a 16-bit column holds. The two smaller ones give further rows;
    // each list number is used once per table, since DOK_MAG_WEW does not allow a second document
    // with the same one.
    for (const int n : {32767, 5, 6}) {
        db->insert(u"DOKUMENTY_ZAKUPU"_s, {{u"RODZAJ"_s, u"FVRR"_s}, {u"CZY_RR"_s, -1}, {u"NR_RR"_s, n},
                                           {u"KLIENT_NAZWA"_s, u"Rolnik o'Żółty"_s}, {u"LISTA_TOWAROWA"_s, n},
                                           {u"NA_MAGAZYN"_s, 1}});
        db->insert(u"DOK_MAG_WEW"_s, {{u"RODZAJ"_s, u"PW"_s}, {u"NUMER"_s, n}, {u"LISTA_TOWAROWA"_s, n}});
    }
    // Takes away the row with the highest ID, 3. The counter then stands above the largest ID
    // left, which is the state that a rebuilt table loses if only its rows are copied.
    db->execute(u"DELETE FROM DOKUMENTY_ZAKUPU WHERE NR_RR = 6"_s);
    db->execute(u"DELETE FROM DOK_MAG_WEW WHERE NUMER = 6"_s);
    // Shows first that the narrow columns refuse 40 000, so the success after the step means
    // something. The refused inserts use up no number, as the next ID below is still 4.
    for (const auto &[table, column] : {std::pair{"DOKUMENTY_ZAKUPU", "NR_RR"}, std::pair{"DOK_MAG_WEW", "NUMER"}}) {
        // Written out as try and catch so that the text of the error can be checked too: a refusal
        // for another reason would not do.
        try {
            db->insert(QString::fromLatin1(table), {{QString::fromLatin1(column), 40000}, {u"LISTA_TOWAROWA"_s, 9}});
            ADD_FAILURE() << table << " took 40 000 before the step";
        } catch (const platform::db::DbError &e) {
            EXPECT_TRUE(e.text().contains(u"poza zakresem"_s)) << e.what();
        }
    }
    // The expected state is made from the dump before the step by changing the two type names and
    // the version. Anything else the step alters, such as a default, an index or a value, makes
    // the comparison fail.
    QString expected = DumpDatabase(*db);
    for (const char *line : {"F NR_RR SMALLINT", "F NUMER SMALLINT"})
        expected.replace(QString::fromLatin1(line), QString::fromLatin1(line).replace(u"SMALLINT"_s, u"INTEGER"_s));
    expected.replace(u"R QString 103"_s, u"R QString "_s + current());

    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.version, CurrentStructureVersion);
    EXPECT_TRUE(SameDump(expected, DumpDatabase(*db))) << "only the two types and the version changed";
    auto fresh = newDb(true, u"nowa.mdb"_s);
    EXPECT_TRUE(SameDump(DumpDatabase(*fresh, false), DumpDatabase(*db, false)));

    // run again from the version before it: nothing changes
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"103"_s});
    // The columns are already wide this time. The step has to leave them and the rows alone, and
    // only the version moves up again.
    const UpgradeResult again = PoprawBaze(*db);
    ASSERT_TRUE(again.ok) << again.errors.join(u'\n').toStdString();
    EXPECT_TRUE(SameDump(expected, DumpDatabase(*db)));

    // The IDs 1 to 3 were given out and 3 was deleted. The next must be 4; a counter reset to the
    // largest ID left would give 3 a second time.
    EXPECT_EQ(db->insert(u"DOKUMENTY_ZAKUPU"_s, {{u"NR_RR"_s, 40000}, {u"LISTA_TOWAROWA"_s, 40000}}), 4)
        << "the counter goes on after the deleted row";
    EXPECT_EQ(db->insert(u"DOK_MAG_WEW"_s, {{u"NUMER"_s, 40000}, {u"LISTA_TOWAROWA"_s, 40000}}), 4);
    checkValues(*db, {{"SELECT NR_RR FROM DOKUMENTY_ZAKUPU WHERE ID=4", 40000},
                      {"SELECT NUMER FROM DOK_MAG_WEW WHERE ID=4", 40000},
                      {"SELECT KLIENT_NAZWA FROM DOKUMENTY_ZAKUPU WHERE NR_RR=32767", u"Rolnik o'Żółty"_s}});
    // Repeats list number 40000 from the insert above it, which the unique index has to refuse
    // after the rebuild just as before.
    EXPECT_THROW(db->insert(u"DOK_MAG_WEW"_s, {{u"LISTA_TOWAROWA"_s, 40000}}), platform::db::DbError)
        << "the unique index on the item list stays";
}

// --- failures ---------------------------------------------------------------------------------

struct FailureCase {
    const char *name;
    const char *obstacle;  // script run on the "3.00" database
    const char *removal;   // script that takes the obstacle away
    qint32 failedStep;     // the step, or the step the failed statements follow
    // The last step whose work stands. When step 12 itself fails this is 11; when a fill after
    // step 26 fails the step is complete, so it is 26.
    qint32 storedVersion;
    const char *where;     // place named by the message
    const char *message;   // part of the error text shown
    const char *absent;    // "table.field" of the failed step or a later one
};

// Same joining of fixture and parameter as in RerunTest, with a FailureCase.
class FailedStepTest : public UpgradeTest, public ::testing::WithParamInterface<FailureCase> {};

// Runs in two halves: the upgrade meets an obstacle, reports it and stops, then the obstacle is
// taken away and a second run goes on from the version stored to the end.
TEST_P(FailedStepTest, IsReportedAndTheVersionStaysBelowIt)
{
    const FailureCase &c = GetParam();
    auto db = newDb(false);
    // A trigger of this kind fires once for each row changed. In an empty table the refusing
    // trigger would never fire and the step would succeed.
    db->execute(u"INSERT INTO DOKUMENTY_SPRZEDAZY (RODZAJ, LISTA_TOWAROWA) VALUES (?, ?)"_s, {u"FVS"_s, 1});
    db->executeScript(QString::fromUtf8(c.obstacle));

    const QString header = u"Błąd podczas aktualizacji struktury bazy danych (%1)"_s.arg(QString::fromUtf8(c.where));
    // The answer to the message box has to be laid down before the upgrade that shows it.
    ScriptedUi::expectText(header, platform::ui::vbOK);
    const UpgradeResult r = PoprawBaze(*db);
    // Exactly one message: the upgrade stops at the first failure and does not go on to collect
    // errors from later steps.
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_TRUE(ScriptedUi::log().first().text.contains(QString::fromUtf8(c.message)))
        << ScriptedUi::log().first().text.toStdString();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedStep, c.failedStep);
    EXPECT_EQ(r.version, c.storedVersion);
    EXPECT_EQ(db->scalar(u"SELECT Wersja FROM wersja"_s).toString(), QString::number(c.storedVersion));
    // nothing of the failed step and nothing after it
    const QStringList absent = QString::fromLatin1(c.absent).split(u'.');
    // The field must be missing even where the failing statement comes after the one that adds it,
    // so a step has to be undone as a whole.
    EXPECT_FALSE(db->fieldExists(absent[0], absent[1]));
    // Added by a step behind each of the failures tried here, so it shows that nothing further was
    // run.
    EXPECT_FALSE(db->fieldExists(u"tParametry"_s, u"DRUKARKA"_s));
    EXPECT_TRUE(db->fieldExists(u"tParametry"_s, u"numer_tekst"_s)) << "steps before it are kept";

    // Empties the log, so that the last check speaks of the second run alone.
    ScriptedUi::clear();
    db->executeScript(QString::fromUtf8(c.removal));
    const UpgradeResult again = PoprawBaze(*db);
    EXPECT_TRUE(again.ok) << again.errors.join(u'\n').toStdString();
    // The second run takes up the work where the first left the version and does not begin again
    // at 3.
    EXPECT_EQ(again.startVersion, c.storedVersion);
    EXPECT_EQ(db->scalar(u"SELECT Wersja FROM wersja"_s).toString(), current());
    // Four rates and not eight: the step that seeds them failed in one case and had succeeded in
    // the others, and neither way may seed them twice or leave them out.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Kursy_walut"_s).toInt(), 4);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A view with the table's name stops its creation in step 12. A trigger on the sales documents
// refuses the update in step 13. The third names one column, so it fires only for statements that
// set print_tekst3 and lets the other updates of tParametry through, which puts the failure into a
// fill and not into a step.
INSTANTIATE_TEST_SUITE_P(
    Upgrade, FailedStepTest,
    ::testing::Values(
        FailureCase{"NameTakenByAView", "CREATE VIEW Kursy_walut AS SELECT 1 AS id",
                    "DROP VIEW Kursy_walut", 12, 11, "krok 12", "Kursy_walut",
                    "DOKUMENTY_SPRZEDAZY.EKSPORT"},
        FailureCase{"TableRefusesChanges",
                    "CREATE TRIGGER blokada BEFORE UPDATE ON DOKUMENTY_SPRZEDAZY "
                    "BEGIN SELECT RAISE(ABORT, 'zmiany zablokowane'); END",
                    "DROP TRIGGER blokada", 13, 12, "krok 13", "zmiany zablokowane",
                    "DOKUMENTY_SPRZEDAZY.EKSPORT"},
        FailureCase{"FillBetweenStepsRefused",
                    "CREATE TRIGGER blokada BEFORE UPDATE OF print_tekst3 ON tParametry "
                    "BEGIN SELECT RAISE(ABORT, 'zmiany zablokowane'); END",
                    "DROP TRIGGER blokada", 26, 26, "po kroku 26", "zmiany zablokowane",
                    "tParametry.print_tekst6"}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// A missing version row is an error, unlike an empty version text, which is read as 0. Nothing may
// be changed then, since it is not known which steps the file has had; not even a new version row
// is written.
TEST_F(UpgradeTest, UnreadableVersionIsReportedBeforeAnyChange)
{
    auto db = newDb(false);
    db->execute(u"DELETE FROM wersja"_s);
    ScriptedUi::expectText(u"Nie można odczytać wersji bazy danych"_s, platform::ui::vbOK);
    const UpgradeResult r = PoprawBaze(*db);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(db->fieldExists(u"tParametry"_s, u"def_dzialy_towarowe"_s));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM wersja"_s).toInt(), 0);
}

// The company's own identifier: every new company has one of its own, a file from before it gets
// one at its first open, and one stored is never replaced.
// Receipts a collective fiscal invoice marked as used before the sources were linked: the upgrade
// links those its list of sources names (in its warehouse, not through a correction of it), and
// nothing else; run again, it links nothing more.
TEST_F(UpgradeTest, TheSourcesOfStandingCollectivesAreLinked)
{
    auto db = newDb(true);
    // Gives each document its own list number; the lambda below counts it up.
    qint32 lista = 0;
    // Inserts one sales document. DO_DOK_WYK marks it as used by a collective, DO_DOK is the text
    // in which a collective names its sources, and KOREKTA_DO_DOKUMENTU holds the ID of the
    // document it corrects, 0 if none.
    const auto dokument = [&](const QString &rodzaj, const QString &numer, bool uzyty, qint32 magazyn = 1,
                              const QString &zrodla = {}, qint32 korekta = 0) {
        const qint64 id = db->insert(u"DOKUMENTY_SPRZEDAZY"_s, {{u"RODZAJ"_s, rodzaj},
                                                                {u"NR_ROZSZERZENIE"_s, numer},
                                                                {u"DO_DOK_WYK"_s, uzyty},
                                                                {u"NR_MAGAZYNU"_s, magazyn},
                                                                {u"DO_DOK"_s, zrodla},
                                                                {u"KOREKTA_DO_DOKUMENTU"_s, korekta},
                                                                {u"LISTA_TOWAROWA"_s, ++lista}});
        suite_test::StoredByHand(u"DOKUMENTY_SPRZEDAZY"_s, id, u"old documents, numbered as an older program left them"_s);
        return id;
    };
    const qint64 p5 = dokument(u"PAS"_s, u"5/2026"_s, true);
    const qint64 p6 = dokument(u"PAS"_s, u"6/2026"_s, true);
    // Its number ends in "5/2026", so a search for a part of the text would take it for the first
    // source.
    dokument(u"PAS"_s, u"15/2026"_s, true);        // named by no collective
    dokument(u"PAS"_s, u"5/2026"_s, true, 2);      // the same number in another warehouse
    dokument(u"PAS"_s, u"6/2026"_s, false, 1, {}); // not marked
    // The collective whose list names both receipts, in warehouse 1 like them. It is the only
    // document expected to get links.
    const qint64 rus = dokument(u"RUS"_s, u"1/2026"_s, false, 1, u"PAS 5/2026;PAS 6/2026;"_s);
    // A correction that repeats the list of the invoice it corrects. If its list were followed,
    // each receipt would be linked twice.
    dokument(u"RUSK"_s, u"1/2026"_s, false, 1, u"PAS 5/2026;PAS 6/2026;"_s, qint32(rus));
    db->execute(u"DROP TABLE ZRODLA_ZBIORCZE"_s);
    const auto linki = [&] {
        QStringList l;
        for (auto rs = db->query(u"SELECT ZBIORCZY, ZRODLO FROM ZRODLA_ZBIORCZE ORDER BY ZRODLO"_s); !rs.eof(); rs.next())
            l << u"%1:%2"_s.arg(rs.getLong(0)).arg(rs.getLong(1));
        return l;
    };
    // In the order in which linki reads them, by source; the receipts were inserted in that order,
    // so p5 has the smaller ID.
    const QStringList oczekiwane = {u"%1:%2"_s.arg(rus).arg(p5), u"%1:%2"_s.arg(rus).arg(p6)};
    // The first round has no link table and the second finds it filled. Setting the version back
    // to 111 makes the linking step run both times; the same two links must come out.
    for (int raz = 0; raz < 2; ++raz) {
        db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"111"_s});
        const UpgradeResult r = PoprawBaze(*db);
        ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(linki(), oczekiwane);
    }
}

// An older list of sources spaced, separated or ended otherwise still links its receipts by kind
// and number; a receipt marked used that no collective names is marked free again, and the
// upgrade's log names it (a receipt of another warehouse is no source of these).
TEST_F(UpgradeTest, TheSourcesOfACollectiveAreFoundHoweverItsListIsWritten)
{
    // The same two sources written in five ways: ended by a semicolon, without the last one, with
    // extra blanks, with line breaks after the semicolons, and with a line break as the only
    // separator.
    const QString listy[] = {u"PAS 5/2026;PAS 6/2026;"_s, u"PAS 5/2026;PAS 6/2026"_s, u" PAS  5/2026 ; PAS 6/2026 ;"_s,
                             u"PAS 5/2026;\r\nPAS 6/2026;\r\n"_s, u"PAS 5/2026\r\nPAS 6/2026"_s};
    int n = 0;
    for (const QString &lista : listy) {
        SCOPED_TRACE(lista.toStdString());
        // The databases of all rounds lie in the fixture's one directory, so each gets a number in
        // its file name.
        auto db = newDb(true, u"zrodla%1.mdb"_s.arg(++n));
        qint32 nr = 0;
        const auto dokument = [&](const QString &rodzaj, const QString &numer, bool uzyty, qint32 magazyn = 1,
                                  const QString &zrodla = {}) {
            const qint64 id = db->insert(u"DOKUMENTY_SPRZEDAZY"_s, {{u"RODZAJ"_s, rodzaj},
                                                                    {u"NR_ROZSZERZENIE"_s, numer},
                                                                    {u"DO_DOK_WYK"_s, uzyty},
                                                                    {u"NR_MAGAZYNU"_s, magazyn},
                                                                    {u"DO_DOK"_s, zrodla},
                                                                    {u"KOREKTA_DO_DOKUMENTU"_s, 0},
                                                                    {u"LISTA_TOWAROWA"_s, ++nr}});
            suite_test::StoredByHand(u"DOKUMENTY_SPRZEDAZY"_s, id, u"old documents, numbered as an older program left them"_s);
            return id;
        };
        const qint64 p5 = dokument(u"PAS"_s, u"5/2026"_s, true);
        const qint64 p6 = dokument(u"PAS"_s, u"6/2026"_s, true);
        // Has the number of p6 but belongs to warehouse 2, while the collective is in warehouse 1.
        // It is marked as used, yet no collective is its own, so it has to be freed.
        const qint64 sierota = dokument(u"PAS"_s, u"6/2026"_s, true, 2);
        const qint64 rus = dokument(u"RUS"_s, u"1/2026"_s, false, 1, lista);
        db->execute(u"DROP TABLE ZRODLA_ZBIORCZE"_s);
        db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"111"_s});
        const UpgradeResult r = PoprawBaze(*db);
        ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
        QStringList linki;
        for (auto rs = db->query(u"SELECT ZBIORCZY, ZRODLO FROM ZRODLA_ZBIORCZE ORDER BY ZRODLO"_s); !rs.eof(); rs.next())
            linki << u"%1:%2"_s.arg(rs.getLong(0)).arg(rs.getLong(1));
        EXPECT_EQ(linki, (QStringList{u"%1:%2"_s.arg(rus).arg(p5), u"%1:%2"_s.arg(rus).arg(p6)}));
        // Only the mark is taken off; the receipt itself stays, or the query would have no row to
        // read.
        EXPECT_FALSE(db->scalar(u"SELECT DO_DOK_WYK FROM DOKUMENTY_SPRZEDAZY WHERE ID=?"_s, {sierota}).toBool());
        // Exactly one note, so the two receipts that were linked are not mentioned. The warehouse
        // does not appear in the text, only kind and number.
        EXPECT_EQ(r.uwagi, QStringList{u"Dokument PAS 6/2026 był oznaczony jako ujęty w dokumencie zbiorczym, którego "
                                       "nie znaleziono; oznaczenie zdjęto."_s});
    }
}

// A file a former upgrade of the collectives' sources left with receipts marked used and linked to
// nothing: a later step links those a standing collective names and frees the rest, naming them.
TEST_F(UpgradeTest, ReceiptsLeftMarkedWithoutALinkAreLinkedOrFreed)
{
    // Unlike the tests above, the link table is left in place and is merely empty. The version 121
    // puts the file past the step that first linked the sources, so a later one has to do the
    // work.
    auto db = newDb(true);
    qint32 lista = 0;
    const auto dokument = [&](const QString &rodzaj, const QString &numer, bool uzyty, const QString &zrodla = {}) {
        return db->insert(u"DOKUMENTY_SPRZEDAZY"_s, {{u"RODZAJ"_s, rodzaj},
                                                     {u"NR_ROZSZERZENIE"_s, numer},
                                                     {u"DO_DOK_WYK"_s, uzyty},
                                                     {u"NR_MAGAZYNU"_s, 1},
                                                     {u"DO_DOK"_s, zrodla},
                                                     {u"KOREKTA_DO_DOKUMENTU"_s, 0},
                                                     {u"LISTA_TOWAROWA"_s, ++lista}});
    };
    // Named by the collective below, so it is linked and stays marked; p7 is named by none and is
    // freed.
    const qint64 p5 = dokument(u"PAS"_s, u"5/2026"_s, true);
    const qint64 p7 = dokument(u"PAS"_s, u"7/2026"_s, true);
    const qint64 rus = dokument(u"RUS"_s, u"1/2026"_s, false, u"PAS 5/2026;"_s);
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"121"_s});
    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(db->scalar(u"SELECT ZBIORCZY FROM ZRODLA_ZBIORCZE WHERE ZRODLO=?"_s, {p5}).toLongLong(), rus);
    EXPECT_FALSE(db->scalar(u"SELECT DO_DOK_WYK FROM DOKUMENTY_SPRZEDAZY WHERE ID=?"_s, {p7}).toBool());
    EXPECT_TRUE(db->scalar(u"SELECT DO_DOK_WYK FROM DOKUMENTY_SPRZEDAZY WHERE ID=?"_s, {p5}).toBool());
    EXPECT_EQ(r.uwagi, QStringList{u"Dokument PAS 7/2026 był oznaczony jako ujęty w dokumencie zbiorczym, którego "
                                   "nie znaleziono; oznaczenie zdjęto."_s});
    // The general check of a company file has to find nothing to object to, so links and marks
    // agree with each other after the repair. The second call only supplies the text for a
    // failure.
    EXPECT_TRUE(suite_test::CheckCompanyDatabase(*db).isEmpty())
        << suite_test::CheckCompanyDatabase(*db).join(u'\n').toStdString();
}

// A file whose lines recorded only what issues took from the lots: each purchase, PW and move line
// gets the record of its receipt into the lot it names (all of it taken back where its purchase was
// corrected), and a lot whose records still do not give what it holds and may take back gets
// records of its own, which the log names.
TEST_F(UpgradeTest, LotsGetTheRecordsOfWhatTheirDocumentsReceivedAndTheRestOfTheirOwn)
{
    auto db = newDb(true);
    // Quantities and prices are raw values, so 50000 is 5. Lot 1 was bought as 8 and gave 1 to an
    // issue and 1 to a move, yet holds 5. Lot 2 was bought as 5, corrected to 4, and holds 4. Lot
    // 3 holds 6 without any document, and lot 4 holds the 1 moved to warehouse 2.
    const char *const rows = R"(
INSERT INTO MAGAZYNY (ID, NAZWA) VALUES (2, 'Drugi');
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA, PROG_ZWROTU, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (1, 'Śruba', 'A', 1, 50000, 50000, 20000, 10000, 12300);
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA, PROG_ZWROTU, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (2, 'Nakrętka', 'B', 1, 40000, 40000, 0, 10000, 12300);
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA, PROG_ZWROTU, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (3, 'Podkładka', 'C', 1, 60000, 60000, 0, 10000, 12300);
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA, PROG_ZWROTU, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (4, 'Śruba', 'A', 2, 10000, 10000, 0, 10000, 12300);
INSERT INTO DOKUMENTY_ZAKUPU (ID, RODZAJ, LISTA_TOWAROWA, KORYGOWANY) VALUES (1, 'FVZ', 1, 0);
INSERT INTO LISTY_TOWAROWE_ZAKUPU (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (1, 1, 1, 'A', 80000, 10000, 12300);
INSERT INTO DOKUMENTY_ZAKUPU (ID, RODZAJ, LISTA_TOWAROWA, KORYGOWANY) VALUES (2, 'FVZ', 2, -1);
INSERT INTO LISTY_TOWAROWE_ZAKUPU (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (2, 2, 2, 'B', 50000, 10000, 12300);
INSERT INTO DOKUMENTY_ZAKUPU (ID, RODZAJ, LISTA_TOWAROWA, KORYGOWANY, KOREKTA_DO_DOKUMENTU) VALUES (3, 'FVZK', 3, 0, 2);
INSERT INTO LISTY_TOWAROWE_ZAKUPU (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, CENA_ZAKUPU_N, CENA_ZAKUPU_B) VALUES (3, 3, 2, 'B', 40000, 10000, 12300);
INSERT INTO DOK_MAG_WEW (ID, RODZAJ, LISTA_TOWAROWA) VALUES (1, 'RW', 1);
INSERT INTO LISTA_TOWAROWA_MAG_WEW (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, W_CENA_ZAKUPU_N) VALUES (1, 1, 1, 'A', 10000, 10000);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE) VALUES ('LISTA_TOWAROWA_MAG_WEW', 1, 1, 10000, 10000, 12300, 0);
INSERT INTO MM (ID, Z_MAGAZYNU, DO_MAGAZYNU, LISTA_TOWAROWA) VALUES (1, 1, 2, 1);
INSERT INTO LISTA_MM (ID, NR_LISTY, NR_TOWARU, NAZWA, INDEKS, ILOSC, CENA_ZAKUPU_N) VALUES (1, 1, 1, 'Śruba', 'A', 10000, 10000);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE) VALUES ('LISTA_MM', 1, 1, 10000, 10000, 12300, 0);
UPDATE wersja SET Wersja = '123';
)";
    db->executeScript(QString::fromUtf8(rows));
    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    QStringList records;
    // Shows quantity, direction and quantity taken back in whole pieces. PRZYJECIE is -1 for a
    // receipt into a lot and 0 for what was taken from it.
    for (auto rs = db->query(u"SELECT LISTA, LINIA, NR_TOWARU, printf('%d %d %d', ILOSC / 10000, PRZYJECIE, "
                             "ZWROCONO / 10000) AS \"r [TEXT]\" FROM POBRANIA_PARTII ORDER BY ID"_s);
         !rs.eof(); rs.next())
        records << u"%1 %2 lot %3: %4"_s.arg(rs.getString(0)).arg(rs.getInt(1)).arg(rs.getInt(2)).arg(rs.getString(3));
    // The two records present before come first and unchanged, then the receipts and last the
    // lots' own. For lot 1 the documents give 8 - 1 - 1 = 6 against 5 held, so its own record is
    // -1. Lots 2 and 4 add up (5 - 5 + 4 = 4, and 1) and get none.
    EXPECT_EQ(records, (QStringList{
                           u"LISTA_TOWAROWA_MAG_WEW 1 lot 1: 1 0 0"_s,
                           u"LISTA_MM 1 lot 1: 1 0 0"_s,
                           // the purchase, the corrected one taken back whole, its correction
                           u"LISTY_TOWAROWE_ZAKUPU 1 lot 1: 8 -1 0"_s,
                           u"LISTY_TOWAROWE_ZAKUPU 2 lot 2: 5 -1 5"_s,
                           u"LISTY_TOWAROWE_ZAKUPU 3 lot 2: 4 -1 0"_s,
                           u"LISTA_MM 1 lot 4: 1 -1 0"_s,
                           // lot 1: 8 in, 2 out as recorded and returnable, yet it holds 5
                           u"TOWARY 1 lot 1: -1 -1 0"_s,
                           // lot 3 came in by no document
                           u"TOWARY 3 lot 3: 6 -1 0"_s,
                       }));
    // Only the lots that needed a record of their own are named, and with the figures stored on
    // the lot: 5 and 2 for lot 1, not the difference of -1.
    EXPECT_EQ(r.uwagi, (QStringList{u"Towar Śruba (A), partia nr 1 w magazynie 1: ilości 5 i progu zwrotu 2 nie "
                                    "odtworzono z dokumentów; zapisano je jako stan własny partii."_s,
                                    u"Towar Podkładka (C), partia nr 3 w magazynie 1: ilości 6 i progu zwrotu 0 nie "
                                    "odtworzono z dokumentów; zapisano je jako stan własny partii."_s}));
    // Keeps only the complaints about stock and about links of pickups. The rows above were
    // written with a few columns each, so complaints of other kinds say nothing about this step.
    QStringList stock;
    for (const QString &line : suite_test::CheckCompanyDatabase(*db, {.pending = true}))
        if (line.startsWith(u"stock."_s) || line.startsWith(u"links.pickup"_s))
            stock << line;
    EXPECT_TRUE(stock.isEmpty()) << stock.join(u'\n').toStdString();
    // upgraded again, nothing changes
    const qint64 count = db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII"_s).toLongLong();
    ASSERT_TRUE(PoprawBaze(*db).ok);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII"_s).toLongLong(), count);
    suite_test::StoredByHand(u"DOKUMENTY_ZAKUPU"_s, 1, u"documents stored by hand with their lines alone"_s);
    suite_test::StoredByHand(u"DOKUMENTY_ZAKUPU"_s, 2, u"documents stored by hand with their lines alone"_s);
    suite_test::StoredByHand(u"DOKUMENTY_ZAKUPU"_s, 3, u"documents stored by hand with their lines alone"_s);
}

// The sales lines of an older file get the gross purchase value of what they took: from their
// records where each carries its prices (2 at 10,00 from a lot at 23 % and 1 at 5,00 from one at
// 8 %: 30,00), else their net purchase value at the rate of the lot they name (98,76 at 23 %:
// 121,4748; at "zw": 100,00), or their stored gross value when that lot names none (24,60). A
// service line has none; a value already stored stays, and a second upgrade changes nothing.
TEST_F(UpgradeTest, OlderSalesLinesGetTheGrossPurchaseValueOfWhatTheyTook)
{
    auto db = newDb(true);
    const char *const rows = R"(
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, VAT_Z) VALUES (1, 'Śruba', 'A', 1, '23');
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, VAT_Z) VALUES (2, 'Śruba', 'A', 1, '8');
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, VAT_Z) VALUES (3, 'Rower', 'R', 1, 'zw');
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, VAT_Z) VALUES (4, 'Sól', 'S', 1, '');
INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, LISTA_TOWAROWA) VALUES (1, 'FVS', 1, '1/2026', 1);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B) VALUES (1, 1, 1, 'A', 30000, 250000, 300000);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE) VALUES ('LISTY_TOWAROWE_SPRZEDAZY', 1, 1, 20000, 100000, 123000, 0);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE) VALUES ('LISTY_TOWAROWE_SPRZEDAZY', 1, 2, 10000, 50000, 54000, 0);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B) VALUES (2, 1, 1, 'A', 80000, 987600, 1214400);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B) VALUES (3, 1, 3, 'R', 10000, 1000000, 1000000);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B) VALUES (4, 1, 4, 'S', 10000, 200000, 246000);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B, USLUGA_JEST) VALUES (5, 1, 0, 'U', 10000, 0, 0, -1);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B, ZAKUP_BRUTTO) VALUES (6, 1, 1, 'A', 10000, 10000, 12300, 12345);
UPDATE wersja SET Wersja = '131';
)";
    {
        // Lives only in this block, so it covers the script and has ended before the upgrade runs.
        const suite_test::StoredByHandScope reczne(*db, u"an older file's lots and lines, with their figures alone"_s);
        db->executeScript(QString::fromUtf8(rows));
    }
    // Four decimals show the whole precision of a Currency. Null is written as a word, so a line
    // without a value cannot pass for one with 0.
    const auto wartosci = [&] {
        QStringList w;
        for (auto rs = db->query(u"SELECT ID, ZAKUP_BRUTTO FROM LISTY_TOWAROWE_SPRZEDAZY ORDER BY ID"_s); !rs.eof();
             rs.next())
            w << u"%1: %2"_s.arg(rs.getInt(0)).arg(rs.isNull(1) ? u"Null"_s : QString::number(rs.getCurrency(1).toDouble(), 'f', 4));
        return w;
    };
    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    const QStringList po{u"1: 30.0000"_s, u"2: 121.4748"_s, u"3: 100.0000"_s, u"4: 24.6000"_s, u"5: Null"_s,
                         u"6: 1.2345"_s};
    EXPECT_EQ(wartosci(), po);
    // The version is current now, so this is an ordinary open of an upgraded file and must leave
    // the six values as they are.
    ASSERT_TRUE(PoprawBaze(*db).ok);
    EXPECT_EQ(wartosci(), po);
}

// The receipts a collective invoice kept whole before their number's columns stood beside them
// get those columns from the row kept, under whatever name the row holds them; the look-ups of a
// number's series find them by their indexes.
TEST_F(UpgradeTest, KeptReceiptsGetTheColumnsTheirSeriesIsLookedUpBy)
{
    auto db = newDb(true);
    db->execute(u"INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, LISTA_TOWAROWA) VALUES "
                "(9, 'RUS', 1, '1/2026', 1)"_s);
    db->execute(u"INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, LISTA_TOWAROWA, DO_DOK_WYK) "
                "VALUES (5, 'PAS', 13, '13/2026', 2, -1)"_s);
    // Source 4 has no document row of its own any more; all that is known of it stands in the JSON
    // text in WIERSZ. The columns beside it are left Null for the step to fill.
    db->execute(u"INSERT INTO ZRODLA_ZBIORCZE (ZBIORCZY, ZRODLO, WIERSZ) VALUES (9, 4, "
                "'{\"ID\": 4, \"RODZAJ\": \"PAS\", \"NUMER\": 12, \"NR_ROZSZERZENIE\": \"12/2026\", "
                "\"DATA_DOKUMENTU\": \"2026-03-04\", \"NR_MAGAZYNU\": 2}')"_s);
    // Source 5 still exists as a document and has no kept row, so there is nothing to read its
    // columns from.
    db->execute(u"INSERT INTO ZRODLA_ZBIORCZE (ZBIORCZY, ZRODLO) VALUES (9, 5)"_s);
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {u"121"_s});
    const UpgradeResult r = PoprawBaze(*db);
    ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    QStringList wiersze;
    for (auto rs = db->query(u"SELECT ZRODLO, RODZAJ, NUMER, NR_ROZSZERZENIE, DATA_DOKUMENTU, NR_MAGAZYNU FROM "
                             "ZRODLA_ZBIORCZE ORDER BY ZRODLO"_s);
         !rs.eof(); rs.next())
        wiersze << u"%1 %2 %3 %4 %5 %6"_s.arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                                               rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toString());
    // For source 5 the five columns stay Null and turn into empty texts, which leaves the number
    // followed by the five blanks of the pattern.
    EXPECT_EQ(wiersze, (QStringList{u"4 PAS 12 12/2026 2026-03-04 2"_s, u"5     "_s}));
    // Indexes are compared by their columns and not by name, the primary key left aside. Sorting
    // makes the order in which the database lists them unimportant.
    QStringList indeksy;
    for (const IndexInfo &i : db->indexes(u"ZRODLA_ZBIORCZE"_s))
        if (!i.primary)
            indeksy << i.fields.join(u',');
    indeksy.sort();
    EXPECT_EQ(indeksy, (QStringList{u"NR_ROZSZERZENIE"_s, u"NUMER"_s, u"RODZAJ,NUMER"_s, u"ZBIORCZY"_s, u"ZRODLO"_s}));
}

// Goes through the life of one identifier: two new companies get different ones, a file without
// the column gets a new one, and later runs of the step keep whatever is stored, be it generated
// or written by the user.
TEST_F(UpgradeTest, EveryCompanyGetsItsOwnIdentifierOnceAndKeepsIt)
{
    auto a = newDb(true, u"a.mdb"_s);
    auto b = newDb(true, u"b.mdb"_s);
    const auto identyfikator = [](Database &db) { return db.scalar(u"SELECT ID_FIRMY FROM FIRMA"_s).toString(); };
    const QString pierwszy = identyfikator(*a);
    EXPECT_EQ(pierwszy.size(), DlugoscIdentyfikatoraFirmy);
    EXPECT_NE(pierwszy, identyfikator(*b));
    // The function must return the value stored in FIRMA and not make another one when it is
    // asked.
    EXPECT_EQ(IdentyfikatorFirmy(*a), pierwszy);

    // Runs the identifier's step again on the same file. A failed ASSERT leaves only this lambda,
    // so the checks after the call are still made.
    const auto otworzJakoStary = [&] {
        a->execute(u"UPDATE wersja SET Wersja=?"_s, {u"104"_s}); // before the identifier's step
        const UpgradeResult r = PoprawBaze(*a);
        ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    };
    a->dropField(u"FIRMA"_s, KolumnaIdentyfikatoraFirmy); // a file from before the identifier
    otworzJakoStary();
    const QString nowy = identyfikator(*a);
    EXPECT_EQ(nowy.size(), DlugoscIdentyfikatoraFirmy);
    // With the column gone the old value is lost, so the step has to make a new one.
    EXPECT_NE(nowy, pierwszy);
    otworzJakoStary();
    EXPECT_EQ(identyfikator(*a), nowy) << "kept when the step runs again";
    a->execute(u"UPDATE FIRMA SET ID_FIRMY=?"_s, {u"własny"_s});
    otworzJakoStary();
    // The second way of repeating steps: the stored version is current, but the start given takes
    // the run through the identifier's step again.
    ASSERT_TRUE(PoprawBaze(*a, 43).ok);
    EXPECT_EQ(identyfikator(*a), u"własny"_s) << "a stored value is never overwritten";
}

} // namespace
