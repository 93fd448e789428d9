// The pick lists: pages of a long list, the search, the keys, the groups.
#include "magazyn/controls/ucListaWyboru.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// Builds the table column by column: t[0] holds the ids and t[1] the texts. Ids are 1000 plus the
// row, so an expected id such as 1007 names row 7 directly.
QList<QVariantList> rows(int count, const std::function<QString(int)> &text)
{
    QList<QVariantList> t(2);
    for (int i = 0; i < count; ++i) {
        t[0] << 1000 + i;
        t[1] << text(i);
    }
    return t;
}

// The number is padded to three digits, so row 7 is "Pozycja 007" and a search for "029" fits one
// row only.
QString plain(int i) { return u"Pozycja %1"_s.arg(i, 3, 10, QLatin1Char('0')); }

// A list 17 rows high: (h - 60) / 195 rounded = 17.
template <class T> void pageOf17(T &list)
{
    // The sum is 3785 twips, which 15 divides to 252 with a remainder; the added pixel makes up
    // for that remainder, so the last row is not lost.
    list.resize(3330 / 15, (17 * 195 + 60 + 350 + 60) / 15 + 1);
    list.show();
    ASSERT_EQ(list.RowsPerPage(), 17);
}

TEST(ucListaWyboru, ShortListHasNoScrollBarAndTheSearchChoosesTheRow)
{
    ucListaWyboru list;
    pageOf17(list);
    int found = 0, notFound = 0;
    // Connected before the data is set. The count is 1 after the search, which shows that choosing
    // the first row on loading raises no ZnalezionoElem.
    QObject::connect(&list, &ucListaWyboru::ZnalezionoElem, [&] { ++found; });
    QObject::connect(&list, &ucListaWyboru::NieZnalezionoElem, [&] { ++notFound; });
    list.setDane(rows(10, plain));
    EXPECT_FALSE(list.VScroll->isVisible());
    EXPECT_EQ(list.lstWybor->count(), 10);
    EXPECT_EQ(list.WybranyElementID(), 1000);

    // The spaces around the text are ignored and the rest may stand anywhere in the row: "cja 007"
    // is found inside "Pozycja 007".
    list.txtWybor->setText(u"  cja 007 "_s);
    EXPECT_EQ(list.ChosenLine(), 7);
    EXPECT_EQ(list.WybranyElementID(), 1007);
    EXPECT_EQ(found, 1);

    list.ZerujWybor();
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(list.ChosenLine(), -1);
    EXPECT_EQ(list.WybranyElementID(), 0);

    // 17 rows fill the page exactly, and that is already enough for the scroll bar to show.
    list.setDane(rows(17, plain));
    EXPECT_TRUE(list.VScroll->isVisible());
}

TEST(ucListaWyboru, TargetsNearTheEndShowTheLastPage)
{
    ucListaWyboru list;
    pageOf17(list);
    list.setDane(rows(100, [](int i) { return i == 82 ? u"Transport"_s : i == 83 ? u"Kawa"_s : i == 90 ? u"Herbata"_s : plain(i); }));
    struct {
        const char *text;
        int first, line;
    } cases[] = {{"ans", 82, 0}, {"kawa", 83, 0}, {"herb", 83, 7}};
    for (const auto &c : cases) {
        list.txtWybor->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(list.FirstShownRow(), c.first) << c.text;
        EXPECT_EQ(list.ChosenLine(), c.line) << c.text;
        EXPECT_EQ(list.lstWybor->count(), 17);
    }
}

TEST(ucListaWyboru, KeysMoveThePageByOneLineAtItsEdges)
{
    ucListaWyboru list;
    pageOf17(list);
    list.setDane(rows(40, plain));
    int dbl = 0, cancels = 0;
    QObject::connect(&list, &PickListBase::DblClick, [&] { ++dbl; });
    QObject::connect(&list, &PickListBase::Cancel, [&] { ++cancels; });

    QTest::keyClick(list.lstWybor, Qt::Key_Up); // first line of the first page
    EXPECT_EQ(list.FirstShownRow(), 0);
    EXPECT_EQ(list.ChosenLine(), 0);

    list.lstWybor->setCurrentRow(16);
    QTest::keyClick(list.lstWybor, Qt::Key_Down);
    EXPECT_EQ(list.FirstShownRow(), 1);
    EXPECT_EQ(list.ChosenLine(), 16);
    EXPECT_EQ(list.lstWybor->item(16)->text(), plain(17));
    // The scroll bar follows the chosen row, 17, and not the first row shown, 1.
    EXPECT_EQ(list.VScroll->value(), 17);

    QTest::keyClick(list.lstWybor, Qt::Key_End);
    // The last page of 40 rows starts at 40 - 17 = 23.
    EXPECT_EQ(list.FirstShownRow(), 23);
    EXPECT_EQ(list.WybranyElementID(), 1039);
    QTest::keyClick(list.lstWybor, Qt::Key_Down); // the last line of the last page
    EXPECT_EQ(list.WybranyElementID(), 1039);

    QTest::keyClick(list.lstWybor, Qt::Key_Home);
    EXPECT_EQ(list.FirstShownRow(), 0);
    QTest::keyClick(list.lstWybor, Qt::Key_PageDown);
    EXPECT_EQ(list.FirstShownRow(), 17);
    QTest::keyClick(list.lstWybor, Qt::Key_PageDown);
    // A full page on from 17 would be 34, which is held back to 23 so that the page stays full.
    EXPECT_EQ(list.FirstShownRow(), 23);

    // Enter in the list raises the same signal as a double click.
    QTest::keyClick(list.lstWybor, Qt::Key_Return);
    EXPECT_EQ(dbl, 1);
    QTest::keyClick(list.txtWybor, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);

    // a character typed in the list goes to the search text
    QTest::keyClicks(list.lstWybor, u"029"_s);
    EXPECT_EQ(list.txtWybor->text(), u"029"_s);
    EXPECT_EQ(list.WybranyElementID(), 1029);

    // Enter with no line chosen does nothing
    list.txtWybor->setText(u"brak"_s);
    QTest::keyClick(list.txtWybor, Qt::Key_Return);
    EXPECT_EQ(dbl, 1);
}

TEST(ucListaWyboru, ScrollBarPositionsChooseTheirRow)
{
    ucListaWyboru list;
    pageOf17(list);
    list.setDane(rows(40, plain));
    list.VScroll->setValue(10);
    EXPECT_EQ(list.FirstShownRow(), 10);
    EXPECT_EQ(list.WybranyElementID(), 1010);
    // 40 is one past the last row, 39; the list chooses row 39 and shows the last page.
    list.VScroll->setValue(40); // the end: the last row
    EXPECT_EQ(list.FirstShownRow(), 23);
    EXPECT_EQ(list.WybranyElementID(), 1039);
}

TEST(ucListaWyboruGrp, GroupsAndFindNext)
{
    ucListaWyboruGrp list;
    list.show();
    QList<qint32> groups;
    QObject::connect(&list, &ucListaWyboruGrp::ChangeGrp, [&](qint32 &g) { groups << g; });
    QList<QVariantList> g(2);
    g[0] = {5, 7};
    g[1] = {u"Napoje"_s, u"Słodycze"_s};
    list.setGrupy(g);
    // The second call adds to the box and does not replace its contents: 2 * (1 + 2) = 6 entries.
    // Each call also raises ChangeGrp with group 0.
    list.setGrupy(g);
    EXPECT_EQ(list.lstGrupa->count(), 6); // two "Wszystkie" and both sets
    EXPECT_EQ(list.lstGrupa->itemText(3), u"Wszystkie"_s);
    EXPECT_EQ(groups, (QList<qint32>{0, 0}));
    list.Odswiez();
    EXPECT_EQ(groups.last(), 0);

    // With nothing chosen this list answers -1, where ucListaWyboru answers 0.
    EXPECT_EQ(list.WybranyElementID(), -1);
    // The odd rows match the search, so the hits are rows 1 and 3.
    list.setDane(rows(5, [](int i) { return i % 2 ? u"kawa %1"_s.arg(i) : u"herbata"_s; }));
    list.txtWybor->setText(u"kawa"_s);
    EXPECT_EQ(list.WybranyElementID(), 1001);
    // F3 looks for the next match after the chosen row. When there is none the choice is cleared,
    // and with no row chosen the next F3 starts from the top.
    QTest::keyClick(list.txtWybor, Qt::Key_F3);
    EXPECT_EQ(list.WybranyElementID(), 1003);
    EXPECT_EQ(list.WybranyElement(), u"kawa 3"_s);
    QTest::keyClick(list.txtWybor, Qt::Key_F3); // no later match
    EXPECT_EQ(list.WybranyElementID(), -1);
    EXPECT_EQ(list.WybranyElement(), u""_s);
    QTest::keyClick(list.txtWybor, Qt::Key_F3); // from the top again
    EXPECT_EQ(list.WybranyElementID(), 1001);
}

} // namespace
