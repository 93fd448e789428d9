// The goods-line grid driven through real key events: typing, Enter and Tab, checks of typed
// cells, locked cells, the new line, drop-down lists, a barcode scan, the discount.
#include "magazyn/controls/UnbGrid.h"

#include "magazyn/controls/KeyCodes.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CurrencyText.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

// ---- the row store ------------------------------------------------------------------

TEST(UnbGridStore, LinesSpareLineAndSums)
{
    // The store holds the table column first, as t[column][line], and can be tested without a
    // window.
    UnbGridStore s;
    // 3 lines and a spare one
    UnbGridStore::Table t(2, QVariantList(4));
    // Four cells in a column but three lines: setData without a count takes the last one as the
    // spare line. With a count of 4, further down, the same table has four lines.
    t[0] = {u"a"_s, u"b"_s, u"c"_s, QString()};
    t[1] = {QVariant::fromValue(cur("1.50")), QVariant::fromValue(cur("2.25")), u"3"_s, QString()};
    s.setData(t);
    EXPECT_EQ(s.rows(), 3);
    // 1.50 + 2.25 + 3 = 6.75; the text "3" is read as a number.
    EXPECT_EQ(s.sum(1), cur("6.75"));
    s.setData(t, 4);
    EXPECT_EQ(s.rows(), 4);
    // One cell that cannot be read makes the whole sum 0 rather than a partial sum of the others.
    t[1][2] = u"trzy"_s;
    s.setData(t);
    EXPECT_EQ(s.sum(1), Currency()); // a cell that is no number
    t[1][2] = QVariant();
    s.setData(t);
    EXPECT_EQ(s.sum(1), Currency()); // Null

    // The argument is the number of columns; each keeps one empty cell although there are no
    // lines.
    s.clear(3);
    EXPECT_EQ(s.rows(), 0);
    ASSERT_EQ(s.data().size(), 3);
    EXPECT_EQ(s.data().first().size(), 1);

    // The first list gives the leading columns and the second the defaults for the rest, so column
    // 0 gets "x" and column 2 "szt". The line takes the place of the empty one, and the column
    // still holds one cell.
    const int line = s.addLine({u"x"_s}, {QString(), QVariant::fromValue(cur("0")), u"szt"_s});
    EXPECT_EQ(line, 0);
    EXPECT_EQ(s.rows(), 1);
    EXPECT_EQ(s.data().first().size(), 1);
    EXPECT_EQ(s.cell(1, 0).value<Currency>(), cur("0"));
    EXPECT_EQ(s.cell(2, 0).toString(), u"szt"_s);
    s.removeLine(0);
    EXPECT_EQ(s.rows(), 0);
    EXPECT_EQ(s.data().first().size(), 1); // one empty line stays
}

TEST(UnbGridStore, TypedCells)
{
    // The result is empty when the text does not fit the column's type, otherwise it holds the
    // converted value.
    EXPECT_EQ(typedCell(TypCurrency, u"1 234,5"_s)->value<Currency>(), cur("1234.5"));
    EXPECT_EQ(typedCell(TypLong, u"12"_s)->toInt(), 12);
    EXPECT_EQ(typedCell(TypDate, u"05-03-2016"_s)->toDate(), QDate(2016, 3, 5));
    EXPECT_EQ(typedCell(TypYesNo, u"Nie"_s)->toString(), u"Nie"_s);
    EXPECT_TRUE(typedCell(TypText, u"abc"_s));
    // An empty text fits an amount column and stays an empty text; it does not become 0.
    EXPECT_EQ(typedCell(TypCurrency, u""_s)->toString(), u""_s);
    EXPECT_FALSE(typedCell(TypCurrency, u"abc"_s));
    EXPECT_FALSE(typedCell(TypInteger, u"1.5"_s));
    // The shape of the date is right but the day does not exist, so it is refused too.
    EXPECT_FALSE(typedCell(TypDate, u"31-02-2016"_s));
    EXPECT_FALSE(typedCell(TypYesNo, u"T"_s));
}

// ---- the grid -------------------------------------------------------------------------

class UnbGridTest : public ::testing::Test {
public: // the cases of parameterised tests drive the grid too
    // Builds a sales grid between two text fields, with a window that is really shown and active,
    // because the keys below go to whatever widget has the focus.
    void SetUp() override
    {
        resetGlobals();
        // A scan starts with the first of these codes and ends with the second.
        g().IloscSterujacych = 2;
        g().KodySterujace[1] = 17; // Ctrl
        g().KodySterujace[2] = 74; // J
        auto *layout = new QVBoxLayout(&window);
        // Qt's Tab order follows the order in which the widgets are created, so Tab out of the
        // grid arrives at the field made after it.
        before = new QLineEdit(&window);
        grid = new UnbGrid(&window);
        after = new QLineEdit(&window);
        after->setObjectName(u"after"_s);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        // The tests address columns by number, so the order here is fixed: 0 is the name, 2 the
        // quantity, 4 the net price, 10 the discount and 13 the barcode. Of the later arguments,
        // the seventh gives the column a button, the eighth is the longest text it takes and the
        // ninth locks it.
        grid->ColumnAdd(u"Nazwa"_s, 1500, TypText, 0, {}, {}, true, 30);
        grid->ColumnAdd(u"Indeks"_s, 900, TypText, 0);
        grid->ColumnAdd(u"Ilość"_s, 600, TypCurrency, 1, {}, u"0"_s);
        grid->ColumnAdd(u"J.m."_s, 600, TypText, 0, {}, {}, true);
        grid->ColumnAdd(u"Cena netto"_s, 900, TypCurrency, 1, u"0.00"_s, u"0"_s);
        grid->ColumnAdd(u"VAT"_s, 600, TypText, 0, {}, u"23"_s, true);
        grid->ColumnAdd(u"Cena brutto"_s, 900, TypCurrency, 1, u"0.00"_s, u"0"_s);
        grid->ColumnAdd(u"Wartość netto"_s, 900, TypCurrency, 1, u"0.00"_s, u"0"_s, false, 0, true);
        grid->ColumnAdd(u"Wartość VAT"_s, 900, TypCurrency, 1, u"0.00"_s, u"0"_s, false, 0, true);
        grid->ColumnAdd(u"Wartość brutto"_s, 900, TypCurrency, 1, u"0.00"_s, u"0"_s, false, 0, true);
        grid->ColumnAdd(u"Rabat"_s, 600, TypCurrency, 1, {}, u"0"_s);
        grid->ColumnAdd(u"Dostawa"_s, 600, TypDate, 0);
        grid->ColumnAdd(u"Skrót"_s, 600, TypText, 0, {}, {}, false, 5);
        grid->ColumnAdd(u"Kod kreskowy"_s, 1200, TypText, 0);
        // Has to come after the last ColumnAdd, since adding a column drops the lists loaded
        // before.
        grid->LoadSlownik(3, {u"szt"_s, u"kg"_s, u"m"_s});
        window.resize(900, 500);
        window.show();
        QApplication::setActiveWindow(&window);
        // If the window does not become active the failed ASSERT in SetUp keeps the test body from
        // running, where focusWidget() would have nothing to return.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        grid->DBGrid1->setCurrentIndex(grid->DBGrid1->model()->index(0, 0));

        // Connected last, so that building the grid and placing the cursor do not count.
        QObject::connect(grid, &UnbGrid::AfterUpdate, [this] { ++afterUpdate; });
        QObject::connect(grid, &UnbGrid::AfterColUpdate, [this](int &col) { colUpdates << col; });
        QObject::connect(grid, &UnbGrid::KeyDown, [this](int &code, int &) { keyDowns << code; });
        QObject::connect(grid, &UnbGrid::ButtonClick, [this](int &col) { buttonClicks << col; });
        QObject::connect(grid, &UnbGrid::AfterDelete, [this] { ++deleted; });
    }
    void TearDown() override { resetGlobals(); }

    QWidget *focus() const { return QApplication::focusWidget(); }
    // The press and the release each go to the widget that has the focus at that moment.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyPress(focus(), k, m);
        QTest::keyRelease(focus(), k, m);
    }
    // Key by key to whatever has the focus, as the keyboard sends them (a cell's editor once open).
    void type(const QString &text)
    {
        // The cast to char keeps only one byte, so the text must be plain ASCII; a Polish letter
        // would arrive as another character.
        for (const QChar ch : text) {
            QTest::keyPress(focus(), char(ch.unicode()));
            QTest::keyRelease(focus(), char(ch.unicode()));
        }
    }
    void typeEnter(const QString &text)
    {
        type(text);
        key(Qt::Key_Return);
    }
    // Moves the cursor through the model index, without any key or mouse event.
    void goTo(int line, int column) { grid->DBGrid1->setCurrentIndex(grid->DBGrid1->model()->index(line, column)); }
    // visualRect is in viewport coordinates, which is why the clicks below are sent to the
    // viewport and not to the table.
    QPoint cell(int line, int column) const
    {
        return grid->DBGrid1->visualRect(grid->DBGrid1->model()->index(line, column)).center();
    }
    void click(int line, int column)
    {
        QTest::mouseClick(grid->DBGrid1->viewport(), Qt::LeftButton, {}, cell(line, column));
    }
    // A first press and release come before the double click, as they do when a user
    // double-clicks.
    void doubleClick(int line, int column)
    {
        QTest::mousePress(grid->DBGrid1->viewport(), Qt::LeftButton, {}, cell(line, column));
        QTest::mouseRelease(grid->DBGrid1->viewport(), Qt::LeftButton, {}, cell(line, column));
        QTest::mouseDClick(grid->DBGrid1->viewport(), Qt::LeftButton, {}, cell(line, column));
    }
    // Reads the text as displayed, with the column's format applied; the stored value can have
    // other decimals.
    QString shown(int line, int column) const
    {
        return grid->DBGrid1->model()->data(grid->DBGrid1->model()->index(line, column)).toString();
    }
    bool selected(int line, int column) const
    {
        return grid->DBGrid1->selectionModel()->isSelected(grid->DBGrid1->model()->index(line, column));
    }
    // The text field open on the current cell, or null when the cell is not in edit; the tests use
    // null to tell that editing was refused or has ended.
    QLineEdit *editor() const { return qobject_cast<QLineEdit *>(grid->DBGrid1->indexWidget(grid->DBGrid1->currentIndex())); }

    QWidget window;
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
    UnbGrid *grid = nullptr;
    int afterUpdate = 0;
    int deleted = 0;
    QList<int> colUpdates, keyDowns, buttonClicks;
};

TEST_F(UnbGridTest, TypingOnTheNewLineAddsATypedLineWithDefaults)
{
    // The grid shows a line to type on, but it does not count as a row until something is written
    // into it.
    EXPECT_EQ(grid->Rows(), 0);
    typeEnter(u"Kawa"_s);
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->COl(), 1);
    typeEnter(u"K-1"_s);
    typeEnter(u"2,5"_s);
    EXPECT_EQ(grid->COl(), 3);

    EXPECT_EQ(grid->Cell(0, 0).toString(), u"Kawa"_s);
    EXPECT_EQ(grid->Cell(1, 0).toString(), u"K-1"_s);
    EXPECT_EQ(grid->Cell(2, 0).value<Currency>(), cur("2.5")); // an amount, not a text
    EXPECT_EQ(grid->Amount(4, 0), cur("0"));                    // the column's default
    EXPECT_EQ(grid->Cell(5, 0).toString(), u"23"_s);
    EXPECT_EQ(grid->MyData().size(), 14);
    EXPECT_EQ(grid->MyData().first().size(), 1); // exactly one line
    // AfterColUpdate comes once for each cell written, and the columns filled with defaults do not
    // raise it.
    EXPECT_EQ(colUpdates, (QList<int>{0, 1, 2}));
    // ColGet gives the text of the current line with a decimal comma, while Cell above gives the
    // stored amount.
    EXPECT_EQ(grid->ColGet(2), u"2,5"_s);
    EXPECT_EQ(grid->DBGrid1->model()->data(grid->DBGrid1->model()->index(0, 4)).toString(), u"0,00"_s);

    // leaving the line accepts it
    key(Qt::Key_Down);
    EXPECT_EQ(grid->CurrentLine(), 1);
    EXPECT_EQ(grid->COl(), 1); // Down goes to the item code
    // Three cells were written, but AfterUpdate comes once, for the line as a whole.
    EXPECT_EQ(afterUpdate, 1);
}

// A text that is not of its column's type is said with what the column takes, and the typing
// stays in the cell, in edit with the focus, to be mended: nothing the clerk typed is lost and the
// cell keeps its stored value until a fitting text is written.
TEST_F(UnbGridTest, ATextOfTheWrongTypeSaysWhatTheColumnTakesAndStaysInTheCell)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 4);
    // Gives column 4 a value, so that the first case can show a refused text leaves it in place.
    typeEnter(u"12,5"_s);
    const struct {
        int column;
        const char *typed, *stored, *takes;
    } cases[] = {{4, "szt", "12,5", "Kolumna „Cena netto” przyjmuje liczbę, np. 12,5, a wpisano „szt”"},
                 {2, "dwa", "0", "Kolumna „Ilość” przyjmuje liczbę"},
                 {11, "jutro", "", "Kolumna „Dostawa” przyjmuje datę w postaci dd-mm-rrrr"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so that a log size of 1 means this entry was refused with a
        // single message.
        ScriptedUi::clear();
        goTo(0, c.column);
        ScriptedUi::expectText(u"Niezgodność typu danych"_s, platform::ui::vbOK);
        typeEnter(QString::fromUtf8(c.typed));
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_EQ(ScriptedUi::log().first().title, u"Błąd"_s);
        EXPECT_TRUE(ScriptedUi::log().first().text.startsWith(u"Niezgodność typu danych\r\n"_s));
        EXPECT_TRUE(ScriptedUi::log().first().text.contains(QString::fromUtf8(c.takes)))
            << ScriptedUi::log().first().text.toStdString();
        ASSERT_NE(editor(), nullptr) << "the cell stays in edit";
        EXPECT_EQ(editor()->text(), QString::fromUtf8(c.typed)) << "with the typing";
        EXPECT_EQ(focus(), editor()) << "the keys go on into the typing";
        EXPECT_EQ(grid->COl(), c.column) << "the cursor stays on the cell";
        // The edit role gives the stored value, "12,5"; the display role would add the column's
        // two decimals.
        EXPECT_EQ(grid->DBGrid1->model()->data(grid->DBGrid1->model()->index(0, c.column), Qt::EditRole).toString(),
                  QString::fromUtf8(c.stored))
            << "nothing is written into the line";
        key(Qt::Key_Escape); // Esc drops the typing
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(focus(), grid->DBGrid1);
    }

    // mended in the cell: the number typed over the refused text is taken, each refusal told once
    goTo(0, 4);
    ScriptedUi::clear();
    ScriptedUi::expectText(u"Niezgodność typu danych"_s, platform::ui::vbOK);
    typeEnter(u"x"_s);
    // Events run between the two refusals, so the Tab below counts as a new action and gets its
    // own message. Further down, commitCellInEdit follows a refusal without this step, and no
    // second message is expected.
    QApplication::processEvents(); // the clerk reads the box
    ScriptedUi::expectText(u"Niezgodność typu danych"_s, platform::ui::vbOK);
    key(Qt::Key_Tab); // another key on the same text is told again
    EXPECT_EQ(ScriptedUi::log().size(), 2);
    EXPECT_EQ(editor()->selectedText(), u"x"_s) << "selected, to be typed over";
    typeEnter(u"7,25"_s);
    EXPECT_EQ(grid->Amount(4, 0), cur("7.25"));
    EXPECT_EQ(grid->COl(), 5);
    EXPECT_EQ(ScriptedUi::log().size(), 2);

    // a save that asks for the cell after its refusal was said for the same action says no more
    goTo(0, 4);
    ScriptedUi::expectText(u"Niezgodność typu danych"_s, platform::ui::vbOK);
    typeEnter(u"y"_s);
    // The answer is still false although nothing is said, so a save knows it has to stop.
    EXPECT_FALSE(grid->commitCellInEdit());
    EXPECT_EQ(ScriptedUi::log().size(), 3);
    EXPECT_EQ(editor()->text(), u"y"_s);

    // too long: said and kept in edit with the typing, to be mended
    key(Qt::Key_Escape);
    // Column 12 takes at most 5 characters and "abcdef" has 6.
    goTo(0, 12);
    ScriptedUi::expectText(u"Przekroczenie maksymalnej długości (5)"_s, platform::ui::vbOK);
    typeEnter(u"abcdef"_s);
    EXPECT_EQ(editor()->text(), u"abcdef"_s);
}

TEST_F(UnbGridTest, LockedCellsRefuseEditing)
{
    typeEnter(u"Kawa"_s);
    // -1 stands for "not raised", so the 0 and 1 checked below must have come from the signal.
    int cancelSeen = -1, asciiSeen = -1;
    // The handler only notes what it is handed. For a locked column cancel is already true and the
    // character is 0; for an open one cancel is false and the typed character is passed on.
    QObject::connect(grid, &UnbGrid::BeforeColEdit, [&](int, int &ascii, bool &cancel) {
        cancelSeen = cancel;
        asciiSeen = ascii;
    });
    // Column 7 was added as locked.
    goTo(0, 7);
    type(u"5"_s);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cancelSeen, 1);
    EXPECT_EQ(asciiSeen, 0);
    goTo(0, 4);
    type(u"5"_s);
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(cancelSeen, 0);
    EXPECT_EQ(asciiSeen, '5');
}

TEST_F(UnbGridTest, TabLeavesOnlyFromAnEmptyLinesLastColumn)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 13);
    key(Qt::Key_Tab); // the line is not empty: wraps to the next line
    EXPECT_EQ(grid->CurrentLine(), 1);
    EXPECT_EQ(grid->COl(), 0);

    goTo(1, 13);
    key(Qt::Key_Tab);
    EXPECT_TRUE(grid->TabLeavesGrid());
    EXPECT_EQ(focus(), after);

    // back in the grid, Tab moves between cells again
    grid->setFocus();
    // Getting the focus back clears the flag; if it stayed set, Tab would leave the grid from the
    // middle of a line.
    EXPECT_FALSE(grid->TabLeavesGrid());
    goTo(0, 2);
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->COl(), 3);
}

TEST_F(UnbGridTest, DownOnALineWithoutQuantityAsksForIt)
{
    typeEnter(u"Kawa"_s);
    // The quantity still has its default of 0 here, which counts as not filled in.
    goTo(0, 4);
    ScriptedUi::expectText(u"Pole ilość musi być wypełnione !"_s, platform::ui::vbOK);
    key(Qt::Key_Down);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbCritical);
    EXPECT_EQ(grid->CurrentLine(), 0);
    EXPECT_EQ(grid->COl(), 2);
    // Down is used up by the refusal and is not passed on as a KeyDown signal.
    EXPECT_TRUE(keyDowns.isEmpty() || keyDowns.last() != vbKeyDown);
    // The same rule can be asked for directly: false while the quantity is 0, true once 3 has been
    // typed.
    EXPECT_FALSE(grid->sprwadz());
    typeEnter(u"3"_s);
    EXPECT_TRUE(grid->sprwadz());
}

TEST_F(UnbGridTest, RightActsAsEnter)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 1);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->COl(), 2);
    // The host is told of Enter and not of Right, because the key code is changed before the
    // signal is raised.
    EXPECT_EQ(keyDowns.last(), vbKeyReturn);
}

TEST_F(UnbGridTest, F2OpensTheColumnsListAndAChoiceFillsTheCell)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 3);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->List1->isVisible());
    EXPECT_EQ(grid->List1->count(), 3);
    // The list wants 900 twips for each entry, and its height is halved until it is no more than
    // half the grid's. For a grid 200 pixels high the limit is 200 * 15 / 2 = 1500, so 2700
    // becomes 1350 twips, or 90 pixels.
    int expected = 2700; // 3 entries of 900
    while (expected > grid->DBGrid1->height() * 15 / 2)
        expected /= 2;
    EXPECT_EQ(grid->List1->height(), expected / 15);
    key(Qt::Key_F2); // the same key closes it
    EXPECT_FALSE(grid->List1->isVisible());

    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(grid->List1->isVisible());
    grid->List1->setCurrentRow(1);
    // Choosing an entry writes the cell and reports it through AfterColUpdate, just as typing
    // does.
    QTest::keyClick(grid->List1, Qt::Key_Return);
    EXPECT_FALSE(grid->List1->isVisible());
    EXPECT_EQ(grid->Cell(3, 0).toString(), u"kg"_s);
    EXPECT_EQ(colUpdates.last(), 3);

    // a button column without entries: the host offers its own choice
    grid->setFocus();
    goTo(0, 0);
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->List1->isVisible());
    // Only column 0 is noted: opening the loaded list of column 3 raised no ButtonClick.
    EXPECT_EQ(buttonClicks, QList<int>{0});

    // a new column drops the lists loaded before
    grid->ColumnAdd(u"Uwagi"_s, 600, TypText, 0, {}, {}, true);
    goTo(0, 3);
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->List1->isVisible());
    EXPECT_EQ(buttonClicks, (QList<int>{0, 3}));
}

TEST_F(UnbGridTest, DeletingTheOnlyLineLeavesAnEmptyStore)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 0);
    // Raises the header's own signal in place of a mouse click on it; this selects the whole line,
    // which Delete then removes.
    emit grid->DBGrid1->verticalHeader()->sectionClicked(0); // the line's selector
    key(Qt::Key_Delete);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(deleted, 1);
    // No rows are left, but each column keeps the one empty cell of the line to type on.
    EXPECT_EQ(grid->MyData().first().size(), 1);
}

// A goods pick writes the line while the name cell may still be in edit: typed and cancelled,
// opened again by a double click, or still being typed.
struct PickCase {
    const char *name;
    // The steps that leave the name cell in the state to be tested. They get the fixture as an
    // argument, since the lambdas below stand outside the class.
    std::function<void(UnbGridTest &)> before;
};

class PickTest : public UnbGridTest, public ::testing::WithParamInterface<PickCase> { };

TEST_P(PickTest, AfterAPickTheNextCellTypesIntoItself)
{
    GetParam().before(*this);
    // the host's list window takes the focus; the pick writes the line and gives the focus back
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    // ColSet writes into the current line and has to end any edit open on it; otherwise the
    // half-typed "Kaw" could still overwrite the picked name.
    grid->ColSet(0, u"Kawa ziarnista"_s);
    grid->ColSet(1, u"KAW-1"_s);
    grid->ColSet(4, u"12,50"_s);
    grid->setFocus();
    EXPECT_EQ(editor(), nullptr) << "no cell is left in edit";

    click(0, 2);
    EXPECT_EQ(grid->COl(), 2);
    type(u"2"_s);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), u"2"_s); // the key went into the quantity
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Amount(2, 0), cur("2"));
    EXPECT_EQ(grid->Cell(0, 0).toString(), u"Kawa ziarnista"_s);
    // The typing and the pick go into the same line, so no second one appears.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << ScriptedUi::shownTexts().join(u'|').toStdString();
}

// The last argument turns each case's name into part of the test's name, for which googletest
// accepts letters, digits and underscores only, hence names without spaces.
INSTANTIATE_TEST_SUITE_P(Ways, PickTest,
                         ::testing::Values(PickCase{"TypedCancelledAndDoubleClicked",
                                                    [](UnbGridTest &f) {
                                                        f.type(u"Kaw"_s);
                                                        f.key(Qt::Key_Escape);
                                                        f.doubleClick(0, 0);
                                                        EXPECT_EQ(f.buttonClicks,
                                                                  QList<int>{0}); // the host opens its goods list
                                                    }},
                                           PickCase{"WhileTheNameIsTyped",
                                                    [](UnbGridTest &f) { f.type(u"Kaw"_s); }}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(UnbGridTest, ARefusedValueKeepsTheCursorAndTheKeysOnItsCell)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 12);
    // Typed without Enter, so it is the click on another cell that makes the grid check the text.
    type(u"abcdef"_s);
    ScriptedUi::expectText(u"Przekroczenie maksymalnej długości (5)"_s, platform::ui::vbOK);
    click(0, 0);
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "one message for the refused value";
    EXPECT_EQ(grid->COl(), 12);
    // The selection is checked as well as the current cell, because the mouse press by itself
    // would select the clicked cell.
    EXPECT_TRUE(selected(0, 12));
    EXPECT_FALSE(selected(0, 0));
    ASSERT_NE(editor(), nullptr);
    // The key is added at the end of the refused text, which shows that the editor kept both its
    // focus and its typing.
    type(u"g"_s);
    EXPECT_EQ(editor()->text(), u"abcdefg"_s);
    EXPECT_EQ(grid->Cell(0, 0).toString(), u"Kawa"_s);

    // the next click is told again, once
    ScriptedUi::expectText(u"Przekroczenie maksymalnej długości (5)"_s, platform::ui::vbOK);
    click(0, 0);
    EXPECT_EQ(ScriptedUi::log().size(), 2);
    EXPECT_EQ(grid->COl(), 12);

    // Three characters fit the limit of 5, so the same click now writes the cell and moves the
    // cursor.
    editor()->setText(u"abc"_s);
    click(0, 0);
    EXPECT_EQ(grid->Cell(12, 0).toString(), u"abc"_s);
    EXPECT_EQ(grid->COl(), 0);
}

TEST_F(UnbGridTest, LettersInAQuantityGiveOneRealMessage)
{
    // A real box takes the focus from the cell's editor, which must not check the text again.
    ScriptedUi::setActive(false);
    int boxes = 0;
    // An open message box runs its own event loop and holds up the test, so the answer has to come
    // from a timer started before the key is pressed. It looks every 20 ms for a box, counts it
    // and closes it.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++boxes;
            box->accept();
        }
    });
    answer.start();
    typeEnter(u"Kawa"_s);
    goTo(0, 2);
    type(u"abc"_s);
    QTest::keyPress(focus(), Qt::Key_Return); // the box takes the focus: no release follows
    // Leaves time for several more timer ticks, so that a second box would be seen and counted.
    QTest::qWait(100);
    EXPECT_EQ(boxes, 1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), u"abc"_s) << "the typing stays in the cell";
    // Asks the window for its own focus widget, which it remembers even when it is not the active
    // window after the box has closed.
    EXPECT_EQ(window.focusWidget(), editor()) << "the keys go back into it";
    EXPECT_EQ(grid->Amount(2, 0), cur("0"));
    EXPECT_EQ(grid->COl(), 2);
}

struct FormatCase {
    const char *format;
    const char *amount;
    const char *shown;
};

class AmountFormatTest : public UnbGridTest, public ::testing::WithParamInterface<FormatCase> { };

TEST_P(AmountFormatTest, AmountsShowTheirTwoDecimals)
{
    const FormatCase c = GetParam();
    // SetUp made columns 0 to 13, so the added one is number 14.
    grid->ColumnAdd(u"Kwota"_s, 900, TypCurrency, 1, QString::fromLatin1(c.format));
    grid->ColSet(14, QString::fromLatin1(c.amount));
    EXPECT_EQ(shown(0, 14), QString::fromUtf8(c.shown));
    EXPECT_EQ(grid->Amount(14, 0), cur(c.amount)); // the value itself keeps every decimal
}

// The named formats and "0.00" show two decimals with a comma, and "Currency" also separates
// thousands: 1234,5 is shown as 1 234,50. Without a format the amount is shown as it is, 2,5.
INSTANTIATE_TEST_SUITE_P(Formats, AmountFormatTest,
                         ::testing::Values(FormatCase{"Standard", "15,5", "15,50"},
                                           FormatCase{"Currency", "1234,5", "1 234,50"},
                                           FormatCase{"Standard", "-0,5", "-0,50"},
                                           FormatCase{"0.00", "7", "7,00"}, FormatCase{"", "2,5", "2,5"}));

// Adds a new company database with one item, so that a scanned barcode has something to find.
class ScanTest : public UnbGridTest {
protected:
    void SetUp() override
    {
        // Runs first because it resets the globals; the database pointer set at the end would not
        // outlast a later reset.
        UnbGridTest::SetUp();
        const QString path = magazyn_schema_test::CopyOfNewCompanyDb(dir.path());
        db = platform::db::Database::open(path);
        db->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Kawa ziarnista"_s},
                                 {u"INDEKS"_s, u"KAW-1"_s},
                                 {u"JM"_s, u"kg"_s},
                                 {u"CENA_SN_1"_s, QVariant::fromValue(cur("12.50"))},
                                 {u"CENA_SN_2"_s, QVariant::fromValue(cur("15"))},
                                 {u"VAT_Z"_s, u"23"_s},
                                 {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("10"))},
                                 {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(cur("12.30"))},
                                 {u"KOD_KRESKOWY"_s, u"5901234123457"_s}});
        // The globals get a plain pointer and the fixture keeps ownership. TearDown resets the
        // globals before db is destroyed, and db, declared after dir, is closed before the folder
        // is removed.
        g().BazaDanych = db.get();
    }
    // Sends what a reader would: Ctrl, the characters of the code, then Ctrl with J, matching the
    // control codes 17 and 74 set in SetUp.
    void scan(const QString &code)
    {
        key(Qt::Key_Control, Qt::ControlModifier);
        type(code);
        key(Qt::Key_J, Qt::ControlModifier);
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> db;
};

TEST_F(ScanTest, AFoundBarcodeFillsTheLine)
{
    goTo(0, 13);
    scan(u"5901234123457"_s);
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->Cell(0, 0).toString(), u"Kawa ziarnista"_s);
    EXPECT_EQ(grid->Cell(1, 0).toString(), u"KAW-1"_s);
    // The item fills the other cells but the quantity stays at its default, and the cursor ends on
    // that column for the clerk to type it.
    EXPECT_EQ(grid->Amount(2, 0), cur("0"));
    EXPECT_EQ(grid->Cell(3, 0).toString(), u"kg"_s);
    EXPECT_EQ(grid->Amount(4, 0), cur("12.5"));
    EXPECT_EQ(grid->Cell(5, 0).toString(), u"23"_s);
    EXPECT_EQ(grid->Amount(6, 0), cur("12.3"));
    EXPECT_EQ(grid->Cell(13, 0).toString(), u"5901234123457"_s);
    EXPECT_EQ(grid->COl(), 2); // column 1 was made current, then Enter
    EXPECT_FALSE(keyDowns.contains(vbKeyControl)); // a start code raises nothing
    EXPECT_EQ(keyDowns.last(), vbKeyReturn);
}

TEST_F(ScanTest, PurchaseGridGetsThePurchasePriceAndMargins)
{
    // Widens the grid to 22 columns, 0 to 21; the barcode is then scanned in the last one.
    for (int i = 14; i < 22; ++i)
        grid->ColumnAdd(u"k%1"_s.arg(i), 500, TypCurrency, 1);
    // With this document group the net price is taken from the purchase price, 10, instead of the
    // sale price 12.50.
    g().BiezacaGrupaDokumentu = 100;
    goTo(0, 21);
    scan(u"5901234123457"_s);
    EXPECT_EQ(grid->Amount(4, 0), cur("10"));
    // The margins are percentages of the purchase price: (12.50 - 10) / 10 is 25 % and (15 - 10) /
    // 10 is 50 %. The -100 below is what a sale price of 0 gives.
    EXPECT_EQ(grid->Amount(11, 0), cur("25"));
    EXPECT_EQ(grid->Amount(13, 0), cur("50"));
    EXPECT_EQ(grid->Amount(15, 0), cur("-100"));
}

TEST_F(ScanTest, AnUnknownBarcodeIsReportedOnAnEmptyLineOnly)
{
    goTo(0, 13);
    ScriptedUi::expectText(u"Brak towaru na magazynie z takim kodem kreskowym."_s, platform::ui::vbOK);
    // The apostrophes belong to the code: the search has to take the whole text as one value, find
    // no item and leave it in the cell as scanned.
    scan(u"123' OR '1'='1"_s);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(grid->Cell(13, 0).toString(), u"123' OR '1'='1"_s);

    // Naming the line first is what makes the difference: the second unknown code, ended by J,
    // brings up no message.
    goTo(0, 0);
    typeEnter(u"Herbata"_s);
    goTo(0, 13);
    type(u"999"_s);
    key(Qt::Key_J);
    EXPECT_EQ(ScriptedUi::log().size(), 1); // a named line gets no message
}

TEST_F(UnbGridTest, DiscountRepricesTheSalesLine)
{
    // Makes the discount apply to the net price; the gross price and the values follow from it.
    g().CenyOdNetto = true;
    grid->SetDiscountRecomputation(true);
    typeEnter(u"Kawa"_s);
    // Enter on an empty cell just moves on, here past column 1 and below past column 3.
    key(Qt::Key_Return);
    typeEnter(u"2"_s);
    key(Qt::Key_Return);
    typeEnter(u"100"_s);
    goTo(0, 10);
    // Starts the count afresh, so that the 1 checked below belongs to the discount alone.
    afterUpdate = 0;
    type(u"10"_s);
    key(Qt::Key_Return);
    // 100 less 10 % is 90; gross 90 * 1.23 = 110.70; for 2 pieces 180 net, 41.40 VAT and 221.40
    // gross.
    EXPECT_EQ(grid->Amount(4, 0), cur("90"));
    EXPECT_EQ(grid->Amount(6, 0), cur("110.70"));
    EXPECT_EQ(grid->Amount(7, 0), cur("180"));
    EXPECT_EQ(grid->Amount(8, 0), cur("41.40"));
    EXPECT_EQ(grid->Amount(9, 0), cur("221.40"));
    EXPECT_EQ(afterUpdate, 1);
    // The discount just applied is remembered as the previous one, which the next change needs to
    // get back to the price before it.
    EXPECT_EQ(g().PoprzedniRabat, cur("10"));

    // Tab leaves the discount repriced as well: the price carries the discount the cell shows
    goTo(0, 10);
    type(u"20"_s);
    key(Qt::Key_Tab);
    // 20 % comes off the original 100, giving 80; taken from the already reduced 90 it would have
    // been 72.
    EXPECT_EQ(grid->Amount(4, 0), cur("80"));
    EXPECT_EQ(g().PoprzedniRabat, cur("20"));
}

// Without SetDiscountRecomputation column 10 is an ordinary amount, and typing 10 into it leaves
// the price at 100.
TEST_F(UnbGridTest, OtherGridsKeepTheirColumnTen)
{
    typeEnter(u"Kawa"_s);
    goTo(0, 4);
    typeEnter(u"100"_s);
    goTo(0, 10);
    typeEnter(u"10"_s);
    EXPECT_EQ(grid->Amount(4, 0), cur("100"));
}

} // namespace
