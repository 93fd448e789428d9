// przelewy by keyboard alone: every menu and item has its Alt letter, F10 puts the keyboard on
// the menu bar, the active window's own letters come before the menu bar's, no window has two
// controls on one letter, the counterparty list opens on a counterparty, and the report criteria
// run on Enter.
#include "common/reports/frmraport.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmprzegladanie.h"
#include "przelewy/transfers/frmprzelew.h"
#include "platform/ui/Mdi.h"
#include "tests/support/AltLetters.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/QtPrint.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace przelewy;

namespace {

class KeyboardTest : public przelewy_shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        otworzFirme();
        okno().show();
        QApplication::setActiveWindow(&okno());
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { testing_support::pressKey(k, m); }
    QWidget *aktywne()
    {
        QMdiSubWindow *sub = okno().mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

TEST_F(KeyboardTest, EveryMenuAndItemHasAnAltLetterOfItsOwn)
{
    EXPECT_EQ(testing_support::menuLetterFaults(okno()), QStringList());
}

TEST_F(KeyboardTest, F10AndAltLettersReachTheMenusAndTheActiveWindowsOwnLettersComeFirst)
{
    for (const QString &nazwa : {u"Alfa"_s, u"Beta"_s})
        db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, nazwa}, {u"MIASTO"_s, u"Kraków"_s}});
    frmKontrahenci::PrzeladujSlownik();
    key(Qt::Key_F10);
    EXPECT_EQ(okno().menuBar()->activeAction(), okno().akcja(u"mnusystem"_s));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    key(Qt::Key_Escape);
    key(Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnudokumenty"_s));
    key(Qt::Key_B); // "&Bankowy dowód wpłaty"
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(aktywne(), e);
    EXPECT_EQ(g().BiezacyRodzaj, 2);

    // the editor's Alt+S is its Szukaj, before the menu bar's System: the counterparty list,
    // open on its first counterparty, whose Alt+W takes it at once
    key(Qt::Key_S, Qt::AltModifier);
    auto *k = qobject_cast<frmKontrahenci *>(okno().Okno(u"frmKontrahenci"_s));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(aktywne(), k);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(k->lstkontrahent->selectionModel()->isRowSelected(0)) << "the first counterparty chosen";
    key(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(e->txtnazwa->text(), u"Alfa"_s);
}

TEST_F(KeyboardTest, NoWindowHasTwoControlsOnOneLetter)
{
    QStringList faults;
    for (const char *item : {"mnuprzelewy(0)", "mnuzbior", "mnuzaplatyterm", "mnuimport", "mnuprzeglad", "mnuraporty(0)",
                             "mnukontrahenci", "mnuzaplat", "mnuustawbar", "mnufirmadane", "mnuImportWin"}) {
        okno().akcja(QString::fromLatin1(item))->trigger();
        QWidget *w = aktywne();
        ASSERT_NE(w, nullptr) << item;
        faults << testing_support::windowLetterFaults(w);
    }
    for (const int tryb : {1, 2}) { // the editor correcting and showing a transfer
        g().TrybEdytora = qint16(tryb);
        frmprzelew::Edytor()->Init();
        faults << testing_support::windowLetterFaults(frmprzelew::Edytor());
    }
    EXPECT_EQ(faults, QStringList());
}

TEST_F(KeyboardTest, EnterRunsTheReportCriteria)
{
    okno().akcja(u"mnuraporty(0)"_s)->trigger();
    ASSERT_NE(aktywne(), nullptr);
    ASSERT_EQ(aktywne()->objectName(), u"frmraport_kryteria"_s);
    key(Qt::Key_Return);
    auto *raport = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(raport, nullptr);
    EXPECT_TRUE(raport->isVisible());
}

// The browser's result by its letter: the keys go into the list on its first row, Down moves the
// row and Zmień opens the transfer Down went to; "Drukuj grupę" has a letter of its own.
TEST_F(KeyboardTest, TheBrowsersResultTakesTheKeysAtItsLetter)
{
    for (const QString &nazwa : {u"Alfa"_s, u"Beta"_s})
        db().insert(u"PRZELEWY"_s, {{u"RODZAJ"_s, 2},
                                    {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                    {u"KLIENT_NAZWA"_s, nazwa},
                                    {u"WARTOSC"_s, QVariant::fromValue(Currency::fromUnits(34))}});
    okno().akcja(u"mnuprzeglad"_s)->trigger();
    auto *b = qobject_cast<frmprzegladanie *>(aktywne());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(testing_support::ownLetterFaults(b, okno().menuBar(), {u"Drukuj grupę"_s}), QStringList());
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(b->zakladki->currentIndex(), 1);
    ASSERT_EQ(b->Wynik()->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), b->lstwynik) << testing_support::focusName().toStdString();
    key(Qt::Key_Down);
    EXPECT_EQ(b->lstwynik->currentIndex().row(), 1);
    const QString drugi = b->Wynik()->Tekst(1);
    b->cmdzmien->click();
    frmprzelew *e = frmprzelew::Edytor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(drugi.contains(e->txtnazwa->text())) << drugi.toStdString() << " / " << e->txtnazwa->text().toStdString();
}

} // namespace
