/*
 * Pins down how Module1 turns values into text and numbers, looks up dictionary rows, and fills
 * combos and grids. The plain value tests need no database, while the two fixtures build small
 * tables in the company database behind db() and then let Module1 read them. The grid tests also
 * depend on g(), whose decimals setting shapes quantities, and on message boxes, whose answers
 * must be scripted before the call that opens them.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CoreTestSupport.h"

#include <QComboBox>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::db::FieldDef;
using platform::db::FieldType;
using platform::ui::ScriptedUi;

namespace {

// Size stays 0 for types that take no length. An id column is made with autoIncrement, so inserts
// can leave it out and the tests can count on ids 1, 2, 3 in insert order.
FieldDef field(const QString &name, FieldType type, int size = 0, bool autoIncrement = false)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.autoIncrement = autoIncrement;
    return f;
}

TEST(Module1Values, KwotaSqlUsesAPoint)
{
    // Each amount goes from decimal text to Currency and back, so trailing zeros are lost: "12.50"
    // returns as "12.5", while four decimals survive whole.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0"}, {"1234.5678", "1234.5678"}, {"-7", "-7"}, {"12.50", "12.5"}, {"-0.25", "-0.25"}, {"100", "100"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Module1::KwotaSql(Currency::fromDecimalText(QString::fromLatin1(in))), QString::fromLatin1(out));
}

TEST(Module1Values, BezNullGivesPolishText)
{
    // An invalid variant and a null of type QString must both read as empty text, because either
    // can stand for a missing value.
    EXPECT_EQ(Module1::BezNull(QVariant()), QString());
    EXPECT_EQ(Module1::BezNull(QVariant(QMetaType::fromType<QString>())), QString());
    // From here the type picks the format: amounts and doubles get a decimal comma, dates become
    // day-month-year, and integers stay plain.
    EXPECT_EQ(Module1::BezNull(QVariant::fromValue(Currency::fromDecimalText(u"1234.5"_s))), u"1234,5"_s);
    EXPECT_EQ(Module1::BezNull(2.25), u"2,25"_s);
    EXPECT_EQ(Module1::BezNull(QDate(2016, 3, 5)), u"05-03-2016"_s);
    EXPECT_EQ(Module1::BezNull(17), u"17"_s);
}

TEST(Module1Values, LeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, and leading spaces are
    // skipped. Text with no number to read gives 0, so a result of 0 does not prove that a zero
    // was there.
    EXPECT_EQ(Module1::LiczbaZPoczatku(u"12abc"_s), 12);
    EXPECT_EQ(Module1::LiczbaZPoczatku(QString()), 0);
    EXPECT_EQ(Module1::LiczbaZPoczatku(u" 2.5"_s), 2.5);
    EXPECT_EQ(Module1::LiczbaZPoczatku(u" 2,5"_s), 2) << "a comma ends the number";
    EXPECT_EQ(Module1::LiczbaZPoczatku(u"-3x"_s), -3);
    EXPECT_EQ(Module1::LiczbaZPoczatku(5), 5);
    EXPECT_EQ(Module1::LiczbaZPoczatku(QVariant()), 0);
}

class Module1Db : public magazyn_core_test::CompanyTest {
protected:
    // A dictionary table with the remembered default column in the settings row.
    void makeDictionary(const QString &table, const QList<QVariant> &names)
    {
        // Rows get ids from 1 in the order of the names given, which is what the expected ids in
        // the tests rest on. A null QVariant in the list stores a NULL name.
        db().createTable(table, {field(u"id"_s, FieldType::Long, 0, true), field(u"nazwa"_s, FieldType::Text, 50)});
        // The column name is built from the table name, so the table "slownik" has its default in
        // def_slownik, the column the combo test later updates.
        db().addField(u"tparametry"_s, field(u"def_"_s + table, FieldType::Long));
        for (const QVariant &n : names)
            db().insert(table, {{u"nazwa"_s, n}});
    }
    // Returns the texts in display order, so one comparison checks both content and sorting.
    QStringList items(const QComboBox &combo)
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out.append(combo.itemText(i));
        return out;
    }
};

TEST_F(Module1Db, GetNazwaGivesWszystkieForNoNameOrNoRow)
{
    // An UPDATE is enough because the fixture's company already has a warehouse with id 1.
    db().execute(u"UPDATE magazyny SET nazwa = 'Sklep' WHERE id = 1"_s);
    EXPECT_EQ(Module1::GetNazwa(1, u"magazyny"_s), u"Sklep"_s);
    EXPECT_EQ(Module1::GetNazwa(0, u"magazyny"_s), u"Wszystkie"_s);
    db().execute(u"UPDATE magazyny SET nazwa = NULL WHERE id = 1"_s);
    // A NULL name and a missing table end in the same text as id 0, so a caller cannot tell these
    // cases apart.
    EXPECT_EQ(Module1::GetNazwa(1, u"magazyny"_s), u"Wszystkie"_s);
    EXPECT_EQ(Module1::GetNazwa(1, u"nie_ma_tabeli"_s), u"Wszystkie"_s);
}

TEST_F(Module1Db, GetIdFindsByNameInATableOrAQuery)
{
    makeDictionary(u"slownik"_s, {u"Alfa"_s, u"O'Brien"_s, u"Gamma"_s});
    // The name is trimmed before the search. Gamma was inserted third, hence id 3.
    EXPECT_EQ(Module1::GetId(u" Gamma "_s, u"slownik"_s), 3);
    EXPECT_EQ(Module1::GetId(u"O'Brien"_s, u"slownik"_s), 2); // an apostrophe is only data
    // The source may be a whole SELECT instead of a table name, and letter case is ignored. The
    // filter id > 1 hides Alfa, whose id is 1, so the next lookup gives 0 for not found.
    EXPECT_EQ(Module1::GetId(u"gamma"_s, u"SELECT id, nazwa FROM slownik WHERE id > 1"_s), 3);
    EXPECT_EQ(Module1::GetId(u"Alfa"_s, u"SELECT id, nazwa FROM slownik WHERE id > 1"_s), 0);
    EXPECT_EQ(Module1::GetId(u"Delta"_s, u"slownik"_s), 0);
    EXPECT_EQ(Module1::GetId(u"  "_s, u"nie_ma_tabeli"_s), 0); // the source is not opened
    // Unlike GetNazwa, a missing table is an error here once there is a name to look for.
    EXPECT_THROW(Module1::GetId(u"Alfa"_s, u"nie_ma_tabeli"_s), platform::db::DbError);
}

TEST_F(Module1Db, FillComboSelectsTheRememberedDefault)
{
    makeDictionary(u"slownik"_s, {u"Cezar"_s, QVariant(), u"Adam"_s});
    QComboBox combo;
    // The stored 2 acts as a position in the list, not as an id: index 2 is Cezar, whose id is 1,
    // while the item with id 2 sits at index 0. That item has a NULL name and is shown as Główny.
    db().execute(u"UPDATE tparametry SET def_slownik = 2"_s);
    Module1::FillCombo(u"slownik"_s, &combo);
    EXPECT_EQ(items(combo), (QStringList{u"Główny"_s, u"Adam"_s, u"Cezar"_s})); // "" sorts first
    EXPECT_EQ(combo.itemData(0).toInt(), 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    // 5 lies beyond the three items, so the selection falls back to the first one.
    db().execute(u"UPDATE tparametry SET def_slownik = 5"_s);
    Module1::FillCombo(u"slownik"_s, &combo);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(Module1Db, FillComboOnAnEmptyTableSelectsNothing)
{
    makeDictionary(u"slownik"_s, {});
    QComboBox combo;
    // The old entry shows that the combo is cleared even when the table has no rows to replace it.
    // Qt reports no selection as -1.
    combo.addItem(u"stary"_s);
    Module1::FillCombo(u"slownik"_s, &combo);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(Module1Db, FillComboOfKasyIsInIdOrder)
{
    // Zeta is inserted before Alfa so that id order and name order differ. The table kasy keeps id
    // order, while slownik above comes out sorted by name.
    makeDictionary(u"kasy"_s, {u"Zeta"_s, u"Alfa"_s});
    QComboBox combo;
    Module1::FillCombo(u"kasy"_s, &combo);
    EXPECT_EQ(items(combo), (QStringList{u"Zeta"_s, u"Alfa"_s}));
}

class FillGridTest : public magazyn_core_test::CompanyTest {
protected:
    // Each row has the same amount and quantity. Only the name and the flag vary, the flag being
    // true for odd i, so row 1 shows Tak and row 2 shows Nie.
    void makeRows(int count)
    {
        db().createTable(u"lista"_s, {field(u"id"_s, FieldType::Long, 0, true), field(u"nazwa"_s, FieldType::Text, 20),
                                      field(u"kwota"_s, FieldType::Currency), field(u"ilosc"_s, FieldType::Long),
                                      field(u"jest"_s, FieldType::Boolean)});
        // One transaction spans all the inserts, up to 16001 of them, and is committed before a
        // test queries the table.
        platform::db::Transaction t(db());
        for (int i = 1; i <= count; ++i)
            db().insert(u"lista"_s, {{u"nazwa"_s, u"n%1"_s.arg(i)},
                                     {u"kwota"_s, QVariant::fromValue(Currency::fromDecimalText(u"1234.5"_s))},
                                     {u"ilosc"_s, 1500},
                                     {u"jest"_s, i % 2 == 1}});
        t.commit();
    }
    // Column 0 takes the row number, which leaves five columns for fields.
    QTableWidget grid{0, 6};
};

TEST_F(FillGridTest, WritesEachValueByItsType)
{
    makeRows(2);
    // Set here so that the expected "1 500,00" does not hang on the company's own setting.
    g().MiejscaIlosci = 2;
    auto rs = db().query(u"SELECT * FROM lista ORDER BY id"_s);
    EXPECT_EQ(Module1::FillGrid(&grid, rs, {u"id"_s, QString(), u"kwota"_s, u"ilosc"_s, u"jest"_s, u"nazwa"_s}), 2);
    EXPECT_TRUE(rs.eof());
    ASSERT_EQ(grid.rowCount(), 2);
    // Row numbers count from 1, so grid row 1 shows 2. The next column also shows 2, but that is
    // the id field.
    EXPECT_EQ(grid.item(1, 0)->text(), u"2"_s);
    EXPECT_EQ(grid.item(1, 1)->text(), u"2"_s);          // id unformatted
    EXPECT_EQ(grid.item(0, 2)->text(), u"1 234,50"_s);   // the empty name took no column
    EXPECT_EQ(grid.item(0, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // Both id and ilosc are Long columns, yet only ilosc gets a thousands separator and decimals.
    EXPECT_EQ(grid.item(0, 3)->text(), u"1 500,00"_s);
    EXPECT_EQ(grid.item(0, 4)->text(), u"Tak"_s);
    EXPECT_EQ(grid.item(1, 4)->text(), u"Nie"_s);
    EXPECT_EQ(grid.item(1, 5)->text(), u"n2"_s);
}

TEST_F(FillGridTest, AnEmptySetLeavesNoRowsAndNoWarning)
{
    makeRows(0);
    // Three rows are there beforehand, so the count of 0 afterwards proves that they were removed.
    grid.setRowCount(3);
    auto rs = db().query(u"SELECT * FROM lista"_s);
    EXPECT_EQ(Module1::FillGrid(&grid, rs, {u"nazwa"_s}), 0);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(FillGridTest, StopsAt16000RowsWithAWarning)
{
    // One row over the limit: 16000 are written and the last stays unread, which is why the record
    // set is not at its end.
    makeRows(16001);
    ScriptedUi::expectText(u"Nie potrafię wyświetlić więcej niż 16 000 elementów na liście"_s, platform::ui::vbOK);
    auto rs = db().query(u"SELECT id FROM lista ORDER BY id"_s);
    EXPECT_EQ(Module1::FillGrid(&grid, rs, {u"id"_s}), 16000);
    EXPECT_EQ(grid.rowCount(), 16000);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Za dużo elementow"_s);
}

TEST_F(FillGridTest, ExactlyTheLimitWritesAllAndWarns)
{
    makeRows(16000);
    // The box appears as soon as the limit is reached, even though no row is left out. Changing
    // the check to fire only when more rows follow would break this test.
    ScriptedUi::expectText(u"16 000"_s, platform::ui::vbOK);
    auto rs = db().query(u"SELECT id FROM lista ORDER BY id"_s);
    EXPECT_EQ(Module1::FillGrid(&grid, rs, {u"id"_s}), 16000);
    EXPECT_EQ(grid.item(15999, 1)->text(), u"16000"_s);
}

} // namespace
