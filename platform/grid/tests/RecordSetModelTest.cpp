// The shared record-set model and grid: Polish texts, typing kept until the row is stored,
// refusals, read-only queries, column widths in the settings store.
#include "platform/grid/ColumnWidths.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordSetModel.h"

#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldDef;
using platform::db::FieldType;
using platform::grid::RecordSetModel;
using platform::ui::ScriptedUi;

namespace {

// A size of 0 is passed for the types here that are given no length.
FieldDef field(const QString &name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

// Each test starts with its own database holding one product, already open in the model but with
// no rights given, so a test that edits must call setPermissions first.
class RecordSetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(dir.filePath(u"t.db"_s), platform::db::OpenMode::CreateIfMissing);
        // The length of 5 is what the refusal test runs into.
        db->createTable(u"towary"_s, {field(u"nazwa"_s, FieldType::Text, 5), field(u"cena"_s, FieldType::Currency),
                                      field(u"data"_s, FieldType::Date)});
        // Raw Currency counts ten-thousandths, so 123450 is 12.345.
        db->insert(u"towary"_s, {{u"nazwa"_s, u"kawa"_s}, {u"cena"_s, QVariant::fromValue(Currency::fromRaw(123450))},
                                 {u"data"_s, QDate(2016, 3, 5)}});
        model.openTable(db.get(), u"towary"_s);
    }

    // Members are destroyed from the last to the first: the model goes before the database it
    // points to, and the database before the folder holding its file.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    RecordSetModel model;
};

TEST(DisplayText, PolishFormsOfStoredValues)
{
    using platform::grid::displayText;
    EXPECT_EQ(displayText(QVariant()), u""_s);
    EXPECT_EQ(displayText(true), u"Tak"_s);
    EXPECT_EQ(displayText(2.5), u"2,5"_s);
    EXPECT_EQ(displayText(QDate(2016, 3, 5)), u"05-03-2016"_s);
    EXPECT_EQ(displayText(QDateTime(QDate(2016, 3, 5), QTime(7, 8, 9))), u"05-03-2016 07:08:09"_s);
    // Raw -5000 is -0.5; the trailing zeros are not shown.
    EXPECT_EQ(displayText(QVariant::fromValue(Currency::fromRaw(-5000))), u"-0,5"_s);
}

TEST_F(RecordSetModelTest, TypingIsKeptUntilTheRowIsStored)
{
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), u"12,345"_s);
    EXPECT_EQ(model.rowCount(), 1);
    // Opening a table gives no rights by itself.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    model.setPermissions(true, true, true);
    ASSERT_EQ(model.rowCount(), 2); // the new row
    // Typed as a user would, with a blank between thousands and a decimal comma; the text is
    // turned into a Currency only on its way into the database.
    EXPECT_TRUE(model.setData(model.index(0, 1), u"1 234,5"_s));
    EXPECT_EQ(model.editedRow(), 0);
    // The database still has the old price, as setData only fills the model's typing.
    EXPECT_EQ(db->scalar(u"SELECT cena FROM towary"_s).value<Currency>(), Currency::fromRaw(123450));
    ASSERT_TRUE(model.storeRow());
    EXPECT_EQ(model.editedRow(), -1);
    EXPECT_EQ(db->scalar(u"SELECT cena FROM towary"_s).value<Currency>(), Currency::fromUnits(1234) + Currency::fromRaw(5000));
    // 1234.5 is 12345000 raw. The model holds a Currency again and not the typed text, because
    // storeRow reads the row back.
    EXPECT_EQ(model.value(0, 1).value<Currency>(), Currency::fromRaw(12345000));

    // a new row through the new-row line
    EXPECT_TRUE(model.setData(model.index(1, 0), u"herb"_s));
    ASSERT_TRUE(model.storeRow());
    // Two stored rows and a fresh new row, which storeRow adds while the right to add lasts.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM towary"_s).toInt(), 2);
}

TEST_F(RecordSetModelTest, RefusedRowKeepsTheTypingAndCancelDropsIt)
{
    // With the right to edit alone there is no new row, so the count stays 1.
    model.setPermissions(false, true, false);
    EXPECT_EQ(model.rowCount(), 1);
    // Eight characters are accepted here because setData does not check lengths; the refusal comes
    // from the database in storeRow.
    ASSERT_TRUE(model.setData(model.index(0, 0), u"za długa"_s)); // longer than 5
    // The answer has to be prepared before storeRow opens its message box. The text is only the
    // first line of that message.
    ScriptedUi::expectText(u"Baza danych nie przyjęła zmiany."_s, platform::ui::vbOK);
    EXPECT_FALSE(model.storeRow());
    EXPECT_EQ(model.editedRow(), 0);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), u"za długa"_s);
    model.cancelRow();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), u"kawa"_s);
    EXPECT_EQ(db->scalar(u"SELECT nazwa FROM towary"_s).toString(), u"kawa"_s);
}

TEST_F(RecordSetModelTest, DeletesRowsAndQueriesStayReadOnly)
{
    model.setPermissions(false, false, true);
    // Row 0 named twice is deleted once, and the call still succeeds.
    ASSERT_TRUE(model.deleteRows({0, 0}));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM towary"_s).toInt(), 0);

    // Written past the model, which does not see it until the query below is opened.
    db->insert(u"towary"_s, {{u"nazwa"_s, u"mąka"_s}});
    model.openQuery(db.get(), u"SELECT nazwa AS Nazwa FROM towary WHERE nazwa LIKE ?"_s, {u"m%"_s});
    // All three rights are asked for, but a query has no table to write to, so no new row appears
    // and the count stays 1.
    model.setPermissions(true, true, true);
    ASSERT_EQ(model.rowCount(), 1);
    // The title is the alias from the query, not the column's name in the table.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"Nazwa"_s);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), u"x"_s));
}

TEST(RecordSetModelRows, RowsMadeElsewhereAreShownReadOnlyWithTheirAlignments)
{
    RecordSetModel model;
    // The second row starts with a Null and the third has one value for two columns; both must
    // show as empty text.
    model.openRows({u"Lp."_s, u"Wartość"_s}, {{u" 1"_s, u"1 234,50 zł"_s}, {QVariant(), u"x"_s}, {u" 3"_s}},
                   {Qt::AlignLeft, Qt::AlignRight});
    model.setPermissions(true, true, true);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"Wartość"_s);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), u"1 234,50 zł"_s);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), u""_s) << "Null";
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), u""_s) << "a short row";
    // The model adds AlignVCenter to what it was given, so only the horizontal part is compared.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    // A list without rows still has its columns; only close() takes those away.
    model.openRows({u"Lp."_s}, {});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);
    model.close();
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(RecordSetModelTest, GridCommitsItsOpenEditor)
{
    model.setPermissions(false, true, false);
    platform::grid::GridView view;
    view.setModel(&model);
    view.show();
    const QModelIndex cell = model.index(0, 0);
    view.setCurrentIndex(cell);
    view.edit(cell);
    ASSERT_TRUE(view.editing());
    // The default delegate opens a line edit because the model gives its edit value as a string.
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    // Without this the keys would be added to the old text instead of replacing it.
    editor->selectAll();
    QTest::keyClicks(editor, u"ryz"_s);
    // No Enter is pressed, so the value can reach the model only through commitEdit.
    view.commitEdit();
    EXPECT_FALSE(view.editing());
    // Committing the cell leaves the row waiting for storeRow.
    EXPECT_EQ(model.editedRow(), 0);
    EXPECT_EQ(model.data(cell).toString(), u"ryz"_s);
}

TEST(ColumnWidths, StoredInTwipsAndReadBack)
{
    RecordSetModel empty;
    platform::grid::GridView view;
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(u"w.db"_s), platform::db::OpenMode::CreateIfMissing);
    // Two columns are enough to give the header two sections to resize; no rows are needed.
    db->createTable(u"t"_s, {field(u"a"_s, FieldType::Long), field(u"b"_s, FieldType::Long)});
    empty.openTable(db.get(), u"t"_s);
    view.setModel(&empty);
    QHeaderView *h = view.horizontalHeader();

    // nothing stored: the widths stay
    h->resizeSection(0, 40);
    platform::grid::loadColumnWidths(u"Dezevov"_s, u"lista"_s, h);
    EXPECT_EQ(h->sectionSize(0), 40);

    h->resizeSection(1, 100);
    // At 15 twips to a pixel, 40 and 100 pixels are stored as 600 and 1500.
    ASSERT_TRUE(platform::grid::saveColumnWidths(u"Dezevov"_s, u"lista"_s, h));
    EXPECT_EQ(platform::settings::GetSetting(u"Dezevov"_s, u"lista"_s, u"COL1"_s), u"600"_s);
    EXPECT_EQ(platform::settings::GetSetting(u"Dezevov"_s, u"lista"_s, u"COL2"_s), u"1500"_s);

    // COL1 stays stored, so loading does not stop early and gets as far as this unreadable width.
    platform::settings::SaveSetting(u"Dezevov"_s, u"lista"_s, u"COL2"_s, u"nie liczba"_s);
    // Both sections are moved to a third width, so a restored one (40) can be told from one left
    // alone (25).
    h->resizeSection(0, 25);
    h->resizeSection(1, 25);
    platform::grid::loadColumnWidths(u"Dezevov"_s, u"lista"_s, h);
    EXPECT_EQ(h->sectionSize(0), 40);
    EXPECT_EQ(h->sectionSize(1), 25); // unreadable width: kept
}

} // namespace
