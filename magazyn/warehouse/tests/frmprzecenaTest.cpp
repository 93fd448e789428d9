// The revaluation wizard as a real window: its steps, the run and its refusals.

#include "WarehouseFixture.h"

#include "magazyn/warehouse/frmprzecena.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

// Adds two helpers to the shared fixture, so that each test can build a frmprzecena, drive it with
// clicks, keys or direct calls, and then compare its widgets or the stored prices. A message box
// has to be scripted before the call that raises it, as it comes up inside that call.
class frmprzecenaTest : public PrzecenaFixture {
protected:
    // From step 1 to step 5 with "Da&lej >".
    static void doKonca(frmprzecena &w)
    {
        // The step is read again before each click, so this also finishes a walk begun by hand:
        // from step 4 it clicks once. It relies on every click moving the wizard on, having no
        // other way out.
        while (w.krok() < 5)
            QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    }
    // setText moves no focus, so the leave handler is called by hand. A refusal comes up inside
    // this call. The boxes count from 0, so box 1 holds the amount for the second price level.
    static void wpisz(frmprzecena &w, int i, const QString &tekst)
    {
        w.txtprzecena[i]->setText(tekst);
        w.txtprzecena_LostFocus(i);
    }
};

TEST_F(frmprzecenaTest, StepsSetTheButtonsAndCaptionAndAnEmptyRunIsRefused)
{
    frmprzecena w;
    w.show();
    // One row per step. Step 5 turns off the ways back as well as "Dalej", leaving the run as the
    // one enabled button of the four.
    struct Case {
        int krok;
        bool poczatek, wstecz, dalej, wykonaj, pytanie;
    } cases[] = {{1, false, false, true, false, false}, {2, true, true, true, false, true},
                 {3, true, true, true, false, true},    {4, true, true, true, false, true},
                 {5, false, false, false, true, true}};
    for (const Case &c : cases) {
        ASSERT_EQ(w.krok(), c.krok);
        // The caption counts to 6 although the buttons lead only to step 5; after a run it reads
        // "Koniec" instead of a number.
        EXPECT_EQ(w.windowTitle(), u"Dokument przeceny - krok %1 z 6"_s.arg(c.krok));
        EXPECT_EQ(w.cmdpoczatek->isEnabled(), c.poczatek) << c.krok;
        EXPECT_EQ(w.cmdwstecz->isEnabled(), c.wstecz) << c.krok;
        EXPECT_EQ(w.cmddalej->isEnabled(), c.dalej) << c.krok;
        EXPECT_EQ(w.cmdkoniec->isEnabled(), c.wykonaj) << c.krok;
        EXPECT_EQ(w.picpytanie->isVisible(), c.pytanie) << c.krok;
        EXPECT_TRUE(w.kartka[c.krok - 1]->isVisible());
        if (c.krok < 5)
            QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    }
    // The list of warehouses stays locked until the box for all warehouses is clicked, as the last
    // test does.
    EXPECT_FALSE(w.lstmagazyny->isEnabled());
    // The unit label follows the option at once, without a change of step.
    w.optwartosciowa->setChecked(true);
    EXPECT_EQ(w.lbl[3]->text(), u"zł"_s);
    w.optprocentowa->setChecked(true);
    EXPECT_EQ(w.lbl[3]->text(), u"%"_s);

    // Two blanks count as no amount. The message is scripted only after the box is left, so the
    // refusal belongs to the click on the run button.
    wpisz(w, 2, u"  "_s);
    ScriptedUi::expectText(u"Nie podałeś o ile mam przeceniać towary"_s, vbOK);
    QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);
    EXPECT_EQ(w.krok(), 5);
    EXPECT_TRUE(w.kartka[4]->isVisible());
    EXPECT_FALSE(w.txtmsg->isVisible());
}

// "Dalej >" pressed by its key on step 4 greys itself: the focus goes to the step's first amount,
// which the clerk types next, not round to "Pomoc".
TEST_F(frmprzecenaTest, TheLastStepFocusesItsFirstAmount)
{
    frmprzecena w;
    w.show();
    // QApplication::focusWidget() gives null unless one of the application's windows is active.
    QApplication::setActiveWindow(&w);
    while (w.krok() < 5) {
        // The focus is put back on the button each round, so that the last Space greys the very
        // button that holds it.
        w.cmddalej->setFocus();
        QTest::keyClick(w.cmddalej, Qt::Key_Space);
    }
    EXPECT_EQ(QApplication::focusWidget(), w.txtprzecena[0]);
}

// Steps 3 and 4 open on their chosen option, not on "Dalej": Down chooses the other, as a clerk
// picks a value revaluation on the selling price, and Enter goes on to the next step.
TEST_F(frmprzecenaTest, TheChoiceStepsOpenOnTheirOptionAndTheArrowsChoose)
{
    frmprzecena w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The key goes to whatever holds the focus, not to a named widget, so a step that opened on
    // the wrong control would send the next keys astray and fail the test.
    const auto press = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(w.krok(), 3);
    EXPECT_EQ(QApplication::focusWidget(), w.optprocentowa);
    press(Qt::Key_Down);
    EXPECT_TRUE(w.optwartosciowa->isChecked());
    press(Qt::Key_Return);
    ASSERT_EQ(w.krok(), 4);
    EXPECT_EQ(QApplication::focusWidget(), w.optpodst_zakup);
    press(Qt::Key_Down);
    EXPECT_TRUE(w.optpodst_sprzedaz->isChecked());
    press(Qt::Key_Return);
    ASSERT_EQ(w.krok(), 5);
    EXPECT_EQ(QApplication::focusWidget(), w.txtprzecena[0]);
    EXPECT_EQ(w.lbl[0]->text(), u"zł"_s) << "a value revaluation";
}

// A percentage is applied to the second selling price on the selling price basis, and only that
// price level is given an amount.
TEST_F(frmprzecenaTest, TenPercentOfTheSellingPriceNetKeepsFourDecimalsAndTheGrossFollows)
{
    const qint32 id = partiaZCenami("9.99");
    frmprzecena w;
    w.show();
    // Three clicks reach step 4, where the basis is chosen; doKonca then makes the one click left.
    QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    w.optpodst_sprzedaz->setChecked(true);
    doKonca(w);
    wpisz(w, 1, u"10"_s);
    QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);

    // 9.99 x 1.10 = 10.989, stored without rounding to the grosz.
    EXPECT_EQ(cena(id, "CENA_SN_2"), kw("10.989"));
    // Only the tax is rounded: 23 % of 10.989 is 2.52747, so 2.53 is added to the unrounded net
    // price.
    EXPECT_EQ(cena(id, "CENA_SB_2"), kw("13.519")); // 10,989 + 2,53 at the row's 23 %
    EXPECT_EQ(cena(id, "CENA_SN_1"), kw("1"));
    EXPECT_EQ(w.txtmsg->text(), u"Przecena dokonana"_s);
    EXPECT_TRUE(w.txtmsg->isVisible());
    EXPECT_EQ(w.windowTitle(), u"Dokument przeceny - Koniec"_s);
    EXPECT_EQ(w.cmdanuluj->text(), u"&Zamknij"_s);
    // Box 1 is left out because it was typed into; the others were never filled and read 0 after
    // the run.
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(w.txtprzecena[i]->text(), u"0"_s);
    // With all four buttons off, the finished window cannot run the same revaluation a second
    // time.
    for (QPushButton *b : {w.cmdpoczatek, w.cmdwstecz, w.cmddalej, w.cmdkoniec})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(frmprzecenaTest, ARefusedBoxIsReportedOnLeavingAndStopsTheRunWithNothingChanged)
{
    partiaZCenami("5");
    partiaZCenami("1");
    // The state is taken before the window exists and compared whole at the end, so a change to
    // either lot would show.
    const QString przed = stan();
    frmprzecena w;
    w.show();
    doKonca(w);
    ScriptedUi::expectText(u"Nie możesz przecenić towaru na podstawie ceny zakupu poniżej 0 %"_s, vbOK);
    wpisz(w, 0, u"-5"_s);
    // The flag tells only of the box left last: -1 after the refused -5, then 0 once box 1 is
    // accepted, though box 0 still holds -5. The run therefore has to refuse box 0 without leaning
    // on the flag.
    EXPECT_EQ(g().BladWalidacji, -1);
    wpisz(w, 1, u"3"_s);
    EXPECT_EQ(g().BladWalidacji, 0);

    ScriptedUi::expectText(u"poniżej 0 %"_s, vbOK);
    QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(w.krok(), 5) << "the wizard stays on its boxes, to be mended";
    EXPECT_FALSE(w.txtmsg->isVisible());
    EXPECT_EQ(w.txtprzecena[0]->text(), u"-5"_s);
    EXPECT_EQ(stan(), przed);
}

// "szt" typed into a box and "&Wykonaj" reached by its letter or a click: one box says the text
// is no number and names the price level, the focus goes back into the box with the typing
// selected, the wizard stays on its last step and no price changes. Mended, the run goes on.
TEST_F(frmprzecenaTest, ATextInABoxIsSaidAtWykonajWithTheFocusBackInTheBox)
{
    const qint32 id = partiaZCenami("5");
    for (const bool litera : {true, false}) {
        SCOPED_TRACE(litera ? "Alt+W" : "click");
        // Clears the log of the previous pass, as the count of one box below is meant for this
        // pass alone.
        ScriptedUi::clear();
        // The first pass ends with the price at 5.50, so it is set back to 5 for the second.
        db->execute(u"UPDATE towary SET CENA_SN_2 = ? WHERE ID = ?"_s, {QVariant::fromValue(kw("5")), id});
        const QString przed = stan();
        frmprzecena w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        doKonca(w);
        ASSERT_EQ(QApplication::focusWidget(), w.txtprzecena[0]);
        // A real Tab is used instead of wpisz, because the test is about where the focus goes when
        // the run is refused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.txtprzecena[1]);
        QTest::keyClicks(QApplication::focusWidget(), u"szt"_s);
        ScriptedUi::expectText(u"'szt' nie jest liczbą.\r\n\r\nPopraw pole „Cena sprzedaży 2”"_s, vbOK);
        if (litera)
            QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
        else
            QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);
        QTest::qWait(200); // the letter's button lets go after its short press
        EXPECT_EQ(ScriptedUi::pending(), 0);
        // Leaving the box and starting the run could each report the text; one entry in the log
        // shows it is said once.
        EXPECT_EQ(ScriptedUi::log().size(), 1) << ScriptedUi::log().value(1).text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w.txtprzecena[1]);
        EXPECT_EQ(w.txtprzecena[1]->text(), u"szt"_s);
        EXPECT_EQ(w.txtprzecena[1]->selectedText(), u"szt"_s);
        EXPECT_EQ(w.krok(), 5);
        EXPECT_TRUE(w.cmdkoniec->isEnabled());
        EXPECT_FALSE(w.txtmsg->isVisible());
        EXPECT_EQ(stan(), przed);

        // The keys replace the selected "szt"; without the selection the box would read "szt10"
        // and be refused again.
        QTest::keyClicks(w.txtprzecena[1], u"10"_s);
        QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);
        EXPECT_EQ(w.txtmsg->text(), u"Przecena dokonana"_s);
        EXPECT_EQ(cena(id, "CENA_SN_2"), kw("5.5")); // the purchase price 5,00 up 10 %
    }
}

TEST_F(frmprzecenaTest, AChosenWarehouseLimitsTheRunToItsLots)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    // Both lots start with the same prices, so the warehouse alone decides which of them changes.
    const qint32 tu = partiaZCenami("1");
    const qint32 tam = partiaZCenami("1", drugi);
    frmprzecena w;
    w.show();
    QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    QTest::mouseClick(w.chkmagazyny_wszystkie, Qt::LeftButton);
    ASSERT_TRUE(w.lstmagazyny->isEnabled());
    w.lstmagazyny->setCurrentText(u"Drugi"_s);
    QTest::mouseClick(w.cmddalej, Qt::LeftButton);
    w.optwartosciowa->setChecked(true);
    doKonca(w);
    // The amount is typed with a decimal comma. The basis on step 4 is left as it opens, on the
    // purchase price; on the selling price of 1 the result would be 1.50.
    wpisz(w, 0, u"0,50"_s);
    QTest::mouseClick(w.cmdkoniec, Qt::LeftButton);

    EXPECT_EQ(cena(tam, "CENA_SN_1"), kw("5.50")); // purchase 5,00 + 0,50
    // 23 % of 5.50 is 1.265, rounded up to 1.27, and 5.50 + 1.27 = 6.77.
    EXPECT_EQ(cena(tam, "CENA_SB_1"), kw("6.77"));
    EXPECT_EQ(cena(tu, "CENA_SN_1"), kw("1"));
}

} // namespace
} // namespace magazyn::test
