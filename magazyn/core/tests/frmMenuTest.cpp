/*
 * Drives the popup menus of frmMenu by triggering their actions and watching what reaches the
 * window they were shown for. ZbudujMenu records that window and a key, and a chosen item then
 * arrives in UsePopupMenu as key and index. Okno and Siatka stand in for the real window and its
 * grid and only note the calls. frmMenu is a single shared instance, so each test builds or
 * selects the state it relies on.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/core/frmMenu.h"
#include "support/CoreTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// A document window as the popup menus see it.
class Okno : public QWidget {
    Q_OBJECT
public:
    // Each choice is kept as "key index" in the order of arrival, so one comparison checks key,
    // index and order.
    QStringList wybory;
    // Q_INVOKABLE lets the method be called by name through the meta-object, without the caller
    // knowing this class.
    Q_INVOKABLE void UsePopupMenu(const QString &klucz, qint16 indeks)
    {
        wybory << u"%1 %2"_s.arg(klucz).arg(indeks);
    }
};

// The goods-line grid of a sales window.
class Siatka : public QObject {
    Q_OBJECT
public:
    int wyczyszczone = 0;
    Q_INVOKABLE void ClearFields() { ++wyczyszczone; }
};

class frmMenuTest : public magazyn_core_test::ProgramTest {};

TEST_F(frmMenuTest, TheCustomerButtonMenuReportsTheChosenIndex)
{
    Okno okno;
    frmMenu &m = frmMenu::instance();
    m.ZbudujMenu(u"cmdkontrahent"_s, &okno,
                 {u"Lista kontrahentów"_s, u"Nowy"_s, u"-"_s, u"Stały kontrahent - ładuj"_s, u"Stały kontrahent - zapisz"_s});
    const QList<QAction *> items = m.mnuSpec->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(m.MenuSkad, u"cmdkontrahent"_s);
    // MenuIle is the index of the last item, not the number of items: five entries give 4, the
    // separator included.
    EXPECT_EQ(m.MenuIle, 4);
    items[3]->trigger();
    EXPECT_EQ(okno.wybory, QStringList{u"cmdkontrahent 3"_s});
    // No event loop runs in the test, so deletions postponed with deleteLater have to be delivered
    // by hand before the items are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m.mnuSpec->actions().size(), 1); // only item 0 stays
}

TEST_F(frmMenuTest, OperationsMenusPassTheIndexPlusTen)
{
    Okno okno;
    auto *grid = new Siatka;
    grid->setParent(&okno);
    // The grid is found by its object name among the window's children, so both the parent and
    // this name are needed.
    grid->setObjectName(u"UnbGridtowary"_s);
    frmMenu &m = frmMenu::instance();
    m.ZbudujMenu(u"sprzedaz"_s, &okno, {}); // the window the menus were shown for
    for (QAction *a : m.mnuSprzedazBar->actions())
        if (a->objectName() == u"mnuSprzedaz(1)"_s || a->objectName() == u"mnuSprzedaz(4)"_s)
            a->trigger();
    for (QAction *a : m.mnuzakupbar->actions())
        if (a->objectName() == u"mnuzakup(1)"_s)
            a->trigger();
    // Item 1 arrives as 11 and item 4 as 14. The purchase menu reports to the same window but
    // under its own key, "zakup".
    EXPECT_EQ(okno.wybory, (QStringList{u"sprzedaz 11"_s, u"sprzedaz 14"_s, u"zakup 11"_s}));
    EXPECT_EQ(grid->wyczyszczone, 1); // "Wyczyść listę towarową" empties the grid first
}

TEST_F(frmMenuTest, TheSearchMenuChecksOneItem)
{
    frmMenu &m = frmMenu::instance();
    QList<QAction *> items = m.mnuSzukaj->actions();
    ASSERT_EQ(items.size(), 4);
    // The sequence third, first, third makes the mark move away and come back, so a menu that only
    // adds marks would fail on the first item.
    items[2]->trigger(); // "Miasta", no list window open: only the marks change
    items[0]->trigger();
    items[2]->trigger();
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_EQ(items[2]->text(), u"Miasta"_s);
}

} // namespace

#include "frmMenuTest.moc"
