// kasa by keyboard alone: every menu and item has its Alt letter, F10 puts the keyboard on the
// menu bar, the active window's own letters come before the menu bar's (a tap of Alt reaches the
// menu bar whatever they are), no window has two controls on one letter, a slip's line is
// corrected by keys, a pick list has a current row, the report criteria run on Enter, Escape
// closes a window with nothing to cancel, and a window that closes leaves the keys to the one
// before.
#include "common/reports/frmraport.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/frmBilansKasy.h"
#include "kasa/cash/frmKontrahenci.h"
#include "kasa/cash/frmKpKw.h"
#include "kasa/cash/frmRK.h"
#include "kasa/cash/frmprzegladanie.h"
#include "kasa/cash/frmSlownik.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/KeyWalk.h"
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "tests/support/AltLetters.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kasa;

namespace {

class KeyboardTest : public kasa_shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        otworzFirme();
        zaloguj(u"Admin"_s, {true});
        okno().show();
        QApplication::setActiveWindow(&okno());
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { testing_support::pressKey(k, m); }
    frmKpKw *nowyKp()
    {
        okno().akcja(u"mnudok(0)"_s)->trigger();
        auto *kp = qobject_cast<frmKpKw *>(okno().Okno(u"frmKpKw"_s));
        EXPECT_NE(kp, nullptr);
        return kp;
    }
    // A KP of today from "Wpłacający" for 10,00, stored; its id.
    qint32 zapisanyKp()
    {
        KpKw d;
        d.rodzaj = u"KP"_s;
        d.data = QDate::currentDate();
        d.klient.nazwa = u"Wpłacający"_s;
        d.pozycje = {{u"x"_s, Currency::fromUnits(10), {}}};
        return ZapiszKpKw(db(), d).id;
    }
    QWidget *aktywne() const
    {
        QMdiSubWindow *sub = const_cast<KeyboardTest *>(this)->okno().mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

TEST_F(KeyboardTest, EveryMenuAndItemHasAnAltLetterOfItsOwn)
{
    EXPECT_EQ(testing_support::menuLetterFaults(okno()), QStringList());
}

TEST_F(KeyboardTest, F10AndAltLettersReachTheMenusAndTheActiveWindowsOwnLettersComeFirst)
{
    key(Qt::Key_F10);
    EXPECT_EQ(okno().menuBar()->activeAction(), okno().akcja(u"mnusystem"_s)) << "the first menu highlighted";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "and not opened";
    key(Qt::Key_Right);
    EXPECT_EQ(okno().menuBar()->activeAction(), okno().akcja(u"mnudokumenty"_s));
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnudokumenty"_s));
    key(Qt::Key_Return); // its first item: a KP
    auto *kp = qobject_cast<frmKpKw *>(okno().Okno(u"frmKpKw"_s));
    ASSERT_NE(kp, nullptr);
    EXPECT_EQ(kp->lbldok->text(), u"KP"_s);
    EXPECT_EQ(okno().mdiArea()->activeSubWindow()->widget(), kp);

    // Alt+P is the slip's Pomoc before the menu bar's
    int pomoc = 0;
    QObject::connect(kp->cmdpomoc, &QPushButton::clicked, [&] { ++pomoc; });
    kp->txtnazwa->setFocus();
    platform::ui::ScriptedUi::expect(platform::ui::vbOK); // no help page in the test's folder
    key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(pomoc, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // a letter the slip does not have opens its menu
    key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnuoperacjebar"_s));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(KeyboardTest, NoWindowHasTwoControlsOnOneLetter)
{
    QStringList faults;
    for (const char *item : {"mnudok(0)", "mnurapkas", "mnuprzeglad", "mnuustaw", "mnuBilansKasy", "mnukontrahenci",
                             "mnusl(0)", "mnuraporty(0)", "mnufirmadane", "mnuImportWin"}) {
        okno().akcja(QString::fromLatin1(item))->trigger();
        QMdiSubWindow *sub = okno().mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << item;
        faults << testing_support::windowLetterFaults(sub->widget());
    }
    EXPECT_EQ(faults, QStringList());
}

// The browser's result and criteria are reached by their tabs' letters, its Zmień by its own.
TEST_F(KeyboardTest, TheBrowsersTabsAndButtonsAreReachedByTheirLetters)
{
    zapisanyKp();
    okno().akcja(u"mnuprzeglad"_s)->trigger();
    auto *b = qobject_cast<frmprzegladanie *>(aktywne());
    ASSERT_NE(b, nullptr);
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(b->zakladki->currentIndex(), 1) << "the result";
    ASSERT_EQ(b->lstwynik->count(), 1);
    b->lstwynik->setFocus();
    b->lstwynik->setCurrentRow(0);
    key(Qt::Key_Z, Qt::AltModifier);
    auto *kp = qobject_cast<frmKpKw *>(okno().Okno(u"frmKpKw"_s));
    ASSERT_NE(kp, nullptr);
    EXPECT_EQ(kp->txtnazwa->text(), u"Wpłacający"_s);
    kp->cmdkoniec->click();
    QApplication::processEvents();
    ASSERT_EQ(aktywne(), b);
    key(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(b->zakladki->currentIndex(), 0) << "the criteria";
}

TEST_F(KeyboardTest, ASlipsLineIsCorrectedByKeysAndShiftTabOutOfKontoStoresNothing)
{
    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    using testing_support::typeKeys;
    kp->lstTresc->setFocus();
    typeKeys(u"Wpłata"_s);
    key(Qt::Key_Tab);
    typeKeys(u"10"_s);
    key(Qt::Key_Tab);
    ASSERT_EQ(testing_support::focusName(), u"txtKonto"_s);
    key(Qt::Key_Backtab, Qt::ShiftModifier); // back to mend the amount: no line yet
    EXPECT_EQ(testing_support::focusName(), u"txtwartosc"_s);
    EXPECT_EQ(kp->lstLista->count(), 0);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab); // onward out of Konto: the line
    ASSERT_EQ(kp->lstLista->count(), 1);
    EXPECT_EQ(testing_support::focusName(), u"lstTresc"_s);

    // F2 on the line, or Enter on it chosen, takes it back for correction, the cursor in Treść
    for (const int k : {int(Qt::Key_Return), int(Qt::Key_F2)}) {
        kp->lstLista->setFocus();
        kp->lstLista->setCurrentRow(0); // chosen, as the arrow keys choose it
        key(k);
        EXPECT_EQ(kp->lstLista->count(), 0) << k;
        EXPECT_EQ(kp->txtwartosc->text(), u"10"_s) << k;
        EXPECT_EQ(testing_support::focusName(), u"lstTresc"_s) << k;
        EXPECT_EQ(okno().Okno(u"frmKontrahenci"_s), nullptr) << "F2 on a line is no customer search";
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        ASSERT_EQ(kp->lstLista->count(), 1) << k;
    }
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab); // through the empty line entry to the lines
    ASSERT_EQ(testing_support::focusName(), u"lstLista"_s);
    key(Qt::Key_Down); // the first arrow chooses the line the cursor stands on
    key(Qt::Key_Return);
    ASSERT_EQ(kp->lstLista->count(), 0);
    key(Qt::Key_Tab);
    kp->txtwartosc->selectAll();
    typeKeys(u"12,5"_s);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(kp->lstLista->count(), 1) << "the corrected line in place of the old";
    EXPECT_EQ(kp->lstLista->item(0)->text(), WierszPozycji(u"Wpłata"_s, u"12,50"_s, {}));
    EXPECT_EQ(kp->lblSuma->text(), u"12,50 zł"_s);
}

TEST_F(KeyboardTest, ThePickListAlwaysHasACurrentCustomerSoWybierzTakesOneAtOnce)
{
    for (const QString &nazwa : {u"Alfa"_s, u"Beta"_s})
        db().insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, nazwa}, {u"MIASTO"_s, u"Łódź"_s}});
    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    key(Qt::Key_F2);
    auto *k = qobject_cast<frmKontrahenci *>(okno().Okno(u"frmKontrahenci"_s));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->lstkontrahent->currentRow(), 0);
    key(Qt::Key_F4);
    EXPECT_EQ(kp->txtnazwa->text(), u"Alfa"_s);

    // a customer deleted: the one that took its place is current, and F4 takes it
    okno().akcja(u"mnukontrahenci"_s)->trigger();
    k->lstkontrahent->setFocus();
    platform::ui::ScriptedUi::expect(platform::ui::vbYes);
    k->cmdusun->click();
    ASSERT_EQ(k->lstkontrahent->count(), 1);
    EXPECT_EQ(k->lstkontrahent->currentRow(), 0);
    EXPECT_EQ(k->txtnazwa->text(), u"Beta"_s);
}

TEST_F(KeyboardTest, EnterRunsTheReportCriteria)
{
    okno().akcja(u"mnuraporty(0)"_s)->trigger();
    QWidget *kryteria = aktywne();
    ASSERT_NE(kryteria, nullptr);
    ASSERT_EQ(kryteria->objectName(), u"frmraport_kryteria"_s);
    key(Qt::Key_Return);
    auto *raport = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(raport, nullptr);
    EXPECT_TRUE(raport->isVisible());
}

TEST_F(KeyboardTest, AWindowThatClosesOrHidesLeavesTheKeysToTheOneBefore)
{
    okno().akcja(u"mnuprzeglad"_s)->trigger();
    QWidget *przegladanie = aktywne();
    ASSERT_NE(przegladanie, nullptr);
    const struct {
        const char *item, *window;
        std::function<void(QWidget *)> zamknij;
    } przypadki[] = {{"mnuBilansKasy", "frmBilansKasy", [](QWidget *w) { qobject_cast<frmBilansKasy *>(w)->cmdkoniec->click(); }},
                     {"mnudok(1)", "frmKpKw", [](QWidget *w) { qobject_cast<frmKpKw *>(w)->cmdkoniec->click(); }}};
    for (const auto &p : przypadki) {
        okno().akcja(QString::fromLatin1(p.item))->trigger();
        QWidget *w = okno().Okno(QString::fromLatin1(p.window));
        ASSERT_EQ(aktywne(), w) << p.window;
        p.zamknij(w);
        QApplication::processEvents();
        EXPECT_EQ(aktywne(), przegladanie) << p.window;
        ASSERT_NE(QApplication::focusWidget(), nullptr) << p.window;
        EXPECT_TRUE(przegladanie->isAncestorOf(QApplication::focusWidget())) << p.window;
    }
    // the last one closed: the main window takes the keys, and F10 reaches its menu bar
    qobject_cast<frmprzegladanie *>(przegladanie)->cmdkoniec->click();
    QApplication::processEvents();
    key(Qt::Key_F10);
    EXPECT_EQ(okno().menuBar()->activeAction(), okno().akcja(u"mnusystem"_s));
}

// The slip editor takes Alt+S (Szukaj) and F10 (Wystaw) for itself: a tap of Alt still puts the
// keyboard on the menu bar, and its first menu, System, opens from there.
TEST_F(KeyboardTest, ATapOfAltReachesTheMenuBarFromTheSlipEditor)
{
    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    kp->txtnazwa->setFocus();
    QTest::keyPress(kp->txtnazwa, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(kp->txtnazwa, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(okno().menuBar()->activeAction(), okno().akcja(u"mnusystem"_s));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), okno().menu(u"mnusystem"_s));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
}

// Escape is a window's Anuluj while it has one to press; with nothing to cancel it closes the
// window: the desks' dictionary not being edited, a slip editor with nothing typed, the report.
TEST_F(KeyboardTest, EscapeClosesAWindowWithNothingToCancel)
{
    okno().akcja(u"mnusl(0)"_s)->trigger();
    auto *s = qobject_cast<frmSlownik *>(okno().Okno(u"frmSlownik"_s));
    ASSERT_NE(s, nullptr);
    s->cmdzmien->click();
    key(Qt::Key_Escape);
    EXPECT_TRUE(s->isVisible()) << "the first Escape cancels the change";
    EXPECT_FALSE(s->cmdanuluj->isEnabled());
    key(Qt::Key_Escape);
    EXPECT_EQ(okno().Okno(u"frmSlownik"_s), nullptr) << "the second closes the dictionary";

    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    kp->txtnazwa->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(kp->isVisible()) << "an empty slip closes";

    okno().akcja(u"mnuraporty(0)"_s)->trigger();
    key(Qt::Key_Return);
    auto *raport = platform::ui::theWindow<common::frmraport>();
    ASSERT_NE(raport, nullptr);
    ASSERT_TRUE(raport->isVisible());
    QPointer<common::frmraport> zamykany = raport;
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(zamykany.isNull() || !zamykany->isVisible()) << "the report window closes";
    EXPECT_TRUE(platform::ui::ScriptedUi::log().isEmpty());
}

// A slip with typing: Escape, Zamknij and a close by the frame ask first, and No keeps every
// character.
TEST_F(KeyboardTest, ASlipWithTypingIsDroppedOnlyWithTheClerksWord)
{
    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    kp->txtnazwa->setFocus();
    testing_support::typeKeys(u"Jan Nowak"_s);
    platform::ui::ScriptedUi::expectText(u"Dokument nie został zapisany.\r\nZamknąć okno bez zapisania wpisanych danych?"_s,
                                         platform::ui::vbNo);
    kp->cmdkoniec->click();
    EXPECT_TRUE(kp->isVisible());
    EXPECT_EQ(kp->txtnazwa->text(), u"Jan Nowak"_s);
    // closed by its frame or Ctrl+F4 alike
    platform::ui::ScriptedUi::expectText(u"Dokument nie został zapisany.\r\nZamknąć okno bez zapisania wpisanych danych?"_s,
                                         platform::ui::vbNo);
    platform::ui::closeWindow(kp);
    EXPECT_TRUE(kp->isVisible());
    EXPECT_EQ(kp->txtnazwa->text(), u"Jan Nowak"_s);
    platform::ui::ScriptedUi::expectText(u"Dokument nie został zapisany.\r\nWyczyścić okno bez zapisania wpisanych danych?"_s,
                                         platform::ui::vbNo);
    key(Qt::Key_Escape);
    EXPECT_EQ(kp->txtnazwa->text(), u"Jan Nowak"_s);
    platform::ui::ScriptedUi::expect(platform::ui::vbYes);
    kp->cmdkoniec->click();
    EXPECT_FALSE(kp->isVisible());
}

// After OK in the desks' dictionary the desk changed stays the current row.
TEST_F(KeyboardTest, TheDeskChangedStaysCurrentAfterOk)
{
    okno().akcja(u"mnusl(0)"_s)->trigger();
    auto *s = qobject_cast<frmSlownik *>(okno().Okno(u"frmSlownik"_s));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->lista->count(), 2);
    s->lista->setCurrentRow(1);
    s->cmdzmien->click();
    s->txtnazwa->setText(u"SKLEP"_s);
    s->cmdok->click();
    EXPECT_EQ(s->lista->currentRow(), 1);
    EXPECT_EQ(s->lista->currentItem()->text(), u"SKLEP"_s);
    EXPECT_EQ(s->txtnazwa->text(), u"SKLEP"_s);
}

// A slip only shown takes no typing: its fields keep the stored slip whatever is typed.
TEST_F(KeyboardTest, ASlipOnlyShownTakesNoTyping)
{
    const qint32 id = zapisanyKp();
    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    g().TrybEdytora = 2;
    kp->PokazDok(id);
    kp->txtnazwa->setFocus();
    testing_support::typeKeys(u"XYZ"_s);
    EXPECT_EQ(kp->txtnazwa->text(), u"Wpłacający"_s);
    EXPECT_FALSE(kp->lstOperacja->isEnabled());
    kp->cmdanuluj->click(); // a new slip after it takes typing again
    kp->txtnazwa->setFocus();
    testing_support::typeKeys(u"Nowy"_s);
    EXPECT_EQ(kp->txtnazwa->text(), u"Nowy"_s);
}

// The cash report's tabs by keys: Ctrl+Tab from its number turns them (not the windows), and each
// has a letter no other control and no menu takes.
TEST_F(KeyboardTest, TheCashReportsTabsAreReachedByCtrlTabAndTheirLetters)
{
    okno().akcja(u"mnurapkas"_s)->trigger();
    auto *rk = qobject_cast<frmRK *>(aktywne());
    ASSERT_NE(rk, nullptr);
    EXPECT_EQ(testing_support::ownLetterFaults(rk, okno().menuBar(), {u"KP/KW"_s, u"Podsumowania"_s}), QStringList());
    rk->txtNumer->setFocus();
    ASSERT_EQ(rk->zakladki->currentIndex(), 0);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(rk->zakladki->currentIndex(), 1);
    EXPECT_EQ(aktywne(), rk) << "the window stays";
    key(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(rk->zakladki->currentIndex(), 0);
    key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(rk->zakladki->currentIndex(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A slip's "Numer" is in the Tab order both ways: after the last control and before the date.
TEST_F(KeyboardTest, TheSlipsNumberIsInTheTabOrder)
{
    frmKpKw *kp = nowyKp();
    ASSERT_NE(kp, nullptr);
    kp->txtdata->setFocus();
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), kp->txtnumer) << testing_support::focusName().toStdString();
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), kp->txtdata) << testing_support::focusName().toStdString();
    kp->cmdszukaj->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), kp->txtnumer) << testing_support::focusName().toStdString();
    kp->cmdok->setFocus();
    for (int i = 0; i < 5 && QApplication::focusWidget() != kp->txtnumer; ++i)
        key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), kp->txtnumer) << testing_support::focusName().toStdString();
    EXPECT_TRUE(platform::ui::ScriptedUi::log().isEmpty());
}

// "Numer" is reached by Shift+Tab from the name, where a slip opens, on every way the editor opens:
// a new slip, a stored one opened for a change or to be viewed from the browser, and the new slip
// Anuluj prepares after a viewed one.
TEST_F(KeyboardTest, TheSlipsNumberIsReachedByShiftTabFromTheNameHoweverTheSlipOpens)
{
    zapisanyKp();
    // the stored slip from the browser's result, by the letter of Zmień or Pokaż
    const auto zPrzegladarki = [this](Qt::Key litera) {
        okno().akcja(u"mnuprzeglad"_s)->trigger();
        key(Qt::Key_W, Qt::AltModifier);
        key(litera, Qt::AltModifier);
        return qobject_cast<frmKpKw *>(aktywne());
    };
    const struct {
        const char *droga;
        int tryb; // the editor's mode the way leads to
        std::function<frmKpKw *()> otworz;
    } drogi[] = {
        {"new", 0, [this] { return nowyKp(); }},
        {"change", 1, [&] { return zPrzegladarki(Qt::Key_Z); }},
        {"view", 2, [&] { return zPrzegladarki(Qt::Key_O); }},
        {"new after a view", 0,
         [this] {
             auto *kp = qobject_cast<frmKpKw *>(okno().Okno(u"frmKpKw"_s));
             if (kp)
                 kp->cmdanuluj->click();
             return kp;
         }},
    };
    for (const auto &d : drogi) {
        SCOPED_TRACE(d.droga);
        frmKpKw *kp = d.otworz();
        ASSERT_NE(kp, nullptr);
        ASSERT_EQ(aktywne(), kp);
        EXPECT_EQ(g().TrybEdytora, d.tryb);
        kp->txtnazwa->setFocus();
        for (int i = 0; i < 4 && QApplication::focusWidget() != kp->txtnumer; ++i)
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), kp->txtnumer) << testing_support::focusName().toStdString();
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), kp->txtdata) << testing_support::focusName().toStdString();
    }
    EXPECT_TRUE(platform::ui::ScriptedUi::log().isEmpty());
}

// The browser's result by its letter: the keys go into the list, Down moves the row, and "Drukuj
// grupę" has a letter of its own.
TEST_F(KeyboardTest, TheBrowsersResultTakesTheKeysAtItsLetter)
{
    zapisanyKp();
    zapisanyKp();
    okno().akcja(u"mnuprzeglad"_s)->trigger();
    auto *b = qobject_cast<frmprzegladanie *>(aktywne());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(testing_support::ownLetterFaults(b, okno().menuBar(), {u"Drukuj grupę"_s}), QStringList());
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(b->zakladki->currentIndex(), 1);
    ASSERT_EQ(b->lstwynik->count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), b->lstwynik) << testing_support::focusName().toStdString();
    EXPECT_EQ(b->lstwynik->currentRow(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(b->lstwynik->currentRow(), 1);
}

} // namespace
