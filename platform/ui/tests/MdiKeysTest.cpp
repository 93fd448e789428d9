// The keyboard of a main window with child windows: whatever letters and keys the active child
// window takes for itself, a tap of Alt puts the keyboard on the menu bar; Ctrl+Tab turns the
// tabs of the window the focus is in.
#include "platform/ui/ChoiceList.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/MdiKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct MainWindow {
    QMainWindow window;
    QMdiArea *area = new QMdiArea;
    QMenu *system = nullptr;
    QWidget *child = new QWidget;
    QLineEdit *field = new QLineEdit(child);
    int saved = 0, shown = 0;

    MainWindow()
    {
        window.setCentralWidget(area);
        system = window.menuBar()->addMenu(u"&System"_s);
        system->addAction(u"&Koniec"_s);
        window.menuBar()->addMenu(u"&Okna"_s)->addAction(u"&Kaskada"_s);
        platform::ui::keysOfMainWindow(&window, area);
        // a child that takes the menus' letters and F10 for itself, as a slip editor does
        auto *layout = new QVBoxLayout(child);
        layout->addWidget(field);
        auto *save = new QPushButton(u"&Szukaj"_s, child);
        auto *show = new QPushButton(u"P&okaż"_s, child);
        layout->addWidget(save);
        layout->addWidget(show);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saved; });
        QObject::connect(show, &QPushButton::clicked, [this] { ++shown; });
        auto *f10 = new QAction(child);
        f10->setShortcut(Qt::Key_F10);
        f10->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        child->addAction(f10);
        QObject::connect(f10, &QAction::triggered, [this] { ++saved; });
        platform::ui::addChild(area, child)->show();
        window.resize(640, 480);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        QApplication::processEvents();
    }
};

void tapAlt(QWidget *w)
{
    QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
    QApplication::processEvents();
}

TEST(MdiKeys, TheChildsOwnLettersComeFirstAndATapOfAltAlwaysReachesTheMenuBar)
{
    MainWindow m;
    ASSERT_EQ(QApplication::focusWidget(), m.field);
    QTest::keyClick(m.field, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(m.field, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(m.saved, 2);
    EXPECT_EQ(m.shown, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(m.window.menuBar()->activeAction(), nullptr);

    m.field->setFocus();
    tapAlt(m.field);
    EXPECT_EQ(m.window.menuBar()->activeAction(), m.system->menuAction()) << "the first menu highlighted";
    QTest::keyClick(m.window.menuBar(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), m.system);
    QTest::keyClick(m.system, Qt::Key_Escape);
    QTest::keyClick(m.window.menuBar(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(m.window.menuBar()->activeAction(), nullptr);

}

TEST(MdiKeys, CtrlTabTurnsTheTabsOfTheActiveWindowNotTheWindows)
{
    MainWindow m;
    auto *other = new QWidget;
    platform::ui::addChild(m.area, other)->show();
    auto *tabbed = new QWidget;
    auto *tabs = new QTabWidget(tabbed);
    auto *first = new QLineEdit;
    tabs->addTab(first, u"&Dane"_s);
    tabs->addTab(new QLineEdit, u"&Wypełnienie"_s);
    auto *hidden = new QLineEdit;
    tabs->addTab(hidden, u"Ukryta"_s);
    tabs->setTabVisible(2, false);
    QMdiSubWindow *sub = platform::ui::addChild(m.area, tabbed);
    sub->show();
    m.area->setActiveSubWindow(sub);
    first->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), first);

    QTest::keyClick(first, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(m.area->activeSubWindow(), sub) << "the window stays";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0) << "round, past the hidden tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// The focus in a field above the window's one set of tabs (a cash report's number): Ctrl+Tab
// turns those tabs, not the windows.
TEST(MdiKeys, CtrlTabBesideTheTabsTurnsTheWindowsOnlyTabs)
{
    MainWindow m;
    auto *other = new QWidget;
    platform::ui::addChild(m.area, other)->show();
    auto *tabbed = new QWidget;
    auto *layout = new QVBoxLayout(tabbed);
    auto *numer = new QLineEdit;
    auto *tabs = new QTabWidget;
    layout->addWidget(numer);
    layout->addWidget(tabs);
    tabs->addTab(new QWidget, u"KP/KW"_s);
    tabs->addTab(new QWidget, u"Podsumowania"_s);
    QMdiSubWindow *sub = platform::ui::addChild(m.area, tabbed);
    sub->show();
    m.area->setActiveSubWindow(sub);
    numer->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), numer);

    QTest::keyClick(numer, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(m.area->activeSubWindow(), sub) << "the window stays";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// A child that asks before it closes and may be told to stay, as an editor with lines does.
class AskingChild : public QWidget {
public:
    bool stay = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++asked;
        if (stay)
            e->ignore();
    }
};

// Ctrl+F4 closes the active child window on every desktop, also where the key scheme binds the
// frame's Close to Ctrl+W alone and the key reaches the focus as a plain key press; the child may
// still ask and stay.
TEST(MdiKeys, CtrlF4ClosesTheActiveChildWhateverTheKeySchemeBinds)
{
    MainWindow m;
    auto *asking = new AskingChild;
    auto *field = new QLineEdit(asking);
    QPointer<QMdiSubWindow> sub = platform::ui::addChild(m.area, asking);
    sub->show();
    // the frame's Close as X11's scheme binds it
    for (QAction *a : sub->systemMenu()->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::ControlModifier | Qt::Key_F4)))
            a->setShortcuts({QKeySequence(Qt::ControlModifier | Qt::Key_W)});
    m.area->setActiveSubWindow(sub);
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);

    asking->stay = true;
    QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(asking->asked, 1);
    EXPECT_TRUE(sub && sub->isVisible()) << "the child asked and stays";
    asking->stay = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(asking->asked, 2);
    EXPECT_TRUE(!sub || !sub->isVisible()) << "the child closed";

    EXPECT_TRUE(m.area->subWindowList().value(0)->isVisible()) << "the window that was not active stays";
}

// A list whose choice only the clerk's pick changes ("Drukować na"): an arrow key passing by
// moves to the next or the previous field and leaves the choice as it was.
TEST(ChoiceList, AnArrowKeyPassesByAndLeavesTheChoice)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *przed = new QLineEdit;
    auto *lista = new QComboBox;
    lista->addItems({u"Drukarce"_s, u"Ekranie"_s});
    auto *po = new QLineEdit;
    for (QWidget *w : {static_cast<QWidget *>(przed), static_cast<QWidget *>(lista), static_cast<QWidget *>(po)})
        layout->addWidget(w);
    platform::ui::choiceOnlyFromOpenList(lista);
    window.show();
    QApplication::setActiveWindow(&window);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_TRUE(po->hasFocus());
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_TRUE(przed->hasFocus());
}

} // namespace
