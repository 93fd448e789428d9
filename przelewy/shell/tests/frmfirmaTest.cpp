#include "przelewy/shell/frmfirma.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"
#include "przelewy/transfers/frmprzelew.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;
using przelewy_shell_test::ShellTest;

namespace {

class frmfirmaTest : public ShellTest {
protected:
    // Goes through the menu action and activates the main window, without which the hasFocus()
    // checks would fail. It may be called while the window is open; a test that changed the row by
    // SQL in between calls PokazDane() to show it.
    frmfirma &firma()
    {
        okno().akcja(u"mnufirmadane"_s)->trigger();
        auto *w = qobject_cast<frmfirma *>(okno().Okno(u"frmfirma"_s));
        EXPECT_NE(w, nullptr);
        QApplication::setActiveWindow(&okno());
        return *w;
    }
    QVariant kolumna(const QString &name) { return db().scalar(u"SELECT %1 FROM FIRMA"_s.arg(name)); }
    // Slots count from 1 but the field arrays from 0, so stan(3) belongs to txtstan[2].
    Currency stan(int n) { return kolumna(u"STAN_KONTA%1"_s.arg(n)).value<Currency>(); }
    // The result is dereferenced unchecked, so the text has to be a valid amount; both "1234,56"
    // and "1234.5" are used here.
    static Currency kwota(const char *text) { return *platform::text::parseAmount(QString::fromUtf8(text)); }
    // Chooses a slot of the shared editor, so n starts at 11: slot 25 is list index 14. A combo
    // box emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand to make the window change slots.
    void wybierzKonto(frmfirma &w, int n)
    {
        w.zakladki->setCurrentIndex(3);
        w.lstBank->setCurrentIndex(n - 11);
        emit w.lstBank->activated(n - 11);
    }
    int wierszy() { return db().scalar(u"SELECT COUNT(*) FROM FIRMA"_s).toInt(); }
};

TEST_F(frmfirmaTest, ANewCompanyGetsItsRowWithTheSlotShownAndTheDefaultsOfTheOthers)
{
    otworzFirme();
    // With no row there is nothing to update, so the save has to insert one.
    db().execute(u"DELETE FROM FIRMA"_s);
    frmfirma &w = firma();
    EXPECT_TRUE(w.txtnazwa->text().isEmpty());
    EXPECT_FALSE(w.cmdok->isEnabled());
    EXPECT_EQ(w.cmdzmien->text(), u"&Zmień"_s);
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    // The apostrophe would end an SQL text literal early if the name were pasted into the
    // statement, so its return unchanged checks that too.
    w.txtnazwa->setText(u"Spółka „Żuraw” O'Neill"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(wierszy(), 1);
    EXPECT_EQ(kolumna(u"NAZWA"_s).toString(), u"Spółka „Żuraw” O'Neill"_s);
    // Slots 12 and 40 were not shown and get the placeholder texts. Slot 11 was in the shared
    // editor with blank fields, and those blanks are what is stored for it.
    EXPECT_EQ(kolumna(u"BANK_NAZWA12"_s).toString(), u"nazwa banku"_s);
    EXPECT_EQ(kolumna(u"BANK_KONTO40"_s).toString(), u"numer konta"_s);
    EXPECT_EQ(kolumna(u"BANK_NAZWA11"_s).toString(), QString()) << "the slot shown holds what its fields held";
    EXPECT_EQ(stan(3), Currency());
    EXPECT_EQ(kolumna(u"TYPIDENTZUS"_s).toInt(), -1) << "nothing chosen";
    EXPECT_TRUE(w.cmdzmien->isEnabled()) << "back in browse state";
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Spółka „Żuraw” O'Neill]"_s);
}

TEST_F(frmfirmaTest, ANameOfBlanksIsRefusedAndNothingIsWritten)
{
    const QString path = otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"   "_s);
    ScriptedUi::expectText(u"To pole nie może być puste"_s, platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(kolumna(u"NAZWA"_s).toString(), u"Firma testowa"_s);
    EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
    EXPECT_TRUE(w.txtnazwa->hasFocus());
    // Opening the company may leave other calls in the record, so only renames are looked for: a
    // refused save must not reach the company list either.
    for (const QString &call : std::as_const(lista_->wywolania))
        EXPECT_FALSE(call.startsWith(u"ZmienNazweFirmy"_s));
    Q_UNUSED(path);
}

// An emptied balance has two meanings, by where it was typed: in slot 1's own field it is stored
// as 0, while in the shared editor slot 25 keeps its 25.
TEST_F(frmfirmaTest, BalancesAsTypedAndOnlyTheChangedOnesWritten)
{
    otworzFirme();
    db().execute(
        u"UPDATE FIRMA SET STAN_KONTA1 = ?, STAN_KONTA2 = ?, STAN_KONTA25 = ?"_s,
        {QVariant::fromValue(kwota("100")), QVariant::fromValue(kwota("200")), QVariant::fromValue(kwota("25"))});
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    EXPECT_EQ(w.txtstan[1]->text(), u"200,00"_s);
    w.txtstan[2]->setText(u"1 234,56"_s);
    w.txtstan[0]->setText(QString());
    wybierzKonto(w, 25);
    w.txtstan11->setText(QString());
    // a transfer from account 2 saved meanwhile at another desk
    db().execute(u"UPDATE FIRMA SET STAN_KONTA2 = ?"_s, {QVariant::fromValue(kwota("150"))});
    // Slot 2 was read as 200,00 and not touched, so the save has to leave its column out; writing
    // back what the field shows would undo the 150 stored meanwhile.
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(stan(3), kwota("1234,56"));
    EXPECT_EQ(stan(1), Currency()) << "an empty balance of slots 1..10 is 0";
    EXPECT_EQ(stan(2), kwota("150")) << "a balance not touched keeps the transfer's effect";
    EXPECT_EQ(stan(25), kwota("25")) << "an empty balance of the shared editor keeps the stored one";
}

// A balance shows as every amount of the program: two decimals, thousands apart, in the fields
// of slots 1..10 and in the shared editor alike.
TEST_F(frmfirmaTest, BalancesShowAsEveryAmount)
{
    const struct {
        const char *stored, *shown;
    } cases[] = {{"1234.5", "1 234,50"}, {"1200000", "1 200 000,00"}, {"0", "0,00"}, {"-5.25", "-5,25"}};
    otworzFirme();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        db().execute(u"UPDATE FIRMA SET STAN_KONTA3 = ?, STAN_KONTA30 = ?"_s,
                     {QVariant::fromValue(kwota(c.stored)), QVariant::fromValue(kwota(c.stored))});
        frmfirma &w = firma();
        // From the second round on the window is already open, so it is told to read the row just
        // written.
        w.PokazDane();
        EXPECT_EQ(w.txtstan[2]->text(), QString::fromUtf8(c.shown));
        wybierzKonto(w, 30);
        EXPECT_EQ(w.txtstan11->text(), QString::fromUtf8(c.shown));
    }
}

// What the clerk typed shows, once stored, as every amount of the program: in a slot's own field
// and in the shared editor, the slot shown and one left for another.
TEST_F(frmfirmaTest, BalancesTypedShowAsEveryAmountOnceStored)
{
    otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    // The field already shows an amount; selecting it makes the keys replace the text instead of
    // adding to it.
    w.txtstan[0]->selectAll();
    QTest::keyClicks(w.txtstan[0], u"10000"_s);
    wybierzKonto(w, 12);
    w.txtstan11->selectAll();
    QTest::keyClicks(w.txtstan11, u"300"_s);
    // Moving on from slot 12 takes it out of the editor before the save, so its 300 has to be kept
    // aside while slot 25 is typed.
    wybierzKonto(w, 25);
    w.txtstan11->selectAll();
    QTest::keyClicks(w.txtstan11, u"2500,5"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    ASSERT_TRUE(w.cmdzmien->isEnabled()) << "stored";
    EXPECT_EQ(stan(1), kwota("10000"));
    EXPECT_EQ(stan(25), kwota("2500,5"));
    // Three ways to a field: slot 1 has its own, slot 25 was in the shared editor at the save, and
    // slot 12 had been left before it and is chosen anew.
    const struct {
        int slot;
        const char *shown;
    } cases[] = {{1, "10 000,00"}, {25, "2 500,50"}, {12, "300,00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        if (c.slot <= 10) {
            EXPECT_EQ(w.txtstan[c.slot - 1]->text(), QString::fromUtf8(c.shown));
        } else {
            wybierzKonto(w, c.slot);
            EXPECT_EQ(w.txtstan11->text(), QString::fromUtf8(c.shown));
        }
    }
}

// The payer's accounts in an open transfer are the company's named ones, without the empty ones
// or those a new company file leaves as "nazwa banku"; an account Dane firmy names is there at
// once, its number beside it when chosen.
TEST_F(frmfirmaTest, TheTransferEditorListsTheNamedAccountsAsDaneFirmyLeavesThem)
{
    otworzFirme();
    db().execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank A', BANK_KONTO1 = '11 1111'"_s);
    // The SQL above went past the window, so the accounts held in g() are read again before the
    // transfer editor fills its list.
    g().LoadBanki();
    frmprzelew *e = frmprzelew::NowyPrzelew(1);
    ASSERT_NE(e, nullptr);
    // Reads the list at each call, so the same lambda shows it before and after the company data
    // is saved.
    const auto konta = [e] {
        QStringList l;
        for (int i = 0; i < e->lstbank->count(); ++i)
            l << e->lstbank->itemText(i);
        return l;
    };
    EXPECT_EQ(konta(), QStringList{u"Bank A"_s});
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtbank[1]->setText(u"Bank B"_s);
    w.txtkonto[1]->setText(u"61 1090 1014 0000 0712 1981 2874"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    ASSERT_EQ(kolumna(u"BANK_NAZWA2"_s).toString(), u"Bank B"_s);
    EXPECT_EQ(konta(), (QStringList{u"Bank A"_s, u"Bank B"_s}));
    EXPECT_EQ(e->lstbank->currentText(), u"Bank A"_s) << "the account chosen stays chosen";
    e->lstbank->setCurrentIndex(1);
    // As with the slots, the choice is signalled by hand; index 1 is "Bank B", and the number
    // beside it follows the signal.
    emit e->lstbank->activated(1);
    EXPECT_EQ(e->lblbankkonto->text(), u"61 1090 1014 0000 0712 1981 2874"_s);
    delete frmprzelew::Edytor();
}

// Another desk's change of a field the window stores, made while it is open for a change, is not
// saved over: the user is told what is stored, nothing is written and the typing stays.
TEST_F(frmfirmaTest, AnAccountChangedMeanwhileIsNotSavedOver)
{
    otworzFirme();
    db().execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank A', BANK_KONTO1 = '11 1111'"_s);
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtbank[0]->setText(u"Bank B"_s);
    // The user typed only the name, and the other desk changes only the number. The save is
    // refused all the same, so the comparison covers fields the user left alone, unlike an
    // untouched balance, which is simply not written.
    db().execute(u"UPDATE FIRMA SET BANK_KONTO1 = '99 9999'"_s);
    ScriptedUi::expectText(u"Dane zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie zostały "
                           u"zapisane.\r\nZapisane dane: Konto 1 „99 9999”."_s,
                           platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(kolumna(u"BANK_NAZWA1"_s).toString(), u"Bank A"_s);
    EXPECT_EQ(kolumna(u"BANK_KONTO1"_s).toString(), u"99 9999"_s);
    EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
    EXPECT_EQ(w.txtbank[0]->text(), u"Bank B"_s);
}

// One set of fields serves many slots, so leaving a slot has to keep its texts before the next
// slot's are loaded. Both kinds of slot are checked at the save: 12 edited and out of view, 13
// edited and in view. Slot 14, not visited, must keep its placeholder.
TEST_F(frmfirmaTest, TheSharedEditorKeepsTheEditsOfEverySlotItShowed)
{
    otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    wybierzKonto(w, 12);
    w.txtbank11->setText(u"Bank Jaworowy"_s);
    w.txtstan11->setText(u"12,5"_s);
    wybierzKonto(w, 13);
    EXPECT_EQ(w.txtbank11->text(), u"nazwa banku"_s);
    w.txtbank11->setText(u"Bank Łódzki"_s);
    wybierzKonto(w, 12);
    EXPECT_EQ(w.txtbank11->text(), u"Bank Jaworowy"_s) << "the edit of slot 12 is still there";
    wybierzKonto(w, 13);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(kolumna(u"BANK_NAZWA12"_s).toString(), u"Bank Jaworowy"_s);
    EXPECT_EQ(stan(12), kwota("12,5"));
    EXPECT_EQ(kolumna(u"BANK_NAZWA13"_s).toString(), u"Bank Łódzki"_s);
    EXPECT_EQ(kolumna(u"BANK_NAZWA14"_s).toString(), u"nazwa banku"_s);

    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    wybierzKonto(w, 14);
    w.txtbank11->setText(u"porzucony"_s);
    w.txtbank11->setFocus();
    QTest::keyClick(w.txtbank11, Qt::Key_Escape); // the cancel button
    EXPECT_TRUE(w.cmdzmien->isEnabled());
    // Cancelling also takes the list back to its first entry, so slot 14 has to be chosen again to
    // see what it holds now.
    EXPECT_EQ(w.lstBank->currentText(), u"Bank 11"_s);
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    wybierzKonto(w, 14);
    EXPECT_EQ(w.txtbank11->text(), u"nazwa banku"_s) << "Anuluj dropped the edit";
    EXPECT_EQ(kolumna(u"BANK_NAZWA14"_s).toString(), u"nazwa banku"_s);
}

TEST_F(frmfirmaTest, AValueThatCannotBeStoredIsNamedAndNothingIsWritten)
{
    otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    // A good change beside the bad balance: the name still stored as before shows that the faulty
    // field stops the whole save.
    w.txtnazwa->setText(u"Nowa nazwa"_s);
    wybierzKonto(w, 30);
    w.txtstan11->setText(u"12,3x"_s);
    // Moves off the tab with the fault, so the return to tab 3 checked below has to come from the
    // refused save itself.
    w.zakladki->setCurrentIndex(0);
    ScriptedUi::expectText(u"Pole „Stan konta 30” – '12,3x' nie jest kwotą."_s, platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Dane firmy"_s);
    EXPECT_EQ(kolumna(u"NAZWA"_s).toString(), u"Firma testowa"_s) << "all or nothing";
    EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
    EXPECT_EQ(w.zakladki->currentIndex(), 3);
    EXPECT_EQ(w.lstBank->currentText(), u"Bank 30"_s);
    EXPECT_TRUE(w.txtstan11->hasFocus());
    EXPECT_EQ(w.txtnazwa->text(), u"Nowa nazwa"_s) << "the typing stays";
}

TEST_F(frmfirmaTest, EverySaveRenamesTheCompanyInTheListWithTheTrimmedName)
{
    const QString path = otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    // Nothing was changed in this edit, and the list is still told the name.
    EXPECT_EQ(lista_->wywolania.last(), u"ZmienNazweFirmy %1|Firma testowa"_s.arg(path));
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"  Wcięta"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    // The row keeps the leading blanks as typed; only the name handed to the list is trimmed.
    EXPECT_EQ(kolumna(u"NAZWA"_s).toString(), u"  Wcięta"_s);
    EXPECT_EQ(lista_->wywolania.last(), u"ZmienNazweFirmy %1|Wcięta"_s.arg(path));
    // The call before the last shows the order: the list is given the application's directory
    // first and renames after that.
    EXPECT_EQ(lista_->wywolania.at(lista_->wywolania.size() - 2), u"UstawKatalog "_s + g().KatalogAplikacji);
}

// The list can turn a rename down in two ways. A plain refusal has already been explained by the
// list, so the window stays silent; an error comes with a text, which the window must show. In
// both cases the row is already saved and the window goes back to browsing.
TEST_F(frmfirmaTest, ARenameTheListRefusesOrFailsLeavesTheSaveDoneAndAFailureIsReported)
{
    otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"Zajęta"_s);
    lista_->zmianaNazwy = false; // the list has said why
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_FALSE(w.cmdok->isEnabled()) << "the save is done";
    EXPECT_TRUE(ScriptedUi::log().isEmpty());

    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"Żuraw"_s);
    // zmianaNazwy is still false from the first round, so the error text is what makes this round
    // differ.
    lista_->bladZmianyNazwy = u"brak dostępu do listy"_s;
    ScriptedUi::expectText(
        u"Dane zapisano, ale nie udało się zmienić nazwy firmy na liście firm.\r\nbrak dostępu do listy"_s,
        platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Dane firmy"_s);
    EXPECT_EQ(kolumna(u"NAZWA"_s).toString(), u"Żuraw"_s);
    EXPECT_FALSE(w.cmdok->isEnabled()) << "the save is done";
    EXPECT_EQ(okno().windowTitle(), u"Dadudude - [Żuraw]"_s);
}

TEST_F(frmfirmaTest, FunctionKeysSaveInEditAndMoveBetweenTabsInBothStates)
{
    otworzFirme();
    frmfirma &w = firma();
    w.zakladki->setFocus();
    ASSERT_TRUE(w.zakladki->hasFocus()) << "in browse state the keys go to the tabs";
    // QTabWidget hands its focus to its tab bar, so the keys are sent to the widget that really
    // holds it.
    QWidget *tabs = QApplication::focusWidget();
    // F8 leads to tab 3, F6 to 2 and F5 to 0. The jumps skip tabs, so a key that merely stepped to
    // a neighbour would be noticed.
    QTest::keyClick(tabs, Qt::Key_F8);
    EXPECT_EQ(w.zakladki->currentIndex(), 3);
    QTest::keyClick(tabs, Qt::Key_F6);
    EXPECT_EQ(w.zakladki->currentIndex(), 2);
    QTest::keyClick(tabs, Qt::Key_F5);
    EXPECT_EQ(w.zakladki->currentIndex(), 0);
    QTest::keyClick(tabs, Qt::Key_F10);
    EXPECT_TRUE(w.cmdzmien->isEnabled()) << "F10 in browse state does nothing";

    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setText(u"Po F10"_s);
    QTest::keyClick(w.txtnazwa, Qt::Key_F10);
    EXPECT_EQ(kolumna(u"NAZWA"_s).toString(), u"Po F10"_s);
    EXPECT_FALSE(w.cmdok->isEnabled());
}

// "Zmień" keeps the tab the user is on and puts the focus into it: the name on the first tab.
TEST_F(frmfirmaTest, ChangeStaysOnTheTabShown)
{
    otworzFirme();
    frmfirma &w = firma();
    // pole points to the member expected to get the focus; where it is null, it is enough that the
    // focus lies somewhere on the tab shown.
    const struct {
        int zakladka;
        QLineEdit *frmfirma::*pole;
    } przypadki[] = {{0, &frmfirma::txtnazwa}, {1, nullptr}, {2, nullptr}, {3, nullptr}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.zakladka);
        w.zakladki->setCurrentIndex(p.zakladka);
        QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
        EXPECT_EQ(w.zakladki->currentIndex(), p.zakladka);
        ASSERT_NE(w.focusWidget(), nullptr);
        EXPECT_TRUE(w.zakladki->currentWidget()->isAncestorOf(w.focusWidget()))
            << w.focusWidget()->objectName().toStdString();
        if (p.pole) {
            EXPECT_EQ(w.focusWidget(), w.*p.pole);
            // The name is selected whole, so typing replaces it.
            EXPECT_EQ(w.txtnazwa->selectedText(), w.txtnazwa->text());
        }
        QTest::mouseClick(w.cmdanuluj, Qt::LeftButton);
        EXPECT_EQ(w.zakladki->currentIndex(), p.zakladka) << "Anuluj stays too";
    }
}

TEST_F(frmfirmaTest, EnterMovesOnAndThePostalCodeTakesDigitsAndADash)
{
    otworzFirme();
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    w.txtnazwa->setFocus();
    QTest::keyClick(w.txtnazwa, Qt::Key_Return);
    EXPECT_TRUE(w.txtnazwa1->hasFocus());
    w.txtkod->clear();
    // The letter, the blank and the slash are dropped: "0a0-9 5/0" leaves "00-950".
    QTest::keyClicks(w.txtkod, u"0a0-9 5/0"_s);
    EXPECT_EQ(w.txtkod->text(), u"00-950"_s);
    // setText goes round the key filter. All the characters of 00950 are allowed, so only the
    // check of the whole code finds the dash missing.
    w.txtkod->setText(u"00950"_s);
    w.txtkod->setFocus();
    ScriptedUi::expectText(u"'00950' nie jest kodem pocztowym."_s, platform::ui::vbOK);
    w.txtmiasto->setFocus();
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Nieprawidłowa ilość znaków"_s);
    EXPECT_TRUE(w.txtkod->hasFocus()) << "the field is selected again";
    // leaving it for OK warns once more, and the save refuses it
    ScriptedUi::expectText(u"'00950' nie jest kodem pocztowym."_s, platform::ui::vbOK);
    ScriptedUi::expectText(u"Pole „Kod” – '00950' nie jest kodem pocztowym (wzór: NN-NNN)."_s, platform::ui::vbOK);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_NE(kolumna(u"KOD"_s).toString(), u"00950"_s);
    EXPECT_TRUE(w.txtkod->hasFocus());
    EXPECT_EQ(w.txtkod->text(), u"00950"_s);
}

// An account, NIP or postal code typed against its rule is refused at OK with the field named, the
// cursor in it on its own tab and the typing kept; numbers stored before (a made-up one, the
// placeholder of a slot never named) are kept as they are, and an empty field passes.
TEST_F(frmfirmaTest, ANumberTypedAgainstItsRuleIsRefusedNamingItsField)
{
    otworzFirme();
    // "11 1111" has 6 digits and "1" is no NIP; both break the rules on purpose, to show that old
    // values left alone do not block a save.
    db().execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank A', BANK_KONTO1 = '11 1111', firma_NIP = '1'"_s);
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    const QString dobre = u"61 1090 1014 0000 0712 1981 2874"_s;
    struct Przypadek {
        // A function instead of a pointer, because the shared field belongs to slot 12 only once
        // that slot is chosen; that has to happen in the round itself, not while the table is
        // built.
        std::function<QLineEdit *()> pole;
        QString tekst;
        int zakladka;
        QString komunikat;
    };
    // The cases differ in what is wrong. The first number has its 26 digits but ends in 5 instead
    // of 4, so its check digits fail; "11 11111" has 7 digits; the third has 25, as the PL before
    // it is not counted.
    const Przypadek przypadki[] = {
        {[&] { return w.txtkonto[5]; }, u"61 1090 1014 0000 0712 1981 2875"_s, 2,
         u"Pole „Konto 6” – nieprawidłowy numer rachunku: błędne cyfry kontrolne."_s},
        {[&] { return w.txtkonto[0]; }, u"11 11111"_s, 1, u"Pole „Konto 1” – numer rachunku ma 26 cyfr, wpisano 7."_s},
        {[&] {
             wybierzKonto(w, 12);
             return w.txtkonto11;
         },
         u"PL61 1090 1014 0000 0712 1981 287"_s, 3, u"Pole „Konto 12” – numer rachunku ma 26 cyfr, wpisano 25."_s},
        {[&] { return w.txtNIP; }, u"123-456-32-19"_s, 0,
         u"Pole „NIP” – '123-456-32-19' nie jest numerem NIP-u: błędna cyfra kontrolna."_s},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.komunikat.toStdString());
        QLineEdit *pole = p.pole();
        const QString bylo = pole->text();
        pole->setText(p.tekst);
        w.zakladki->setCurrentIndex(p.zakladka == 0 ? 1 : 0); // the field's tab not shown
        ScriptedUi::expectText(p.komunikat, platform::ui::vbOK);
        QTest::mouseClick(w.cmdok, Qt::LeftButton);
        EXPECT_EQ(w.zakladki->currentIndex(), p.zakladka);
        EXPECT_TRUE(pole->hasFocus());
        EXPECT_EQ(pole->text(), p.tekst) << "the typing stays";
        EXPECT_TRUE(w.cmdok->isEnabled()) << "still editing";
        EXPECT_EQ(kolumna(u"BANK_KONTO6"_s).toString(), QString()) << "nothing is written";
        // Puts the old text back, so that the next round has a single fault and the last save
        // meets the stored numbers unchanged. A refused save leaves slot 12 in the editor, so its
        // placeholder returns to the right slot.
        pole->setText(bylo);
    }
    w.txtkonto[5]->setText(dobre);
    // The NIP's last digit is a weighted sum of the first nine modulo 11, with weights 6, 5, 7, 2,
    // 3, 4, 5, 6, 7: for 123456321 the sum is 118, which leaves 8. So 18 at the end passes where
    // 19 was refused.
    w.txtNIP->setText(u"123-456-32-18"_s);
    wybierzKonto(w, 13);
    // The prefix and the blanks pass the check and are stored as typed.
    w.txtkonto11->setText(u"PL 27 1140 2004 0000 3002 0135 5387"_s);
    QTest::mouseClick(w.cmdok, Qt::LeftButton);
    EXPECT_EQ(kolumna(u"BANK_KONTO6"_s).toString(), dobre);
    EXPECT_EQ(kolumna(u"BANK_KONTO13"_s).toString(), u"PL 27 1140 2004 0000 3002 0135 5387"_s);
    EXPECT_EQ(kolumna(u"firma_NIP"_s).toString(), u"123-456-32-18"_s);
    EXPECT_EQ(kolumna(u"BANK_KONTO1"_s).toString(), u"11 1111"_s) << "a number stored before is kept";
    EXPECT_EQ(kolumna(u"BANK_KONTO12"_s).toString(), u"numer konta"_s);
    EXPECT_FALSE(w.cmdok->isEnabled()) << "saved";
}

TEST_F(frmfirmaTest, AValueNotStoredShowsAnEmptyField)
{
    otworzFirme();
    db().execute(u"UPDATE FIRMA SET BANK_NAZWA12 = NULL, STAN_KONTA12 = NULL, firma_NIP = NULL"_s);
    frmfirma &w = firma();
    QTest::mouseClick(w.cmdzmien, Qt::LeftButton);
    wybierzKonto(w, 11);
    // Puts a visible text into the shared field first: if a NULL were skipped instead of shown as
    // empty, the 5 would still stand there for slot 12.
    w.txtstan11->setText(u"5"_s);
    wybierzKonto(w, 12);
    EXPECT_EQ(w.txtbank11->text(), QString());
    EXPECT_EQ(w.txtstan11->text(), QString()) << "not the text of the slot shown before";
    EXPECT_EQ(w.txtNIP->text(), QString());
}

// Tests KontaFirmy without the window: Wczytaj reads the row, Pokaz gives a slot's texts, Zmien
// takes edited ones, and DoZapisu lists the columns to write. Slots 2, 3 and 4 contribute at most
// a balance; the blank names passed with them are not listed. Slots 12 and 20 give bank and number
// once passed to Zmien, even where the texts equal the stored ones.
TEST_F(frmfirmaTest, TheAccountsToStoreAreTheChangedBalancesAndTheSharedSlotsTyped)
{
    otworzFirme();
    db().execute(u"UPDATE FIRMA SET STAN_KONTA2 = ?, STAN_KONTA20 = ?"_s,
                 {QVariant::fromValue(kwota("200")), QVariant::fromValue(kwota("20"))});
    KontaFirmy konta;
    konta.Wczytaj(db());
    EXPECT_EQ(konta.Pokaz(2).stan, u"200,00"_s);
    EXPECT_EQ(konta.Pokaz(12), (KontoTekst{u"nazwa banku"_s, u"numer konta"_s, u"0,00"_s}));
    // The blanks round the amount do not count as a change, so STAN_KONTA2 is missing from the
    // result.
    konta.Zmien(2, {QString(), QString(), u" 200,00 "_s});            // as read
    konta.Zmien(3, {QString(), QString(), u"1 234,56"_s});            // changed
    konta.Zmien(4, {QString(), QString(), QString()});                // emptied: 0
    // "0,00" is what was read for slot 12, so its balance is left out and only the bank's two
    // columns remain.
    konta.Zmien(12, {u"Bank Jaworowy"_s, u"PL 12"_s, u"0,00"_s});       // the bank only
    konta.Zmien(20, {u"nazwa banku"_s, u"numer konta"_s, QString()}); // empty: stored one kept
    QStringList columns;
    // Written as COLUMN=text, so one comparison checks the columns, their texts and their order by
    // slot.
    for (const common::InputField &f : konta.DoZapisu())
        columns << f.column + u'=' + f.text;
    EXPECT_EQ(
        columns,
        (QStringList{u"STAN_KONTA3=1 234,56"_s, u"STAN_KONTA4="_s, u"BANK_NAZWA12=Bank Jaworowy"_s,
                     u"BANK_KONTO12=PL 12"_s, u"BANK_NAZWA20=nazwa banku"_s, u"BANK_KONTO20=numer konta"_s}));
    // The slot is taken from the number ending the column's name, here in lower case too; 0 means
    // that the column belongs to no account.
    EXPECT_EQ(KontaFirmy::KontoKolumny(u"stan_konta25"_s), 25);
    EXPECT_EQ(KontaFirmy::KontoKolumny(u"NAZWA"_s), 0);
}

// Every account field of the company data shows an account as people type it whole.
TEST_F(frmfirmaTest, TheAccountFieldsShowASpacedNumberWhole)
{
    otworzFirme();
    frmfirma &w = firma();
    const QString konto = u"11 1140 2004 0000 3002 1234 5678"_s;
    QList<QLineEdit *> pola(std::begin(w.txtkonto), std::end(w.txtkonto));
    pola << w.txtkonto11;
    // A tab page not yet shown has no final layout, so widths are measured only after tabs 1 to 3,
    // which hold the account fields, have each been shown and their events processed.
    for (int karta = 1; karta <= 3; ++karta) {
        w.zakladki->setCurrentIndex(karta); // each tab laid out as it is shown
        QApplication::processEvents();
    }
    for (QLineEdit *pole : pola) {
        SCOPED_TRACE(pole->objectName().toStdString());
        // The number is measured in the field's own font, so the check holds for whatever font the
        // test runs with.
        EXPECT_GE(pole->width(), pole->fontMetrics().horizontalAdvance(konto));
    }
}

} // namespace
