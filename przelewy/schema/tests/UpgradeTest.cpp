// Older company files brought to the current structure: what each kind of older file gets,
// what it keeps, and what a failure leaves.
#include "common/schema/UpgradeOps.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "tests/support/QtPrint.h"
#include "tests/support/SchemaFixture.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::db::Database;
using platform::ui::ScriptedUi;
using suite_test::ShowValue;

namespace {

// Goes through decimal text rather than a double, so the amount is exact; the checks then see it
// with four places, as in "Currency 250.5000" for "250.50".
QVariant cur(const char *text)
{
    return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(text)));
}

// The text carries the type along with the value, so a check can tell "int 0" from "<Null>".
// Comparing through toInt() would give 0 for both.
QString valueOf(Database &db, const QString &sql) { return ShowValue(db.scalar(sql)); }

// Gives numField no third argument. The columns that are to be declared with a value of their own
// call numField directly, as W_PLIKU does below.
platform::db::FieldDef column(const char *name, platform::db::FieldType type)
{
    return common::schema::numField(name, type);
}

class UpgradeTest : public ::testing::Test {
protected:
    // A file fresh from the creation, not opened yet.
    std::unique_ptr<Database> created(const QString &file = u"stara.mdb"_s)
    {
        QString path = dir.filePath(file), name;
        qint32 number = 0;
        // PoprawBaze is not run here, so the whole upgrade is still to do: the failed-step test
        // starts from such a file and sees steps 2 to 16 run.
        clsStrukturaBazy().CreateDatabase(path, name, number);
        return Database::open(path);
    }
    // A file as the current program leaves it after its first open.
    std::unique_ptr<Database> current(const QString &file)
    {
        // NowaFirma throws when the creation or the upgrade fails, so a bad reference ends the
        // test instead of being compared with. No name is given, so FIRMA has no row.
        przelewy_test::NowaFirma(dir.filePath(file));
        return Database::open(dir.filePath(file));
    }
    // Every table's columns by name with their types, whatever their order.
    static QStringList columns(Database &db)
    {
        // An upgraded file has its added columns at the end of the table, where a new file may
        // have them elsewhere. Sorting the list and raising the names to upper case leaves only a
        // missing, extra or differently typed column to show as a difference.
        QStringList out;
        for (const QString &t : db.tableNames())
            for (const platform::db::FieldInfo &f : db.fields(t))
                out << u"%1.%2 %3"_s.arg(t.toUpper(), f.name.toUpper(), f.declaredType);
        out.sort();
        return out;
    }

    // GoogleTest makes a new fixture for each test, so files are shared only within one test. A
    // test that makes several must give them different names, hence the numbers and table names in
    // the paths.
    QTemporaryDir dir;
};

// One kind of older file. A fresh file goes through make, then PoprawBaze, then check, and after
// that PoprawBaze runs once more. What check inserts is therefore in the file when the second run
// is compared, and must not give the upgrade new work.
struct OlderFile {
    const char *name;
    std::function<void(Database &)> make;  // from a file fresh from the creation
    std::function<void(Database &)> check; // after the upgrade
};

// The entries do not depend on one another, since each gets its own file. Whatever make takes
// away, the upgrade has to bring back: after check, the columns are compared with those of a new
// file.
const OlderFile olderFiles[] = {
    {"without the NIP columns",
     [](Database &db) {
         db.dropField(u"CYKLICZNE"_s, u"Klient_NIP"_s);
         db.dropField(u"PRZELEWY"_s, u"Klient_NIP"_s);
         db.dropField(u"KONTRAHENCI"_s, u"NIP"_s);
         db.dropField(u"FIRMA"_s, u"firma_NIP"_s);
         // Rows have to be there before the upgrade, so that the checks can tell what a column
         // added later holds for them: null, not an empty text.
         db.insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Stary"_s}});
         db.insert(u"PRZELEWY"_s, {{u"KLIENT_NAZWA"_s, u"Stary"_s}, {u"WARTOSC"_s, cur("10")}});
     },
     [](Database &db) {
         EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM KONTRAHENCI WHERE NIP IS NULL"_s).toInt(), 1);
         EXPECT_EQ(valueOf(db, u"SELECT Klient_NIP FROM PRZELEWY"_s), u"<Null>"_s);
         EXPECT_EQ(db.fields(u"PRZELEWY"_s).constLast().name, u"ROK_CYKLICZNEJ"_s);
         // Positions count from 0. Klient_NIP was dropped from its old place and comes back right
         // after DATA_SESJI, at 17; later steps append more columns behind it, ending with
         // ROK_CYKLICZNEJ. Code that reads PRZELEWY by position would thus differ between older
         // and new files.
         EXPECT_EQ(db.fields(u"PRZELEWY"_s).at(16).name, u"DATA_SESJI"_s);
         EXPECT_EQ(db.fields(u"PRZELEWY"_s).at(17).name, u"Klient_NIP"_s) << "an older file has it last";
     }},
    {"without the settings tables", [](Database &) {},
     [](Database &db) {
         // SELECT * ties this check to the order of the columns as well as to their values. It
         // reads the first row only, so the count below is needed to show that there is no second
         // one.
         EXPECT_EQ(db.query(u"SELECT * FROM Ustawienia"_s).values(),
                   (QVariantList{true, false, false, true, false, false, 0}));
         EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Ustawienia"_s).toInt(), 1);
         EXPECT_EQ(db.query(u"SELECT * FROM Ustawienia2"_s).values(), (QVariantList{0, 0}));
     }},
    {"with accounts 1 to 3 and a company row",
     [](Database &db) {
         // Only the second account is filled, with a name and a balance unlike any default, so a
         // step that overwrote or shifted the accounts would show.
         db.insert(u"FIRMA"_s,
                   {{u"NAZWA"_s, u"Stara firma"_s},
                    {u"BANK_NAZWA2"_s, u"Bank Jaworowy"_s},
                    {u"STAN_KONTA2"_s, cur("250.50")}});
     },
     [](Database &db) {
         auto row = db.query(u"SELECT NAZWA, BANK_NAZWA2, STAN_KONTA2, BANK_NAZWA4, STAN_KONTA10, BANK_NAZWA11, "
                             "BANK_KONTO40, STAN_KONTA40, TYPIDENTZUS, TYPIDENTPOD, NAZWA_SKROCONA, IDENTZUS "
                             "FROM FIRMA"_s);
         QStringList shown;
         for (const QVariant &v : row.values())
             shown << ShowValue(v);
         EXPECT_EQ(shown,
                   (QStringList{u"QString Stara firma"_s, u"QString Bank Jaworowy"_s, u"Currency 250.5000"_s,
                                u"<Null>"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s, u"int 0"_s,
                                u"int 0"_s, u"<Null>"_s, u"<Null>"_s}));
         // The default text belongs to rows inserted after the upgrade. The old row above keeps
         // null in the same column, so an account that nobody entered does not turn up there with
         // a placeholder name.
         db.insert(u"FIRMA"_s, {{u"NAZWA"_s, u"Dodana później"_s}});
         EXPECT_EQ(valueOf(db, u"SELECT BANK_NAZWA11 FROM FIRMA WHERE NAZWA = 'Dodana później'"_s),
                   u"QString nazwa banku"_s);
     }},
    {"with old settings rows",
     [](Database &db) {
         db.createTable(u"Ustawienia"_s,
                        {column("Data", platform::db::FieldType::Boolean),
                         column("Wstawiany", platform::db::FieldType::Boolean),
                         column("Nowe", platform::db::FieldType::Boolean),
                         column("CzteryOdcinki", platform::db::FieldType::Boolean),
                         column("CzteryNaStronie", platform::db::FieldType::Boolean)});
         // The two rows hold opposite choices except in CzteryOdcinki, so the result tells which
         // one survived. The first has Data false and Wstawiany, Nowe and CzteryNaStronie true,
         // which gives the false, true, true, false, true expected after the upgrade.
         for (bool first : {true, false})
             db.insert(u"Ustawienia"_s,
                       {{u"Data"_s, !first},
                        {u"Wstawiany"_s, first},
                        {u"Nowe"_s, first},
                        {u"CzteryOdcinki"_s, false},
                        {u"CzteryNaStronie"_s, first}});
         db.createTable(u"Ustawienia2"_s,
                        {column("MargLewy", platform::db::FieldType::Integer),
                         column("MargPrawy", platform::db::FieldType::Integer)});
         // Neither margin is 0, the value the upgrade gives a table it makes itself, so refilling
         // an existing table would be noticed.
         db.insert(u"Ustawienia2"_s, {{u"MargLewy"_s, 4}, {u"MargPrawy"_s, -3}});
     },
     [](Database &db) {
         EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Ustawienia"_s).toInt(), 1);
         EXPECT_EQ(db.query(u"SELECT * FROM Ustawienia"_s).values(),
                   (QVariantList{false, true, true, false, true, false, 0}))
             << "the first row's choices with the new columns filled";
         EXPECT_EQ(db.query(u"SELECT * FROM Ustawienia2"_s).values(), (QVariantList{4, -3}));
     }},
    {"with transfers from before the social-security and tax columns",
     [](Database &db) {
         // The fieldExists test lets the list name columns that a fresh file may not have yet;
         // what matters is that none of the twelve is there when the row is inserted.
         for (const char *c :
              {"ZUS_NrRachunku", "ZUS_TypWplaty", "ZUS_Rok", "ZUS_Miesiac", "ZUS_NrDeklaracji", "ZUS_CzyZus",
               "POD_Rok", "POD_TypOkresu", "POD_NrOkresu", "POD_Symbol", "POD_Identyfikacja", "POD_CzyPodatki"})
             if (db.fieldExists(u"PRZELEWY"_s, QString::fromLatin1(c)))
                 db.dropField(u"PRZELEWY"_s, QString::fromLatin1(c));
         db.insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 1}, {u"WARTOSC"_s, cur("120.50")}});
     },
     [](Database &db) {
         auto row = db.query(u"SELECT ZUS_CzyZus, POD_CzyPodatki, ZUS_Rok, ZUS_NrDeklaracji, POD_Symbol, WARTOSC, "
                             "ID_PLATNOSCI FROM PRZELEWY"_s);
         QStringList shown;
         for (const QVariant &v : row.values())
             shown << ShowValue(v);
         // The two flags become 0 in the old row while the other new columns stay null. In SQLite
         // a column added with a default shows that default in existing rows too, so the null in
         // ZUS_Rok, whose default is 0, is the upgrade's own doing.
         EXPECT_EQ(
             shown,
             (QStringList{u"int 0"_s, u"int 0"_s, u"<Null>"_s, u"<Null>"_s, u"<Null>"_s, u"Currency 120.5000"_s,
                          u"<Null>"_s}));
         db.insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 5}});
         EXPECT_EQ(valueOf(db, u"SELECT ZUS_Rok FROM PRZELEWY WHERE RODZAJ = 5"_s), u"int 0"_s)
             << "a later row takes the default";
     }},
    {"with recurring payments' transfers marked by month only",
     [](Database &db) {
         ASSERT_TRUE(PoprawBaze(db).ok()); // a file of the version before the year was kept
         // The first upgrade has already marked the file as current and the mark is not set back.
         // The year is added all the same, so the step must go by the missing column and not by
         // the mark alone.
         db.dropField(u"PRZELEWY"_s, u"ROK_CYKLICZNEJ"_s);
         // The first row belongs to recurring payment 7 and has a date in 2024, so it gets 2024.
         // The second has a date too but no recurring payment, and must stay without a year.
         db.insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 1},
                                   {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 5)},
                                   {u"ID_CYKLICZNEJ"_s, 7},
                                   {u"MIESIAC_CYKLICZNEJ"_s, 3}});
         db.insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 1}, {u"DATA_DOKUMENTU"_s, QDate(2024, 4, 1)}});
     },
     [](Database &db) {
         EXPECT_EQ(valueOf(db, u"SELECT ROK_CYKLICZNEJ FROM PRZELEWY WHERE ID_CYKLICZNEJ = 7"_s), u"int 2024"_s)
             << "the year of the transfer's date";
         EXPECT_EQ(valueOf(db, u"SELECT ROK_CYKLICZNEJ FROM PRZELEWY WHERE ID_CYKLICZNEJ IS NULL"_s), u"<Null>"_s);
     }},
    {"with the home-banking file's marks of each transfer",
     [](Database &db) {
         // a file of the version that marked each transfer of the file by four columns
         ASSERT_TRUE(PoprawBaze(db).ok());
         // The present columns are taken away before the four older ones are added, so the upgrade
         // has nothing but the old marks to work the new places out from.
         for (const char *c : {"STAN", "NOWY"})
             db.dropField(u"PLIK_BANKOWY"_s, QString::fromLatin1(c));
         for (const char *c : {"SKROT", "SKROT_PRZED", "NOWY_DLUGOSC", "NOWY_SKROT"})
             db.dropField(u"PLIK_BANKOWY_STAN"_s, QString::fromLatin1(c));
         db.addFields(u"PLIK_BANKOWY"_s, {common::schema::numField("W_PLIKU", platform::db::FieldType::Integer, 0),
                                          column("W_NOWYM", platform::db::FieldType::Integer),
                                          common::schema::numField("DO_ZAPISU", platform::db::FieldType::Boolean, false),
                                          common::schema::numField("NOWY_ZMIENIONY", platform::db::FieldType::Boolean,
                                                                   false)});
         // PoprawBaze above left the mark at WersjaStruktury; it is put back to go with the older
         // columns.
         db.execute(u"PRAGMA user_version=15"_s);
         // The row has a length but no digest, as SKROT was dropped above. The upgrade cannot know
         // the digest and has to leave it null.
         db.insert(u"PLIK_BANKOWY_STAN"_s, {{u"DLUGOSC"_s, 120}});
         // ID, in the file (0 no, 1 yes, 2 sent), in the new file waiting, to be written, marked
         // so before the new file was decided
         const QVariantList wiersze[] = {
             {1, 0, QVariant(), true, false}, {2, 0, QVariant(), false, false}, {3, 1, QVariant(), false, false},
             {4, 1, QVariant(), true, false}, {5, 2, QVariant(), false, false}, {6, 1, 1, false, true},
             {7, 0, 1, false, true},          {8, 1, 0, false, false},          {9, 1, 1, true, false},
             {10, 0, 0, true, true},          {11, 2, QVariant(), true, false}, {12, 2, QVariant(), false, true},
         };
         // The values go in by position, so the order within a row must stay as listed:
         // ID_PRZELEWU, W_PLIKU, W_NOWYM, DO_ZAPISU, NOWY_ZMIENIONY.
         for (const QVariantList &w : wiersze)
             db.insert(u"PLIK_BANKOWY"_s, {{u"ID_PRZELEWU"_s, w[0]},
                                           {u"W_PLIKU"_s, w[1]},
                                           {u"W_NOWYM"_s, w[2]},
                                           {u"DO_ZAPISU"_s, w[3]},
                                           {u"NOWY_ZMIENIONY"_s, w[4]}});
     },
     [](Database &db) {
         // one place each: 0 waiting, 1 outside the file, 2 in it, 3 in it to be shown anew, 4 sent,
         // 5 sent and changed since, which the next write tells the clerk
         QStringList miejsca;
         // A null NOWY is shown as "-" because 0 is a value of its own there, as transfer 10 has
         // it.
         for (auto rs = db.query(u"SELECT ID_PRZELEWU, STAN, NOWY FROM PLIK_BANKOWY ORDER BY ID_PRZELEWU"_s);
              !rs.eof(); rs.next())
             miejsca << u"%1:%2/%3"_s.arg(rs.getInt(0)).arg(rs.getInt(1)).arg(rs.isNull(2) ? u"-"_s
                                                                                         : QString::number(rs.getInt(2)));
         // STAN is W_PLIKU doubled, moved by whether DO_ZAPISU or NOWY_ZMIENIONY is set: 0 gives
         // 1, or 0 when set; 1 gives 2, or 3; 2 gives 4, or 5. NOWY is worked out likewise from
         // W_NOWYM and DO_ZAPISU alone, and stays null with W_NOWYM. Transfer 6 (1, 1, false,
         // true) is thus 3/2: the earlier mark counts for STAN but not for NOWY.
         EXPECT_EQ(miejsca, (QStringList{u"1:0/-"_s, u"2:1/-"_s, u"3:2/-"_s, u"4:3/-"_s, u"5:4/-"_s, u"6:3/2"_s,
                                         u"7:0/2"_s, u"8:2/1"_s, u"9:3/3"_s, u"10:0/0"_s, u"11:5/-"_s,
                                         u"12:5/-"_s}));
         EXPECT_EQ(valueOf(db, u"SELECT SKROT FROM PLIK_BANKOWY_STAN"_s), u"<Null>"_s)
             << "a file written before its digest was kept is written anew by the next write";
     }},
};

TEST_F(UpgradeTest, OlderFilesGetWhatTheyLackAndKeepWhatTheyHold)
{
    auto reference = current(u"nowa.mdb"_s);
    // Taken once, before the loop, since the upgrade of the older files does not touch the
    // reference.
    const QStringList currentColumns = columns(*reference);
    int i = 0;
    for (const OlderFile &c : olderFiles) {
        SCOPED_TRACE(c.name);
        auto db = created(u"stara%1.mdb"_s.arg(++i));
        c.make(*db);
        EXPECT_TRUE(PoprawBaze(*db).ok());
        c.check(*db);
        EXPECT_EQ(columns(*db), currentColumns);
        EXPECT_EQ(db->scalar(u"PRAGMA user_version"_s).toInt(), WersjaStruktury);
        // The dump comes after check, so it includes rows that check inserted. The second run must
        // both report no step done and leave the contents equal; either one alone could miss a
        // change.
        const QString upgraded = suite_test::DumpDatabase(*db);
        EXPECT_TRUE(PoprawBaze(*db).done.isEmpty());
        EXPECT_TRUE(suite_test::SameDump(upgraded, suite_test::DumpDatabase(*db)))
            << "the next open changes nothing";
    }
}

TEST_F(UpgradeTest, MarkersAreFoundInAnyLetterCase)
{
    auto db = current(u"wielkosc.mdb"_s);
    // The table is renamed by way of a third name because SQLite compares table names without
    // regard to case and refuses a new name that differs from the old one in case only. A column
    // can be renamed so directly.
    db->executeScript(u"ALTER TABLE PRZELEWY RENAME TO przelewy_x; ALTER TABLE przelewy_x RENAME TO przelewy;"
                      "ALTER TABLE Ustawienia RENAME COLUMN Eliksir TO ELIKSIR"_s);
    const QString before = suite_test::DumpDatabase(*db);
    EXPECT_TRUE(PoprawBaze(*db).done.isEmpty());
    EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*db)));
}

TEST_F(UpgradeTest, AFileWithEveryColumnButAnOlderMarkIsMarkedAtTheNextOpen)
{
    // a desk that ended between the upgrade and its mark leaves such a file
    for (int mark : {0, WersjaStruktury - 1}) {
        SCOPED_TRACE(mark);
        auto db = current(u"bez_znaku%1.mdb"_s.arg(mark));
        // Only the mark is set back; the columns stay complete. The two values stand for a file
        // that was never marked and one marked by the version just before.
        db->execute(u"PRAGMA user_version=%1"_s.arg(mark));
        EXPECT_TRUE(PoprawBaze(*db).ok());
        EXPECT_EQ(db->scalar(u"PRAGMA user_version"_s).toInt(), WersjaStruktury);
    }
}

TEST_F(UpgradeTest, AFileWithoutABaseTableIsRefusedAndLeftAsItWas)
{
    for (const char *table : {"CYKLICZNE", "FIRMA", "KONTRAHENCI", "PRZELEWY"}) {
        SCOPED_TRACE(table);
        auto db = created(u"bez_%1.mdb"_s.arg(QString::fromLatin1(table)));
        db->dropTable(QString::fromLatin1(table));
        const QString before = suite_test::DumpDatabase(*db);
        try {
            // A missing base table is reported by an exception, not in the result's failed list,
            // so reaching the next line means the file was accepted. The equal dumps afterwards
            // show that the table check comes before any step changes the file.
            PoprawBaze(*db);
            ADD_FAILURE() << "not refused";
        } catch (const MissingStructure &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(table))) << e.message().toStdString();
        }
        EXPECT_TRUE(suite_test::SameDump(before, suite_test::DumpDatabase(*db)));
    }
}

TEST_F(UpgradeTest, AFailedStepIsRolledBackReportedAndTriedAgainAtTheNextOpen)
{
    auto db = created();
    // step 3 cannot make its table while a view holds the name
    db->executeScript(u"CREATE VIEW Ustawienia2 AS SELECT 1 AS x;"_s);
    // The expected box and its answer are set up before the call, because PoprawBaze shows the
    // message while it runs.
    ScriptedUi::expectText(u"(krok 3)"_s, platform::ui::vbOK);
    UpgradeResult r = PoprawBaze(*db);
    EXPECT_EQ(r.failed, QList<int>{3});
    EXPECT_EQ(r.done, (QList<int>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})) << "the steps after it still run";
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbCritical);
    EXPECT_EQ(db->scalar(u"PRAGMA user_version"_s).toInt(), 0) << "a file a step is missing from is not marked";

    // Prepares the second run: without the view step 3 can make its table, and without Eliksir
    // step 8 has work again. The trigger refuses updates but not a change of the table's columns,
    // so step 8 fails only after its column is added, which is what the rollback has to undo.
    db->executeScript(
        u"DROP VIEW Ustawienia2; ALTER TABLE Ustawienia DROP COLUMN Eliksir;"
        "CREATE TRIGGER odmowa BEFORE UPDATE ON Ustawienia BEGIN SELECT RAISE(ABORT, 'nie'); END;"_s);
    ScriptedUi::expectText(u"(krok 8)"_s, platform::ui::vbOK);
    // step 3 runs now; step 8 adds its column, fails on filling it and takes the column back
    r = PoprawBaze(*db);
    // The steps done in the first run are not repeated although the file is still unmarked, as
    // they find their work in place.
    EXPECT_EQ(r.done, QList<int>{3});
    EXPECT_EQ(r.failed, QList<int>{8});
    EXPECT_FALSE(db->fieldExists(u"Ustawienia"_s, u"Eliksir"_s));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Ustawienia"_s).toInt(), 1) << "the row of step 5 stays";

    db->executeScript(u"DROP TRIGGER odmowa;"_s);
    r = PoprawBaze(*db);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.done, QList<int>{8});
    EXPECT_EQ(db->scalar(u"PRAGMA user_version"_s).toInt(), WersjaStruktury);
    // Eliksir, dropped and added again, comes last and is filled, so the row equals that of a file
    // upgraded without trouble.
    EXPECT_EQ(db->query(u"SELECT * FROM Ustawienia"_s).values(),
              (QVariantList{true, false, false, true, false, false, 0}));
}

} // namespace
