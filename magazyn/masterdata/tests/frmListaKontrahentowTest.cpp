/*
 * Drives the customer list and the customer card by clicks and keys, and checks the boxes shown,
 * the focus and the stored rows. The list opens either for a caller that wants a customer or as a
 * register where new cards are added. The card opens from the list, and its OK hands the ID to the
 * caller or saves. Answers to message boxes are queued with ScriptedUi before the click that
 * raises them.
 */
#include "MasterDataTestSupport.h"

#include "common/lists/MemoryListModel.h"
#include "common/procedures/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmkontrahenci.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ModalScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;
using platform::ui::ScriptedUi;

namespace {

// Plays a window that needs a customer and records the IDs it is given. As a QWidget of its own it
// can be destroyed while the list is still open.
class Caller : public QWidget, public common::WybieraKontrahenta {
public:
    bool WybranoKontrahenta(qint32 id) override
    {
        chosen.append(id);
        return true;
    }
    QList<qint32> chosen;
};

class CustomerWindows : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        resetGlobals();
        // A bare pointer to the fixture's database, so TearDown has to reset the globals before db
        // is destroyed.
        g().BazaDanych = db.get();
        adam = kontrahent(u"Adam"_s, {{u"NIP2"_s, u"111"_s}});
        beata = kontrahent(u"Beata"_s, {{u"NIP2"_s, u"526-000-00-05"_s}, {u"MIASTO"_s, u"Łódź"_s}});
    }
    void TearDown() override
    {
        // OknoKlasy gives null when no such window is open, and deleting null does nothing. Both
        // windows go while the globals still point at the database.
        delete OknoKlasy<frmkontrahenci>();
        delete OknoKlasy<frmListaKontrahentow>();
        resetGlobals();
    }
    qint32 adam = 0, beata = 0;
};

TEST_F(CustomerWindows, ACustomerPickedThroughShowAndTheCardsOk)
{
    Caller caller;
    frmListaKontrahentow *lista = PokazListeKontrahentow(nullptr, &caller);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_TRUE(lista->Command7->isVisibleTo(lista));
    // "be" finds Beata whatever the case of the letters and leaves one row, so row 0 below is
    // Beata, not Adam.
    QTest::keyClicks(lista->szukajTXT, u"be"_s);
    ASSERT_EQ(lista->ListView1->model()->rowCount(), 1);
    lista->zaznacz(0);
    ASSERT_TRUE(lista->Command6->isEnabled());
    QTest::mouseClick(lista->Command6, Qt::LeftButton);
    frmkontrahenci *karta = OknoKlasy<frmkontrahenci>();
    ASSERT_TRUE(karta);
    EXPECT_EQ(karta->pole(u"NAZWA"_s)->text(), u"Beata"_s);
    EXPECT_EQ(karta->pole(u"MIASTO"_s)->text(), u"Łódź"_s);
    ASSERT_TRUE(karta->cmdOk->isEnabled());
    QTest::mouseClick(karta->cmdOk, Qt::LeftButton);
    // The card's OK hands over the ID, hides the list and clears WywolanieZ, so the list no longer
    // refers to this caller.
    EXPECT_EQ(caller.chosen, QList<qint32>{beata});
    EXPECT_FALSE(lista->isVisible());
    EXPECT_FALSE(lista->WywolanieZ.isSet());
}

TEST_F(CustomerWindows, TheNumberColumnCarriesTheIdUnseen)
{
    Caller caller;
    frmListaKontrahentow *lista = PokazListeKontrahentow(nullptr, &caller);
    EXPECT_EQ(columnsSeen(lista->ListView1),
              (QStringList{u"Nazwa"_s, u"Ulica"_s, u"Kod pocztowy"_s, u"Miasto"_s, u"Nip"_s, u"Telefon"_s}));
    const QAbstractItemModel *m = lista->ListView1->model();
    // columnsSeen leaves this column out, yet the model still has it, so the ID of a row can be
    // read from column 6.
    EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), u"Numer"_s);
    EXPECT_EQ(m->index(0, 6).data().toString(), QString::number(adam));
}

TEST_F(CustomerWindows, OkOfACardWhoseCallerClosedDoesNothing)
{
    // On the heap, so that it can be destroyed between opening the card and pressing OK. The list
    // has to close all the same, with nobody left to take the ID.
    auto *caller = new Caller;
    frmListaKontrahentow *lista = PokazListeKontrahentow(nullptr, caller);
    lista->zaznacz(0);
    QTest::mouseClick(lista->Command6, Qt::LeftButton);
    delete caller;
    QTest::mouseClick(OknoKlasy<frmkontrahenci>()->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(lista->isVisible());
}

TEST_F(CustomerWindows, ADeclinedNipAndAFailedSaveKeepTheTypedData)
{
    frmListaKontrahentow *lista = PokazKartotekeKontrahentow(nullptr);
    EXPECT_FALSE(lista->Command7->isVisibleTo(lista));
    QTest::mouseClick(lista->Command2, Qt::LeftButton);
    frmkontrahenci *karta = OknoKlasy<frmkontrahenci>();
    ASSERT_TRUE(karta);
    karta->pole(u"NAZWA"_s)->setText(u"Celina"_s);
    karta->pole(u"NIP2"_s)->setText(u"526-000-00-05"_s);
    // This NIP is already Beata's, so OK asks; No must leave the card open with its data and the
    // table at the two customers from SetUp.
    ScriptedUi::expectText(u"Beata"_s, platform::ui::vbNo);
    QTest::mouseClick(karta->cmdOk, Qt::LeftButton);
    EXPECT_TRUE(karta->isVisible());
    EXPECT_EQ(karta->pole(u"NAZWA"_s)->text(), u"Celina"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), 2);

    // A fresh NIP keeps the question about Beata away, so the one box expected is the one refusing
    // 150 as a percentage.
    karta->pole(u"NIP2"_s)->setText(u"777-000-11-11"_s);
    karta->pole(u"RABAT"_s)->setText(u"150"_s);
    ScriptedUi::expectText(u"'150' nie jest procentem."_s, platform::ui::vbOK);
    QTest::mouseClick(karta->cmdOk, Qt::LeftButton);
    EXPECT_TRUE(karta->isVisible());
    EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), 2);

    karta->pole(u"RABAT"_s)->setText(u"5"_s);
    QTest::mouseClick(karta->cmdOk, Qt::LeftButton);
    EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI WHERE NAZWA='Celina' AND NIP2='777-000-11-11'"_s), 1);
    // The closed card is deleted later by a posted event; with no event loop running here, that
    // event is sent by hand before OknoKlasy is asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OknoKlasy<frmkontrahenci>(), nullptr);
    EXPECT_EQ(lista->ListView1->model()->rowCount(), 3);
}

// A name longer than its column is taken whole as typed and refused on OK with a word, the cursor
// in it; nothing is cut and nothing stored.
TEST_F(CustomerWindows, ANameLongerThanItsColumnIsRefusedNotCut)
{
    PokazKartotekeKontrahentow(nullptr);
    QTest::mouseClick(OknoKlasy<frmListaKontrahentow>()->Command2, Qt::LeftButton);
    frmkontrahenci *karta = OknoKlasy<frmkontrahenci>();
    ASSERT_TRUE(karta);
    const QString nazwa = u"Przedsiebiorstwo Handlowo-Uslugowe Zuraw spolka jawna"_s; // keys of ASCII
    // The name has 53 characters against a limit of 50.
    ASSERT_GT(nazwa.size(), 50);
    karta->pole(u"NAZWA"_s)->setFocus();
    QTest::keyClicks(karta->pole(u"NAZWA"_s), nazwa);
    EXPECT_EQ(karta->pole(u"NAZWA"_s)->text(), nazwa) << "not cut at the column's length";
    // Focus is moved away first, so that finding it in NAZWA afterwards shows the refusal put it
    // there.
    karta->pole(u"MIASTO"_s)->setFocus();
    ScriptedUi::expectText(u"Pole „Nazwa firmy” – tekst za długi (najwyżej 50 znaków)."_s, platform::ui::vbOK);
    QTest::mouseClick(karta->cmdOk, Qt::LeftButton);
    EXPECT_EQ(karta->focusWidget(), karta->pole(u"NAZWA"_s));
    EXPECT_EQ(karta->pole(u"NAZWA"_s)->text(), nazwa);
    EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), 2) << "nothing stored";
}

// A card refused at OK (pressed by its letter) leaves the keys in the field at fault, on its own
// tab, its typing kept and selected, with one box; nothing is stored.
TEST_F(CustomerWindows, ARefusedCardLeavesTheKeysInTheFieldAtFault)
{
    const struct {
        const char *kolumna, *wpisane, *komunikat;
    } cases[] = {{"NAZWA", "", "Nie podałeś nazwy kontrahenta"},
                 {"RABAT", "szt", "'szt' nie jest liczbą."},
                 {"TERMIN", "7,5", "'7,5' nie jest liczbą całkowitą."},
                 {"REGON", "12AB", "'12AB' nie jest numerem REGON-u."}};
    PokazKartotekeKontrahentow(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kolumna);
        ScriptedUi::clear();
        QTest::mouseClick(OknoKlasy<frmListaKontrahentow>()->Command2, Qt::LeftButton);
        frmkontrahenci *karta = OknoKlasy<frmkontrahenci>();
        ASSERT_TRUE(karta);
        // QApplication::focusWidget, used below for typing and for the check, needs an active
        // window to have a widget to give.
        QApplication::setActiveWindow(karta);
        ASSERT_TRUE(QTest::qWaitForWindowActive(karta));
        // The name is filled in so that the field under test is the only one at fault.
        if (QString::fromLatin1(c.kolumna) != u"NAZWA"_s) {
            karta->pole(u"NAZWA"_s)->setText(u"Celina"_s);
            common::basForm::Zaznacz(karta->pole(QString::fromLatin1(c.kolumna)));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.wpisane));
        }
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), platform::ui::vbOK);
        QTest::keyClick(karta, Qt::Key_O, Qt::AltModifier);
        QTest::qWait(200); // the letter's button lets go after its short press
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(ScriptedUi::log().size(), 1);
        QLineEdit *pole = karta->pole(QString::fromLatin1(c.kolumna));
        EXPECT_EQ(QApplication::focusWidget(), pole) << testing_support::focusName().toStdString();
        EXPECT_TRUE(pole->isVisible()) << "its tab is shown";
        EXPECT_EQ(pole->text(), QString::fromUtf8(c.wpisane));
        EXPECT_EQ(pole->selectedText(), QString::fromUtf8(c.wpisane));
        EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI"_s), 2) << "nothing stored";
        // The old card must be really gone before the next pass, or OknoKlasy could give it in
        // place of the new one.
        platform::ui::closeWindow(karta);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CustomerWindows, WydrukListyPrintsEveryCustomerInTheCurrentMode)
{
    common::resetPrintState();
    // The printer is handed over by address and printed is captured by reference, so both are
    // declared before the list and outlive it.
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    common::printState().TrybDruku = 0; // the printer was chosen last
    common::PrintRequest printed;
    common::registerPrintout(u"kontrahenci"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &) { printed = r; });
    // A local list is destroyed at the end of the test body, before TearDown deletes the list it
    // finds open.
    frmListaKontrahentow lista;
    lista.Pokaz(nullptr);
    {
        // The click returns only after the print dialog is closed, so the dialog's handler must be
        // registered first.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            EXPECT_FALSE(testing_support::child<QCheckBox>(dialog, "chkpodglad")->isChecked()) << "the mode of the last run";
            testing_support::click(dialog, "cmdok");
        });
        QTest::mouseClick(lista.cmddrukuj, Qt::LeftButton);
    }
    EXPECT_EQ(printed.NazwaWydruku, u"kontrahenci"_s);
    EXPECT_EQ(printed.ParametrWydruku, u"1"_s);
    common::resetPrintState();
}

} // namespace
